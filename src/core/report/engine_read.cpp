// The engine's reading: records one by one, or a summary grouped or
// totalled by SQL; then sorting and grouping what SQL did not.
#include <algorithm>
#include <functional>
#include <set>

#include "core/report/engine_run.h"
#include "core/report/record_order.h"

namespace qb::report::detail {

namespace {

// Keeps the items whose `keep` is set, in their order, in the list's own
// storage: a summary's groups are not copied into a second list.
template <typename T>
void keep_only(std::vector<T>& items, const std::vector<char>& keep) {
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (keep[i]) {
            if (kept != i) items[kept] = std::move(items[i]);
            ++kept;
        }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
}

}  // namespace

ReadRequest Engine::request() {
    ReadRequest req{in_, tables_, slots_,  formulas_, {&select_f_, &run_select_f_}, {}, {},
                    0,   {},      nullptr, {}};
    for (const auto& f : group_f_) {
        req.order.push_back(&f);
        req.descending.push_back(false);
    }
    for (size_t i = 0; i < sort_f_.size(); ++i) {
        req.order.push_back(&sort_f_[i]);
        req.descending.push_back(L.sorts[i].descending);
    }
    req.key_order_read = !sorted_by_sql_;
    req.ranges = &ranges_;
    req.files = &files_;
    return req;
}

// Reads the records. When SQL hands them over in their order and nothing
// needs them all at once (a group selection, Sum, a label sheet), each is
// laid out as it arrives and only the last one is kept: true then, and
// the document is ready to be ended.
bool Engine::read() {
    ReadRequest req = request();
    const bool may_stream =
        in_.push_down && group_select_f_.empty() && L.labels_across == 0 && !uses_sum();
    // A summary whose group selection alone adds up, and only its last
    // group's records: the groups are laid out as they end.
    const bool may_stream_groups = !may_stream && in_.push_down && L.summary &&
                                   L.labels_across == 0 && sums_only_last_group_in_selection();
    bool streaming = false, streaming_groups = false;
    // What each record is tested and keyed on here: a selection the
    // statement answers exactly is not tested again, and records that
    // arrive sorted need only their group keys.
    bool select_here = !select_f_.empty(), run_select_here = !run_select_f_.empty();
    bool sort_keys = true;
    // Records sorted by the fields their keys read are laid out as they
    // come while each follows the one before (KeyOrderBroken: read again
    // as the rows stand, and sorted here).
    if (may_stream || may_stream_groups) req.key_fields = key_fields();
    int count = 0;
    req.planned = [&](const ReadResult& r) {
        checking_order_ = r.by_key_fields;
        streaming = may_stream && r.sorted;
        streaming_groups = may_stream_groups && r.sorted;
        const auto answered = [&](size_t i) { return i < r.selected.size() && r.selected[i]; };
        select_here = select_here && !answered(0);
        run_select_here = run_select_here && !answered(1);
        sort_keys = !r.sorted || checking_order_;
    };
    const ReadResult r = read_records(req, [&](Record&& rec) {
        set_cur(&rec);
        if (select_here && !evaluate(select_f_, *this).as_bool()) return;
        if (run_select_here && !evaluate(run_select_f_, *this).as_bool()) return;
        if (!distinct_f_.empty() && !seen_.insert(evaluate(distinct_f_, *this))) return;
        rec.keys.reserve(group_f_.size() + sort_f_.size());
        for (size_t k = 0; k < group_f_.size(); ++k) rec.keys.push_back(key_value(k));
        if (sort_keys)
            for (size_t k = 0; k < sort_f_.size(); ++k)
                rec.keys.push_back(key_value(group_f_.size() + k));
        set_cur(nullptr);
        if (streaming_groups) {
            const Record* before = stream_open_ ? &stream_groups_[stream_at_].last : nullptr;
            if (checking_order_ && before && !follows(rec, *before, req.key_fields))
                throw KeyOrderBroken{};
            stream_group_row(std::move(rec));
            return;
        }
        if (checking_order_ && last_ && !follows(rec, *last_, req.key_fields))
            throw KeyOrderBroken{};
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
    set_cur(nullptr);
    sorted_ = r.sorted;
    queries_ = r.queries;
    if (streaming_groups) {
        finish_stream_group();
        if (stream_kept_ == 0) begin_document(nullptr);
        return true;
    }
    if (!streaming) return false;
    if (count == 0) begin_document(nullptr);
    streamed_ = count;
    return true;
}

const Formula& Engine::key_formula(size_t k) const {
    return k < group_f_.size() ? group_f_[k] : sort_f_[k - group_f_.size()];
}

namespace {
// Adds the field `n` names to `fields` unless one there names its slot.
void add_field(std::vector<const Node*>& fields, const Node& n) {
    if (std::none_of(fields.begin(), fields.end(),
                     [&](const Node* x) { return x->slot == n.slot; }))
        fields.push_back(&n);
}
}  // namespace

void Engine::prepare_keys() {
    keys_.assign(group_f_.size() + sort_f_.size(), KeyMemo{});
    for (size_t k = 0; k < keys_.size(); ++k) {
        const Formula& f = key_formula(k);
        if (f.empty()) continue;
        KeyMemo& m = keys_[k];
        bool sums = false, bound = true;
        const bool named = visit_nodes(*f.root(), [&](const Node& n) {
            if (n.type == Node::Type::Field) {
                bound = bound && n.slot >= 0;
                add_field(m.names, n);
            }
            if (n.type == Node::Type::Call && !n.function->body) sums = true;
            return !sums;
        });
        m.plain = named && !sums && bound;
        m.kept = m.plain && !m.names.empty() && f.root()->type != Node::Type::Field;
    }
}

Value Engine::key_value(size_t k) {
    const Formula& f = key_formula(k);
    KeyMemo& m = keys_[k];
    if (!m.kept || !cur_) return evaluate(f, *this);
    if (!m.fields.empty()) {
        bool same = true;
        for (size_t i = 0; same && i < m.reads.size(); ++i)
            same = same_value(field_of(cur_, m.reads[i]), m.fields[i]);
        ++m.tried;
        if (same) {
            ++m.found;
            return m.value;
        }
        // A key that changes from nearly every record to the next (a
        // product's name over lots of one each) is worked out every time.
        if (m.tried == 64 && m.found < 16) m.kept = false;
    }
    // Nothing is kept for a key whose working out fails.
    m.fields.clear();
    // The fields that decide the key are those its working out reads: a
    // branch not taken reads nothing. The formulas it names are worked out
    // anew, so that none read its fields before, unseen.
    ++generation_;
    tracked_.clear();
    tracking_ = true;
    Value v;
    {
        struct Untrack {
            bool& on;
            ~Untrack() { on = false; }
        } untrack{tracking_};
        v = evaluate(f, *this);
    }
    std::sort(tracked_.begin(), tracked_.end());
    tracked_.erase(std::unique(tracked_.begin(), tracked_.end()), tracked_.end());
    m.reads = tracked_;
    for (int slot : m.reads) m.fields.push_back(field_of(cur_, slot));
    m.value = std::move(v);
    return m.value;
}

void Engine::track(int slot) { tracked_.push_back(slot); }

std::vector<const Node*> Engine::key_fields() const {
    std::vector<const Node*> fields;
    for (size_t k = 0; k < keys_.size(); ++k) {
        if (key_formula(k).empty()) continue;
        if (k >= group_f_.size() && L.sorts[k - group_f_.size()].descending) return {};
        if (!keys_[k].plain) return {};
        for (const Node* n : keys_[k].names) add_field(fields, *n);
    }
    return fields;
}

bool Engine::follows(const Record& rec, const Record& before,
                     const std::vector<const Node*>& fields) const {
    for (size_t k = 0; k < rec.keys.size(); ++k)
        if (const int c = compare(rec.keys[k], before.keys[k]); c != 0) return c > 0;
    // Keys alike over fields that differ: as the rows stand, they might
    // have come the other way round.
    return std::all_of(fields.begin(), fields.end(), [&](const Node* f) {
        return compare(field_of(&rec, f->slot), field_of(&before, f->slot)) == 0;
    });
}

namespace {
// A Sum: it totals a group, reading the group's records.
bool is_sum(const Node& n) { return n.type == Node::Type::Call && n.function && !n.function->body; }

// Whether the formula has a Sum.
bool has_sum(const Formula& f) {
    const std::function<bool(const Node&)> has = [&](const Node& n) {
        return is_sum(n) ||
               std::any_of(n.kids.begin(), n.kids.end(), [&](const auto& k) { return has(*k); });
    };
    return !f.empty() && has(*f.root());
}
}  // namespace

// Whether the run's only Sums are in its group selection, each adding up
// the last group's records, and the selection reads no field or formula but
// through them: it then gives one answer for every record of a group, worked
// out once the group has ended.
bool Engine::sums_only_last_group_in_selection() {
    stream_sum_of_.clear();
    if (group_select_f_.empty() || group_f_.empty() || group_f_.back().empty()) return false;
    const QString last = canonical(*group_f_.back().root());
    bool ok = true;
    const std::function<void(const Node&)> walk = [&](const Node& n) {
        if (n.type == Node::Type::Field || n.type == Node::Type::FormulaRef) {
            ok = false;
        } else if (is_sum(n)) {
            if (canonical(*n.kids[1]) != last) ok = false;
            // What it adds reads fields, not formulas (a formula might total a group).
            const std::function<bool(const Node&)> plain = [&](const Node& x) {
                if (x.type == Node::Type::FormulaRef || is_sum(x)) return false;
                return std::all_of(x.kids.begin(), x.kids.end(),
                                   [&](const auto& k) { return plain(*k); });
            };
            ok = ok && plain(*n.kids[0]);
            stream_sum_of_.push_back(n.kids[0].get());
        } else {
            for (const auto& k : n.kids) walk(*k);
        }
    };
    walk(*group_select_f_.root());
    // No other formula totals a group.
    return ok && !stream_sum_of_.empty() && !uses_sum_outside_group_selection();
}

// A record of a group-streamed summary: added to its group, the group
// before laid out (or left out) when this one begins.
void Engine::stream_group_row(Record&& rec) {
    if (stream_open_) {
        const Record& first = stream_groups_[stream_at_].first;
        for (size_t k = 0; k < group_f_.size(); ++k)
            if (compare(rec.keys[k], first.keys[k]) != 0) {
                finish_stream_group();
                break;
            }
    }
    StreamGroup& g = stream_groups_[stream_at_];
    if (!stream_open_) {
        g.first = rec;
        g.totals.assign(L.columns.size(), Total{});
        g.sums.assign(stream_sum_of_.size(), Total{});
        g.count = 0;
        stream_open_ = true;
    }
    set_cur(&rec);
    // Every column worked out, as a line laid out would work it out.
    for (size_t c = 0; c < L.columns.size(); ++c) {
        const Value v = evaluate(col_f_[c], *this);
        if (L.columns[c].total) g.totals[c].add(v);
    }
    for (size_t i = 0; i < stream_sum_of_.size(); ++i)
        g.sums[i].add(evaluate(*stream_sum_of_[i], *this));
    set_cur(nullptr);
    ++g.count;
    g.last = std::move(rec);
}

void Engine::finish_stream_group() {
    if (!stream_open_) return;
    stream_open_ = false;
    StreamGroup& g = stream_groups_[stream_at_];
    set_cur(&g.first);
    stream_sums_ = true;
    const bool keep = evaluate(group_select_f_, *this).as_bool();
    stream_sums_ = false;
    set_cur(nullptr);
    if (!keep) return;  // its place is taken by the next group
    if (stream_kept_ == 0) begin_document(&g.first);
    put_row(g.first, -1, &g.totals);
    // Its footers read its last record.
    last_ = &g.last;
    streamed_ += g.count;
    ++stream_kept_;
    stream_at_ = 1 - stream_at_;
}

// Whether any formula of the run totals a group.
bool Engine::uses_sum() const {
    return uses_sum_outside_group_selection() || has_sum(group_select_f_);
}

bool Engine::uses_sum_outside_group_selection() const {
    for (const auto& [name, f] : formulas_)
        if (has_sum(f)) return true;
    for (const auto* list :
         {&group_f_, &group_header_f_, &group_footer_f_, &sort_f_, &col_f_, &title_f_, &end_f_})
        for (const auto& f : *list)
            if (has_sum(f)) return true;
    return has_sum(first_page_f_) || has_sum(select_f_) || has_sum(run_select_f_);
}

bool Engine::reads_fields(const Formula& f, int depth) const {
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

bool Engine::read_grouped() {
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
        set_cur(&rec);
        for (size_t k = 0; k < group_f_.size(); ++k) rec.keys.push_back(key_value(k));
        for (size_t k = 0; k < sort_f_.size(); ++k) key_value(group_f_.size() + k);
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
        set_cur(nullptr);
        ++rows_read_;
        if (accs.size() <= static_cast<size_t>(group)) accs.resize(static_cast<size_t>(group) + 1);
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

    ReadRequest req = request();
    req.group_keys = static_cast<int>(group_f_.size());
    req.in_group = in_group;
    std::vector<int> order;
    const ReadResult r = read_records(req, [&](Record&& rec) { order.push_back(rec.group); });
    set_cur(nullptr);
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

// A summary whose rows are grouped and summed by SQL (Totalled):
// every field a formula reads per group is held constant by grouping on
// its values, so one record stands for its group's rows and
// gives what each of them would give; total columns and Sum read fields
// that SQL adds. A field of a table joined without keys (the firm's own
// row) is the same in every record, as the reader takes such a table only
// when it has at most one row: titles, closing lines and sums may read it.
// Titles and closing lines that read other fields are left to the other
// ways.
Total Engine::sum_total(const std::optional<qint64>& sum, SumKind kind) {
    Total t;
    if (!sum) return t;  // only empty fields: nothing was added
    if (kind == SumKind::Money) {
        t.sum = Currency::from_raw(*sum);
    } else if (kind == SumKind::Number) {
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
bool Engine::fixed_field(int slot) const {
    if (slot < 0) return false;
    const int t = slots_[static_cast<size_t>(slot)].table;
    return t > 0 && tables_[static_cast<size_t>(t)].def.keys.empty();
}

bool Engine::read_totalled() {
    std::set<int> constant, summed;
    // Formula parts summed by SQL, by their canonical text.
    std::map<QString, const Node*> computed;
    bool ok = true;
    const auto walk = [&](const Node& root) {
        ok = ok && visit_nodes(root, [&](const Node& n) {
                 if (n.type == Node::Type::Field) {
                     if (!fixed_field(n.slot)) constant.insert(n.slot);
                 } else if (n.type == Node::Type::Call && !n.function->body) {
                     // Sum: what it adds is added by SQL
                     const Node& x = named_field(*n.kids[0]);
                     if (x.type == Node::Type::Field)
                         summed.insert(x.slot);
                     else
                         computed.emplace(canonical(x), &x);
                 } else {
                     return true;
                 }
                 return false;
             });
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
        if (!f->empty()) walk(*f->root());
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
        if (!f->empty()) walk(*f->root());
    if (!ok) return false;

    Totalled totalled{{constant.begin(), constant.end()}, {summed.begin(), summed.end()}, {}};
    for (const auto& [text, node] : computed) totalled.computed.push_back(node);
    sum_index_.clear();
    for (size_t k = 0; k < totalled.sums.size(); ++k) sum_index_[totalled.sums[k]] = k;
    term_index_.clear();
    size_t next = totalled.sums.size();
    for (const auto& [text, node] : computed) term_index_[text] = next++;
    // A group's column totals, from the sums SQL made: each total column's
    // place among them, found once.
    std::vector<size_t> sum_of_column(nc, 0);
    for (size_t c = 0; c < nc; ++c)
        if (L.columns[c].total)
            sum_of_column[c] = column_field[c] >= 0 ? sum_index_.at(column_field[c])
                                                    : term_index_.at(column_term[c]);
    const auto totals_of = [&](const Record& rec) {
        std::vector<Total> totals(nc);
        for (size_t c = 0; c < nc; ++c) {
            if (!L.columns[c].total) continue;
            const size_t k = sum_of_column[c];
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
        set_record(&rec, index);
        for (const Formula* f : per_group)
            if (!f->empty()) out.push_back(evaluate(*f, *this));
        set_record(nullptr, -1);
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
    ReadRequest req = request();
    req.group_keys = static_cast<int>(group_f_.size());
    req.totalled = &totalled;
    // Groups of one first-table row each may be selected as SQL reads them.
    bool selected_by_sql = false;
    if (!group_select_f_.empty()) {
        req.row_key = row_key_slot();
        if (req.row_key >= 0 && sums_over_rows(req.row_sums))
            req.row_selection = &group_select_f_;
    }
    req.planned = [&](const ReadResult& plan) {
        sum_kind_ = plan.sum_kind;
        selected_by_sql = plan.group_selected;
    };
    const ReadResult r = read_records(req, [&](Record&& rec) {
        // Keys, sort keys and columns as a record would give them (a fault is the same fault).
        set_cur(&rec);
        rec.keys.reserve(group_f_.size());
        for (size_t k = 0; k < group_f_.size(); ++k) rec.keys.push_back(key_value(k));
        for (const auto& f : sort_f_)
            if (!bare(f)) evaluate(f, *this);
        for (size_t c = 0; c < nc; ++c)
            if (!L.columns[c].total && !bare(col_f_[c])) evaluate(col_f_[c], *this);
        set_cur(nullptr);
        if (!stream) {
            recs_.push_back(std::move(rec));
            return;
        }
        if (before && same_group(*before, rec)) check_alike(*before, -1, rec, -1);
        if (!group_select_f_.empty() && !selected_by_sql) {
            set_cur(&rec);
            const bool keep = evaluate(group_select_f_, *this).as_bool();
            set_cur(nullptr);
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
    set_cur(nullptr);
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
    if (!group_select_f_.empty() && !r.group_selected) {
        const std::vector<char> keep = group_selected();
        keep_only(recs_, keep);
        keep_only(totals_, keep);
        compute_runs();
    }
    rows_read_ = 0;
    for (const Record& rec : recs_) rows_read_ += static_cast<int>(rec.count);
    return true;
}

// Sum of a summed field over the current record's group at `level`.
// The field a formula is when it is nothing but a field ({@tot_qty} with
// "formula tot_qty : {inventory.a_sqty}"), else the node itself.
const Node& Engine::named_field(const Node& n) const {
    const Node& x = through_refs(n);
    return x.type == Node::Type::Field ? x : n;
}

// The formula a {@name} names, through names of names.
const Node& Engine::through_refs(const Node& n) const {
    const Node* x = &n;
    for (int depth = 0; x->type == Node::Type::FormulaRef && depth < 16; ++depth) {
        const auto it = formulas_.find(x->name);
        if (it == formulas_.end() || it->second.empty()) break;
        x = it->second.root().get();
    }
    return *x;
}

// The field of the first table whose value alone tells the innermost
// groups apart, when the group key is that field, its number as text, or
// a text ending in that number after a letter no number is written with (a
// product's name in capitals, a blank and its code): the reader takes the
// groups for one row each when the field is the table's integer key. -1
// when the key has another shape, or might fail on a record (a record the
// reader leaves out must not hide a failure).
int Engine::row_key_slot() const {
    if (group_f_.empty() || group_f_.back().empty()) return -1;
    const auto is_call = [](const Node& n, const char* name) {
        return n.type == Node::Type::Call && n.function && n.function->body &&
               n.name == QLatin1String(name);
    };
    // totext's decimals: a whole number the function takes.
    const auto decimals_ok = [&](const Node& n) {
        if (n.kids.size() < 2) return true;
        const Node& d = through_refs(*n.kids[1]);
        if (d.type != Node::Type::Literal || d.literal.kind() != Value::Kind::Number) return false;
        const double x = d.literal.as_number();
        return x >= 0 && x <= 10 && x == static_cast<double>(static_cast<int>(x));
    };
    // A part that gives a text and cannot fail: a literal text, or
    // uppercase, lowercase, trim or totext of a field or a literal.
    const auto text_part = [&](const Node& k) {
        const Node& n = through_refs(k);
        if (n.type == Node::Type::Literal) return n.literal.kind() == Value::Kind::Text;
        if (!is_call(n, "uppercase") && !is_call(n, "lowercase") && !is_call(n, "trim") &&
            !is_call(n, "totext"))
            return false;
        if (n.kids.empty() || (is_call(n, "totext") && !decimals_ok(n))) return false;
        const Node& a = through_refs(*n.kids[0]);
        return a.type == Node::Type::Field || a.type == Node::Type::Literal;
    };
    const auto first_table_field = [&](const Node& k) {
        const Node& n = through_refs(k);
        if (n.type != Node::Type::Field || n.slot < 0) return -1;
        return slots_[static_cast<size_t>(n.slot)].table == 0 ? n.slot : -1;
    };
    // The field, or its number as totext writes it.
    const auto number_of = [&](const Node& k) {
        const Node& n = through_refs(k);
        if (is_call(n, "totext") && !n.kids.empty() && n.kids.size() <= 2 && decimals_ok(n))
            return first_table_field(*n.kids[0]);
        return first_table_field(n);
    };
    const Node& key = through_refs(*group_f_.back().root());
    if (const int slot = number_of(key); slot >= 0) return slot;
    const size_t parts = key.kids.size();
    if (key.type != Node::Type::Binary || parts < 3) return -1;
    for (Op op : key.ops)
        if (op != Op::Add) return -1;
    // Text from the first part on, so every + joins texts.
    if (!text_part(*key.kids[0])) return -1;
    for (size_t i = 1; i + 1 < parts; ++i) {
        const Node& k = through_refs(*key.kids[i]);
        if (!text_part(k) && k.type != Node::Type::Field) return -1;
    }
    const Node& before = through_refs(*key.kids[parts - 2]);
    if (before.type != Node::Type::Literal || before.literal.kind() != Value::Kind::Text)
        return -1;
    const QString& sep = before.literal.text_ref();
    if (sep.isEmpty() || sep.back().isDigit() || QStringLiteral(".,-+").contains(sep.back()))
        return -1;
    return number_of(*key.kids[parts - 1]);
}

// The summed field each Sum of the group selection adds over the innermost
// groups; false when a Sum totals an outer group or adds anything else.
bool Engine::sums_over_rows(std::map<const Node*, int>& sums) const {
    if (group_f_.empty() || group_f_.back().empty()) return false;
    const QString inner = canonical(*group_f_.back().root());
    bool ok = true;
    const auto visit = [&](const Node& n) {
        if (n.type != Node::Type::Call || n.function->body) return true;
        // A Sum totals the last level whose key it names (group_sum).
        const Node& x = named_field(*n.kids[0]);
        ok = ok && canonical(*n.kids[1]) == inner && x.type == Node::Type::Field &&
             sum_index_.count(x.slot);
        if (ok) sums[&n] = x.slot;
        return false;
    };
    if (!group_select_f_.empty() && !visit_nodes(*group_select_f_.root(), visit)) return false;
    return ok;
}

// Visits `n`'s nodes and those of the formulas it names (each as often
// as it is named), going into a node's parts when `visit` answers true;
// false when a name is not a formula's or names go deeper than 16.
bool Engine::visit_nodes(const Node& n, const std::function<bool(const Node&)>& visit,
                         int depth) const {
    if (n.type == Node::Type::FormulaRef) {
        const auto it = formulas_.find(n.name);
        if (it == formulas_.end() || depth > 16) return false;
        return it->second.empty() || visit_nodes(*it->second.root(), visit, depth + 1);
    }
    if (!visit(n)) return true;
    for (const auto& k : n.kids)
        if (!visit_nodes(*k, visit, depth)) return false;
    return true;
}

Value Engine::totalled_sum(const Node& sum_of, int level) {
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

void Engine::reset_read() {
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
    set_record(nullptr, -1);
    for (KeyMemo& m : keys_) m.fields.clear();
    std::fill(evaluating_.begin(), evaluating_.end(), 0);
    ++generation_;
    // A document begun as the groups arrived is begun again.
    pager_.reset();
    doc_ = Document{};
    laid_out_ = false;
    checking_order_ = false;
    last_ = nullptr;
    last_index_ = -1;
    held_[0] = Record{};
    held_[1] = Record{};
    spare_ = Record{};
    stream_groups_[0] = StreamGroup{};
    stream_groups_[1] = StreamGroup{};
    stream_at_ = 0;
    stream_open_ = false;
    stream_sums_ = false;
    stream_kept_ = 0;
    streamed_ = 0;
    seen_ = SeenValues{};
}

void Engine::compute_runs() {
    ++generation_;  // a Sum reads the new runs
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
std::vector<char> Engine::group_selected() {
    std::vector<char> keep(recs_.size());
    for (size_t i = 0; i < recs_.size(); ++i) {
        set_record(&recs_[i], static_cast<int>(i));
        keep[i] = evaluate(group_select_f_, *this).as_bool();
    }
    set_record(nullptr, -1);
    return keep;
}

void Engine::sort_and_group() {
    const size_t ng = group_f_.size();
    if (!sorted_) {
        // The records' places are sorted, then each record is moved once.
        std::vector<bool> descending(ng, false);
        for (const auto& s : L.sorts) descending.push_back(s.descending);
        std::vector<quint32> order = key_order(recs_, descending);
        // Place j takes the record at order[j], along each cycle of the
        // order, in the list's own storage (a year's records are a
        // megabyte, not worth a second list).
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] == i) continue;
            Record first = std::move(recs_[i]);
            size_t j = i;
            for (size_t k = order[j]; k != i; j = k, k = order[j]) {
                recs_[j] = std::move(recs_[k]);
                order[j] = static_cast<quint32>(j);
            }
            recs_[j] = std::move(first);
            order[j] = static_cast<quint32>(j);
        }
    }
    compute_runs();
    if (!group_select_f_.empty()) {
        keep_only(recs_, group_selected());
        compute_runs();
    }
    set_record(nullptr, -1);
}

}  // namespace qb::report::detail
