#include "core/report/engine.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/report/engine_parts.h"
#include "core/report/formula.h"

namespace qb::report {

QString format_value(const Value& v, const ColumnSpec& c) {
    const bool numeric_mask = c.mask.contains(u'#') || c.mask.contains(u'0');
    if (!c.mask.isEmpty()) {
        switch (v.kind()) {
            case Value::Kind::Money:
                return format_mask(v.as_money(), c.mask);
            case Value::Kind::Number:
            case Value::Kind::Bool:
                return format_mask(v.as_number(), c.mask);
            case Value::Kind::Date:
                return date_text(v.as_date(), c.mask);
            case Value::Kind::Null:
                return numeric_mask && c.total ? format_mask(0.0, c.mask) : QString();
            case Value::Kind::Text:
                break;
        }
    }
    if (v.kind() == Value::Kind::Date) return date_text(v.as_date(), QStringLiteral("dd/MM/yy"));
    return v.as_text();
}

namespace {

using detail::Fail;
using detail::NotExact;
using detail::Pager;
using detail::Record;
using detail::Slot;
using detail::TableData;

// A column total. Money adds exactly; a computed number is taken to the
// ten-thousandth before it is added, so a total never drifts.
struct Total {
    bool money_only = true;
    Currency sum;
    void add(const Value& v) {
        if (v.kind() == Value::Kind::Money)
            sum += v.as_money();
        else if (!v.is_null()) {
            money_only = false;
            sum += Currency::from_double(v.as_number());
        }
    }
    void add(const Total& o) {
        money_only = money_only && o.money_only;
        sum += o.sum;
    }
    Value value() const { return money_only ? Value::money(sum) : Value::number(sum.to_double()); }
};

// A title wider than the report, broken at blanks into lines that fit (a
// word wider than the report is cut).
QStringList wrapped(QString text, int width) {
    QStringList lines;
    while (text.size() > width && width > 0) {
        qsizetype cut = text.lastIndexOf(u' ', width);
        if (cut <= 0) cut = width;
        lines << text.left(cut).trimmed();
        text = text.mid(cut).trimmed();
    }
    lines << text;
    return lines;
}

// The same value, not merely one that compares equal (0 and an empty field
// compare equal but print differently).
bool identical(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Value::Kind::Null:
            return true;
        case Value::Kind::Money:
            return a.as_money() == b.as_money();
        case Value::Kind::Text:
            return a.text_ref() == b.text_ref();
        case Value::Kind::Date:
            return a.as_date() == b.as_date();
        default:
            return a.as_number() == b.as_number();
    }
}

// The same value to the bit: what prints the same (-0 is not 0 here).
bool same_value(const Value& a, const Value& b) {
    if (a.kind() == Value::Kind::Number || a.kind() == Value::Kind::Bool)
        return a.kind() == b.kind() &&
               std::bit_cast<quint64>(a.as_number()) == std::bit_cast<quint64>(b.as_number());
    return identical(a, b);
}

// The values of a distinct formula met so far, told apart by their texts.
// Whole numbers, and texts that read as a whole number as it is written
// ("12", "-3", never "012" or "-0"), are kept as the number; every other
// value as its text. No text is made for a record number.
class SeenValues {
  public:
    // False when a value with the same text was met before.
    bool insert(const Value& v) {
        if (const auto n = whole(v)) {
            if (numbers_.contains(*n)) return false;
            numbers_.insert(*n);
            return true;
        }
        const QString t = v.as_text();
        if (texts_.contains(t)) return false;
        texts_.insert(t);
        return true;
    }

  private:
    static std::optional<qint64> whole(const Value& v) {
        if (v.kind() == Value::Kind::Number) {
            // As Value::as_text writes a number without decimals.
            const double d = v.as_number();
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
                return static_cast<qint64>(d);
            return std::nullopt;
        }
        if (v.kind() != Value::Kind::Text) return std::nullopt;
        const QString& t = v.text_ref();
        const qsizetype first = t.startsWith(u'-') ? 1 : 0;
        const qsizetype digits = t.size() - first;
        if (digits < 1 || digits > 15 || (t[first] == u'0' && (digits > 1 || first == 1)))
            return std::nullopt;
        qint64 n = 0;
        for (qsizetype i = first; i < t.size(); ++i) {
            if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
            n = n * 10 + (t[i].unicode() - u'0');
        }
        return first ? -n : n;
    }
    QSet<qint64> numbers_;
    QSet<QString> texts_;
};

class Engine : public EvalContext {
  public:
    Engine(const Layout& l, const EngineInput& in) : L(l), in_(in) {}

    Document run() {
        compile();
        if (L.summary && L.labels_across == 0 && !group_f_.empty() && in_.push_down &&
            distinct_f_.empty()) {
            // Totalled by SQL, else grouped by SQL, else record by record.
            for (int way = 0; way < 2; ++way) {
                if (way == 1 && !group_select_f_.empty()) break;
                try {
                    if (way == 0 ? read_totalled() : read_grouped())
                        return laid_out_ ? end_document(rows_read_) : render();
                } catch (const NotExact&) {
                } catch (const EvalError&) {
                } catch (const CurrencyOverflow&) {
                } catch (const Fail&) {
                } catch (const db::DbError&) {
                }
                // Whatever stopped the grouped read is met again, or not at
                // all, the next way.
                reset_read();
            }
        }
        if (read()) return end_document(streamed_);
        sort_and_group();
        return render();
    }

