// The reader: one statement over the layout's tables where they share a data
// file (joins, the translatable part of the selections, the sort), tables of
// other files and one-row tables read once and joined here, every record
// handed on as it is read.
#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/report/engine_parts.h"
#include "core/report/sql_translate.h"

namespace qb::report::detail {

namespace {

// A join key compared as values: texts as texts, dates as days, numbers as numbers.
struct Key {
    std::vector<Value> parts;
};
bool same(const Value& a, const Value& b) {
    using K = Value::Kind;
    if (a.kind() == K::Text || b.kind() == K::Text)
        return a.kind() == b.kind() && a.text_ref() == b.text_ref();
    if (a.kind() == K::Date || b.kind() == K::Date)
        return a.kind() == b.kind() && a.as_date() == b.as_date();
    return a.as_number() == b.as_number();
}
struct KeyEq {
    bool operator()(const Key& a, const Key& b) const {
        for (size_t i = 0; i < a.parts.size(); ++i)
            if (!same(a.parts[i], b.parts[i])) return false;
        return true;
    }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = 0;
        for (const Value& v : k.parts) {
            size_t p = 0;
            switch (v.kind()) {
                case Value::Kind::Text:
                    p = qHash(v.text_ref());
                    break;
                case Value::Kind::Date:
                    p = std::hash<qint64>()(v.as_date().toJulianDay());
                    break;
                default:
                    p = std::hash<double>()(v.as_number() + 0.0);
            }
            h = h * 1000003u ^ p;
        }
        return h;
    }
};
using KeyIndex = std::unordered_map<Key, std::vector<int>, KeyHash, KeyEq>;

QString quoted(const QString& name) { return u'"' + name + u'"'; }


// A summary's groups made by SQL: every row of a group goes to the engine
// from inside the statement (the aggregate qb_group), which gives back the
// group's number.
struct Grouping {
    const std::function<void(int, Record&&)>* in_group = nullptr;
    std::vector<db::StoredValue> readers;  // one per argument
    std::vector<int> rows;                 // the rows of the tables joined here
    int groups = 0;
    std::exception_ptr error;  // what stopped the statement
};

void group_step(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* g = static_cast<Grouping*>(sqlite3_user_data(ctx));
    auto* number = static_cast<int*>(sqlite3_aggregate_context(ctx, sizeof(int)));
    if (!number) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (*number == 0) *number = ++g->groups;
    try {
        Record rec;
        rec.vals.reserve(static_cast<size_t>(argc));
        for (int i = 0; i < argc; ++i)
            rec.vals.push_back(Value::from_variant(g->readers[static_cast<size_t>(i)](argv[i])));
        rec.rows = g->rows;
        (*g->in_group)(*number - 1, std::move(rec));
    } catch (...) {
        g->error = std::current_exception();
        sqlite3_result_error(ctx, "the group was not made", -1);
    }
}

void group_final(sqlite3_context* ctx) {
    auto* number = static_cast<int*>(sqlite3_aggregate_context(ctx, 0));
    if (number && *number > 0)
        sqlite3_result_int(ctx, *number - 1);
    else
        sqlite3_result_null(ctx);
}

// Whether `field` is the table's integer key (its INTEGER PRIMARY KEY, the
// row's own number): a join on it meets one row at most. Known of a table
// looked up in the schema (TableFacts::key); a view has no key.
bool joined_on_integer_key(const TableFacts& f, const QString& field) {
    for (size_t c = 0; c < f.key.size(); ++c) {
        const auto i = static_cast<qsizetype>(c);
        if (f.real[i].compare(field, Qt::CaseInsensitive) == 0)
            return f.key[c] && f.declared[i] == QStringLiteral("INTEGER") &&
                   f.db->is_row_number(f.source);
    }
    return false;
}

// Adds each column the statement hands it to a record's values, as the
// language reads a data-layer value (Value::from_variant). Made with the
// number of columns, it keeps each column's last text and shares it with the
// next row that holds the same bytes, without making the text again.
class ValuesFill final : public db::ColumnSink {
  public:
    explicit ValuesFill(std::vector<Value>& vals, int shared_columns = 0)
        : vals_(&vals), above_(static_cast<size_t>(shared_columns)) {}
    // Texts shared over `shared_columns`, each row's values given by into().
    explicit ValuesFill(int shared_columns) : above_(static_cast<size_t>(shared_columns)) {}
    // The values of the next row go to `vals`; the texts kept are still shared.
    void into(std::vector<Value>& vals) { vals_ = &vals; }
    void null() override { vals_->emplace_back(); }
    void integer(qint64 v) override { vals_->push_back(Value::number(static_cast<double>(v))); }
    void real(double v) override { vals_->push_back(Value::number(v)); }
    void money(Currency v) override { vals_->push_back(Value::money(v)); }
    void yes(bool v) override { vals_->push_back(Value::boolean(v)); }
    void date(QDate v) override { vals_->push_back(Value::date(v)); }
    void date_time(const QDateTime& v) override { vals_->push_back(Value::date(v.date())); }
    void text(const char* utf8, int bytes) override {
        const size_t column = vals_->size();
        if (column >= above_.size()) {
            vals_->push_back(Value::text(QString::fromUtf8(utf8, bytes)));
            return;
        }
        Above& last = above_[column];
        if (!last.value.is_null() && last.bytes.size() == static_cast<size_t>(bytes) &&
            std::memcmp(last.bytes.data(), utf8, static_cast<size_t>(bytes)) == 0) {
            vals_->push_back(last.value);
            return;
        }
        last.bytes.assign(utf8, static_cast<size_t>(bytes));
        last.value = Value::text(QString::fromUtf8(utf8, bytes));
        vals_->push_back(last.value);
    }
    void blob(const char* data, int bytes) override { text(data, bytes); }

  private:
    struct Above {
        std::string bytes;  // its storage kept from text to text
        Value value;        // null until the column has held a text
    };
    std::vector<Value>* vals_ = nullptr;
    std::vector<Above> above_;
};

// A key's rows as the statement converted them, kept in a row of bytes
// until they are sorted: each row then becomes its record just before it
// is handed on, so the record is laid out while it is still in the cache,
// not hundreds of records after it was made.
class RowTape final : public db::ColumnSink {
  public:
    // Where the next row starts.
    size_t mark() const { return used_; }
    void clear() {
        used_ = 0;
        times_.clear();
    }
    // The `count` columns kept from `at`, handed to `out` as they came.
    void play(size_t at, int count, db::ColumnSink& out) const {
        const char* p = bytes_.get() + at;
        for (int i = 0; i < count; ++i) {
            const auto tag = static_cast<Tag>(*p++);
            switch (tag) {
                case Tag::Null:
                    out.null();
                    break;
                case Tag::Integer:
                    out.integer(take<qint64>(p));
                    break;
                case Tag::Real:
                    out.real(take<double>(p));
                    break;
                case Tag::Money:
                    out.money(Currency::from_raw(take<qint64>(p)));
                    break;
                case Tag::Yes:
                    out.yes(*p++ != 0);
                    break;
                case Tag::Date:
                    out.date(QDate::fromJulianDay(take<qint64>(p)));
                    break;
                case Tag::DateTime:
                    out.date_time(times_[take<size_t>(p)]);
                    break;
                case Tag::Text:
                case Tag::Blob: {
                    const int n = take<int>(p);
                    if (tag == Tag::Text)
                        out.text(p, n);
                    else
                        out.blob(p, n);
                    p += n;
                    break;
                }
            }
        }
    }

    void null() override { *room(1) = static_cast<char>(Tag::Null); }
    void integer(qint64 v) override { put(Tag::Integer, v); }
    void real(double v) override { put(Tag::Real, v); }
    void money(Currency v) override { put(Tag::Money, v.raw()); }
    void yes(bool v) override {
        char* p = room(2);
        p[0] = static_cast<char>(Tag::Yes);
        p[1] = v ? 1 : 0;
    }
    void date(QDate v) override { put(Tag::Date, v.toJulianDay()); }
    void date_time(const QDateTime& v) override {
        put(Tag::DateTime, times_.size());
        times_.push_back(v);
    }
    void text(const char* utf8, int bytes) override { put_bytes(Tag::Text, utf8, bytes); }
    void blob(const char* data, int bytes) override { put_bytes(Tag::Blob, data, bytes); }

  private:
    enum class Tag : char { Null, Integer, Real, Money, Yes, Date, DateTime, Text, Blob };
    // `n` bytes more at the end, the tape growing by doubling.
    char* room(size_t n) {
        if (used_ + n > size_) {
            const size_t size = std::max({2 * size_, used_ + n, size_t{64 * 1024}});
            auto more = std::make_unique<char[]>(size);
            if (used_ > 0) std::memcpy(more.get(), bytes_.get(), used_);
            bytes_ = std::move(more);
            size_ = size;
        }
        char* at = bytes_.get() + used_;
        used_ += n;
        return at;
    }
    template <typename T>
    void put(Tag tag, T v) {
        char* p = room(1 + sizeof(T));
        *p = static_cast<char>(tag);
        std::memcpy(p + 1, &v, sizeof(T));
    }
    void put_bytes(Tag tag, const char* data, int n) {
        char* p = room(1 + sizeof(int) + static_cast<size_t>(n));
        *p = static_cast<char>(tag);
        std::memcpy(p + 1, &n, sizeof(int));
        if (n > 0) std::memcpy(p + 1 + sizeof(int), data, static_cast<size_t>(n));
    }
    template <typename T>
    static T take(const char*& p) {
        T v;
        std::memcpy(&v, p, sizeof(T));
        p += sizeof(T);
        return v;
    }
    std::unique_ptr<char[]> bytes_;  // its storage kept from key to key
    size_t size_ = 0;
    size_t used_ = 0;
    std::vector<QDateTime> times_;
};

using Sink = std::function<void(Record&&)>;

// The column of a key that is one column's number, or 0 where it is empty
// (coalesce(t0."op", 0)); empty for any other key.
QString number_key_column(const QString& key) {
    static const QRegularExpression number(QStringLiteral(R"(^coalesce\((t\d+\."[^"]+"), 0\)$)"));
    const auto m = number.match(key);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A first sort key that is the day or the number of one column (a key whose
// order follows the column's own), as a read in the column's order takes it
// from each row. The day (the first ten letters of the column's text, as
// SQL's substr gives them) is worked here from the column itself rather than
// made by SQL as a new text for every row.
class FirstKey {
  public:
    // Not of that kind when column() is empty.
    explicit FirstKey(const QString& key) : key_(key) {
        static const QRegularExpression day(
            QStringLiteral(R"(^coalesce\(substr\((t\d+\."[^"]+"), 1, 10\), ''\)$)"));
        if (const auto m = day.match(key); m.hasMatch()) {
            column_ = m.captured(1);
            day_ = true;
        } else {
            column_ = number_key_column(key);
        }
    }
    const QString& column() const { return column_; }
    // What the statement lists for the key.
    const QString& listed() const { return day_ ? column_ : key_; }
    // The key of a row, from what the statement listed for it; nullopt for
    // a day of a value that is not a text (sql_day): the caller reads the
    // rows another way.
    std::optional<SqlView> of(sqlite3_value* v) const { return day_ ? sql_day(v) : sql_view(v); }

  private:
    QString key_;
    QString column_;
    bool day_ = false;
};

// The most groups a totalled summary holds while it reads rows in the
// file's order (a group's fields, keys and sums, about a kilobyte: a list
// of every product's stock fits, and no summary passes 64 MB): one with
// more is grouped by SQL, which sorts its rows on disk.
constexpr size_t kMostHeldGroups = 24576;

// The places 0 to n - 1 in the order `less` gives them. The rows of a key
// read in an index's order mostly come in that order already: they are
// only checked, not sorted, when they do.
template <typename Less>
void sort_places(std::vector<size_t>& places, size_t n, Less less) {
    places.resize(n);
    std::iota(places.begin(), places.end(), size_t{0});
    if (!std::is_sorted(places.begin(), places.end(), less))
        std::sort(places.begin(), places.end(), less);
}

// Bytes kept while a reading holds them, in blocks that stay where they are
// (a view of them stays good) and are used again once cleared.
class KeptBytes {
  public:
    // The value, its bytes now kept here.
    SqlView keep(SqlView v) {
        if (v.bytes <= 0) {
            v.data = nullptr;
            return v;
        }
        const auto n = static_cast<size_t>(v.bytes);
        while (block_ < blocks_.size() && used_ + n > blocks_[block_].size) {
            ++block_;
            used_ = 0;
        }
        if (block_ == blocks_.size()) {
            const size_t size = std::max(n, kBlock);
            blocks_.push_back({std::make_unique<char[]>(size), size});
            used_ = 0;
        }
        char* at = blocks_[block_].data.get() + used_;
        std::memcpy(at, v.data, n);
        used_ += n;
        v.data = at;
        return v;
    }
    void clear() {
        block_ = 0;
        used_ = 0;
    }

  private:
    static constexpr size_t kBlock = 64 * 1024;
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size;
    };
    std::vector<Block> blocks_;
    size_t block_ = 0;  // the block being filled
    size_t used_ = 0;   // of that block
};

// The most rows of a table a totalled summary looks up for its groups (a
// maker, a category, a sales man) rather than joins on every row. A lookup
// costs about as much as joining the table on twenty rows (3.5 against 0.2
// microseconds), and there are no more lookups than rows read: a summary of
// few lines a code loses some 15 milliseconds at most by it, where a year's
// lines gain a tenth of a second.
constexpr size_t kMostLookedUp = 4096;

// A table of a totalled summary looked up once for each value of the
// fields it is joined on, where the statement would join it on every row
// (Reading::defer): the lookup pins the rows of the tables it is joined to
// and joins it as the statement would.
struct Deferred {
    std::vector<size_t> owners;  // the tables its keys meet
    QStringList on;              // the fields it is joined on, as the statement reads them
    QStringList read;            // what is looked up: its fields, then keys worked from them
    QStringList sources;         // each owner's table
    QString joined;              // the table joined to them, as the statement joins it
    size_t at = 0;               // the joined-on fields' place in a row
    int on_at = 0, rows_at = 0;  // listed places: joined-on fields, owners' rows
    std::vector<std::pair<size_t, int>> fills;  // a row's place and the lookup's column
    std::optional<db::Statement> lookup;
    int pins = 0;                                  // the parameter of the first owner's row
    std::unordered_map<std::string, size_t> memo;  // joined-on values: their lookup
    std::vector<std::vector<SqlView>> views;       // each lookup's columns
    std::vector<std::vector<Value>> vals;
    KeptBytes bytes;
    size_t met = 0;  // the lookup of the row last looked up

