// The engine's layout: the document begun, each record's groups, line and
// totals, the closing lines, and label sheets.
#include <algorithm>

#include "core/report/engine_run.h"

namespace qb::report::detail {

Line Engine::text_line(Line::Kind kind, const QString& text, bool centre) const {
    Line l;
    l.kind = kind;
    QString t = text.left(L.width);
    if (centre) t = QString((L.width - t.size()) / 2, u' ') + t;
    l.cells.push_back({t, 0, L.width, false});
    return l;
}

// A line of one text from the left margin, as text_line() makes it, added
// to the page without a line of its own.
void Engine::add_text_line(Line::Kind kind, const QString& text) {
    const QString t = text.left(L.width);
    const CellView cell{&t, 0, L.width, false};
    pager_->add(kind, std::span<const CellView>(&cell, 1));
}

// The title a window shows for the report: its heading formula as the run
// left it (hd, or rpthead in the registers), else the layout's name.
QString Engine::report_title() {
    for (const QString& name : {QStringLiteral("hd"), QStringLiteral("rpthead")}) {
        if (!formulas_.count(name)) continue;
        set_record(recs_.empty() ? nullptr : &recs_.front(), recs_.empty() ? -1 : 0);
        const QString t = formula(name).as_text().trimmed();
        set_record(nullptr, -1);
        if (!t.isEmpty()) return t;
    }
    return L.name;
}

// The document is begun at the first record (the first page's number may
// read it), takes the records one by one and is ended after the last.
void Engine::begin_document(const Record* first) {
    doc_ = Document{};
    doc_.layout = L.name;
    doc_.title = report_title();
    doc_.width = L.width;
    doc_.lines = L.lines;
    doc_.paper = L.paper;
    pos_ = column_positions(L);
    any_total_ = std::any_of(L.columns.begin(), L.columns.end(),
                             [](const ColumnSpec& c) { return c.total; });
    const size_t ng = group_f_.size(), nc = L.columns.size();
    group_totals_.assign(ng, std::vector<Total>(nc));
    group_labels_.assign(ng, QString());
    grand_.assign(nc, Total{});
    shown_.assign(nc, Shown{});
    total_shown_.assign(nc, Shown{});
    masks_.clear();
    for (const ColumnSpec& c : L.columns) masks_.push_back(column_mask(c));
    last_ = nullptr;
    last_index_ = -1;

    int first_number = 1;
    if (!first_page_f_.empty()) {
        set_cur(first);
        const double n = evaluate(first_page_f_, *this).as_number();
        first_number = n >= 1 && n < 1e9 ? static_cast<int>(n) : 1;
    }
    // Whether the header can be kept is asked once, at the first page.
    pager_ = std::make_unique<Pager>(
        doc_, first_number, L.page_numbers,
        [this, kept = std::optional<std::vector<Line>>(), asked = false]() mutable {
            if (kept) return *kept;
            std::vector<Line> h = page_header();
            if (!asked && fixed_header()) kept = h;
            asked = true;
            return h;
        });
    // A way given up after some of its pages went out lays out the same
    // pages again from the first: those that went out do not go twice.
    if (in_.on_page)
        pager_->set_on_page([this](const Document& so_far) {
            if (checking_order_ || so_far.pages.size() <= pages_out_) return true;
            pages_out_ = so_far.pages.size();
            return in_.on_page(so_far);
        });
}

namespace {
// The formula a column's heading names ("@name"), in lower case; empty
// when the heading is a plain text.
QString heading_formula(const ColumnSpec& c) {
    return c.heading.startsWith(u'@') ? c.heading.mid(1).toLower() : QString();
}
}  // namespace

// The lines at the top of every page: the titles, then the columns'
// headings and a rule.
std::vector<Line> Engine::page_header() {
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
            const QString name = heading_formula(c);
            const QString heading = name.isEmpty() ? c.heading : formula(name).as_text();
            hl.cells.push_back({heading, pos_[i], c.width, c.right || c.total});
        }
        h.push_back(hl);
        Line rule;
        rule.kind = Line::Kind::Rule;
        rule.cells.push_back({QString(L.width, u'-'), 0, L.width, false});
        h.push_back(rule);
    }
    return h;
}