    // ---- EvalContext
    Value field(const Node& n) override { return field_of(cur_, n.slot); }
    Value field_of(const Record* rec, int slot) const {
        if (slot < 0) return {};
        const Slot& s = slots_[static_cast<size_t>(slot)];
        if (!rec) {
            // A page without records (an empty list) still reads a one-row table
            // joined to every record, such as the firm's own row.
            const TableData& td = tables_[static_cast<size_t>(s.table)];
            if (s.sql < 0 && !td.in_sql && td.def.keys.empty() && td.rows.size() == 1)
                return td.rows.front()[static_cast<size_t>(s.col)];
            return {};
        }
        if (s.sql >= 0) return rec->vals[static_cast<size_t>(s.sql)];
        const int row = rec->rows[static_cast<size_t>(s.table)];
        if (row < 0) return {};
        return tables_[static_cast<size_t>(s.table)]
            .rows[static_cast<size_t>(row)][static_cast<size_t>(s.col)];
    }
    Value formula(const QString& name) override {
        auto it = formula_number_.find(name);
        if (it == formula_number_.end())
            throw EvalError{QStringLiteral("{@%1} is not defined").arg(name)};
        return formula_at(it->second);
    }
    Value formula_ref(const Node& n) override {
        return n.slot >= 0 ? formula_at(static_cast<size_t>(n.slot)) : formula(n.name);
    }
    Value formula_at(size_t i) {
        const auto& [name, f] = *formula_list_[i];
        if (evaluating_[i]) throw EvalError{QStringLiteral("{@%1} refers to itself").arg(name)};
        // Unmarked however the evaluation ends.
        evaluating_[i] = 1;
        struct Unmark {
            char& c;
            ~Unmark() { c = 0; }
        } unmark{evaluating_[i]};
        return evaluate(f, *this);
    }
    std::optional<Value> group_sum(const Node& x, const Node& group) override {
        auto found = level_of_.find(&group);
        if (found == level_of_.end()) {
            const QString key = canonical(group);
            int level = -1;
            for (size_t g = 0; g < group_f_.size(); ++g)
                if (!group_f_[g].empty() && canonical(*group_f_[g].root()) == key)
                    level = static_cast<int>(g);
            found = level_of_.emplace(&group, level).first;
        }
        const int level = found->second;
        if (totalled_ && level >= 0 && cur_index_ >= 0) return totalled_sum(x, level);
        if (grouped_) throw NotExact{};
        if (level < 0 || cur_index_ < 0) return std::nullopt;
        const auto& runs = run_of_[static_cast<size_t>(level)];
        const int run = runs[static_cast<size_t>(cur_index_)];
        auto& cache = sum_cache_[{&x, level}];
        if (cache.empty()) cache.resize(static_cast<size_t>(runs.empty() ? 0 : runs.back() + 1));
        auto& slot = cache[static_cast<size_t>(run)];
        if (!slot) {
            const Record* saved = cur_;
            const int saved_index = cur_index_;
            Total t;
            for (size_t i = 0; i < runs.size(); ++i) {
                if (runs[i] != run) continue;
                cur_ = &recs_[i];
                cur_index_ = static_cast<int>(i);
                t.add(evaluate(x, *this));
            }
            cur_ = saved;
            cur_index_ = saved_index;
            slot = t.value();
        }
        return *slot;
    }

  private:
    // ------------------------------------------------------------ compile
    Formula compile_one(const QString& text, const QString& what) {
        const ParseResult r = parse(text);
        if (const auto* e = std::get_if<FormulaError>(&r))
            throw Fail{
                QStringLiteral("the %1 is rejected: %2 in \"%3\"").arg(what, e->describe(), text)};
        Formula f = std::get<Formula>(r);
        std::vector<Node*> fields;
        QStringList refs;
        f.collect(fields, refs);
        for (Node* n : fields) {
            n->slot = slot_for(n->name, n->field, text);
            slots_[static_cast<size_t>(n->slot)].read = true;
        }
        return f;
    }

    int table_index(const QString& name) const {
        for (size_t i = 0; i < tables_.size(); ++i)
            if (tables_[i].def.name == name) return static_cast<int>(i);
        return -1;
    }

    int slot_for(const QString& table, const QString& field, const QString& where) {
        const QString key = table + u'.' + field;
        auto it = slot_of_.find(key);
        if (it != slot_of_.end()) return it.value();
        const int t = table_index(table);
        if (t < 0)
            throw Fail{QStringLiteral("the layout does not read the table %1 named in \"%2\"")
                           .arg(table, where)};
        auto& td = tables_[static_cast<size_t>(t)];
        td.cols << field;
        slots_.push_back({t, static_cast<int>(td.cols.size() - 1), -1, false});
        const int s = static_cast<int>(slots_.size() - 1);
        td.slot.push_back(s);
        slot_of_.insert(key, s);
        return s;
    }

    void compile() {
        for (const auto& t : L.tables) tables_.push_back({t, {}, {}, false, {}});
        for (size_t t = 1; t < tables_.size(); ++t)
            for (const auto& k : tables_[t].def.keys) {
                const int o = table_index(k.other_table);
                if (o < 0 || o >= static_cast<int>(t))
                    throw Fail{
                        QStringLiteral("the join of %1 names %2, which is not read before it")
                            .arg(tables_[t].def.name, k.other_table)};
                slot_for(k.other_table, k.other_field, QString());
                slot_for(tables_[t].def.name, k.field, QString());
            }

        // The layout's formulas, then those the run passes, which replace them.
        std::map<QString, QString> texts;
        for (auto it = L.formulas.begin(); it != L.formulas.end(); ++it)
            texts[it.key()] = it.value();
        for (const QString& nf : in_.named_formulas) {
            if (nf.trimmed().isEmpty()) continue;
            const auto named = split_named_formula(nf);
            if (!named)
                throw Fail{QStringLiteral("the formula \"%1\" is not name=expression").arg(nf)};
            if (!texts.count(named->name))
                throw Fail{QStringLiteral("the layout has no formula named %1").arg(named->name)};
            texts[named->name] = named->expression;
        }
        for (const auto& [name, text] : texts)
            formulas_[name] = compile_one(text, QStringLiteral("formula %1").arg(name));
        for (const auto& [name, f] : formulas_) {
            std::vector<Node*> fields;
            QStringList refs;
            f.collect(fields, refs);
            for (const QString& r : refs)
                if (!formulas_.count(r))
                    throw Fail{QStringLiteral("the formula %1 names {@%2}, which is not defined")
                                   .arg(name, r)};
        }

        for (const auto& entry : formulas_) {
            formula_number_.emplace(entry.first, formula_list_.size());
            formula_list_.push_back(&entry);
        }
        evaluating_.assign(formula_list_.size(), 0);

        select_f_ = compile_one(L.select, QStringLiteral("layout's selection"));
        distinct_f_ = compile_one(L.distinct, QStringLiteral("distinct"));
        run_select_f_ = compile_one(in_.selection, QStringLiteral("selection formula"));
        // The layout's group selection and the run's both apply.
        const QString group_selection =
            L.group_select.isEmpty() || in_.group_selection.isEmpty()
                ? L.group_select + in_.group_selection
                : QStringLiteral("(%1) and (%2)").arg(L.group_select, in_.group_selection);
        group_select_f_ = compile_one(group_selection, QStringLiteral("group selection formula"));
        for (const auto& g : L.groups) {
            group_f_.push_back(compile_one(g.expr, QStringLiteral("group")));
            group_header_f_.push_back(compile_one(g.header, QStringLiteral("group header")));
            group_footer_f_.push_back(compile_one(g.footer, QStringLiteral("group footer")));
        }
        for (const auto& s : L.sorts)
            sort_f_.push_back(compile_one(s.expr, QStringLiteral("sort")));
        for (const auto& c : L.columns)
            col_f_.push_back(compile_one(c.expr, QStringLiteral("column")));
        for (const auto& t : L.titles) title_f_.push_back(compile_one(t, QStringLiteral("title")));
        for (const auto& t : L.end_lines)
            end_f_.push_back(compile_one(t, QStringLiteral("closing line")));
        for (const auto& t : L.label_exprs)
            label_f_.push_back(compile_one(t, QStringLiteral("label line")));
        first_page_f_ = compile_one(L.first_page, QStringLiteral("first page"));
        // References in the run's selections must name defined formulas too.
        for (const Formula* f : {&select_f_, &run_select_f_, &group_select_f_}) {
            std::vector<Node*> fields;
            QStringList refs;
            f->collect(fields, refs);
            for (const QString& r : refs)
                if (!formulas_.count(r))
                    throw Fail{
                        QStringLiteral("the selection names {@%1}, which is not defined").arg(r)};
        }
        bind_refs();
    }

