#pragma once
// The report engine's run, for its own files: the Engine class that
// compiles the layout's formulas (engine.cpp), reads, groups and totals the
// records (engine_read.cpp) and lays them out (engine_layout.cpp).

#include <QHash>
#include <QSet>
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/report/engine_parts.h"
#include "core/report/formula.h"

namespace qb::report::detail {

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
inline QStringList wrapped(QString text, int width) {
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
inline bool identical(const Value& a, const Value& b) {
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
inline bool same_value(const Value& a, const Value& b) {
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

    Document run();

    // ---- EvalContext
    Value field(const Node& n) override {
        if (tracking_) [[unlikely]]
            track(n.slot);
        return field_of(cur_, n.slot);
    }
    void track(int slot);
    Value field_of(const Record* rec, int slot) const;
    const Value& field_ref(const Record* rec, int slot) const;
    const Value* peek(const Node& n) override;
    Value formula(const QString& name) override;
    Value formula_ref(const Node& n) override;
    Value formula_at(size_t i);
    std::optional<Value> group_sum(const Node& x, const Node& group) override;

  private:
    // The record formulas read, and its place in recs_ (-1 when it has
    // none). Every change starts a new generation: a formula's value is
    // kept for the generation it was worked out in.
    void set_cur(const Record* rec) {
        cur_ = rec;
        ++generation_;
    }
    void set_record(const Record* rec, int index) {
        cur_ = rec;
        cur_index_ = index;
        ++generation_;
    }

    // ------------------------------------------------------------ compile
    Formula compile_one(const QString& text, const QString& what, bool selection = false);
    int table_index(const QString& name) const;
    int slot_for(const QString& table, const QString& field, const QString& where);
    void compile();
    void bind_refs();

    // ------------------------------------------------------------ read
    ReadRequest request();
    bool read();
    bool uses_sum() const;
    bool uses_sum_outside_group_selection() const;
    bool sums_only_last_group_in_selection();
    void stream_group_row(Record&& rec);
    void finish_stream_group();
    // The current record's group key k (the group keys, then the sort
    // keys), worked out again only when a field it reads differs from the
    // record it was last worked out for (the rows of one voucher share its
    // day and number, the lots of one product its name).
    Value key_value(size_t k);
    const Formula& key_formula(size_t k) const;
    void prepare_keys();
    // The fields the keys read, in the order they first name them; none
    // when a key is sorted down or totals a group.
    std::vector<const Node*> key_fields() const;
    // Whether `rec`, its keys worked out, may follow `before` in records
    // sorted by the key fields: its keys are not less, and where they are
    // the same, so is every key field.
    bool follows(const Record& rec, const Record& before,
                 const std::vector<const Node*>& fields) const;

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
    bool reads_fields(const Formula& f, int depth = 0) const;
    bool read_grouped();

    // ------------------------------------------------------------ summary totalled by SQL
    static Total sum_total(const std::optional<qint64>& sum, SumKind kind);
    bool fixed_field(int slot) const;
    bool read_totalled();
    const Node& named_field(const Node& n) const;
    const Node& through_refs(const Node& n) const;
    int row_key_slot() const;
    bool sums_over_rows(std::map<const Node*, int>& sums) const;
    bool visit_nodes(const Node& n, const std::function<bool(const Node&)>& visit,
                     int depth = 0) const;
    Value totalled_sum(const Node& sum_of, int level);
    void reset_read();

    // ------------------------------------------------------------ group
    void compute_runs();
    std::vector<char> group_selected();
    void sort_and_group();

    // ------------------------------------------------------------ render
    Line text_line(Line::Kind kind, const QString& text, bool centre) const;
    void add_text_line(Line::Kind kind, const QString& text);
    QString report_title();
    void begin_document(const Record* first);
    std::vector<Line> page_header();
    bool fixed_header() const;
    Document end_document(int records);
    Document render();
    QString group_text(size_t g);
    void add_totals_line(Line::Kind kind, const QString& label, const std::vector<Total>& totals);
    void close_groups(size_t from);
    void put_row(const Record& rec, int index, const std::vector<Total>* totals = nullptr);
    const QString& shown(size_t c, const Value& v);
    void finish_rows();
    void render_labels(Pager& pager);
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
    std::map<QString, QString> ranges_;  // see ReadRequest::ranges
    ReadFiles files_;                    // see ReadRequest::files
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
    const QString& kept_text(Shown& last, size_t c, const Value& v);
    std::vector<Shown> shown_;      // each column's last detail value and its text
    std::vector<Shown> total_shown_;  // and its last total's
    std::vector<ColumnMask> masks_;  // each column's mask, worked out
    std::vector<CellView> cells_;    // the detail line being added
    std::vector<CellView> total_cells_;  // the totals line being added
    const Record* last_ = nullptr;  // the record laid out last
    int last_index_ = -1;
    int streamed_ = 0;            // records laid out as they were read
    bool sorted_by_sql_ = false;  // the listing is not read a first key at a time
    // Read in the order of the key fields: each record's keys are checked
    // to follow the one before, and no page goes out before the read is
    // over, as the pages of a read begun again might not be the same.
    bool checking_order_ = false;
    // Streamed: the record laid out and the one before it, kept until the
    // document is ended (the last group footers read the last record).
    Record held_[2];
    Record spare_;           // streamed groups: the last one the group selection left out
    // A summary whose group selection adds up its last group's records
    // (sums_only_last_group_in_selection), read in the order of its keys:
    // each last-level group is added up as its records come, and laid out,
    // or left out, once it ends. A group is its first record (its headers
    // read it), its last (its footers do), the totals of its columns and
    // the values of the selection's sums; the group laid out last is kept
    // until the document is ended.
    struct StreamGroup {
        Record first;
        Record last;
        std::vector<Total> totals;
        std::vector<Total> sums;
        int count = 0;
    };
    std::vector<const Node*> stream_sum_of_;  // what each of the selection's sums adds
    StreamGroup stream_groups_[2];
    int stream_at_ = 0;      // the group being added up
    bool stream_open_ = false;
    bool stream_sums_ = false;  // group_sum answers with the group's own sums
    int stream_kept_ = 0;       // groups laid out
    bool laid_out_ = false;  // the groups were laid out as they were read
    size_t pages_out_ = 0;   // the pages told to on_page
    bool grouped_ = false;   // recs_ are groups made by SQL
    std::vector<std::vector<Total>> totals_;  // grouped: each group's column totals
    int rows_read_ = 0;                       // grouped: the rows in the groups
    bool totalled_ = false;                   // recs_ are groups totalled by SQL
    std::map<int, size_t> sum_index_;         // totalled: a summed field's place in sums
    std::map<QString, size_t> term_index_;    // totalled: a computed sum's place in sums
    std::vector<SumKind> sum_kind_;           // totalled: what each sum adds
    std::map<std::pair<size_t, int>, std::vector<Total>> totalled_cache_;  // (sum, level): by run
    const Record* cur_ = nullptr;
    bool sorted_ = false;
    std::vector<QString> queries_;
    int cur_index_ = -1;
    // The formulas by number (bound in {@name} nodes), and which are being evaluated.
    std::map<QString, size_t> formula_number_;
    std::vector<const std::pair<const QString, Formula>*> formula_list_;
    std::vector<char> evaluating_;
    // Each formula's value for the current record, worked out once however
    // many columns, keys and other formulas read it.
    struct Known {
        quint64 generation = 0;
        Value value;
        bool constant = false;  // reads no record: worked out once a run
        bool kept = false;      // constant, and worked out
    };
    std::vector<Known> known_;
    quint64 generation_ = 1;
    // Each key of key_value(): the fields it names through the formulas it
    // names (in the order named), whether those are all it reads (no Sum,
    // none unbound) and whether it may be kept (such a key, not one bare
    // field); the fields its last working out read and the values they
    // held then, with the key (none yet: `fields` is empty).
    struct KeyMemo {
        std::vector<const Node*> names;
        bool plain = false;
        bool kept = false;
        std::vector<int> reads;  // the fields its last working out read
        std::vector<Value> fields;
        Value value;
        int tried = 0, found = 0;  // records compared, and found alike
    };
    std::vector<KeyMemo> keys_;
    // While a key is worked out: every field it reads (by slot).
    bool tracking_ = false;
    std::vector<int> tracked_;
    std::vector<std::vector<int>> run_of_;
    std::map<std::pair<const Node*, int>, std::vector<std::optional<Value>>> sum_cache_;
    std::map<const Node*, int> level_of_;  // a Sum's group: the level whose key it names
};

}  // namespace qb::report::detail
