/*
 * Runs a layout against the data and gives back a finished document or an error. The formula texts
 * are compiled first, which also settles the table columns to be read; then a summary may be read
 * as sums or groups made by SQL, and anything else is read record by record. Pages are either laid
 * out while rows arrive or rendered after sorting and grouping. Formulas evaluated on the way
 * share the current record, a generation number and caches of values already worked out.
 */
#include "core/report/engine.h"

#include <algorithm>
#include <functional>

#include "core/report/engine_run.h"

namespace qb::report {

// A mask counts as numeric when it holds "#" or "0", so "##0.00" is numeric and "dd/MM/yy" is not.
// The result depends on the column alone, so it can be worked out once and passed with each value.
ColumnMask column_mask(const ColumnSpec& c) {
    return {c.mask.contains(u'#') || c.mask.contains(u'0'), mask_shape(c.mask)};
}

QString format_value(const Value& v, const ColumnSpec& c) {
    return format_value(v, c, column_mask(c));
}

QString format_value(const Value& v, const ColumnSpec& c, const ColumnMask& m) {
    QString out;
    format_value_into(out, v, c, m);
    return out;
}

void format_value_into(QString& out, const Value& v, const ColumnSpec& c, const ColumnMask& m) {
    if (!c.mask.isEmpty()) {
        switch (v.kind()) {
            case Value::Kind::Money:
                return format_mask_into(out, v.as_money(), m.shape);
            case Value::Kind::Number:
            case Value::Kind::Bool:
                return format_mask_into(out, v.as_number(), m.shape);
            case Value::Kind::Date:
                return date_text_into(out, v.as_date(), c.mask);
            // An empty value in a totalled column with a numeric mask is shown as zero. Under any
            // other mask the cell is left blank.
            case Value::Kind::Null:
                if (m.numeric && c.total)
                    format_mask_into(out, 0.0, m.shape);
                else
                    out.clear();
                return;
            // A mask does not apply to text, which leaves the switch and is written as it stands
            // below, as is a value of a column without a mask.
            case Value::Kind::Text:
                break;
        }
    }
    if (v.kind() == Value::Kind::Date)
        date_text_into(out, v.as_date(), QStringLiteral("dd/MM/yy"));
    else
        out = v.as_text();
}

namespace detail {

Document Engine::run() {
    const PrintDay today;
    compile();
    // The two shorter ways are tried only for a summary with groups, no labels and no distinct
    // formula, when the caller allows work to be pushed down to SQL.
    if (L.summary && L.labels_across == 0 && !group_f_.empty() && in_.push_down &&
        distinct_f_.empty()) {
        // Totalled by SQL, else grouped by SQL, else record by record.
        for (int way = 0; way < 2; ++way) {
            // A group selection rules out the second way, so after failed totals the run goes
            // straight to reading records.
            if (way == 1 && !group_select_f_.empty()) break;
            try {
                // Returning false and throwing one of the errors caught below have the same
                // effect: the partial read is reset and the next way is tried. An error here is
                // therefore not reported at once.
                if (way == 0 ? read_totalled() : read_grouped()) {
                    files_.close();
                    return laid_out_ ? end_document(rows_read_) : render();
                }
            } catch (const NotExact&) {
            } catch (const EvalError&) {
            } catch (const CurrencyOverflow&) {
            } catch (const Fail&) {
                files_ = ReadFiles{};  // a failed file is opened again
            } catch (const db::DbError&) {
                files_ = ReadFiles{};
            }
            // Whatever stopped the grouped read is met again, or not at
            // all, the next way.
            reset_read();
        }
    }
    bool streamed = false;
    try {
        streamed = read();
    } catch (const KeyOrderBroken&) {
        // Read again as the rows stand, sorted by SQL or here; the pages
        // that went out do not go twice.
        reset_read();
        sorted_by_sql_ = true;
        streamed = read();
    }
    files_.close();
    // A streamed read has already laid out its pages and only needs its ending. Otherwise the
    // records are held and must be sorted and grouped before rendering, because group sums rely on
    // the runs of records.
    if (streamed) return end_document(streamed_);
    sort_and_group();
    return render();
}

// Finds a field without copying it. The value comes from the record itself when SQL delivered it,
// else from the table row that the record points to. The shared empty value is static so that the
// returned reference outlives the call.
const Value& Engine::field_ref(const Record* rec, int slot) const {
    static const Value none;
    if (slot < 0) return none;
    const Slot& s = slots_[static_cast<size_t>(slot)];
    if (!rec) {
        // A page without records (an empty list) still reads a one-row table
        // joined to every record, such as the firm's own row.
        const TableData& td = tables_[static_cast<size_t>(s.table)];
        if (s.sql < 0 && !td.in_sql && td.def.keys.empty() && td.rows.size() == 1)
            return td.rows.front()[static_cast<size_t>(s.col)];
        return none;
    }
    if (s.sql >= 0) return rec->vals[static_cast<size_t>(s.sql)];
    // A negative row number means that no row of this table goes with the record, so its fields
    // read as the empty value.
    const int row = rec->rows[static_cast<size_t>(s.table)];
    if (row < 0) return none;
    return tables_[static_cast<size_t>(s.table)]
        .rows[static_cast<size_t>(row)][static_cast<size_t>(s.col)];
}

Value Engine::field_of(const Record* rec, int slot) const { return field_ref(rec, slot); }

// Gives a pointer to a value already at hand, or null when the caller has to evaluate the node. A
// formula qualifies only if its value belongs to the current generation or is kept for the whole
// run.
const Value* Engine::peek(const Node& n) {
    // A key being worked out tells every field it reads (field()).
    if (n.type == Node::Type::Field) return tracking_ ? nullptr : &field_ref(cur_, n.slot);
    if (n.type == Node::Type::FormulaRef && n.slot >= 0) {
        const Known& known = known_[static_cast<size_t>(n.slot)];
        if (known.generation == generation_ || known.kept) return &known.value;
    }
    return nullptr;
}

Value Engine::formula(const QString& name) {
    auto it = formula_number_.find(name);
    if (it == formula_number_.end())
        throw EvalError{QStringLiteral("{@%1} is not defined").arg(name)};
    return formula_at(it->second);
}

// Uses the number set by bind_refs and falls back to the name when there is none; the lookup by
// name then throws for an undefined formula.
Value Engine::formula_ref(const Node& n) {
    return n.slot >= 0 ? formula_at(static_cast<size_t>(n.slot)) : formula(n.name);
}

// Evaluates a formula at most once per generation while its value stays current: if three columns
// name the same formula for one record, the second and third get the stored value.
Value Engine::formula_at(size_t i) {
    Known& known = known_[i];
    if (known.generation == generation_ || known.kept) return known.value;
    const auto& [name, f] = *formula_list_[i];
    // If a names b and b names a, the mark of a is still set when b asks for it, so this throws
    // instead of recursing without end. A mark left behind by a failed evaluation would make a
    // later, valid one look circular.
    if (evaluating_[i]) throw EvalError{QStringLiteral("{@%1} refers to itself").arg(name)};
    // Unmarked however the evaluation ends.
    evaluating_[i] = 1;
    struct Unmark {
        char& c;
        ~Unmark() { c = 0; }
    } unmark{evaluating_[i]};
    Value v = evaluate(f, *this);
    // A Sum inside moves to the group's records and back: the value is the
    // current record's, in the generation that brought it back.
    known.generation = generation_;
    known.value = v;
    // A formula that reads no fields has the same value for every record, so it outlives changes
    // of generation.
    known.kept = known.constant;
    return v;
}

// Gives the sum of x over the group that the current record belongs to. The source depends on how
// the data was read: running sums when streaming, SQL totals, or the held records, whose sums are
// worked out on first request and cached. Returns nothing when the group is not one of the
// layout's or no record is current.
std::optional<Value> Engine::group_sum(const Node& x, const Node& group) {
    auto found = level_of_.find(&group);
    // The level is remembered by the node's address, so the canonical text is built once per node.
    // This needs the compiled nodes to stay where they are during the run.
    if (found == level_of_.end()) {
        const QString key = canonical(group);
        int level = -1;
        // The loop does not stop at a match, so if two levels group by the same expression the
        // later one is taken.
        for (size_t g = 0; g < group_f_.size(); ++g)
            if (!group_f_[g].empty() && canonical(*group_f_[g].root()) == key)
                level = static_cast<int>(g);
        found = level_of_.emplace(&group, level).first;
    }
    const int level = found->second;
    if (stream_sums_) {
        const StreamGroup& g = stream_groups_[stream_at_];
        for (size_t i = 0; i < stream_sum_of_.size(); ++i)
            if (stream_sum_of_[i] == &x) return g.sums[i].value();
        return std::nullopt;
    }
    if (totalled_ && level >= 0 && cur_index_ >= 0) return totalled_sum(x, level);
    // Rows grouped by SQL no longer hold the single records this sum needs. The exception makes
    // run() drop the grouped read and go on to the records.
    if (grouped_) throw NotExact{};
    if (level < 0 || cur_index_ < 0) return std::nullopt;
    const auto& runs = run_of_[static_cast<size_t>(level)];
    const int run = runs[static_cast<size_t>(cur_index_)];
    auto& cache = sum_cache_[{&x, level}];
    // Run numbers rise along the records, so the last one gives the size: runs 0, 0, 1 need two
    // places.
    if (cache.empty()) cache.resize(static_cast<size_t>(runs.empty() ? 0 : runs.back() + 1));
    auto& slot = cache[static_cast<size_t>(run)];
    if (!slot) {
        // Evaluating x moves the current record, so the caller's is saved here and put back after
        // the loop. With runs 0, 0, 1 and amounts 5, 7, 9, a request from the second record adds 5
        // and 7 and stores 12 for run 0; the first record then gets 12 from the cache.
        const Record* saved = cur_;
        const int saved_index = cur_index_;
        Total t;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (runs[i] != run) continue;
            set_record(&recs_[i], static_cast<int>(i));
            t.add(evaluate(x, *this));
        }
        set_record(saved, saved_index);
        slot = t.value();
    }
    return *slot;
}

// Parses one text and ties each field in it to a slot, adding the column to its table if it is
// new. A text that does not parse, or a table the layout does not read, ends the run with a
// message quoting the text.
Formula Engine::compile_one(const QString& text, const QString& what, bool selection) {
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
        Slot& s = slots_[static_cast<size_t>(n->slot)];
        s.read = true;
        // Once true this stays true, so a field used in both a selection and a column is marked
        // whichever is compiled first.
        s.beyond_selections = s.beyond_selections || !selection;
    }
    return f;
}