    // Every {@name} of the compiled formulas is bound to its formula's number.
    void bind_refs() {
        std::function<void(Node&)> bind = [&](Node& n) {
            if (n.type == Node::Type::FormulaRef) {
                const auto it = formula_number_.find(n.name);
                n.slot = it == formula_number_.end() ? -1 : static_cast<int>(it->second);
            }
            for (auto& k : n.kids) bind(*k);
        };
        const auto all = [&](const Formula& f) {
            if (!f.empty()) bind(*f.root());
        };
        for (const auto& [name, f] : formulas_) all(f);
        for (const Formula* f :
             {&select_f_, &run_select_f_, &group_select_f_, &first_page_f_, &distinct_f_})
            all(*f);
        for (const auto* list : {&group_f_, &group_header_f_, &group_footer_f_, &sort_f_, &col_f_,
                                 &title_f_, &end_f_, &label_f_})
            for (const auto& f : *list) all(f);
    }

    // ------------------------------------------------------------ read
    detail::ReadRequest request() {
        detail::ReadRequest req{in_, tables_, slots_, formulas_, {&select_f_, &run_select_f_},
                                {},  {},      0,      {},        nullptr,
                                {}};
        for (const auto& f : group_f_) {
            req.order.push_back(&f);
            req.descending.push_back(false);
        }
        for (size_t i = 0; i < sort_f_.size(); ++i) {
            req.order.push_back(&sort_f_[i]);
            req.descending.push_back(L.sorts[i].descending);
        }
        return req;
    }

    // Reads the records. When SQL hands them over in their order and nothing
    // needs them all at once (a group selection, Sum, a label sheet), each is
    // laid out as it arrives and only the last one is kept: true then, and
    // the document is ready to be ended.
    bool read() {
        detail::ReadRequest req = request();
        const bool may_stream =
            in_.push_down && group_select_f_.empty() && L.labels_across == 0 && !uses_sum();
        bool streaming = false;
        int count = 0;
        req.planned = [&](const detail::ReadResult& r) { streaming = may_stream && r.sorted; };
        const detail::ReadResult r = detail::read_records(req, [&](Record&& rec) {
            cur_ = &rec;
            if (!select_f_.empty() && !evaluate(select_f_, *this).as_bool()) return;
            if (!run_select_f_.empty() && !evaluate(run_select_f_, *this).as_bool()) return;
            if (!distinct_f_.empty() && !seen_.insert(evaluate(distinct_f_, *this))) return;
            rec.keys.reserve(group_f_.size() + sort_f_.size());
            for (const auto& f : group_f_) rec.keys.push_back(evaluate(f, *this));
            for (const auto& f : sort_f_) rec.keys.push_back(evaluate(f, *this));
            cur_ = nullptr;
            if (!streaming) {
                recs_.push_back(std::move(rec));
                return;
            }
            // The record laid out two before this one goes back to the
            // reader, which fills its storage with the next.
            Record& slot = held_[count % 2];
            std::swap(slot, rec);
            if (count == 0) begin_document(&slot);
            put_row(slot, -1);
            ++count;
        });
        cur_ = nullptr;
        sorted_ = r.sorted;
        queries_ = r.queries;
        if (!streaming) return false;
        if (count == 0) begin_document(nullptr);
        streamed_ = count;
        return true;
    }

    // Whether any formula of the run totals a group (Sum reads the group's records).
    bool uses_sum() const {
        std::function<bool(const Node&)> has = [&](const Node& n) {
            if (n.type == Node::Type::Call && n.function && !n.function->body) return true;
            for (const auto& k : n.kids)
                if (has(*k)) return true;
            return false;
        };
        auto in = [&](const Formula& f) { return !f.empty() && has(*f.root()); };
        for (const auto& [name, f] : formulas_)
            if (in(f)) return true;
        for (const auto* list :
             {&group_f_, &group_header_f_, &group_footer_f_, &sort_f_, &col_f_, &title_f_, &end_f_})
            for (const auto& f : *list)
                if (in(f)) return true;
        return in(first_page_f_) || in(select_f_) || in(run_select_f_) || in(group_select_f_);
    }

    // ------------------------------------------------------------ grouped summary
    // A summary whose selections and group keys translate is grouped by SQL:
    // each row is evaluated here as it is read (group keys, sort keys and
    // columns, as a record would be, so a fault is the same fault) and added
    // to its group's totals; only one record per group is kept. Header and
    // footer labels, titles and closing lines are taken from that record, so
    // every row of the group must give them the same values, else the run is
    // read record by record.
    struct GroupAcc {
        Record rep;
        std::vector<Total> totals;
        std::vector<Value> checks;
        bool set = false;
    };