// Whether every page's header is the same: its titles and headings read
// nothing but constants, the day of the run and fields of a table of at
// most one row joined to every record (the firm's own row), and no Sum.
bool Engine::fixed_header() const {
    const auto fixed = [this](const Node& n) {
        if (n.type == Node::Type::Field) {
            if (!fixed_field(n.slot)) return false;
            const int t = slots_[static_cast<size_t>(n.slot)].table;
            const TableData& td = tables_[static_cast<size_t>(t)];
            return !td.in_sql && td.rows.size() <= 1;
        }
        return n.type != Node::Type::Call || n.function->body != nullptr;
    };
    const auto all_fixed = [&](const Node& root) {
        bool ok = true;
        const bool known = visit_nodes(root, [&](const Node& n) {
            ok = ok && fixed(n);
            return ok;
        });
        return known && ok;
    };
    for (const auto& f : title_f_)
        if (!f.empty() && !all_fixed(*f.root())) return false;
    if (L.labels_across > 0 || !L.headings) return true;
    for (const ColumnSpec& c : L.columns) {
        const QString name = heading_formula(c);
        if (name.isEmpty()) continue;
        const auto it = formulas_.find(name);
        if (it == formulas_.end()) return false;
        if (!it->second.empty() && !all_fixed(*it->second.root())) return false;
    }
    return true;
}

Document Engine::end_document(int records) {
    if (L.labels_across == 0) finish_rows();
    if (doc_.pages.empty()) set_cur(nullptr);
    pager_->finish();
    pager_.reset();
    set_cur(nullptr);
    doc_.records = records;
    doc_.queries = queries_;
    doc_.read_way = totalled_  ? ReadWay::Totalled
                    : grouped_ ? ReadWay::Grouped
                               : ReadWay::Records;
    return std::move(doc_);
}

namespace {
// A record's values asked of memory ahead of its turn: sorted records lie
// wherever they were read into, and each is read for its line while the one
// before it is laid out.
void prefetch(const Record& r) {
    const auto* v = reinterpret_cast<const char*>(r.vals.data());
    const size_t bytes = r.vals.size() * sizeof(Value);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(v + at);
    __builtin_prefetch(r.keys.data());
    __builtin_prefetch(r.rows.data());
    __builtin_prefetch(r.sums.data());
}
}  // namespace

// The records read and sorted before they are laid out.
Document Engine::render() {
    begin_document(recs_.empty() ? nullptr : &recs_.front());
    if (L.labels_across > 0)
        render_labels(*pager_);
    else
        for (size_t i = 0; i < recs_.size(); ++i) {
            if (i + 1 < recs_.size()) prefetch(recs_[i + 1]);
            put_row(recs_[i], static_cast<int>(i), grouped_ ? &totals_[i] : nullptr);
        }
    return end_document(grouped_ ? rows_read_ : static_cast<int>(recs_.size()));
}

QString Engine::group_text(size_t g) {
    if (!group_header_f_[g].empty()) return evaluate(group_header_f_[g], *this).as_text();
    const Value v = cur_->keys[g];
    return v.kind() == Value::Kind::Date ? date_text(v.as_date(), QStringLiteral("dd/MM/yy"))
                                         : v.as_text();
}

// A line of totals: its label, then each total column's text where the
// column stands. Added as it is made, without a line of its own.
void Engine::add_totals_line(Line::Kind kind, const QString& label,
                             const std::vector<Total>& totals) {
    int label_width = L.width;
    for (size_t i = 0; i < L.columns.size(); ++i)
        if (L.columns[i].total) {
            label_width = std::max(1, pos_[i] - 1);
            break;
        }
    total_cells_.clear();
    total_cells_.push_back({&label, 0, label_width, false});
    for (size_t i = 0; i < L.columns.size(); ++i) {
        const auto& c = L.columns[i];
        if (!c.total) continue;
        total_cells_.push_back(
            {&kept_text(total_shown_[i], i, totals[i].value()), pos_[i], c.width, true});
    }
    pager_->add(kind, total_cells_);
}