int Engine::table_index(const QString& name) const {
    for (size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i].def.name == name) return static_cast<int>(i);
    return -1;
}

// Gives the same slot for the same table and field however often they are named, so a column is
// requested once. The text in `where` serves only the error message.
int Engine::slot_for(const QString& table, const QString& field, const QString& where) {
    const QString key = table + u'.' + field;
    auto it = slot_of_.find(key);
    if (it != slot_of_.end()) return it.value();
    const int t = table_index(table);
    if (t < 0)
        throw Fail{QStringLiteral("the layout does not read the table %1 named in \"%2\"")
                       .arg(table, where)};
    auto& td = tables_[static_cast<size_t>(t)];
    td.cols << field;
    // The slot holds the table, the column's place within it, and -1 for no place in an SQL result
    // yet. The first two fields of table 0 get columns 0 and 1.
    slots_.push_back({t, static_cast<int>(td.cols.size() - 1), -1, false});
    const int s = static_cast<int>(slots_.size() - 1);
    td.slot.push_back(s);
    slot_of_.insert(key, s);
    return s;
}

// Prepares everything the read and the layout depend on. Tables come first because compiling a
// formula looks them up, and references are bound last, when all formulas exist.
void Engine::compile() {
    for (const auto& t : L.tables) tables_.push_back({t, {}, {}, false, {}});
    // Each join may name only tables earlier in the list, so a table's partners are known when its
    // turn comes. Both sides of the join get slots even if no formula reads them.
    for (size_t t = 1; t < tables_.size(); ++t)
        for (const auto& k : tables_[t].def.keys) {
            const int o = table_index(k.other_table);
            if (o < 0 || o >= static_cast<int>(t))
                throw Fail{QStringLiteral("the join of %1 names %2, which is not read before it")
                               .arg(tables_[t].def.name, k.other_table)};
            slot_for(k.other_table, k.other_field, QString());
            slot_for(tables_[t].def.name, k.field, QString());
        }

    // The layout's formulas, then those the run passes, which replace them.
    std::map<QString, QString> texts;
    for (auto it = L.formulas.begin(); it != L.formulas.end(); ++it) texts[it.key()] = it.value();
    for (const QString& nf : in_.named_formulas) {
        if (nf.trimmed().isEmpty()) continue;
        const auto named = split_named_formula(nf);
        if (!named) throw Fail{QStringLiteral("the formula \"%1\" is not name=expression").arg(nf)};
        if (!texts.count(named->name))
            throw Fail{QStringLiteral("the layout has no formula named %1").arg(named->name)};
        // When the run passes two formulas of the same name, the later one wins.
        texts[named->name] = named->expression;
    }
    for (const auto& [name, text] : texts)
        formulas_[name] = compile_one(text, QStringLiteral("formula %1").arg(name));
    // Checked in a second pass because a formula may name one that comes after it in the map.
    for (const auto& [name, f] : formulas_) {
        std::vector<Node*> fields;
        QStringList refs;
        f.collect(fields, refs);
        for (const QString& r : refs)
            if (!formulas_.count(r))
                throw Fail{QStringLiteral("the formula %1 names {@%2}, which is not defined")
                               .arg(name, r)};
    }

    // Numbers the formulas in map order. The list keeps pointers to the map's entries, so entries
    // must not be removed from here on.
    for (const auto& entry : formulas_) {
        formula_number_.emplace(entry.first, formula_list_.size());
        formula_list_.push_back(&entry);
    }
    evaluating_.assign(formula_list_.size(), 0);
    known_.assign(formula_list_.size(), Known{});
    for (size_t i = 0; i < formula_list_.size(); ++i)
        known_[i].constant = !reads_fields(formula_list_[i]->second);

    select_f_ = compile_one(L.select, QStringLiteral("layout's selection"), true);
    distinct_f_ = compile_one(L.distinct, QStringLiteral("distinct"));
    run_select_f_ = compile_one(in_.selection, QStringLiteral("selection formula"), true);
    // The layout's group selection and the run's both apply.
    const QString group_selection =
        L.group_select.isEmpty() || in_.group_selection.isEmpty()
            ? L.group_select + in_.group_selection
            : QStringLiteral("(%1) and (%2)").arg(L.group_select, in_.group_selection);
    // The parentheses keep an "or" inside either selection together: "a or b" with "c" becomes "(a
    // or b) and (c)", not "a or (b and c)".
    group_select_f_ = compile_one(group_selection, QStringLiteral("group selection formula"));
    for (const auto& g : L.groups) {
        group_f_.push_back(compile_one(g.expr, QStringLiteral("group")));
        group_header_f_.push_back(compile_one(g.header, QStringLiteral("group header")));
        group_footer_f_.push_back(compile_one(g.footer, QStringLiteral("group footer")));
    }
    for (const auto& s : L.sorts) sort_f_.push_back(compile_one(s.expr, QStringLiteral("sort")));
    for (const auto& c : L.columns) col_f_.push_back(compile_one(c.expr, QStringLiteral("column")));
    for (const auto& t : L.titles) title_f_.push_back(compile_one(t, QStringLiteral("title")));
    for (const auto& t : L.end_lines)
        end_f_.push_back(compile_one(t, QStringLiteral("closing line")));
    for (const auto& t : L.label_exprs)
        label_f_.push_back(compile_one(t, QStringLiteral("label line")));
    first_page_f_ = compile_one(L.first_page, QStringLiteral("first page"));
    prepare_keys();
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
void Engine::bind_refs() {
    std::function<void(Node&)> bind = [&](Node& n) {
        if (n.type == Node::Type::FormulaRef) {
            const auto it = formula_number_.find(n.name);
            // A name without a formula gets -1 here rather than an error, and fails only if it is
            // evaluated.
            n.slot = it == formula_number_.end() ? -1 : static_cast<int>(it->second);
        }
        // Goes down to the children, so a reference nested inside a sum or a condition is bound
        // too.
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

}  // namespace detail

using detail::Engine;
using detail::Fail;

// Turns the failures listed below into an empty result and, when `error` is given, a message. A
// stopped run also sets `stopped`, so a caller can tell it from a failure.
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