    bool reads_fields(const Formula& f, int depth = 0) const {
        if (f.empty()) return false;
        std::vector<Node*> fields;
        QStringList refs;
        f.collect(fields, refs);
        if (!fields.empty() || depth > 16) return true;
        for (const QString& r : refs) {
            auto it = formulas_.find(r);
            if (it != formulas_.end() && reads_fields(it->second, depth + 1)) return true;
        }
        return false;
    }

    bool read_grouped() {
        std::vector<const Formula*> per_group, overall;
        for (size_t g = 0; g < group_f_.size(); ++g)
            for (const Formula* f : {&group_header_f_[g], &group_footer_f_[g]})
                if (reads_fields(*f)) per_group.push_back(f);
        for (const auto& f : title_f_)
            if (reads_fields(f)) overall.push_back(&f);
        for (const auto& f : end_f_)
            if (reads_fields(f)) overall.push_back(&f);
        if (reads_fields(first_page_f_)) overall.push_back(&first_page_f_);

        const size_t nc = L.columns.size();
        std::vector<GroupAcc> accs;
        std::vector<Value> overall_values;
        auto in_group = [&](int group, Record&& rec) {
            cur_ = &rec;
            for (const auto& f : group_f_) rec.keys.push_back(evaluate(f, *this));
            for (const auto& f : sort_f_) evaluate(f, *this);
            std::vector<Total> totals(nc);
            for (size_t c = 0; c < nc; ++c) {
                const Value v = evaluate(col_f_[c], *this);
                if (L.columns[c].total) totals[c].add(v);
            }
            std::vector<Value> checks;
            for (const Formula* f : per_group) checks.push_back(evaluate(*f, *this));
            for (size_t i = 0; i < overall.size(); ++i) {
                const Value v = evaluate(*overall[i], *this);
                if (overall_values.size() <= i)
                    overall_values.push_back(v);
                else if (!identical(v, overall_values[i]))
                    throw NotExact{};
            }
            cur_ = nullptr;
            ++rows_read_;
            if (accs.size() <= static_cast<size_t>(group))
                accs.resize(static_cast<size_t>(group) + 1);
            GroupAcc& a = accs[static_cast<size_t>(group)];
            if (!a.set) {
                a = GroupAcc{std::move(rec), std::move(totals), std::move(checks), true};
                return;
            }
            for (size_t k = 0; k < rec.keys.size(); ++k)
                if (!identical(rec.keys[k], a.rep.keys[k])) throw NotExact{};
            for (size_t k = 0; k < checks.size(); ++k)
                if (!identical(checks[k], a.checks[k])) throw NotExact{};
            for (size_t c = 0; c < nc; ++c) a.totals[c].add(totals[c]);
        };

        detail::ReadRequest req = request();
        req.group_keys = static_cast<int>(group_f_.size());
        req.in_group = in_group;
        std::vector<int> order;
        const detail::ReadResult r =
            detail::read_records(req, [&](Record&& rec) { order.push_back(rec.group); });
        cur_ = nullptr;
        if (!r.grouped) return false;
        grouped_ = true;
        queries_ = r.queries;
        for (int g : order) {
            GroupAcc& a = accs.at(static_cast<size_t>(g));
            recs_.push_back(std::move(a.rep));
            totals_.push_back(std::move(a.totals));
        }
        compute_runs();
        return true;
    }

    // ------------------------------------------------------------ summary totalled by SQL
    // A summary whose rows are grouped and summed by SQL (detail::Totalled):
    // every field a formula reads per group is held constant by grouping on
    // its values, so one record stands for its group's rows and
    // gives what each of them would give; total columns and Sum read fields
    // that SQL adds. A field of a table joined without keys (the firm's own
    // row) is the same in every record, as the reader takes such a table only
    // when it has at most one row: titles, closing lines and sums may read it.
    // Titles and closing lines that read other fields are left to the other
    // ways.
    static Total sum_total(const std::optional<qint64>& sum, detail::SumKind kind) {
        Total t;
        if (!sum) return t;  // only empty fields: nothing was added
        if (kind == detail::SumKind::Money) {
            t.sum = Currency::from_raw(*sum);
        } else if (kind == detail::SumKind::Number) {
            // Computed numbers, each already taken to ten-thousandths.
            t.money_only = false;
            t.sum = Currency::from_raw(*sum);
        } else {
            // Whole numbers, each taken to ten-thousandths as Total::add does.
            t.money_only = false;
            t.sum = Currency::from_units(*sum);
        }
        return t;
    }

    // A field of a table joined to every record without keys: one value for
    // the whole run wherever the reader totals by SQL.
    bool fixed_field(int slot) const {
        if (slot < 0) return false;
        const int t = slots_[static_cast<size_t>(slot)].table;
        return t > 0 && tables_[static_cast<size_t>(t)].def.keys.empty();
    }