void Engine::close_groups(size_t from) {
    const size_t nc = L.columns.size();
    for (size_t g = group_f_.size(); g-- > from;) {
        if (L.groups[g].totals && (any_total_ || L.summary)) {
            QString label = group_labels_[g];
            if (!group_footer_f_[g].empty())
                label = evaluate(group_footer_f_[g], *this).as_text();
            else if (!L.summary)
                label = QStringLiteral("Total");
            add_totals_line(Line::Kind::GroupFooter, label, group_totals_[g]);
        }
        group_totals_[g].assign(nc, Total{});
    }
}

// One record laid out: the groups it closes and opens, its line and its
// part of the totals. `rec` stays where it is until the next record is
// laid out (its group footers read it); `index` is its place among the
// records kept (-1 when they are not kept). A group made by SQL brings
// its column `totals` and lays out no line of its own.
void Engine::put_row(const Record& rec, int index, const std::vector<Total>* totals) {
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
        set_record(last_, last_index_);
        close_groups(change);
        bool page = false;
        for (size_t g = change; g < ng; ++g) page = page || L.groups[g].new_page;
        if (page) pager_->break_page();
    }
    set_record(&rec, index);
    for (size_t g = change; g < ng; ++g) {
        group_labels_[g] = group_text(g);
        if (L.groups[g].show_header && !L.summary) {
            pager_->ensure(2);
            add_text_line(Line::Kind::GroupHeader, group_labels_[g]);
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
    // The line's cells read their texts where shown() keeps them.
    cells_.clear();
    for (size_t c = 0; c < nc; ++c) {
        const Value v = evaluate(col_f_[c], *this);
        const auto& def = L.columns[c];
        if (def.total) {
            // The value taken to money once for every total it goes to.
            Total one;
            one.add(v);
            for (size_t g = 0; g < ng; ++g) group_totals_[g][c].add(one);
            grand_[c].add(one);
        }
        if (!L.summary) {
            const bool right = def.right || (!def.left && v.is_numeric());
            cells_.push_back({&shown(c, v), pos_[c], def.width, right});
        }
    }
    if (!L.summary) pager_->add(Line::Kind::Detail, cells_);
}

// A detail cell's text, kept until the column's next cell. A column often
// shows the value of the line before it (the date, the party, a rate): that
// text is kept, not made again.
const QString& Engine::shown(size_t c, const Value& v) { return kept_text(shown_[c], c, v); }

// Column c's text of `v`, made again only when `v` is not the value `last`
// was made of (a register's vouchers mostly total 0 on most tax columns).
const QString& Engine::kept_text(Shown& last, size_t c, const Value& v) {
    if (last.set && same_value(last.value, v)) return last.text;
    format_value_into(last.text, v, L.columns[c], masks_[c]);
    last.value = v;
    last.set = true;
    return last.text;
}

void Engine::finish_rows() {
    if (last_) {
        set_record(last_, last_index_);
        close_groups(0);
    }
    if (any_total_ && L.grand_total) {
        Line rule;
        rule.kind = Line::Kind::Rule;
        rule.cells.push_back({QString(L.width, u'-'), 0, L.width, false});
        pager_->add(rule);
        add_totals_line(Line::Kind::Total, L.total_label, grand_);
    }
    for (const auto& f : end_f_) add_text_line(Line::Kind::Text, evaluate(f, *this).as_text());
}

void Engine::render_labels(Pager& pager) {
    const int across = L.labels_across;
    const int lw = L.label_width;
    for (size_t start = 0; start < recs_.size(); start += static_cast<size_t>(across)) {
        std::vector<std::vector<QString>> blocks;
        for (size_t k = start; k < std::min(recs_.size(), start + static_cast<size_t>(across));
             ++k) {
            set_record(&recs_[k], static_cast<int>(k));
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

}  // namespace qb::report::detail