    // The lookup, after the values `params` the statement binds: one row
    // always, the owners' rows pinned (none where a row has none), the table
    // joined to them as the statement joins it.
    void prepare(db::Database& dbh, const db::Params& params) {
        pins = static_cast<int>(params.size()) + 1;
        QString from = QStringLiteral("(SELECT 1) AS q");
        for (size_t k = 0; k < owners.size(); ++k)
            from += QStringLiteral(" LEFT JOIN %1 AS t%2 ON t%2.rowid = ?%3")
                        .arg(sources[static_cast<qsizetype>(k)])
                        .arg(owners[k])
                        .arg(pins + static_cast<int>(k));
        lookup.emplace(dbh,
                       QStringLiteral("SELECT %1 FROM %2").arg(read.join(u','), from + joined));
        db::Params bound = params;
        bound.resize(params.size() + owners.size());
        lookup->bind_all(bound);
    }
    // The lookup of the row `st` stands on, whose joined-on fields are in
    // `row`; `column_of` gives each listed place's column of `st`.
    void look(const db::Statement& st, const std::vector<SqlView>& row,
              const std::vector<int>& column_of) {
        std::string key;
        for (qsizetype j = 0; j < on.size(); ++j) {
            const SqlView& v = row[at + static_cast<size_t>(j)];
            key += static_cast<char>(v.type);
            if (v.type == SQLITE_INTEGER) {
                key.append(reinterpret_cast<const char*>(&v.integer), sizeof v.integer);
            } else if (v.type == SQLITE_FLOAT) {
                key.append(reinterpret_cast<const char*>(&v.real), sizeof v.real);
            } else if (v.type != SQLITE_NULL) {
                const auto n = static_cast<quint32>(std::max(v.bytes, 0));
                key.append(reinterpret_cast<const char*>(&n), sizeof n);
                if (n) key.append(v.data, n);
            }
        }
        const auto [it, added] = memo.emplace(std::move(key), views.size());
        met = it->second;
        if (!added) return;
        lookup->rewind();
        for (size_t k = 0; k < owners.size(); ++k) {
            sqlite3_value* id = st.stored(column_of[static_cast<size_t>(rows_at) + k]);
            lookup->bind(pins + static_cast<int>(k), sqlite3_value_type(id) == SQLITE_NULL
                                                         ? QVariant()
                                                         : QVariant(sqlite3_value_int64(id)));
        }
        if (!lookup->step()) throw Fail{QStringLiteral("a looked-up row is not found")};
        std::vector<SqlView>& v = views.emplace_back();
        std::vector<Value>& x = vals.emplace_back();
        ValuesFill fill(x);
        for (int c = 0; c < static_cast<int>(read.size()); ++c) {
            v.push_back(bytes.keep(sql_view(lookup->stored(c))));
            lookup->read(c, fill);
        }
    }
};

// The steps SQLite plans for `sql` (EXPLAIN QUERY PLAN): each step's
// parent and what it does ("SCAN t0 USING INDEX ...", "USE TEMP B-TREE
// FOR ORDER BY").
struct PlanStep {
    int parent;
    QString detail;
};
std::vector<PlanStep> plan_of(db::Database& dbh, const QString& sql) {
    std::vector<PlanStep> steps;
    db::Statement plan(dbh, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    while (plan.step()) steps.push_back({static_cast<int>(plan.integer(1)), plan.text(3)});
    return steps;
}

// A column of a plain index (not a partial one): its index, its name in
// lower case, its place in the index (0 first) and whether the index is unique.
struct IndexColumn {
    QString index;
    QString column;
    int place;
    bool unique;
};

// Plans and index columns asked before, kept across runs by the schema
// they were asked of (Database::schema_text): the same statement over the same
// schema is planned the same. A few schemas are kept, the last used first.
struct AskedBefore {
    std::string schema;
    std::map<QString, std::vector<PlanStep>> plans;       // by statement
    std::map<QString, std::vector<IndexColumn>> indexes;  // by table
};
std::mutex asked_before_mutex;
std::list<AskedBefore>& asked_before() {
    static std::list<AskedBefore> kept;
    return kept;
}
constexpr size_t kSchemasKept = 4;
constexpr size_t kAnswersKept = 256;  // of each kind, for each schema

// The answers kept for `schema`, moved to the front; end() when none are.
std::list<AskedBefore>::iterator kept_for(std::list<AskedBefore>& kept, const std::string& schema) {
    const auto it = std::find_if(kept.begin(), kept.end(),
                                 [&](const AskedBefore& a) { return a.schema == schema; });
    if (it != kept.end()) kept.splice(kept.begin(), kept, it);
    return it;
}

// Looks `key` up among the answers kept for `schema`; a copy, as another
// run may drop them meanwhile.
template <typename T>
std::optional<T> kept_answer(const std::string& schema, std::map<QString, T> AskedBefore::*answers,
                             const QString& key) {
    const std::lock_guard<std::mutex> lock(asked_before_mutex);
    auto& kept = asked_before();
    const auto it = kept_for(kept, schema);
    if (it == kept.end()) return std::nullopt;
    const auto found = ((*it).*answers).find(key);
    if (found == ((*it).*answers).end()) return std::nullopt;
    return found->second;
}
template <typename T>
void keep_answer(const std::string& schema, std::map<QString, T> AskedBefore::*answers,
                 const QString& key, const T& answer) {
    const std::lock_guard<std::mutex> lock(asked_before_mutex);
    auto& kept = asked_before();
    auto it = kept_for(kept, schema);
    if (it == kept.end()) {
        kept.push_front({schema, {}, {}});
        it = kept.begin();
        if (kept.size() > kSchemasKept) kept.pop_back();
    }
    auto& to = (*it).*answers;
    if (to.size() >= kAnswersKept) to.clear();
    to.insert_or_assign(key, answer);
}

// The columns of each plain index of `table` (its name as the file has it).
std::vector<IndexColumn> index_columns_of(db::Database& dbh, const QString& table) {
    std::vector<IndexColumn> out;
    db::Statement ix(dbh,
                     QStringLiteral("SELECT il.name, ii.name, ii.seqno, il.\"unique\" FROM "
                                    "pragma_index_list(?1) AS il, pragma_index_info(il.name) AS ii "
                                    "WHERE il.partial = 0"));
    ix.bind(1, table);
    while (ix.step())
        out.push_back({ix.text(0), ix.text(1).toLower(), static_cast<int>(ix.integer(2)),
                       ix.integer(3) != 0});
    return out;
}

// What a reading asks SQLite about its statements and tables, asked once:
// a reading may weigh one statement several ways before it runs one. The
// answers outlive the reading (AskedBefore): a reading's connection keeps
// its schema while it asks.
struct Asked {
    using Key = std::pair<const db::Database*, QString>;
    std::map<Key, std::vector<PlanStep>> plans;
    std::map<Key, std::vector<IndexColumn>> indexes;
    std::map<const db::Database*, std::string> schemas;  // schema_text() of each connection

    const std::string& schema(db::Database& dbh) {
        auto it = schemas.find(&dbh);
        if (it == schemas.end()) it = schemas.emplace(&dbh, dbh.schema_text()).first;
        return it->second;
    }

    // SQL's plan for `sql`.
    const std::vector<PlanStep>& plan(db::Database& dbh, const QString& sql) {
        return answer(plans, &AskedBefore::plans, dbh, sql, [&] { return plan_of(dbh, sql); });
    }

    // The columns of each plain index of `table` (its name as the file has it).
    const std::vector<IndexColumn>& index_columns(db::Database& dbh, const QString& table) {
        return answer(indexes, &AskedBefore::indexes, dbh, table,
                      [&] { return index_columns_of(dbh, table); });
    }

  private:
    // The answer to `key`: the reading's own, else one kept for the
    // connection's schema, else SQLite's (`ask`), kept then.
    template <typename T, typename Ask>
    const T& answer(std::map<Key, T>& own, std::map<QString, T> AskedBefore::*kept_of,
                    db::Database& dbh, const QString& key, Ask ask) {
        auto it = own.find({&dbh, key});
        if (it != own.end()) return it->second;
        const std::string& kept = schema(dbh);
        auto found = kept.empty() ? std::nullopt : kept_answer(kept, kept_of, key);
        if (!found) {
            found = ask();
            if (!kept.empty()) keep_answer(kept, kept_of, key, *found);
        }
        return own.emplace(Key{&dbh, key}, std::move(*found)).first->second;
    }
};

// Whether the plan sorts the rows itself (a temporary B-tree).
bool sorts(const std::vector<PlanStep>& plan) {
    return std::any_of(plan.begin(), plan.end(), [](const PlanStep& step) {
        return step.detail.contains(QStringLiteral("TEMP B-TREE"));
    });
}

// How the plan reads the first table ("SEARCH t0 USING INDEX ..."): empty
// when it names none.
QString first_table_read(const std::vector<PlanStep>& plan) {
    static const QRegularExpression first(QStringLiteral("^(SCAN|SEARCH) t0( |$)"));
    for (const PlanStep& step : plan)
        if (first.match(step.detail).hasMatch()) return step.detail;
    return {};
}

// The tables a part of a statement reads ("t2." in t2."man_name"), by number.
std::vector<size_t> tables_named(const QString& sql) {
    static const QRegularExpression table(QStringLiteral(R"(\bt(\d+)\.)"));
    std::vector<size_t> out;
    for (auto it = table.globalMatch(sql); it.hasNext();)
        out.push_back(it.next().captured(1).toULongLong());
    return out;
}

// Where a statement names its first table ("FROM "name" AS t0"): the
// name, quoted, is captured 1; a plan's hint goes in at its end.
QRegularExpressionMatch first_table_of(const QString& sql) {
    static const QRegularExpression first_table(QStringLiteral(R"(\bFROM ("[^"]+") AS t0\b)"));
    return first_table.match(sql);
}

// Where a part of the statement at the outer level starts (" WHERE ",
// " ORDER BY "): outside brackets and quoted texts; -1 when it has none. The
// last such place for `last`.
qsizetype outer_find(const QString& sql, QLatin1String word, qsizetype from = 0,
                     bool last = false) {
    int depth = 0;
    qsizetype found = -1;
    for (qsizetype i = from; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A quoted name or text ("" or '' inside it stays in it).
            for (++i; i < sql.size(); ++i) {
                if (sql[i] != c) continue;
                if (i + 1 < sql.size() && sql[i + 1] == c)
                    ++i;
                else
                    break;
            }
            continue;
        }
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && QStringView(sql).mid(i, word.size()) == word) {
            if (!last) return i;
            found = i;
        }
    }
    return found;
}

// The conditions of a WHERE joined by AND at its outer level, each with
// its brackets taken off.
void conjuncts(QString term, QStringList& out) {
    term = term.trimmed();
    while (term.startsWith(u'(') && term.endsWith(u')')) {
        // Only brackets that close at the very end hold the whole term.
        int depth = 0;
        qsizetype close = -1;
        for (qsizetype i = 0; i < term.size() && close < 0; ++i) {
            if (term[i] == u'(') ++depth;
            else if (term[i] == u')' && --depth == 0) close = i;
        }
        if (close != term.size() - 1) break;
        term = term.mid(1, term.size() - 2).trimmed();
    }
    const QLatin1String kAnd(" AND ");
    const qsizetype at = outer_find(term, kAnd);
    if (at < 0) {
        out << term;
        return;
    }
    conjuncts(term.left(at), out);
    conjuncts(term.mid(at + kAnd.size()), out);
}

// The statement to run for `sql` (its values `params`), reading its first
// table through the narrowest of its ranges. Without statistics SQLite
// takes a range with two ends (the days of a period) for narrower than a
// range with one (the notes numbered above 0), and reads a year of bill
// lines to find a few thousand debit-note lines, when the notes' own index
// hands over just those. When SQLite reads the first table through one
// index's range, the first sort key's column and each column bounded at
// one end only, if an index leads with it, are counted on their indexes
// against SQL's range, each count only as far as decides it; a range that
// holds fewer rows is read instead (INDEXED BY). Only the plan changes.
// `known` keeps what was counted, for the run's other statements over the
// same ranges; `asked`, the reading's plans and indexes.
QString narrowest_range(db::Database& dbh, const QString& sql, const db::Params& params,
                        std::map<QString, QString>* known, Asked& asked) {
    static const QRegularExpression through(
        QStringLiteral(R"(^SEARCH t0 USING (?:COVERING )?INDEX (\S+) \()"));
    static const QRegularExpression key_column(QStringLiteral(
        R"(^(?:coalesce\()?(?:substr\()?t0\.("[^"]+")(?:, 1, 10\), ''\)|, 0\))?(?: COLLATE BINARY)?(?: DESC)?$)"));
    static const QRegularExpression bound(QStringLiteral(
        R"(^t0\.("[^"]+") (?:(=|<|<=|>|>=) \?(\d+)(?: COLLATE BINARY)?|IS NOT NULL)$)"));
    const auto table = first_table_of(sql);
    const qsizetype where_at = outer_find(sql, QLatin1String(" WHERE "));
    if (!table.hasMatch() || where_at < 0) return sql;
    const auto unquoted = [](const QString& q) {
        return q.mid(1, q.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    };
    // The first sort key's column, if it is one.
    const qsizetype order_at = outer_find(sql, QLatin1String(" ORDER BY "), where_at, true);
    QString key;
    if (order_at >= 0) {
        QString first_key = sql.mid(order_at + 10);
        if (const qsizetype comma = outer_find(first_key, QLatin1String(",")); comma >= 0)
            first_key.truncate(comma);
        if (const auto m = key_column.match(first_key.trimmed()); m.hasMatch())
            key = unquoted(m.captured(1)).toLower();
    }
    // The conditions on one column of the first table alone, by column.
    qsizetype where_end = outer_find(sql, QLatin1String(" GROUP BY "), where_at);
    if (where_end < 0) where_end = order_at >= 0 ? order_at : sql.size();
    QStringList all;
    conjuncts(sql.mid(where_at + 7, where_end - where_at - 7), all);
    struct Range {
        QString index;
        QStringList terms;
        db::Params values;
        bool lower = false, upper = false, equal = false;
        QStringList bounds;  // the terms that bound it, each of which an empty value fails
        QStringList texts;   // those, as the statement has them, bounded by a text not a number
    };
    std::map<QString, Range> ranges;  // by column, in lower case
    for (const QString& c : all) {
        const auto m = bound.match(c);
        if (!m.hasMatch()) continue;
        Range& r = ranges[unquoted(m.captured(1)).toLower()];
        const QString op = m.captured(2);
        if (op.isEmpty()) {
            r.terms << c;
            continue;
        }
        const auto n = static_cast<size_t>(m.captured(3).toLongLong());
        if (n < 1 || n > params.size()) return sql;
        r.values.push_back(params[n - 1]);
        r.bounds << QStringLiteral("t0.%1 %2 ?%3").arg(m.captured(1), op).arg(r.values.size());
        r.terms << r.bounds.back();
        if (const QVariant& v = params[n - 1]; v.typeId() == QMetaType::QString) {
            bool number = false;
            v.toString().toDouble(&number);
            if (!number) r.texts << c;
        }
        (op == u'=' ? r.equal : op.startsWith(u'>') ? r.lower : r.upper) = true;
    }
    // One column bounded and no day compared with a text (a bill by its
    // number): nothing to choose between and nothing to compare otherwise.
    size_t bounded = 0;
    bool texts = false;
    for (const auto& [column, r] : ranges) {
        bounded += r.values.empty() ? 0 : 1;
        texts = texts || !r.texts.isEmpty();
    }
    if (bounded < 2 && !texts) return sql;
    // The index SQLite reads the first table through, by a range.
    // Rows found through several indexes, one for each side of an OR, are
    // left to SQL: naming one of those indexes would give up the others.
    QString chosen;
    for (const PlanStep& step : asked.plan(dbh, sql)) {
        if (step.detail.startsWith(QStringLiteral("MULTI-INDEX OR"))) return sql;
        if (const auto m = through.match(step.detail); m.hasMatch()) chosen = m.captured(1);
    }
    if (chosen.isEmpty()) return sql;
    // Each plain index of the table by its first column, and the columns
    // of each.
    QString chosen_column;
    std::map<QString, QStringList> index_columns;
    for (const IndexColumn& ic : asked.index_columns(dbh, unquoted(table.captured(1)))) {
        index_columns[ic.index] << ic.column;
        if (ic.place != 0) continue;
        if (ic.index == chosen) chosen_column = ic.column;
        auto r = ranges.find(ic.column);
        if (r != ranges.end() && r->second.index.isEmpty()) r->second.index = ic.index;
    }
    const auto chosen_range = ranges.find(chosen_column);
    if (chosen_column.isEmpty() || chosen_range == ranges.end() ||
        chosen_range->second.values.empty())
        return sql;
    // The others worth counting: the first sort key's, and ranges with one
    // end, which SQLite takes for wider than a range with two.
    std::vector<const Range*> others;
    QString signature = table.captured(1) + u'|' + chosen + u'|';
    for (const auto& [column, r] : ranges) {
        if (column == chosen_column || r.index.isEmpty() || r.values.empty()) continue;
        if (column != key && (r.equal || r.lower == r.upper)) continue;
        others.push_back(&r);
    }
    for (const auto& [column, r] : ranges) {
        signature += column + u'|' + r.terms.join(u'|');
        for (const QVariant& v : r.values) signature += u'|' + v.toString();
    }
    // The index to read through; empty, SQL's own.
    const auto narrowest = [&]() -> QString {
        const Range* narrower = nullptr;
        // The rows of a range, or `limit` when it holds that many or more.
        // A range expected to reach the limit (SQL's own) is asked whether
        // it does first, stepping over the rows as SQL skips an offset (a
        // count made row by row in a subquery costs several times more a
        // row), and counted only when it falls short. Any other is counted
        // in one walk, given up once SQLite has taken as many steps as the
        // limit's rows take (kStepsPerRow: a range's test of its end, the
        // count and the move to the next row). A bounded range leaves its
        // "IS NOT NULL" out: an empty value is out of its bounds anyway.
        const auto count = [&](const Range& r, qint64 limit, bool expected_to_reach) {
            const QStringList& terms = r.bounds.isEmpty() ? r.terms : r.bounds;
            const QString from = QStringLiteral("FROM %1 AS t0 INDEXED BY %2 WHERE %3")
                                     .arg(table.captured(1), quoted(r.index),
                                          terms.join(QStringLiteral(" AND ")));
            const QString counted = QStringLiteral("SELECT count(*) ") + from;
            if (!expected_to_reach) {
                constexpr qint64 kStepsPerRow = 3, kStepsToStart = 64;
                const auto n = dbh.scalar_within(
                    counted, r.values, static_cast<int>(kStepsPerRow * limit + kStepsToStart));
                return n ? std::min(limit, n->toLongLong()) : limit;
            }
            db::Params values = r.values;
            values.push_back(limit - 1);
            const QVariant reached = dbh.scalar(
                QStringLiteral("SELECT 1 %1 LIMIT 1 OFFSET ?%2").arg(from).arg(values.size()),
                values);
            if (!reached.isNull()) return limit;
            return dbh.scalar(counted, r.values).toLongLong();
        };
        // Each other range is counted as far as a range worth reading
        // otherwise goes, then SQL's only one row further than it: the
        // other is read when SQL's holds more. Counting costs a small
        // part of reading either.
        constexpr qint64 kFar = 1 << 15;
        qint64 fewest = kFar;
        for (const Range* r : others) {
            const qint64 n = count(*r, fewest, false);
            if (n < fewest && count(chosen_range->second, n + 1, true) > n) {
                fewest = n;
                narrower = r;
            }
        }
        return narrower ? narrower->index : QString();
    };
    QString index;
    if (others.empty()) {
    } else if (const auto it =
                   known ? known->find(signature) : std::map<QString, QString>::iterator{};
               known && it != known->end()) {
        index = it->second;
    } else {
        index = narrowest();
        if (known) known->emplace(signature, index);
    }
    // The columns of the index the rows are read through.
    const QStringList& read_columns = index_columns[index.isEmpty() ? chosen : index];
    QString out = sql;
    // The other ranges are tested on every row the index hands over. A
    // date's column (numeric by its declared type) compared with a day's
    // text tries to read the text as a number each time; without the
    // column's affinity (+) the text is compared as it is, as it would be
    // once no number was found in it.
    bool plain = false;
    for (const auto& [column, r] : ranges) {
        if (read_columns.contains(column)) continue;
        for (const QString& term : r.texts) {
            for (qsizetype at = out.indexOf(term, where_at); at >= 0;
                 at = out.indexOf(term, at + term.size() + 1)) {
                const qsizetype end = at + term.size();
                if (end < out.size() && out[end].isDigit()) continue;  // ?1 in ?12
                out.insert(at, u'+');
                plain = true;
            }
        }
    }
    // SQL's own index stays named once its terms change, so its plan does not.
    if (index.isEmpty() && !plain) return sql;
    out.insert(table.capturedEnd(0),
               QStringLiteral(" INDEXED BY ") + quoted(index.isEmpty() ? chosen : index));
    return out;
}

// The statement to run for `sql`. SQLite may read the first table through
// an index it scans from end to end, to test a condition on the index's
// own columns before it looks up each row that passes (the lots whose
// units are not 0, by the product-and-units index). That is a lookup into
// the table for nearly every row, and half a million lots read so take
// seconds where reading the table in its own order takes a tenth of one.
// When the plan scans the first table so and then sorts the rows anyway
// (the index gives no order the statement keeps), the table is read
// straight through instead (NOT INDEXED): only the plan changes.
QString read_straight(const QString& sql, const std::vector<PlanStep>& plan) {
    static const QRegularExpression through_index(QStringLiteral("^SCAN t0 USING INDEX "));
    static const QRegularExpression sorted(QStringLiteral("^USE TEMP B-TREE FOR (ORDER|GROUP) BY"));
    std::vector<int> scanned, sorting;  // the parents of such steps
    for (const PlanStep& step : plan) {
        if (through_index.match(step.detail).hasMatch() &&
            !step.detail.contains(QStringLiteral("COVERING")))
            scanned.push_back(step.parent);
        else if (sorted.match(step.detail).hasMatch())
            sorting.push_back(step.parent);
    }
    const bool straight = std::any_of(scanned.begin(), scanned.end(), [&](int p) {
        return std::find(sorting.begin(), sorting.end(), p) != sorting.end();
    });
    if (!straight) return sql;
    const auto m = first_table_of(sql);
    if (!m.hasMatch()) return sql;
    QString out = sql;
    out.insert(m.capturedEnd(0), QStringLiteral(" NOT INDEXED"));
    return out;
}

// The statement to run for `sql`: through the narrower range, else read
// straight where an index would only be scanned.
QString chosen_read(db::Database& dbh, const QString& sql, const db::Params& params,
                    std::map<QString, QString>* known, Asked& asked) {
    const QString narrowed = narrowest_range(dbh, sql, params, known, asked);
    return narrowed != sql ? narrowed : read_straight(sql, asked.plan(dbh, sql));
}

// One reading: the data files and what is known of their tables, which
// tables the statement joins, the fields it reads, and the read itself (a
// summary totalled by SQL, a summary grouped by SQL, or record by record).
struct Reading {
    explicit Reading(const ReadRequest& r)
        : req(r),
          tables(r.tables),
          places(r.places),
          in(r.input),
          files(r.files ? *r.files : own_files),
          facts(r.tables.size()) {}

    const ReadRequest& req;
    std::vector<TableData>& tables;
    std::vector<Slot>& places;
    const EngineInput& in;
    ReadResult result;
    Asked asked;  // the plans and indexes looked at while choosing a read
    ReadFiles own_files;  // a read of its own opens and closes them itself
    ReadFiles& files;
    std::map<QString, std::shared_ptr<db::Database>>& open = files.open;
    std::vector<TableFacts> facts;
    std::map<QString, QString>& attached = files.attached;
    std::vector<bool> needed;             // by slot: the records carry it
    std::vector<bool> met;                // by slot: a table joined here meets it
    std::vector<bool> unread;             // by table: left out of the statement
    std::vector<signed char> single;      // by table: meets_one_row() once asked, else -1
    QStringList select;
    std::vector<int> selected;  // the slot of each column of `select`
    // Record by record: the tables joined here, each one's rows by key, and
    // every row of each one joined without keys.
    std::vector<size_t> here;
    std::vector<KeyIndex> index;
    std::vector<std::vector<int>> all;

    // Every data file opened once, shared read-only.
    void open_files() {
        for (size_t t = 0; t < tables.size(); ++t) {
            const TableData& td = tables[t];
            const int idx = td.def.file;
            auto it = in.data_files.find(idx);
            if (it == in.data_files.end() || it->second.isEmpty())
                throw Fail{QStringLiteral("no data file is given at index %1 (table %2)")
                               .arg(idx)
                               .arg(td.def.name)};
            const QString path = it->second;
            if (!open.count(path)) {
                try {
                    open[path] = db::open_with_retry(path, db::OpenMode::SharedReadOnly, in.retry);
                } catch (const db::DbError& e) {
                    throw Fail{QStringLiteral("the data file %1 cannot be opened: %2")
                                   .arg(path, e.message())};
                }
                if (!open[path])
                    throw Fail{QStringLiteral("the data file %1 stayed busy").arg(path)};
            }
            facts[t].path = path;
            facts[t].db = open[path].get();
        }
    }

    // The run's own tables: temporary views of the connection that reads
    // their file, so their columns keep the declared types of the file's
    // fields. A view takes no parameter: the values wait in a one-row
    // temporary table, and each marker ?N reads its value from there.
    QStringList make_run_tables() {
        QStringList made;
        for (const RunTable& rt : in.run_tables) {
            auto it = in.data_files.find(rt.file);
            if (it == in.data_files.end() || !open.count(it->second)) continue;
            db::Database& dbh = *open[it->second];
            const QString values = quoted(QStringLiteral("qb_values_") + rt.name);
            QStringList cols, marks;
            for (size_t i = 1; i <= std::max<size_t>(rt.params.size(), 1); ++i) {
                cols << QStringLiteral("v%1").arg(i);
                marks << QStringLiteral("?");
            }
            dbh.exec(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(quoted(rt.name)));
            dbh.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(values));
            dbh.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(values, cols.join(u',')));
            db::Params params = rt.params;
            params.resize(static_cast<size_t>(marks.size()));
            dbh.exec(
                QStringLiteral("INSERT INTO temp.%1 VALUES (%2)").arg(values, marks.join(u',')),
                params);
            QString sql = rt.sql;
            static const QRegularExpression marker(QStringLiteral("\\?(\\d+)"));
            sql.replace(marker, QStringLiteral("(SELECT v\\1 FROM temp.%1)").arg(values));
            dbh.exec(QStringLiteral("CREATE TEMP VIEW %1 AS %2").arg(quoted(rt.name), sql));
            made << rt.name;
        }
        return made;
    }

    // Schema facts: every table and field is checked against the file.
    void check_tables(const QStringList& made) {
        for (size_t t = 0; t < tables.size(); ++t) {
            TableData& td = tables[t];
            TableFacts& f = facts[t];
            db::Database& dbh = *f.db;
            f.source = td.def.source.isEmpty() ? td.def.name : td.def.source;
            // A table of the file, with every field, that no run's own table
            // hides: as the schema holds it.
            const bool own = made.contains(f.source, Qt::CaseInsensitive);
            if (const auto found = own ? std::nullopt : dbh.table_columns(f.source, td.cols)) {
                f.real = td.cols;
                for (const auto& c : *found) {
                    f.declared << c.type;
                    f.key.push_back(c.primary_key);
                }
                continue;
            }
            // Whether the file has it, and whether it is a view, in one look.
            const QString type = dbh.table_type(f.source);
            if (type.isEmpty() && !own)
                throw Fail{QStringLiteral("the data file at index %1 has no table %2")
                               .arg(td.def.file)
                               .arg(f.source)};
            const auto real = dbh.column_types(f.source);
            for (const QString& c : td.cols) {
                const std::pair<QString, QString>* found = nullptr;
                for (const auto& r : real)
                    if (r.first.compare(c, Qt::CaseInsensitive) == 0) found = &r;
                if (!found)
                    throw Fail{QStringLiteral("the table %1 has no field %2").arg(f.source, c)};
                f.real << found->first;
                f.declared << found->second;
            }
            f.view = type == QStringLiteral("view");
        }
    }

    int col_of(const QString& table, const QString& field, int* t_out) const {
        for (size_t t = 0; t < tables.size(); ++t)
            if (tables[t].def.name == table) {
                *t_out = static_cast<int>(t);
                return static_cast<int>(tables[t].cols.indexOf(field));
            }
        *t_out = -1;
        return -1;
    }

    bool attach(TableFacts& f) {
        if (f.path == facts[0].path) return true;
        auto it = attached.find(f.path);
        if (it == attached.end()) {
            const QString name = QStringLiteral("f%1").arg(attached.size() + 1);
            try {
                facts[0].db->exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name), {f.path});
            } catch (const db::DbError&) {
                return false;  // joined here instead
            }
            it = attached.emplace(f.path, name).first;
        }
        f.schema = it->second;
        return true;
    }

    // Which tables the statement joins: those of the first table's file
    // and of files attached to it (read-only, as it is opened), joined on
    // columns of one kind, as long as every table before them is joined
    // there too (so the records keep the order they have when joined one
    // table after another).
    void choose_joins() {
        tables[0].in_sql = true;
        bool prefix = !facts[0].view;
        for (size_t t = 1; t < tables.size(); ++t) {
            TableData& td = tables[t];
            if (td.def.keys.empty()) {
                // Read once here; a table of several rows would reorder the
                // records if later tables were joined before it.
                TableFacts& f = facts[t];
                QStringList cols;
                for (const QString& c : f.real) cols << quoted(c);
                db::Statement st(*f.db,
                                 QStringLiteral("SELECT %1 FROM %2")
                                     .arg(cols.isEmpty() ? QStringLiteral("1") : cols.join(u','),
                                          quoted(f.source)));
                while (st.step()) {
                    std::vector<Value> vals;
                    vals.reserve(td.cols.size());
                    ValuesFill fill(vals);
                    for (int i = 0; i < static_cast<int>(td.cols.size()); ++i) st.read(i, fill);
                    td.rows.push_back(std::move(vals));
                }
                if (td.rows.size() > 1) prefix = false;
                continue;
            }
            bool ok = prefix && !facts[t].view;
            for (const JoinKey& k : td.def.keys) {
                if (!ok) break;
                int other = -1;
                const int oc = col_of(k.other_table, k.other_field, &other);
                const int own = static_cast<int>(td.cols.indexOf(k.field));
                if (other < 0 || !tables[static_cast<size_t>(other)].in_sql || oc < 0 || own < 0) {
                    ok = false;
                    break;
                }
                const auto ka = kind_of_declared(facts[static_cast<size_t>(other)].declared[oc]);
                const auto kb = kind_of_declared(facts[t].declared[own]);
                ok = ka == kb && ka != Value::Kind::Null && ka != Value::Kind::Date;
            }
            ok = ok && attach(facts[t]);
            td.in_sql = ok;
            if (!ok) prefix = false;
        }
    }

    void keep_joined(const TableData& td, std::vector<bool>& kept) const {
        for (const JoinKey& k : td.def.keys) {
            int other = -1;
            col_of(k.other_table, k.other_field, &other);
            if (other >= 0) kept[static_cast<size_t>(other)] = true;
        }
    }

    // The fields the records carry: those a formula names, and the keys
    // that tables joined here meet. A key the statement joins on stays in
    // its ON clause only.
    void choose_fields() {
        needed.assign(places.size(), false);
        met.assign(places.size(), false);
        for (size_t s = 0; s < places.size(); ++s) needed[s] = places[s].read;
        for (size_t t = 1; t < tables.size(); ++t) {
            if (tables[t].in_sql) continue;
            for (const JoinKey& k : tables[t].def.keys) {
                int other = -1;
                const int oc = col_of(k.other_table, k.other_field, &other);
                if (other >= 0 && oc >= 0) {
                    const auto s = static_cast<size_t>(
                        tables[static_cast<size_t>(other)].slot[static_cast<size_t>(oc)]);
                    needed[s] = met[s] = true;
                }
            }
        }
        // A table left joined so that it meets one row at most for each
        // record (meets_one_row) gives the same records with it or without it:
        // when none of its fields is needed and no table kept joins on it,
        // the statement leaves it out (SQL would look it up for every row),
        // unless the run reads everything here. From the last table back, so
        // a table that a kept one joins on is kept.
        std::vector<bool> read_from(tables.size(), false);
        for (size_t s = 0; s < places.size(); ++s)
            if (needed[s]) read_from[static_cast<size_t>(places[s].table)] = true;
        unread.assign(tables.size(), false);
        for (size_t t = tables.size(); t-- > 1;) {
            const TableData& td = tables[t];
            if (td.in_sql && in.push_down)
                unread[t] = !read_from[t] && td.def.left && meets_one_row(t);
            if (!unread[t]) keep_joined(td, read_from);
        }
    }

    bool in_statement(size_t t) const { return tables[t].in_sql && !unread[t]; }

    // Whether table t meets one row at most for each row of the tables
    // before it: it is joined on its integer key, or on every column of one
    // of its unique indexes. An equal value never meets an empty one, and a
    // comparison of texts (byte by byte) finds no more rows equal than the
    // index's own collation does.
    bool meets_one_row(size_t t) {
        if (single.size() != tables.size()) single.assign(tables.size(), -1);
        if (single[t] < 0) single[t] = asks_one_row(t) ? 1 : 0;
        return single[t] == 1;
    }
    // meets_one_row(), asked of the table's keys and indexes.
    bool asks_one_row(size_t t) {
        const TableData& td = tables[t];
        if (td.def.keys.empty()) return false;
        QStringList own;
        for (const JoinKey& k : td.def.keys) {
            int other = -1;
            col_of(k.other_table, k.other_field, &other);
            const qsizetype c = td.cols.indexOf(k.field);
            if (other < 0 || static_cast<size_t>(other) >= t || c < 0) return false;
            own << facts[t].real[c].toLower();
        }
        if (own.size() == 1 && joined_on_integer_key(facts[t], own.front())) return true;
        std::map<QString, bool> within;  // each unique index: all its columns among `own`
        for (const IndexColumn& ic : asked.index_columns(*facts[t].db, facts[t].source))
            if (ic.unique) {
                auto [it, added] = within.emplace(ic.index, true);
                it->second = it->second && own.contains(ic.column);
            }
        return std::any_of(within.begin(), within.end(), [](const auto& i) { return i.second; });
    }

    // The statement: the needed fields of its tables, each slot's place
    // among them (-1: not read).
    void choose_columns() {
        select.clear();
        selected.clear();
        for (size_t t = 0; t < tables.size(); ++t)
            for (int c = 0; c < static_cast<int>(tables[t].cols.size()); ++c) {
                const int slot = tables[t].slot[static_cast<size_t>(c)];
                places[static_cast<size_t>(slot)].sql = -1;
                if (!in_statement(t) || !needed[static_cast<size_t>(slot)]) continue;
                places[static_cast<size_t>(slot)].sql = static_cast<int>(select.size());
                select << QStringLiteral("t%1.%2").arg(t).arg(quoted(facts[t].real[c]));
                selected.push_back(slot);
            }
    }

    // The tables of the statement, leaving out those marked in `left_out`
    // and those nothing reads.
    // `first`: the first table's rows as a statement of their own.
    QString from_clause(const std::vector<bool>& left_out, const QString& first = {}) const {
        QString from = QStringLiteral("%1 AS t0")
                           .arg(first.isEmpty() ? quoted(facts[0].source) : u'(' + first + u')');
        for (size_t t = 1; t < tables.size(); ++t)
            if (in_statement(t) && !(t < left_out.size() && left_out[t])) from += joined(t);
        return from;
    }
    // Table t as the statement joins it: " [LEFT ]JOIN source AS tN ON ...".
    QString joined(size_t t) const {
        const TableData& td = tables[t];
        QStringList on;
        for (const JoinKey& k : td.def.keys) {
            int other = -1;
            const int oc = col_of(k.other_table, k.other_field, &other);
            const int own = static_cast<int>(td.cols.indexOf(k.field));
            const bool text = kind_of_declared(facts[t].declared[own]) == Value::Kind::Text;
            on << QStringLiteral("t%1.%2 = t%3.%4%5")
                      .arg(t)
                      .arg(quoted(facts[t].real[own]))
                      .arg(other)
                      .arg(quoted(facts[static_cast<size_t>(other)].real[oc]),
                           text ? QStringLiteral(" COLLATE BINARY") : QString());
        }
        return QStringLiteral(" %1JOIN %2 AS t%3 ON %4")
            .arg(td.def.left ? QStringLiteral("LEFT ") : QString(), source_of(t))
            .arg(t)
            .arg(on.join(QStringLiteral(" AND ")));
    }
    // Table t's name as the statement reads it, in its attached file's schema.
    QString source_of(size_t t) const {
        return facts[t].schema.isEmpty()
                   ? quoted(facts[t].source)
                   : QStringLiteral("%1.%2").arg(facts[t].schema, quoted(facts[t].source));
    }

    // A field of a table in the statement, as SQL reads it.
    std::optional<SqlField> field_of(const Node& n) const {
        if (n.slot < 0) return std::nullopt;
        const Slot& s = places[static_cast<size_t>(n.slot)];
        const size_t t = static_cast<size_t>(s.table);
        if (!in_statement(t)) return std::nullopt;
        return SqlField{QStringLiteral("t%1.%2").arg(t).arg(quoted(facts[t].real[s.col])),
                        kind_of_declared(facts[t].declared[s.col]), std::nullopt};
    }
    FieldLookup lookup() const {
        return [this](const Node& n) { return field_of(n); };
    }

    // A grouped statement's condition, every selection holding exactly as
    // translated, and its group keys; false when one does not translate.
    bool grouped_sql(SqlTranslator& tr, QStringList& where, QStringList& keys) const {
        for (const Formula* f : req.selections) {
            if (f->empty()) continue;
            auto c = tr.exact_condition(*f->root());
            if (!c) return false;
            where << *c;
        }
        for (int i = 0; i < req.group_keys; ++i) {
            const Formula* f = req.order[static_cast<size_t>(i)];
            auto k = f->empty() ? std::optional<QString>(QString()) : tr.order_key(*f->root());
            if (!k) return false;
            if (!k->isEmpty()) keys << *k;
        }
        return true;
    }

    // Only tables joined in the statement and one-row tables: the row of
    // each one-row table (-1 none); false when another table is joined here.
    // `none`: a one-row table without its row, so there are no records.
    bool fixed_rows(std::vector<int>& fixed, bool& none) const {
        fixed.assign(tables.size(), -1);
        none = false;
        for (size_t t = 1; t < tables.size(); ++t) {
            const TableData& td = tables[t];
            if (td.in_sql) continue;
            if (!td.def.keys.empty() || td.rows.size() > 1) return false;
            if (td.rows.size() == 1)
                fixed[t] = 0;
            else if (!td.def.left)
                none = true;
        }
        return true;
    }

    // The first table summed by the keys the other tables meet it on,
    // before they are joined, when nothing else is read from it (a
    // product's lots summed by product, each product then met once, not
    // once a lot): the statement of those sums, with the conditions that
    // read the first table alone, which leave `where`; `sums` then add
    // its sums. Empty, and nothing changed, when the first table is read
    // otherwise. `fn`: the sum of each of `sums` when it adds a field of
    // the first table, else empty.
    QString summed_by_keys(const QStringList& fn, QStringList& sums, QStringList& where,
                           const QStringList& grouped, const std::vector<bool>& left_out) const {
        static const QRegularExpression table_ref(QStringLiteral("\\bt(\\d+)\\.\""));
        const auto reads_first = [](const QString& sql, bool* others) {
            bool first = false;
            for (auto it = table_ref.globalMatch(sql); it.hasNext();) {
                const bool zero = it.next().captured(1) == QStringLiteral("0");
                first = first || zero;
                if (others) *others = *others || !zero;
            }
            return first;
        };
        if (fn.size() != sums.size() || fn.contains(QString())) return {};
        for (const QString& g : grouped)
            if (reads_first(g, nullptr)) return {};
        QStringList inner, outer;
        for (const QString& c : where) {
            bool others = false;
            if (!reads_first(c, &others))
                outer << c;
            else if (others)
                return {};
            else
                inner << c;
        }
        QStringList by;  // the first table's fields other tables are joined on
        for (size_t t = 1; t < tables.size(); ++t) {
            if (!in_statement(t) || left_out[t]) continue;
            for (const JoinKey& k : tables[t].def.keys) {
                int other = -1;
                const int oc = col_of(k.other_table, k.other_field, &other);
                if (other == 0) by << quoted(facts[0].real[oc]);
            }
        }
        by.removeDuplicates();
        if (by.isEmpty()) return {};
        QStringList cols, group;
        for (const QString& b : by) {
            cols << QStringLiteral("t0.%1 AS %1").arg(b);
            // Texts alike to the letter: never wider than the join's own match.
            group << QStringLiteral("t0.%1 COLLATE BINARY").arg(b);
        }
        QStringList added;
        for (qsizetype i = 0; i < sums.size(); ++i) {
            cols << QStringLiteral("%1 AS qb_sum%2").arg(sums[i]).arg(i);
            added << QStringLiteral("%1(t0.qb_sum%2)").arg(fn[i]).arg(i);
        }
        cols << QStringLiteral("COUNT(*) AS qb_rows");
        QString sql =
            QStringLiteral("SELECT %1 FROM %2 AS t0").arg(cols.join(u','), quoted(facts[0].source));
        if (!inner.isEmpty())
            sql += QStringLiteral(" WHERE ") + inner.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" GROUP BY ") + group.join(u',');
        sums = added;
        where = outer;
        return sql;
    }

    // A summary totalled by SQL (ReadRequest::totalled), when its
    // selections hold exactly as translated, its group keys translate and
    // its summed fields are declared whole numbers or money.
    void read_totalled(const Sink& sink) {
        std::vector<int> fixed;
        bool none = false;
        bool ok = in.push_down && !facts[0].view && fixed_rows(fixed, none);
        // A table joined without keys has at most one row here, the same
        // in every record: its fields are values of the run.
        std::vector<bool> used(tables.size(), false);  // tables the statement reads
        const FieldLookup totalled_field = [&](const Node& n) -> std::optional<SqlField> {
            if (n.slot >= 0) {
                const Slot& s = places[static_cast<size_t>(n.slot)];
                const size_t t = static_cast<size_t>(s.table);
                if (t < fixed.size() && t > 0 && !tables[t].in_sql && tables[t].def.keys.empty() &&
                    tables[t].rows.size() <= 1) {
                    SqlField f;
                    f.kind = kind_of_declared(facts[t].declared[s.col]);
                    f.fixed =
                        fixed[t] < 0 ? Value{} : tables[t].rows.front()[static_cast<size_t>(s.col)];
                    return f;
                }
                used[static_cast<size_t>(s.table)] = true;
            }
            return field_of(n);
        };
        SqlTranslator tt(totalled_field, req.formulas);
        QStringList sums;
        // Each sum the engine asked for, from the statement's sums: the
        // columns it adds up, and those it takes off.
        struct Made {
            std::vector<int> plus, minus;
        };
        std::vector<Made> made;
        const auto one = [&] { made.push_back({{static_cast<int>(sums.size()) - 1}, {}}); };
        // Each summed field of the first table: the sum that adds it.
        QStringList summed_first;
        for (size_t i = 0; ok && i < req.totalled->sums.size(); ++i) {
            const Slot& p = places[static_cast<size_t>(req.totalled->sums[i])];
            if (p.sql < 0) {
                ok = false;
                break;
            }
            const TableFacts& f = facts[static_cast<size_t>(p.table)];
            used[static_cast<size_t>(p.table)] = true;
            const auto kind = kind_of_declared(f.declared[p.col]);
            ok = kind == Value::Kind::Number || kind == Value::Kind::Money;
            result.sum_kind.push_back(kind == Value::Kind::Money ? SumKind::Money : SumKind::Whole);
            const QString x = QStringLiteral("t%1.%2").arg(p.table).arg(quoted(f.real[p.col]));
            const QString fn = kind == Value::Kind::Money ? QStringLiteral("qb_money_sum")
                                                          : QStringLiteral("qb_whole_sum");
            sums << QStringLiteral("%1(%2)").arg(fn, x);
            summed_first.push_back(p.table == 0 ? fn : QString());
            one();
        }
        // The sum of each amount of money, by its formula's text: amounts
        // added and taken off are summed one by one, each once however many
        // totals it is part of (a line's VAT as its amount less its value
        // asks for no more than those two), since money adds exactly.
        std::map<QString, int> amount_sum;
        // Each number summed alone, by its formula's text: its place among
        // the sums, its SQL and the values that binds. A number that is two
        // of them added or taken apart (a line's revenue as its value less
        // its cost) is worked out from their values where the lines are
        // read one by one, not again by SQL (`derived`).
        struct NumberSum {
            int at;
            QString sql;
            db::Params params;
            std::vector<std::pair<QString, bool>> parts;  // text, taken off
        };
        std::vector<NumberSum> number_sums;
        for (size_t i = 0; ok && i < req.totalled->computed.size(); ++i) {
            // A money amount adds as money; another number as a total
            // adds a computed number.
            const Node& term = *req.totalled->computed[i];
            const size_t mark = tt.params().size();
            const QStringList before = sums;
            const std::map<QString, int> known = amount_sum;
            Made m;
            bool money = true;
            for (const auto& part : tt.money_parts(term)) {
                const QString key = canonical(*part.node);
                auto it = amount_sum.find(key);
                if (it == amount_sum.end()) {
                    const auto x = tt.money(*part.node);
                    if (!x) {
                        money = false;
                        break;
                    }
                    sums << QStringLiteral("qb_money_sum(%1)").arg(*x);
                    it = amount_sum.emplace(key, static_cast<int>(sums.size()) - 1).first;
                }
                (part.minus ? m.minus : m.plus).push_back(it->second);
            }
            if (money) {
                made.push_back(std::move(m));
                result.sum_kind.push_back(SumKind::Money);
                continue;
            }
            tt.drop_params(mark);
            sums = before;
            amount_sum = known;
            const auto x = tt.number(term);
            ok = x.has_value();
            if (ok) {
                sums << QStringLiteral("qb_number_sum(%1)").arg(*x);
                const int at = static_cast<int>(sums.size()) - 1;
                const db::Params bound(tt.params().begin() + static_cast<qsizetype>(mark),
                                       tt.params().end());
                NumberSum ns{at, *x, bound, {}};
                for (const auto& part : tt.money_parts(term))
                    ns.parts.emplace_back(canonical(*part.node), part.minus);
                number_sums.push_back(std::move(ns));
            }
            one();
            result.sum_kind.push_back(SumKind::Number);
        }
        std::vector<std::optional<DerivedSum>> derived(static_cast<size_t>(sums.size()));
        {
            std::map<QString, const NumberSum*> alone;
            for (const NumberSum& ns : number_sums)
                if (ns.parts.size() == 1 && !ns.parts[0].second)
                    alone.emplace(ns.parts[0].first, &ns);
            for (const NumberSum& ns : number_sums) {
                if (ns.parts.size() != 2 || ns.parts[0].second) continue;
                const auto a = alone.find(ns.parts[0].first);
                const auto b = alone.find(ns.parts[1].first);
                if (a == alone.end() || b == alone.end()) continue;
                // Only where SQL would work out just that: the two numbers'
                // own SQL, with their own values.
                db::Params both = a->second->params;
                both.insert(both.end(), b->second->params.begin(), b->second->params.end());
                const bool minus = ns.parts[1].second;
                const QString apart =
                    QStringLiteral("(%1 %2 %3)")
                        .arg(a->second->sql, minus ? QStringLiteral("-") : QStringLiteral("+"),
                             b->second->sql);
                if (ns.params == both && unnumbered(ns.sql) == unnumbered(apart))
                    derived[static_cast<size_t>(ns.at)] =
                        DerivedSum{a->second->at, b->second->at, minus};
            }
        }
        // The groups: rows alike in every constant field (texts alike to
        // the letter, whatever the column's collation), so a group hands
        // over the values each of its rows holds.
        std::vector<bool> wanted(places.size(), false);
        for (int slot : req.totalled->constant) wanted[static_cast<size_t>(slot)] = true;
        QStringList where, keys, rows;
        ok = ok && grouped_sql(tt, where, keys);
        if (!ok) return;
        QStringList cols;
        for (size_t i = 0; i < selected.size(); ++i) {
            const auto slot = static_cast<size_t>(selected[i]);
            if (!wanted[slot]) {
                cols << QStringLiteral("NULL");
                continue;
            }
            cols << select[static_cast<qsizetype>(i)];
            rows << select[static_cast<qsizetype>(i)] + QStringLiteral(" COLLATE BINARY");
            used[static_cast<size_t>(places[slot].table)] = true;
        }
        // A table left joined so that it meets one row at most for each
        // record (meets_one_row), whose fields nothing reads, changes no
        // group and no sum: the statement leaves it out (SQL would join it
        // for every line). From the last table back, so a table that a kept
        // one joins on is kept.
        std::vector<bool> left_out(tables.size(), false);
        for (size_t t = tables.size(); t-- > 1;) {
            const TableData& td = tables[t];
            if (!in_statement(t)) continue;
            left_out[t] = !used[t] && td.def.left && meets_one_row(t);
            if (!left_out[t]) keep_joined(td, used);
        }
        const int n = static_cast<int>(cols.size());
        const QStringList row_sums = sums;  // before the first table's own sums change them
        const QString first = summed_by_keys(summed_first, sums, where, keys + rows, left_out);
        QStringList listed = cols;
        listed << sums
               << (first.isEmpty() ? QStringLiteral("COUNT(*)")
                                   : QStringLiteral("SUM(t0.qb_rows)"));
        QString sql = QStringLiteral("SELECT %1 FROM %2")
                          .arg(listed.join(u','), from_clause(left_out, first));
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        // Grouped on the keys as well (they are worked from the constant
        // fields, so the groups are the same): the rows are sorted once,
        // for the groups and their order alike.
        if (!rows.isEmpty()) sql += QStringLiteral(" GROUP BY ") + (keys + rows).join(u',');
        if (!keys.isEmpty() || !rows.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + (keys + rows).join(u',');
        result.totalled = true;
        // A group's record: its fields, and each sum the engine asked for
        // from the statement's sums (`column`: the sum of each, none when
        // nothing was added).
        const auto finish = [&](Record& rec,
                                const std::function<std::optional<qint64>(int)>& column) {
            for (const Made& m : made) {
                std::optional<qint64> sum = 0;
                const auto add = [&](int c, bool minus) {
                    const std::optional<qint64> x = column(c);
                    if (!sum || !x) {
                        sum.reset();
                        return;
                    }
                    if (minus ? __builtin_sub_overflow(*sum, *x, &*sum)
                              : __builtin_add_overflow(*sum, *x, &*sum))
                        throw Fail{QStringLiteral("a total that is not added exactly")};
                };
                for (int c : m.plus) add(c, false);
                for (int c : m.minus) add(c, true);
                rec.sums.push_back(sum);
            }
            rec.rows = fixed;
        };
        if (none) {
            result.queries.push_back(sql);
            return;
        }
        db::Database& dbh = *facts[0].db;
        register_sql_functions(dbh);
        if (first.isEmpty() && !keys.isEmpty() && !rows.isEmpty() &&
            read_totalled_here(dbh, tt, cols, row_sums, derived, where, keys, left_out, sql, sink,
                               finish))
            return;
        sql = chosen_read(dbh, sql, tt.params(), req.ranges, asked);
        result.queries.push_back(sql);
        db::Statement st(dbh, sql);
        st.bind_all(tt.params());
        if (req.planned) req.planned(result);
        // The sums and the count are whole numbers or empty; a group's
        // texts are shared with the group before when they are the same (a
        // maker's name over each of its products).
        const int counted = n + static_cast<int>(sums.size());
        ValuesFill fill(n);
        while (st.step()) {
            const qint64 count = sqlite3_value_int64(st.stored(counted));
            if (count == 0) continue;  // no GROUP BY and no rows
            Record rec;
            rec.count = count;
            rec.vals.reserve(static_cast<size_t>(n));
            fill.into(rec.vals);
            for (int i = 0; i < n; ++i) st.read(i, fill);
            finish(rec, [&](int c) -> std::optional<qint64> {
                sqlite3_value* v = st.stored(n + c);
                if (sqlite3_value_type(v) == SQLITE_NULL) return std::nullopt;
                return sqlite3_value_int64(v);
            });
            sink(std::move(rec));
        }
    }

    // A totalled summary whose first group key is the day or the number of
    // one column that an index hands over in order (the lines of a period
    // by their date): the rows are read in that order and each key's rows
    // are grouped and added here, as the statement's GROUP BY would group
    // and add them, a key at a time, so SQL sorts nothing. False, with
    // nothing read, when SQL would sort the rows for it. Rows that turn out
    // not to come in the order of the key, or a day that is not a text, fail
    // the reading, and the summary is read another way.
    // A first key of another kind (a maker's name) has no order to read
    // in: the rows come in the file's order, every group is held until
    // they end and the groups are then sorted by all their keys, where
    // SQL would sort every row (`grouped`, the statement that groups
    // them). False, with nothing handed over, when SQL would not sort, or
    // when the groups grow past what a summary holds (kMostHeldGroups):
    // SQL groups those.
    bool read_totalled_here(
        db::Database& dbh, SqlTranslator& tt, const QStringList& cols, const QStringList& sums,
        const std::vector<std::optional<DerivedSum>>& derived, const QStringList& where,
        const QStringList& keys, const std::vector<bool>& left_out, const QString& grouped,
        const Sink& sink,
        const std::function<void(Record&, const std::function<std::optional<qint64>(int)>&)>&
            finish) {
        const FirstKey first_key(keys.front());
        const QString& column = first_key.column();
        const bool whole = column.isEmpty();
        // Nothing to gain where SQL hands the groups over in their order
        // through an index.
        if (whole && !sorts(asked.plan(dbh, grouped))) return false;
        // The first key SQL works out for a new group as it does the
        // others; read in its order, it comes from every row.
        const size_t first_worked = whole ? 0 : 1;
        // Each sum's function and what it adds.
        std::vector<SumOf> of;
        QStringList added;
        for (const QString& x : sums) {
            const qsizetype paren = x.indexOf(u'(');
            const QString fn = x.left(paren);
            of.push_back(fn == QStringLiteral("qb_money_sum")   ? SumOf::Money
                         : fn == QStringLiteral("qb_whole_sum") ? SumOf::Whole
                                                                : SumOf::Number);
            if (fn != QStringLiteral("qb_money_sum") && fn != QStringLiteral("qb_whole_sum") &&
                fn != QStringLiteral("qb_number_sum"))
                return false;
            added << x.mid(paren + 1, x.size() - paren - 2);
        }
        const int n = static_cast<int>(cols.size());
        const int k0 = n + static_cast<int>(added.size());  // the first key's column
        // The groups come in the order of the keys, then of the constant
        // fields (the listed columns that are not NULL); the fields alone
        // tell them apart, the keys being worked from them.
        std::vector<int> apart;
        for (int i = 0; i < static_cast<int>(keys.size()); ++i) apart.push_back(k0 + i);
        for (int i = 0; i < n; ++i)
            if (cols[i] != QStringLiteral("NULL")) apart.push_back(i);
        const size_t fields_from = keys.size();
        const size_t width = apart.size();
        QStringList listed = cols;
        listed << added;
        // A sum worked out from two others is not asked of SQL line by line.
        for (size_t c = 0; c < derived.size(); ++c)
            if (derived[c]) listed[n + static_cast<qsizetype>(c)] = QStringLiteral("NULL");
        if (!whole) listed << first_key.listed();
        // A later key that is the number of one of the fields (a bill's kind
        // and its number) is taken from the field, 0 where it is empty, as
        // coalesce() gives it: SQL does not work it out for every row.
        std::vector<size_t> key_field(keys.size(), 0);  // its field's place in a row; 0 none
        QStringList worked;  // the keys SQL works out
        for (size_t i = first_worked; i < fields_from; ++i) {
            const QString field = number_key_column(keys[static_cast<qsizetype>(i)]);
            for (size_t f = fields_from; !field.isEmpty() && f < apart.size(); ++f)
                if (cols[apart[f]] == field) key_field[i] = f;
            if (!key_field[i]) worked << keys[static_cast<qsizetype>(i)];
        }
        // Keys that build a text (a product's name in capitals with its
        // packing and code, over each of its lots) are worked out by SQL
        // once a group, on the group's first row found again by the rows of
        // its tables, not on every row. Other keys cost less on every row
        // than finding a row again for a group of a few rows; and where a
        // table has no rows of its own to find (a view), the statement works
        // the keys out on every row.
        std::vector<size_t> in_from;  // the tables of the statement
        bool views = false;
        for (size_t t = 0; t < tables.size(); ++t)
            if (in_statement(t) && !(t < left_out.size() && left_out[t])) {
                in_from.push_back(t);
                views = views || facts[t].view;
            }
        const int rows_at = k0 + static_cast<int>(fields_from);  // the tables' rows
        std::vector<bool> skipped = left_out;  // with the tables looked up (Deferred)
        skipped.resize(tables.size(), false);
        // The places nothing fills share one NULL column of the statement
        // (SQL would make each of them for every row): `column_of` gives
        // each place's column.
        std::vector<int> column_of;
        const auto statement = [&](const QStringList& columns, const QString& grouping) {
            QStringList made;
            column_of.clear();
            int null_at = -1;
            for (const QString& c : columns) {
                const bool none = c == QStringLiteral("NULL");
                if (!none || null_at < 0) made << c;
                if (none && null_at < 0) null_at = static_cast<int>(made.size()) - 1;
                column_of.push_back(none ? null_at : static_cast<int>(made.size()) - 1);
            }
            QString sql =
                QStringLiteral("SELECT %1 FROM %2").arg(made.join(u','), from_clause(skipped, {}));
            if (!where.isEmpty())
                sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
            sql += grouping;
            if (!whole) sql += QStringLiteral(" ORDER BY ") + column;
            return narrowest_range(dbh, sql, tt.params(), req.ranges, asked);
        };
        // Where every field and key of a group comes from the first table's
        // row (a product's name and minimum over the units of its lots),
        // SQL adds up the rows of each first-table row as it reads them, in
        // their order, and hands over one row for each, with its keys and
        // how many rows it stands for; rows of one group that still come
        // apart are added up here as before.
        bool first_only = whole && in_from.size() > 1;
        {
            QStringList read = worked;
            for (size_t i = fields_from; i < apart.size(); ++i) read << cols[apart[i]];
            for (const QString& x : read)
                for (size_t t : tables_named(x)) first_only = first_only && t == 0;
            first_only = first_only && !read.isEmpty();
        }
        QString sql;
        int count_at = -1;
        const size_t having_mark = tt.params().size();  // values bound after it: the HAVING
        if (first_only) {
            QStringList per_first = cols;
            per_first << sums;
            for (size_t i = first_worked; i < fields_from; ++i)
                per_first << (key_field[i] ? QStringLiteral("NULL")
                                           : keys[static_cast<qsizetype>(i)]);
            count_at = static_cast<int>(per_first.size());
            per_first << QStringLiteral("count(*)");
            const QString having = row_having(tt, sums);
            sql = statement(per_first, QStringLiteral(" GROUP BY t0.rowid") + having);
            first_only = !sorts(asked.plan(dbh, sql));
            result.group_selected = first_only && !having.isEmpty();
            if (!first_only) tt.drop_params(having_mark);
        }
        std::optional<db::Statement> keys_of_row;
        std::list<Deferred> deferred;
        std::vector<bool> looked_up(width, false);  // row places a Deferred fills
        // A row: the keys and fields, then the fields each Deferred is joined on.
        size_t stride = width;
        if (!first_only) {
            const QString worked_sql = worked.join(u',');
            const bool builds_text = worked_sql.contains(QStringLiteral("||")) ||
                                     worked_sql.contains(QStringLiteral("qb_totext(")) ||
                                     worked_sql.contains(QStringLiteral("qb_uppercase("));
            if (!views) {
                defer(deferred, looked_up, skipped, keys, cols, apart, where, added, key_field,
                      whole, listed);
                // The tables the statement still joins, whose rows find a
                // group's first row again.
                in_from.erase(std::remove_if(in_from.begin(), in_from.end(),
                                             [&](size_t t) { return skipped[t]; }),
                              in_from.end());
            }
            if (builds_text && !views) {
                QStringList pinned;
                for (size_t k = 0; k < in_from.size(); ++k)
                    pinned << QStringLiteral("t%1.rowid IS ?%2")
                                  .arg(in_from[k])
                                  .arg(tt.params().size() + k + 1);
                try {
                    keys_of_row.emplace(dbh, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                                 .arg(worked_sql, from_clause(left_out, {}),
                                                      pinned.join(QStringLiteral(" AND "))));
                    db::Params values = tt.params();
                    values.resize(values.size() + in_from.size());
                    keys_of_row->bind_all(values);
                } catch (const db::DbError&) {
                    keys_of_row.reset();
                }
            }
            for (size_t i = first_worked; i < fields_from; ++i)
                listed << (key_field[i] || keys_of_row || looked_up[i]
                               ? QStringLiteral("NULL")
                               : keys[static_cast<qsizetype>(i)]);
            if (keys_of_row)
                for (size_t t : in_from) listed << QStringLiteral("t%1.rowid").arg(t);
            for (Deferred& d : deferred) {
                d.at = stride;
                d.on_at = static_cast<int>(listed.size());
                listed << d.on;
                d.rows_at = static_cast<int>(listed.size());
                for (size_t o : d.owners) listed << QStringLiteral("t%1.rowid").arg(o);
                stride += static_cast<size_t>(d.on.size());
                d.prepare(dbh, tt.params());
            }
            sql = statement(listed, QString());
            if (sorts(asked.plan(dbh, sql))) return false;
        }
        result.queries.push_back(sql);
        db::Statement st(dbh, sql);
        st.bind_leading(tt.params());  // values only the keys read are left out
        if (req.planned) req.planned(result);

        // The groups of the first key's rows, as their rows come. A group
        // holds the values that tell it apart (keys, then fields; their bytes
        // in `bytes` until the first key moves on) and is found again by the
        // hash of its fields.
        struct Group {
            size_t hash = 0;
            size_t bucket = 0;  // its place in `buckets`
            Record rec;
        };
        const size_t nsums = added.size();
        std::vector<Group> groups;
        // The places that tell a row's group as it is read.
        std::vector<size_t> told;
        for (size_t i = fields_from; i < stride; ++i)
            if (i >= width || !looked_up[i]) told.push_back(i);
        std::vector<SqlView> held;     // `stride` a group
        std::vector<ExactSum> totals;  // `nsums` a group
        KeptBytes bytes;
        std::vector<int> buckets(64, -1);  // open addressing: a group's number, or -1
        std::vector<SqlView> row(stride);
        int last = -1;  // the group of the row before
        const auto holds_row = [&](size_t g) {
            const SqlView* k = &held[g * stride];
            for (size_t i : told)
                if (!sql_same(row[i], k[i])) return false;
            return true;
        };
        const auto place = [&](size_t g) {
            const size_t mask = buckets.size() - 1;
            size_t at = groups[g].hash & mask;
            while (buckets[at] >= 0) at = (at + 1) & mask;
            buckets[at] = static_cast<int>(g);
            groups[g].bucket = at;
        };
        std::vector<size_t> order;
        // The first key's groups in the order of the other keys, then of the
        // fields, each finished and handed over.
        const auto flush = [&] {
            sort_places(order, groups.size(), [&](size_t a, size_t b) {
                const SqlView* x = &held[a * stride];
                const SqlView* y = &held[b * stride];
                for (size_t i = first_worked; i < width; ++i)
                    if (const int c = sql_order(x[i], y[i]); c != 0) return c < 0;
                return false;
            });
            const auto hand_over = [&](size_t g) {
                finish(groups[g].rec, [&](int c) -> std::optional<qint64> {
                    const ExactSum& s = totals[g * nsums + static_cast<size_t>(c)];
                    if (s.inexact) throw Fail{QStringLiteral("a total that is not added exactly")};
                    if (!s.any) return std::nullopt;
                    return s.sum;
                });
                sink(std::move(groups[g].rec));
            };
            // Groups alike once their looked-up fields are known are one.
            const auto alike = [&](size_t a, size_t b) {
                for (size_t i = first_worked; i < width; ++i)
                    if (!sql_same(held[a * stride + i], held[b * stride + i])) return false;
                return true;
            };
            size_t kept = groups.size();  // the group handed over next
            for (size_t g : order) {
                if (kept < groups.size() && !deferred.empty() && alike(kept, g)) {
                    for (size_t c = 0; c < nsums; ++c)
                        add_sum_to_sum(totals[kept * nsums + c], totals[g * nsums + c]);
                    groups[kept].rec.count += groups[g].rec.count;
                    continue;
                }
                if (kept < groups.size()) hand_over(kept);
                kept = g;
            }
            if (kept < groups.size()) hand_over(kept);
            for (const Group& g : groups) buckets[g.bucket] = -1;
            groups.clear();
            held.clear();
            totals.clear();
            bytes.clear();
            last = -1;
        };
        while (st.step()) {
            // The first key and the fields; the other keys, worked from the
            // fields, only for a new group.
            if (!whole) {
                const auto key = first_key.of(st.stored(column_of[apart[0]]));
                if (!key) throw Fail{QStringLiteral("a day that is not a date's text")};
                row[0] = *key;
            }
            for (size_t i = fields_from; i < width; ++i)
                row[i] = sql_view(st.stored(column_of[apart[i]]));
            for (const Deferred& d : deferred)
                for (qsizetype j = 0; j < d.on.size(); ++j)
                    row[d.at + static_cast<size_t>(j)] =
                        sql_view(st.stored(column_of[d.on_at + j]));
            if (!whole && !groups.empty() && !sql_same(row[0], held[0])) {
                if (sql_order(row[0], held[0]) < 0)
                    throw Fail{QStringLiteral("the rows do not come in the order of their key")};
                flush();
            }
            if (last < 0 || !holds_row(static_cast<size_t>(last))) {
                size_t h = 0;
                for (size_t i : told) h = h * 1000003u ^ sql_hash(row[i]);
                const size_t mask = buckets.size() - 1;
                last = -1;
                for (size_t at = h & mask; buckets[at] >= 0; at = (at + 1) & mask) {
                    const auto g = static_cast<size_t>(buckets[at]);
                    if (groups[g].hash == h && holds_row(g)) {
                        last = buckets[at];
                        break;
                    }
                }
                if (last < 0) {
                    const size_t g = groups.size();
                    if (whole && g == kMostHeldGroups) {
                        result.queries.pop_back();
                        tt.drop_params(having_mark);
                        result.group_selected = false;
                        return false;
                    }
                    groups.emplace_back().hash = h;
                    for (Deferred& d : deferred) {
                        d.look(st, row, column_of);
                        for (const auto& [at, c] : d.fills)
                            row[at] = d.views[d.met][static_cast<size_t>(c)];
                    }
                    if (keys_of_row) {
                        // The translation's values stay bound; only the rows change.
                        keys_of_row->rewind();
                        const int first_row = static_cast<int>(tt.params().size()) + 1;
                        for (size_t k = 0; k < in_from.size(); ++k) {
                            sqlite3_value* id = st.stored(column_of[rows_at + k]);
                            keys_of_row->bind(first_row + static_cast<int>(k),
                                              sqlite3_value_type(id) == SQLITE_NULL
                                                  ? QVariant()
                                                  : QVariant(sqlite3_value_int64(id)));
                        }
                        if (!keys_of_row->step())
                            throw Fail{QStringLiteral("a group's first row is not found again")};
                    }
                    int worked_at = 0;
                    for (size_t i = first_worked; i < fields_from; ++i) {
                        // A key looked up is worked out alike by the first row.
                        if (looked_up[i] && !keys_of_row) continue;
                        if (!key_field[i] && keys_of_row) {
                            row[i] = sql_view(keys_of_row->stored(worked_at++));
                        } else if (!key_field[i]) {
                            row[i] = sql_view(st.stored(column_of[apart[i]]));
                        } else if (row[key_field[i]].type != SQLITE_NULL) {
                            row[i] = row[key_field[i]];
                        } else {
                            row[i] = SqlView{};
                            row[i].type = SQLITE_INTEGER;
                        }
                    }
                    for (const SqlView& v : row) held.push_back(bytes.keep(v));
                    Record& rec = groups.back().rec;
                    rec.count = 0;
                    rec.vals.reserve(static_cast<size_t>(n));
                    ValuesFill fill(rec.vals);
                    for (int i = 0; i < n; ++i) st.read(column_of[i], fill);
                    // A field looked up: its value in the record too.
                    for (const Deferred& d : deferred)
                        for (const auto& [at, c] : d.fills)
                            if (at >= fields_from)
                                rec.vals[static_cast<size_t>(apart[at])] =
                                    d.vals[d.met][static_cast<size_t>(c)];
                    totals.resize(totals.size() + nsums);
                    if (2 * groups.size() > buckets.size()) {
                        buckets.assign(2 * buckets.size(), -1);
                        for (size_t x = 0; x < groups.size(); ++x) place(x);
                    } else {
                        place(g);
                    }
                    last = static_cast<int>(g);
                }
            }
            ExactSum* s = &totals[static_cast<size_t>(last) * nsums];
            if (first_only) {
                // Sums SQL added exactly (a sum it could not add fails the statement).
                for (size_t c = 0; c < nsums; ++c)
                    add_sum_to_sum(s[c], st.stored(column_of[n + c]));
                groups[static_cast<size_t>(last)].rec.count +=
                    sqlite3_value_int64(st.stored(column_of[count_at]));
                continue;
            }
            for (size_t c = 0; c < nsums; ++c) {
                if (const auto& d = derived[c])
                    add_derived_to_sum(s[c], st.stored(column_of[static_cast<size_t>(n + d->a)]),
                                       st.stored(column_of[static_cast<size_t>(n + d->b)]),
                                       d->minus);
                else
                    add_to_sum(s[c], of[c], st.stored(column_of[n + c]));
            }
            ++groups[static_cast<size_t>(last)].rec.count;
        }
        flush();
        return true;
    }

    // The tables of a totalled summary read for its groups alone, looked up
    // for each value met of the fields they are joined on, not on every
    // row (a maker's name over the lines of a year). Such a table is left
    // joined, meets one row at most (meets_one_row) and no other table is
    // joined on it; no condition or sum reads it, and a key that reads it
    // reads no other table. The statement reads the fields it is joined on
    // in place of its own (`listed`, and `skipped` leaves it out); the row
    // places it fills are marked in `looked_up`.
    void defer(std::list<Deferred>& deferred, std::vector<bool>& looked_up,
               std::vector<bool>& skipped, const QStringList& keys, const QStringList& cols,
               const std::vector<int>& apart, const QStringList& where, const QStringList& added,
               const std::vector<size_t>& key_field, bool whole, QStringList& listed) {
        const auto reads = [](const std::vector<size_t>& among, size_t t) {
            return std::find(among.begin(), among.end(), t) != among.end();
        };
        const std::vector<size_t> elsewhere =
            tables_named(where.join(u' ') + u' ' + added.join(u' '));
        const size_t fields_from = keys.size();
        for (size_t t = 1; t < tables.size(); ++t) {
            const TableData& td = tables[t];
            if (!in_statement(t) || skipped[t] || !td.def.left || facts[t].view ||
                reads(elsewhere, t) || !meets_one_row(t) || !few_rows(t))
                continue;
            Deferred& d = deferred.emplace_back();
            bool ok = true;
            for (size_t u = 1; ok && u < tables.size(); ++u)
                if (u != t && in_statement(u) && !skipped[u])
                    for (const JoinKey& k : tables[u].def.keys) {
                        int other = -1;
                        col_of(k.other_table, k.other_field, &other);
                        ok = ok && other != static_cast<int>(t);
                    }
            for (const JoinKey& k : td.def.keys) {
                int other = -1;
                const int oc = col_of(k.other_table, k.other_field, &other);
                const auto o = static_cast<size_t>(other);
                ok =
                    ok && other >= 0 && oc >= 0 && in_statement(o) && !skipped[o] && !facts[o].view;
                if (!ok) break;
                d.on << QStringLiteral("t%1.%2").arg(other).arg(quoted(facts[o].real[oc]));
                if (!reads(d.owners, o)) {
                    d.owners.push_back(o);
                    d.sources << source_of(o);
                }
            }
            // What is looked up: its fields the groups read, then the keys
            // worked from them.
            std::vector<size_t> filled;
            for (size_t f = fields_from; ok && f < apart.size(); ++f)
                if (reads(tables_named(cols[apart[f]]), t)) {
                    filled.push_back(f);
                    d.read << cols[apart[f]];
                }
            for (size_t i = 0; ok && i < fields_from; ++i) {
                const std::vector<size_t> refs = tables_named(keys[static_cast<qsizetype>(i)]);
                if (!reads(refs, t)) continue;
                ok = (whole || i > 0) &&
                     std::all_of(refs.begin(), refs.end(), [&](size_t x) { return x == t; });
                if (ok && !key_field[i]) {
                    filled.push_back(i);
                    d.read << keys[static_cast<qsizetype>(i)];
                }
            }
            if (!ok || filled.empty()) {
                deferred.pop_back();
                continue;
            }
            for (size_t j = 0; j < filled.size(); ++j) {
                d.fills.emplace_back(filled[j], static_cast<int>(j));
                looked_up[filled[j]] = true;
                if (filled[j] >= fields_from) listed[apart[filled[j]]] = QStringLiteral("NULL");
            }
            d.joined = joined(t);
            skipped[t] = true;
        }
    }

    // Whether table t is one whose rows are looked up for a summary's
    // groups (kMostLookedUp).
    bool few_rows(size_t t) const {
        const QVariant n = facts[0].db->scalar(
            QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT ?1)").arg(source_of(t)),
            {static_cast<qint64>(kMostLookedUp) + 1});
        return n.toLongLong() <= static_cast<qint64>(kMostLookedUp);
    }

    // The group selection as a HAVING condition on each first-table row
    // (ReadRequest::row_selection): when that row's integer key tells the
    // groups apart and the selection translates exactly, each Sum in it as
    // the statement's own sum of whole numbers. Empty otherwise.
    QString row_having(SqlTranslator& tt, const QStringList& sums) const {
        if (!req.row_selection || req.row_key < 0 || !req.totalled) return {};
        const Slot& key = places[static_cast<size_t>(req.row_key)];
        if (key.table != 0 || !joined_on_integer_key(facts[0], facts[0].real[key.col])) return {};
        const std::vector<int>& summed = req.totalled->sums;
        std::map<const Node*, QString> by_call;
        for (const auto& [call, slot] : req.row_sums) {
            const auto at = std::find(summed.begin(), summed.end(), slot);
            if (at == summed.end()) return {};
            const QString& sum = sums[at - summed.begin()];
            if (!sum.startsWith(QStringLiteral("qb_whole_sum("))) return {};
            by_call[call] = sum;
        }
        const size_t mark = tt.params().size();
        tt.set_sums(std::move(by_call));
        const auto c = tt.exact_condition(*req.row_selection->root());
        tt.set_sums({});
        if (!c) {
            tt.drop_params(mark);
            return {};
        }
        return QStringLiteral(" HAVING ") + *c;
    }

    // A summary grouped by SQL, when its selections hold exactly as
    // translated and its group keys translate: only tables joined in the
    // statement and one-row tables. Else the caller reads record by record.
    void read_grouped(const Sink& sink) {
        if (!in.push_down || facts[0].view) return;
        std::vector<int> fixed;
        bool none = false;
        bool ok = fixed_rows(fixed, none);
        SqlTranslator gt(lookup(), req.formulas);
        QStringList where, keys;
        ok = ok && grouped_sql(gt, where, keys);
        if (ok) {
            result.grouped = true;
            Grouping g;
            g.in_group = &req.in_group;
            g.rows = fixed;
            for (int slot : selected) {
                const Slot& p = places[static_cast<size_t>(slot)];
                g.readers.emplace_back(facts[static_cast<size_t>(p.table)].declared[p.col]);
            }
            QString sql = QStringLiteral("SELECT qb_group(%1) FROM %2")
                              .arg(select.join(u','), from_clause({}));
            if (!where.isEmpty())
                sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
            if (!keys.isEmpty())
                sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(keys.join(u','));
            if (none) {
                result.queries.push_back(sql);
            } else {
                db::Database& dbh = *facts[0].db;
                register_sql_functions(dbh);
                dbh.create_aggregate("qb_group", -1, group_step, group_final, &g);
                sql = chosen_read(dbh, sql, gt.params(), req.ranges, asked);
                result.queries.push_back(sql);
                db::Statement st(dbh, sql);
                st.bind_all(gt.params());
                try {
                    while (st.step()) {
                        const QVariant number = st.row().at(0);
                        if (number.isNull()) continue;
                        Record rec;
                        rec.group = number.toInt();
                        sink(std::move(rec));
                    }
                } catch (const db::DbError&) {
                    if (g.error) std::rethrow_exception(g.error);
                    throw;
                }
            }
        }
    }

    Value value_of(const Record& rec, int slot) const {
        const Slot& s = places[static_cast<size_t>(slot)];
        if (s.sql >= 0) return rec.vals[static_cast<size_t>(s.sql)];
        const int row = rec.rows[static_cast<size_t>(s.table)];
        if (row < 0) return {};
        return tables[static_cast<size_t>(s.table)]
            .rows[static_cast<size_t>(row)][static_cast<size_t>(s.col)];
    }

    // `last`: no other joined row follows this one, so the record itself
    // is handed on rather than a copy.
    void expand(Record& rec, size_t h, bool last, const Sink& sink) const {
        if (h == here.size()) {
            if (last)
                sink(std::move(rec));
            else
                sink(Record(rec));
            return;
        }
        const size_t t = here[h];
        const TableData& td = tables[t];
        const std::vector<int>* matches = nullptr;
        if (td.def.keys.empty()) {
            matches = &all[t];
        } else {
            Key key;
            bool null = false;
            for (const JoinKey& k : td.def.keys) {
                int other = -1;
                const int oc = col_of(k.other_table, k.other_field, &other);
                const Value v =
                    value_of(rec, tables[static_cast<size_t>(other)].slot[static_cast<size_t>(oc)]);
                null = null || v.is_null();
                key.parts.push_back(v);
            }
            if (!null) {
                auto it = index[t].find(key);
                if (it != index[t].end()) matches = &it->second;
            }
        }
        if (!matches || matches->empty()) {
            if (td.def.left) {
                rec.rows[t] = -1;
                expand(rec, h + 1, last, sink);
            }
            return;
        }
        for (size_t i = 0; i < matches->size(); ++i) {
            rec.rows[t] = (*matches)[i];
            expand(rec, h + 1, last && i + 1 == matches->size(), sink);
        }
    }

    // Tables joined here, read once, indexed on their keys.
    void read_joined_here() {
        index.resize(tables.size());
        for (size_t t = 1; t < tables.size(); ++t) {
            TableData& td = tables[t];
            if (td.in_sql) continue;
            here.push_back(t);
            if (td.def.keys.empty()) continue;  // read above
            TableFacts& f = facts[t];
            QStringList cols;
            for (const QString& c : f.real) cols << quoted(c);
            db::Statement st(*f.db, QStringLiteral("SELECT %1 FROM %2")
                                        .arg(cols.isEmpty() ? QStringLiteral("1") : cols.join(u','),
                                             quoted(f.source)));
            std::vector<int> own;
            for (const JoinKey& k : td.def.keys)
                own.push_back(static_cast<int>(td.cols.indexOf(k.field)));
            while (st.step()) {
                std::vector<Value> vals;
                vals.reserve(td.cols.size());
                ValuesFill fill(vals);
                for (int i = 0; i < static_cast<int>(td.cols.size()); ++i) st.read(i, fill);
                Key key;
                bool null = false;
                for (int c : own) {
                    null = null || vals[static_cast<size_t>(c)].is_null();
                    key.parts.push_back(vals[static_cast<size_t>(c)]);
                }
                if (!null) index[t][key].push_back(static_cast<int>(td.rows.size()));
                td.rows.push_back(std::move(vals));
            }
        }
        // Every row of each table joined here without keys.
        all.resize(tables.size());
        for (size_t t : here) {
            all[t].resize(tables[t].rows.size());
            for (size_t i = 0; i < all[t].size(); ++i) all[t][i] = static_cast<int>(i);
        }
    }

    // Record by record: the translatable part of the selections (a
    // selection that translates exactly is answered by the statement
    // alone), and the sort when all of it translates.
    // A record of one row, its values read: no group, no sums, no row yet
    // of a table joined here.
    void one_row(Record& rec) const {
        rec.rows.assign(tables.size(), -1);
        rec.keys.clear();
        rec.group = -1;
        rec.sums.clear();
        rec.count = 1;
    }

    // A listing whose first sort key is the day or the number of one column
    // that the first table's index hands over in order (a period's lines by
    // day, then by bill): the rows are read in the column's order, as the
    // statement `sorted` already reads the table, and each key's rows are
    // sorted here by the terms after it (`order`, each descending as `down`
    // says), as ORDER BY would sort them; SQL sorts nothing. False, with
    // nothing read, when the key is not of that kind or the rows would be
    // read another way, or when `sorted` sorts nothing itself (an index
    // hands over its rows in their whole order). Rows that turn out not to
    // come in the order of the key, or a day that is not a text, throw
    // KeyOrderBroken: the run reads the listing again.
    bool read_each_by_first_key(db::Database& dbh, SqlTranslator& tr, const QString& sorted,
                                const QStringList& where, const QStringList& order,
                                const std::vector<bool>& down, const Sink& sink) {
        if (down.front() || !sorts(asked.plan(dbh, sorted))) return false;
        const FirstKey first_key(order.front());
        const QString& column = first_key.column();
        if (column.isEmpty()) return false;
        const int n = static_cast<int>(select.size());
        const size_t rest = static_cast<size_t>(order.size()) - 1;  // the terms after the first
        QStringList listed = select;
        listed << order.mid(1) << first_key.listed();
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(listed.join(u','), from_clause({}));
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + column;
        sql = narrowest_range(dbh, sql, tr.params(), req.ranges, asked);
        const auto& plan = asked.plan(dbh, sql);
        const QString read = first_table_read(plan);
        if (read.isEmpty() || read != first_table_read(asked.plan(dbh, sorted)) || sorts(plan))
            return false;
        result.queries.push_back(sql);
        db::Statement st(dbh, sql);
        st.bind_all(tr.params());
        if (req.planned) req.planned(result);

        // The first key's rows: where each starts on the tape, and the terms
        // after the key (`rest` a row, their bytes in `bytes`).
        RowTape tape;
        std::vector<size_t> starts;  // a row each
        std::vector<SqlView> terms;
        KeptBytes bytes;
        SqlView first;
        ValuesFill fill(n);
        Record rec;  // its storage used again row after row
        std::vector<size_t> in_order;
        const auto flush = [&] {
            sort_places(in_order, starts.size(), [&](size_t a, size_t b) {
                for (size_t i = 0; i < rest; ++i)
                    if (const int c = sql_order(terms[a * rest + i], terms[b * rest + i]); c != 0)
                        return down[i + 1] ? c > 0 : c < 0;
                return false;
            });
            for (size_t i : in_order) {
                rec.vals.clear();
                rec.vals.reserve(static_cast<size_t>(n));
                fill.into(rec.vals);
                tape.play(starts[i], n, fill);
                one_row(rec);
                if (here.empty())
                    sink(std::move(rec));
                else
                    expand(rec, 0, true, sink);
            }
            starts.clear();
            tape.clear();
            terms.clear();
            bytes.clear();
        };
        const int key_at = n + static_cast<int>(rest);
        while (st.step()) {
            const auto row_key = first_key.of(st.stored(key_at));
            if (!row_key) throw KeyOrderBroken{};
            const SqlView& key = *row_key;
            if (!starts.empty() && !sql_same(key, first)) {
                if (sql_order(key, first) < 0) throw KeyOrderBroken{};
                flush();
            }
            if (starts.empty()) first = bytes.keep(key);
            for (size_t i = 0; i < rest; ++i)
                terms.push_back(bytes.keep(sql_view(st.stored(n + static_cast<int>(i)))));
            starts.push_back(tape.mark());
            for (int i = 0; i < n; ++i) st.read(i, tape);
        }
        if (!starts.empty()) flush();
        return true;
    }

    // The ORDER BY terms of ReadRequest::key_fields, each a number or a day
    // of the statement; nothing when one is not.
    void order_by_key_fields(SqlTranslator& tr, QStringList& order) {
        QStringList terms;
        for (const Node* f : req.key_fields) {
            const auto k = tr.field_order_key(*f);
            if (!k) return;
            terms << *k;
        }
        if (terms.isEmpty()) return;
        order = terms;
        result.by_key_fields = true;
    }

    // A field that only the selections name, each of which the statement
    // answers, is not tested again: the records need not carry it (the
    // statement's condition still reads it).
    void leave_answered_fields() {
        std::vector<bool> tested(places.size(), false);  // named by a selection tested here
        for (size_t i = 0; i < req.selections.size(); ++i) {
            if (result.selected[i]) continue;
            std::vector<Node*> fields;
            QStringList refs;
            req.selections[i]->collect(fields, refs);
            for (const Node* n : fields)
                if (n->slot >= 0) tested[static_cast<size_t>(n->slot)] = true;
        }
        bool left = false;
        for (size_t s = 0; s < places.size(); ++s)
            if (needed[s] && places[s].read && !places[s].beyond_selections && !met[s] &&
                !tested[s]) {
                needed[s] = false;
                left = true;
            }
        if (left) choose_columns();
    }

    void read_each(const Sink& sink) {
        SqlTranslator tr(lookup(), req.formulas);
        QStringList where;
        result.selected.assign(req.selections.size(), false);
        for (size_t i = 0; in.push_down && i < req.selections.size(); ++i) {
            const Formula* f = req.selections[i];
            if (f->empty()) continue;
            if (auto c = tr.exact_condition(*f->root())) {
                where << *c;
                result.selected[i] = true;
            } else if (auto part = tr.condition(*f->root())) {
                where << *part;
            }
        }
        leave_answered_fields();
        QStringList order;       // the terms of ORDER BY
        std::vector<bool> down;  // each one's, descending
        if (!facts[0].view) {
            bool every_key = in.push_down;
            QStringList keys;
            std::vector<bool> key_down;
            // Keys dropped because a later one does not translate take
            // their bound values with them.
            const size_t mark = tr.params().size();
            for (size_t i = 0; every_key && i < req.order.size(); ++i) {
                auto k = req.order[i]->empty() ? std::optional<QString>(QString())
                                               : tr.sort_key(*req.order[i]->root());
                if (!k) {
                    every_key = false;
                } else if (!k->isEmpty()) {
                    keys << *k;
                    key_down.push_back(req.descending[i]);
                }
            }
            if (every_key) {
                order = keys;
                down = key_down;
            } else {
                tr.drop_params(mark);
                if (in.push_down && req.key_order_read) order_by_key_fields(tr, order);
                down.assign(static_cast<size_t>(order.size()), false);
            }
            result.sorted = every_key || result.by_key_fields;
            // Equal keys keep the order of the rows, as a stable sort would.
            // A table that meets one row at most for the rows before it
            // adds nothing to their order.
            for (size_t t = 0; t < tables.size(); ++t)
                if (in_statement(t) && (t == 0 || !meets_one_row(t))) {
                    order << QStringLiteral("t%1.rowid").arg(t);
                    down.push_back(false);
                }
        }
        QString sql =
            QStringLiteral("SELECT %1 FROM %2")
                .arg(select.isEmpty() ? QStringLiteral("1") : select.join(u','), from_clause({}));
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        if (!order.isEmpty()) {
            QStringList terms;
            for (qsizetype i = 0; i < order.size(); ++i)
                terms << order[i] +
                             (down[static_cast<size_t>(i)] ? QStringLiteral(" DESC") : QString());
            sql += QStringLiteral(" ORDER BY ") + terms.join(u',');
        }
        read_joined_here();

        db::Database& dbh = *facts[0].db;
        register_sql_functions(dbh);
        sql = chosen_read(dbh, sql, tr.params(), req.ranges, asked);
        if (req.key_order_read && result.sorted && !order.isEmpty() &&
            read_each_by_first_key(dbh, tr, sql, where, order, down, sink))
            return;
        result.queries.push_back(sql);
        db::Statement st(dbh, sql);
        st.bind_all(tr.params());
        if (req.planned) req.planned(result);
        const int n = static_cast<int>(select.size());
        // A sink that has done with an earlier record may hand it back in
        // the one it takes: its storage is filled again, not allocated anew.
        Record rec;
        // Each column's last text: a text the same as the row's before is
        // shared with it, not kept twice (a voucher's date, party and bill
        // number come with each of its rows, a bill's supplier with each line).
        ValuesFill fill(rec.vals, n);
        while (st.step()) {
            rec.vals.clear();
            rec.vals.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) st.read(i, fill);
            one_row(rec);
            if (here.empty())
                sink(std::move(rec));
            else
                expand(rec, 0, true, sink);
        }
    }
};

}  // namespace

void ReadFiles::close() {
    facts.clear();
    attached.clear();
    // Each handle goes, even when an earlier one fails to close.
    auto handles = std::move(open);
    open.clear();
    for (auto& [p, h] : handles) h->close();
}

ReadResult read_records(const ReadRequest& req, const Sink& sink) {
    Reading r(req);
    // The files and their tables as the run's first read found them.
    const bool checked = !r.files.facts.empty();
    if (checked)
        r.facts = r.files.facts;
    else
        r.open_files();
    try {
        if (!checked) {
            r.check_tables(r.make_run_tables());
            r.files.facts = r.facts;
        }
        r.choose_joins();
        r.choose_fields();
        r.choose_columns();
        if (req.totalled)
            r.read_totalled(sink);
        else if (req.in_group)
            r.read_grouped(sink);
        else
            r.read_each(sink);
    } catch (const db::DbError& e) {
        throw Fail{QStringLiteral("reading the data failed: %1").arg(e.message())};
    }
    if (!req.files) r.files.close();
    return r.result;
}

}  // namespace qb::report::detail