    bool read_totalled() {
        std::set<int> constant, summed;
        // Formula parts summed by SQL, by their canonical text.
        std::map<QString, const Node*> computed;
        bool ok = true;
        std::function<void(const Node&, int)> walk = [&](const Node& n, int depth) {
            if (!ok) return;
            switch (n.type) {
                case Node::Type::Field:
                    if (!fixed_field(n.slot)) constant.insert(n.slot);
                    return;
                case Node::Type::FormulaRef: {
                    const auto it = formulas_.find(n.name);
                    if (it == formulas_.end() || depth > 16) {
                        ok = false;
                        return;
                    }
                    if (!it->second.empty()) walk(*it->second.root(), depth + 1);
                    return;
                }
                case Node::Type::Call:
                    if (!n.function->body) {  // Sum: what it adds is added by SQL
                        const Node& x = named_field(*n.kids[0]);
                        if (x.type == Node::Type::Field)
                            summed.insert(x.slot);
                        else
                            computed.emplace(canonical(x), &x);
                        return;
                    }
                    break;
                default:
                    break;
            }
            for (const auto& k : n.kids) walk(*k, depth);
        };
        const auto bare = [](const Formula& f) {
            return !f.empty() && f.root()->type == Node::Type::Field;
        };
        // What is read once for the whole report must read no record.
        std::vector<const Formula*> overall{&first_page_f_};
        for (const auto& f : title_f_) overall.push_back(&f);
        for (const auto& f : end_f_) overall.push_back(&f);
        for (const QString& name : {QStringLiteral("hd"), QStringLiteral("rpthead")})
            if (formulas_.count(name)) overall.push_back(&formulas_.at(name));
        for (const Formula* f : overall)
            if (!f->empty()) walk(*f->root(), 0);
        if (!ok || !constant.empty() || !summed.empty() || !computed.empty()) return false;

        // What is read per group; a bare field as a column or sort key is
        // never printed in a summary and cannot fail.
        std::vector<const Formula*> per_group{&group_select_f_};
        for (const auto* list : {&group_f_, &group_header_f_, &group_footer_f_})
            for (const auto& f : *list) per_group.push_back(&f);
        for (const auto& f : sort_f_)
            if (!bare(f)) per_group.push_back(&f);
        const size_t nc = L.columns.size();
        std::vector<int> column_field(nc, -1);
        std::vector<QString> column_term(nc);
        for (size_t c = 0; c < nc; ++c) {
            if (L.columns[c].total) {
                const Node& x = named_field(*col_f_[c].root());
                if (x.type == Node::Type::Field) {
                    column_field[c] = x.slot;
                    summed.insert(column_field[c]);
                } else {
                    column_term[c] = canonical(x);
                    computed.emplace(column_term[c], &x);
                }
            } else if (!bare(col_f_[c])) {
                per_group.push_back(&col_f_[c]);
            }
        }
        for (const Formula* f : per_group)
            if (!f->empty()) walk(*f->root(), 0);
        if (!ok) return false;

        detail::Totalled totalled{
            {constant.begin(), constant.end()}, {summed.begin(), summed.end()}, {}};
        for (const auto& [text, node] : computed) totalled.computed.push_back(node);
        sum_index_.clear();
        for (size_t k = 0; k < totalled.sums.size(); ++k) sum_index_[totalled.sums[k]] = k;
        term_index_.clear();
        size_t next = totalled.sums.size();
        for (const auto& [text, node] : computed) term_index_[text] = next++;
        // A group's column totals, from the sums SQL made.
        const auto totals_of = [&](const Record& rec) {
            std::vector<Total> totals(nc);
            for (size_t c = 0; c < nc; ++c) {
                if (!L.columns[c].total) continue;
                const size_t k = column_field[c] >= 0 ? sum_index_.at(column_field[c])
                                                      : term_index_.at(column_term[c]);
                totals[c] = sum_total(rec.sums[k], sum_kind_[k]);
            }
            return totals;
        };
        // Groups of rows whose keys compare equal make one group of the
        // report: what it reads must be the same in each, its fields alike
        // or else every formula read per group giving the same (the days of
        // a month print one month).
        const auto reads = [&](const Record& rec, int index) {
            std::vector<Value> out;
            cur_ = &rec;
            cur_index_ = index;
            for (const Formula* f : per_group)
                if (!f->empty()) out.push_back(evaluate(*f, *this));
            cur_ = nullptr;
            cur_index_ = -1;
            return out;
        };
        const auto check_alike = [&](const Record& a, int ia, const Record& b, int ib) {
            bool alike = true;
            for (int slot : totalled.constant)
                alike = alike && identical(field_of(&a, slot), field_of(&b, slot));
            if (alike) return;
            const std::vector<Value> x = reads(a, ia), y = reads(b, ib);
            for (size_t k = 0; k < x.size(); ++k)
                if (!identical(x[k], y[k])) throw NotExact{};
        };
        const auto same_group = [&](const Record& a, const Record& b) {
            for (size_t k = 0; k < group_f_.size(); ++k)
                if (compare(a.keys[k], b.keys[k]) != 0) return false;
            return true;
        };

        // Without Sum nothing reads more than one group at a time: each
        // group is laid out as it arrives, and only the last two are kept
        // (the one laid out last, read by the footers it closes, and the one
        // read before it).
        const bool stream = !uses_sum();
        const Record* before = nullptr;  // streamed: the group read before
        int count = 0;
        detail::ReadRequest req = request();
        req.group_keys = static_cast<int>(group_f_.size());
        req.totalled = &totalled;
        req.planned = [&](const detail::ReadResult& plan) { sum_kind_ = plan.sum_kind; };
        const detail::ReadResult r = detail::read_records(req, [&](Record&& rec) {
            // Keys, sort keys and columns as a record would give them (a fault is the same fault).
            cur_ = &rec;
            for (const auto& f : group_f_) rec.keys.push_back(evaluate(f, *this));
            for (const auto& f : sort_f_)
                if (!bare(f)) evaluate(f, *this);
            for (size_t c = 0; c < nc; ++c)
                if (!L.columns[c].total && !bare(col_f_[c])) evaluate(col_f_[c], *this);
            cur_ = nullptr;
            if (!stream) {
                recs_.push_back(std::move(rec));
                return;
            }
            if (before && same_group(*before, rec)) check_alike(*before, -1, rec, -1);
            if (!group_select_f_.empty()) {
                cur_ = &rec;
                const bool keep = evaluate(group_select_f_, *this).as_bool();
                cur_ = nullptr;
                if (!keep) {
                    std::swap(spare_, rec);
                    before = &spare_;
                    return;
                }
            }
            Record& slot = held_[count % 2];
            std::swap(slot, rec);
            before = &slot;
            if (count == 0) begin_document(&slot);
            const std::vector<Total> totals = totals_of(slot);
            put_row(slot, -1, &totals);
            rows_read_ += static_cast<int>(slot.count);
            ++count;
        });
        cur_ = nullptr;
        if (!r.totalled) return false;
        queries_ = r.queries;
        grouped_ = true;
        totalled_ = true;
        if (stream) {
            if (count == 0) begin_document(nullptr);
            laid_out_ = true;
            return true;
        }
        compute_runs();
        for (const Record& rec : recs_) totals_.push_back(totals_of(rec));
        const auto& inner = run_of_.back();
        for (size_t i = 1; i < recs_.size(); ++i)
            if (inner[i] == inner[i - 1])
                check_alike(recs_[i - 1], static_cast<int>(i - 1), recs_[i], static_cast<int>(i));
        if (!group_select_f_.empty()) {
            const std::vector<char> keep = group_selected();
            std::vector<Record> kept;
            std::vector<std::vector<Total>> kept_totals;
            for (size_t i = 0; i < recs_.size(); ++i)
                if (keep[i]) {
                    kept.push_back(std::move(recs_[i]));
                    kept_totals.push_back(std::move(totals_[i]));
                }
            recs_ = std::move(kept);
            totals_ = std::move(kept_totals);
            compute_runs();
        }
        rows_read_ = 0;
        for (const Record& rec : recs_) rows_read_ += static_cast<int>(rec.count);
        return true;
    }

    // Sum of a summed field over the current record's group at `level`.
    // The field a formula is when it is nothing but a field ({@tot_qty} with
    // "formula tot_qty : {inventory.a_sqty}"), else the node itself.
    const Node& named_field(const Node& n) const {
        const Node* x = &n;
        for (int depth = 0; x->type == Node::Type::FormulaRef && depth < 16; ++depth) {
            const auto it = formulas_.find(x->name);
            if (it == formulas_.end() || it->second.empty()) break;
            x = it->second.root().get();
        }
        return x->type == Node::Type::Field ? *x : n;
    }

    Value totalled_sum(const Node& sum_of, int level) {
        const Node& x = named_field(sum_of);
        size_t k = 0;
        if (x.type == Node::Type::Field) {
            const auto found = sum_index_.find(x.slot);
            if (found == sum_index_.end()) throw NotExact{};
            k = found->second;
        } else {
            const auto found = term_index_.find(canonical(x));
            if (found == term_index_.end()) throw NotExact{};
            k = found->second;
        }
        const auto& runs = run_of_[static_cast<size_t>(level)];
        auto& cache = totalled_cache_[{k, level}];
        if (cache.empty() && !runs.empty()) {
            cache.resize(static_cast<size_t>(runs.back() + 1));
            for (size_t i = 0; i < runs.size(); ++i)
                cache[static_cast<size_t>(runs[i])].add(sum_total(recs_[i].sums[k], sum_kind_[k]));
        }
        return cache.at(static_cast<size_t>(runs[static_cast<size_t>(cur_index_)])).value();
    }

    void reset_read() {
        for (auto& t : tables_) {
            t.rows.clear();
            t.in_sql = false;
        }
        for (auto& s : slots_) s.sql = -1;
        recs_.clear();
        totals_.clear();
        queries_.clear();
        grouped_ = false;
        totalled_ = false;
        sum_index_.clear();
        term_index_.clear();
        sum_kind_.clear();
        rows_read_ = 0;
        cur_ = nullptr;
        cur_index_ = -1;
        std::fill(evaluating_.begin(), evaluating_.end(), 0);
        // A document begun as the groups arrived is begun again.
        pager_.reset();
        doc_ = Document{};
        laid_out_ = false;
        last_ = nullptr;
        last_index_ = -1;
        held_[0] = Record{};
        held_[1] = Record{};
        spare_ = Record{};
    }

    // ------------------------------------------------------------ group
    void compute_runs() {
        run_of_.assign(group_f_.size(), {});
        sum_cache_.clear();
        totalled_cache_.clear();
        for (size_t g = 0; g < group_f_.size(); ++g) {
            auto& runs = run_of_[g];
            runs.resize(recs_.size());
            int run = -1;
            for (size_t i = 0; i < recs_.size(); ++i) {
                bool change = i == 0;
                for (size_t k = 0; k <= g && !change; ++k)
                    change = compare(recs_[i].keys[k], recs_[i - 1].keys[k]) != 0;
                if (change) ++run;
                runs[i] = run;
            }
        }
    }

    // Whether the group selection keeps each record (its group).
    std::vector<char> group_selected() {
        std::vector<char> keep(recs_.size());
        for (size_t i = 0; i < recs_.size(); ++i) {
            cur_ = &recs_[i];
            cur_index_ = static_cast<int>(i);
            keep[i] = evaluate(group_select_f_, *this).as_bool();
        }
        cur_ = nullptr;
        cur_index_ = -1;
        return keep;
    }

    void sort_and_group() {
        const size_t ng = group_f_.size();
        if (!sorted_) {
            // The records' places are sorted, then each record is moved once.
            std::vector<quint32> order(recs_.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<quint32>(i);
            std::stable_sort(order.begin(), order.end(), [&](quint32 x, quint32 y) {
                const auto& a = recs_[x].keys;
                const auto& b = recs_[y].keys;
                for (size_t k = 0; k < a.size(); ++k) {
                    const int c = compare(a[k], b[k]);
                    if (c != 0) return k >= ng && L.sorts[k - ng].descending ? c > 0 : c < 0;
                }
                return false;
            });
            std::vector<Record> sorted;
            sorted.reserve(recs_.size());
            for (quint32 i : order) sorted.push_back(std::move(recs_[i]));
            recs_ = std::move(sorted);
        }
        compute_runs();
        if (!group_select_f_.empty()) {
            const std::vector<char> keep = group_selected();
            std::vector<Record> kept;
            for (size_t i = 0; i < recs_.size(); ++i)
                if (keep[i]) kept.push_back(std::move(recs_[i]));
            recs_ = std::move(kept);
            compute_runs();
        }
        cur_ = nullptr;
        cur_index_ = -1;
    }

    // ------------------------------------------------------------ render
    Line text_line(Line::Kind kind, const QString& text, bool centre) const {
        Line l;
        l.kind = kind;
        QString t = text.left(L.width);
        if (centre) t = QString((L.width - t.size()) / 2, u' ') + t;
        l.cells.push_back({t, 0, L.width, false});
        return l;
    }

    // The title a window shows for the report: its heading formula as the run
    // left it (hd, or rpthead in the registers), else the layout's name.
    QString report_title() {
        for (const QString& name : {QStringLiteral("hd"), QStringLiteral("rpthead")}) {
            if (!formulas_.count(name)) continue;
            cur_ = recs_.empty() ? nullptr : &recs_.front();
            cur_index_ = recs_.empty() ? -1 : 0;
            const QString t = formula(name).as_text().trimmed();
            cur_ = nullptr;
            cur_index_ = -1;
            if (!t.isEmpty()) return t;
        }
        return L.name;
    }

    // The document is begun at the first record (the first page's number may
    // read it), takes the records one by one and is ended after the last.
    void begin_document(const Record* first) {
        doc_ = Document{};
        doc_.layout = L.name;
        doc_.title = report_title();
        doc_.width = L.width;
        doc_.lines = L.lines;
        pos_ = column_positions(L);
        any_total_ = std::any_of(L.columns.begin(), L.columns.end(),
                                 [](const ColumnSpec& c) { return c.total; });
        const size_t ng = group_f_.size(), nc = L.columns.size();
        group_totals_.assign(ng, std::vector<Total>(nc));
        group_labels_.assign(ng, QString());
        grand_.assign(nc, Total{});
        shown_.assign(nc, Shown{});
        last_ = nullptr;
        last_index_ = -1;

        int first_number = 1;
        if (!first_page_f_.empty()) {
            cur_ = first;
            const double n = evaluate(first_page_f_, *this).as_number();
            first_number = n >= 1 && n < 1e9 ? static_cast<int>(n) : 1;
        }
        pager_ = std::make_unique<Pager>(doc_, first_number, L.page_numbers, [this]() {
            std::vector<Line> h;
            for (const auto& f : title_f_)
                for (const QString& part : wrapped(evaluate(f, *this).as_text(), L.width))
                    h.push_back(text_line(Line::Kind::Title, part, true));
            if (L.labels_across > 0) return h;
            if (L.headings && !L.columns.empty()) {
                Line hl;
                hl.kind = Line::Kind::Heading;
                for (size_t i = 0; i < L.columns.size(); ++i) {
                    const auto& c = L.columns[i];
                    const QString heading = c.heading.startsWith(u'@')
                                                ? formula(c.heading.mid(1).toLower()).as_text()
                                                : c.heading;
                    hl.cells.push_back({heading, pos_[i], c.width, c.right || c.total});
                }
                h.push_back(hl);
                Line rule;
                rule.kind = Line::Kind::Rule;
                rule.cells.push_back({QString(L.width, u'-'), 0, L.width, false});
                h.push_back(rule);
            }
            return h;
        });
        // A way given up after some of its pages went out lays out the same
        // pages again from the first: those that went out do not go twice.
        if (in_.on_page)
            pager_->set_on_page([this](const Document& so_far) {
                if (so_far.pages.size() <= pages_out_) return true;
                pages_out_ = so_far.pages.size();
                return in_.on_page(so_far);
            });
    }

    Document end_document(int records) {
        if (L.labels_across == 0) finish_rows();
        if (doc_.pages.empty()) cur_ = nullptr;
        pager_->finish();
        pager_.reset();
        cur_ = nullptr;
        doc_.records = records;
        doc_.queries = queries_;
        return std::move(doc_);
    }

    // The records read and sorted before they are laid out.
    Document render() {
        begin_document(recs_.empty() ? nullptr : &recs_.front());
        if (L.labels_across > 0)
            render_labels(*pager_);
        else
            for (size_t i = 0; i < recs_.size(); ++i)
                put_row(recs_[i], static_cast<int>(i), grouped_ ? &totals_[i] : nullptr);
        return end_document(grouped_ ? rows_read_ : static_cast<int>(recs_.size()));
    }

    QString group_text(size_t g) {
        if (!group_header_f_[g].empty()) return evaluate(group_header_f_[g], *this).as_text();
        const Value v = cur_->keys[g];
        return v.kind() == Value::Kind::Date ? date_text(v.as_date(), QStringLiteral("dd/MM/yy"))
                                             : v.as_text();
    }

    Line totals_line(Line::Kind kind, const QString& label, const std::vector<Total>& totals,
                     const std::vector<int>& pos) const {
        Line l;
        l.kind = kind;
        int label_width = L.width;
        for (size_t i = 0; i < L.columns.size(); ++i)
            if (L.columns[i].total) {
                label_width = std::max(1, pos[i] - 1);
                break;
            }
        l.cells.push_back({label, 0, label_width, false});
        for (size_t i = 0; i < L.columns.size(); ++i) {
            const auto& c = L.columns[i];
            if (!c.total) continue;
            l.cells.push_back({format_value(totals[i].value(), c), pos[i], c.width, true});
        }
        return l;
    }

    void close_groups(size_t from) {
        const size_t nc = L.columns.size();
        for (size_t g = group_f_.size(); g-- > from;) {
            if (L.groups[g].totals && (any_total_ || L.summary)) {
                QString label = group_labels_[g];
                if (!group_footer_f_[g].empty())
                    label = evaluate(group_footer_f_[g], *this).as_text();
                else if (!L.summary)
                    label = QStringLiteral("Total");
                pager_->add(totals_line(Line::Kind::GroupFooter, label, group_totals_[g], pos_));
            }
            group_totals_[g].assign(nc, Total{});
        }
    }

    // One record laid out: the groups it closes and opens, its line and its
    // part of the totals. `rec` stays where it is until the next record is
    // laid out (its group footers read it); `index` is its place among the
    // records kept (-1 when they are not kept). A group made by SQL brings
    // its column `totals` and lays out no line of its own.
    void put_row(const Record& rec, int index, const std::vector<Total>* totals = nullptr) {
        const size_t ng = group_f_.size();
        const size_t nc = L.columns.size();
        size_t change = ng;
        if (!last_)
            change = 0;
        else
            for (size_t g = 0; g < ng; ++g)
                if (compare(rec.keys[g], last_->keys[g]) != 0) {
                    change = g;
                    break;
                }
        if (last_ && change < ng) {
            cur_ = last_;
            cur_index_ = last_index_;
            close_groups(change);
            bool page = false;
            for (size_t g = change; g < ng; ++g) page = page || L.groups[g].new_page;
            if (page) pager_->break_page();
        }
        cur_ = &rec;
        cur_index_ = index;
        for (size_t g = change; g < ng; ++g) {
            group_labels_[g] = group_text(g);
            if (L.groups[g].show_header && !L.summary) {
                pager_->ensure(2);
                pager_->add(text_line(Line::Kind::GroupHeader, group_labels_[g], false));
            }
        }
        last_ = &rec;
        last_index_ = index;
        if (totals) {
            for (size_t c = 0; c < nc; ++c) {
                if (!L.columns[c].total) continue;
                for (size_t g = 0; g < ng; ++g) group_totals_[g][c].add((*totals)[c]);
                grand_[c].add((*totals)[c]);
            }
            return;
        }
        Line l;
        l.kind = Line::Kind::Detail;
        if (!L.summary) l.cells.reserve(nc);
        for (size_t c = 0; c < nc; ++c) {
            const Value v = evaluate(col_f_[c], *this);
            const auto& def = L.columns[c];
            if (def.total) {
                for (size_t g = 0; g < ng; ++g) group_totals_[g][c].add(v);
                grand_[c].add(v);
            }
            if (!L.summary) {
                const bool right = def.right || (!def.left && v.is_numeric());
                l.cells.push_back({shown(c, v), pos_[c], def.width, right});
            }
        }
        if (!L.summary) pager_->add(std::move(l));
    }

    // A detail cell's text. A column often shows the value of the line
    // before it (the date, the party, a rate): that text is shared, not made again.
    QString shown(size_t c, const Value& v) {
        Shown& last = shown_[c];
        if (last.set && same_value(last.value, v)) return last.text;
        last.text = format_value(v, L.columns[c]);
        last.value = v;
        last.set = true;
        return last.text;
    }

    void finish_rows() {
        if (last_) {
            cur_ = last_;
            cur_index_ = last_index_;
            close_groups(0);
        }
        if (any_total_ && L.grand_total) {
            Line rule;
            rule.kind = Line::Kind::Rule;
            rule.cells.push_back({QString(L.width, u'-'), 0, L.width, false});
            pager_->add(rule);
            pager_->add(totals_line(Line::Kind::Total, L.total_label, grand_, pos_));
        }
        for (const auto& f : end_f_)
            pager_->add(text_line(Line::Kind::Text, evaluate(f, *this).as_text(), false));
    }

    void render_labels(Pager& pager) {
        const int across = L.labels_across;
        const int lw = L.label_width;
        for (size_t start = 0; start < recs_.size(); start += static_cast<size_t>(across)) {
            std::vector<std::vector<QString>> blocks;
            for (size_t k = start; k < std::min(recs_.size(), start + static_cast<size_t>(across));
                 ++k) {
                cur_ = &recs_[k];
                cur_index_ = static_cast<int>(k);
                std::vector<QString> b;
                for (const auto& f : label_f_) b.push_back(evaluate(f, *this).as_text());
                blocks.push_back(b);
            }
            pager.ensure(L.label_lines);
            for (int ln = 0; ln < L.label_lines; ++ln) {
                Line l;
                l.kind = Line::Kind::Detail;
                for (size_t k = 0; k < blocks.size(); ++k) {
                    const QString t = ln < static_cast<int>(blocks[k].size())
                                          ? blocks[k][static_cast<size_t>(ln)]
                                          : QString();
                    l.cells.push_back({t, static_cast<int>(k) * lw, std::max(1, lw - 1), false});
                }
                pager.add(std::move(l));
            }
        }
    }

    const Layout& L;
    const EngineInput& in_;
    std::vector<TableData> tables_;
    std::vector<Slot> slots_;
    QHash<QString, int> slot_of_;
    std::map<QString, Formula> formulas_;
    Formula select_f_, run_select_f_, group_select_f_, first_page_f_, distinct_f_;
    SeenValues seen_;  // values of the distinct formula met so far
    std::vector<Formula> group_f_, group_header_f_, group_footer_f_, sort_f_, col_f_, title_f_,
        end_f_, label_f_;
    std::vector<Record> recs_;
    // The document being laid out.
    Document doc_;
    std::unique_ptr<Pager> pager_;
    std::vector<int> pos_;  // each column's character position
    bool any_total_ = false;
    std::vector<std::vector<Total>> group_totals_;
    std::vector<QString> group_labels_;
    std::vector<Total> grand_;
    struct Shown {
        Value value;
        QString text;
        bool set = false;
    };
    std::vector<Shown> shown_;      // each column's last detail value and its text
    const Record* last_ = nullptr;  // the record laid out last
    int last_index_ = -1;
    int streamed_ = 0;  // records laid out as they were read
    // Streamed: the record laid out and the one before it, kept until the
    // document is ended (the last group footers read the last record).
    Record held_[2];
    Record spare_;           // streamed groups: the last one the group selection left out
    bool laid_out_ = false;  // the groups were laid out as they were read
    size_t pages_out_ = 0;   // the pages told to on_page
    bool grouped_ = false;   // recs_ are groups made by SQL
    std::vector<std::vector<Total>> totals_;  // grouped: each group's column totals
    int rows_read_ = 0;                       // grouped: the rows in the groups
    bool totalled_ = false;                   // recs_ are groups totalled by SQL
    std::map<int, size_t> sum_index_;         // totalled: a summed field's place in sums
    std::map<QString, size_t> term_index_;    // totalled: a computed sum's place in sums
    std::vector<detail::SumKind> sum_kind_;   // totalled: what each sum adds
    std::map<std::pair<size_t, int>, std::vector<Total>> totalled_cache_;  // (sum, level): by run
    const Record* cur_ = nullptr;
    bool sorted_ = false;
    std::vector<QString> queries_;
    int cur_index_ = -1;
    // The formulas by number (bound in {@name} nodes), and which are being evaluated.
    std::map<QString, size_t> formula_number_;
    std::vector<const std::pair<const QString, Formula>*> formula_list_;
    std::vector<char> evaluating_;
    std::vector<std::vector<int>> run_of_;
    std::map<std::pair<const Node*, int>, std::vector<std::optional<Value>>> sum_cache_;
    std::map<const Node*, int> level_of_;  // a Sum's group: the level whose key it names
};

}  // namespace

std::optional<Document> build_document(const Layout& layout, const EngineInput& in,
                                       EngineError* error) {
    try {
        Engine e(layout, in);
        return e.run();
    } catch (const Fail& f) {
        if (error) error->message = f.message;
    } catch (const detail::Stopped&) {
        if (error) {
            error->message = QStringLiteral("the run was stopped");
            error->stopped = true;
        }
    } catch (const EvalError& e) {
        if (error) error->message = QStringLiteral("a formula failed: %1").arg(e.message);
    } catch (const db::DbError& e) {
        if (error) error->message = QStringLiteral("reading the data failed: %1").arg(e.message());
    } catch (const CurrencyOverflow&) {
        if (error) error->message = QStringLiteral("an amount is out of the range of money");
    }
    return std::nullopt;
}

}  // namespace qb::report
