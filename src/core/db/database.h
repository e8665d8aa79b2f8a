#pragma once
// The data-access layer: every window reaches a data file through this.
//
// A data file is a SQLite database in rollback-journal mode. Three open modes:
//  - Exclusive: no other process may read or write the file while the handle
//    lives. The handle holds an exclusive transaction from open to close; close
//    commits it, a process that dies loses it whole, and a handle destroyed
//    while an exception unwinds rolls it back.
//  - SharedReadOnly: opened read-only with a read lock held from open to close,
//    so the open fails while another station holds the file exclusively.
//  - Shared: the engine's defaults, no lock held between statements.
// An open that fails because another station holds the file is retried by
// open_with_retry() with a short pause and a callback on every failed try.
//
// Statements take their values as bound parameters only. Values come back as
// QVariant, converted by the column's declared type:
//   CURRENCY -> qb::Currency, DATE -> QDate (or QDateTime when a time is stored),
//   YESNO -> bool, INTEGER -> qint64, REAL -> double, TEXT -> QString.
// An expression column (SUM, a literal, ...) has no declared type and comes back
// in its storage type, unless its name declares one: AS "pc [CURRENCY]" comes
// back as column "pc" holding a Currency. Money meets numbers in SQL only
// through the functions of sql_functions.h, registered on every connection.
// Yes/no is stored as -1 for true and 0 for false; any non-zero reads true.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/currency.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_context;
struct sqlite3_value;

namespace qb::db {

enum class OpenMode { Exclusive, SharedReadOnly, Shared };

// The one exception of the layer. It carries the statement and SQLite's codes.
class DbError : public std::runtime_error {
  public:
    DbError(const QString& message, const QString& sql, int code, int extended_code);
    const QString& sql() const { return sql_; }
    int code() const { return code_; }
    int extended_code() const { return extended_code_; }
    QString message() const { return QString::fromStdString(what()); }
    // True when the failure is another station's lock (worth retrying).
    bool is_busy() const;
    // True when the file is no database that can be read: not a database,
    // damaged, or not there to be opened.
    bool is_unreadable() const;

  private:
    QString sql_;
    int code_;
    int extended_code_;
};

using Params = std::vector<QVariant>;

// A value handed to a SQL function, converted as a column of the declared
// type is (an amount out of the range of money throws DbError).
class StoredValue {
  public:
    explicit StoredValue(const QString& declared_type);
    QVariant operator()(sqlite3_value* v) const;

  private:
    int kind_;
};

// One row of a result, with its column names and declared types resolved.
class Row {
  public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> names, std::vector<QVariant> values);

    int size() const { return static_cast<int>(values_.size()); }
    bool has(const QString& column) const { return index_of(column) >= 0; }
    int index_of(const QString& column) const;  // case-insensitive, -1 if absent
    const QVariant& at(int index) const { return values_.at(static_cast<size_t>(index)); }
    // Value by column name (without case); an absent column is a null QVariant.
    QVariant value(const QString& column) const;
    QVariant operator[](const QString& column) const { return value(column); }
    const QStringList& names() const;

    bool is_null(const QString& column) const { return value(column).isNull(); }
    QString text(const QString& column) const;
    qint64 integer(const QString& column) const;
    double real(const QString& column) const;
    bool yes(const QString& column) const;
    QDate date(const QString& column) const;
    Currency currency(const QString& column) const;

  private:
    std::shared_ptr<const QStringList> names_;
    std::vector<QVariant> values_;
};

using Rows = std::vector<Row>;

// Takes one column of the current row in the type its declared type gives it,
// by the same rule as a row's values but without a QVariant between: a caller
// that keeps rows in a form of its own fills it straight from the statement.
// Exactly one call is made per column read.
class ColumnSink {
  public:
    virtual ~ColumnSink() = default;
    virtual void null() = 0;
    virtual void integer(qint64 v) = 0;
    virtual void real(double v) = 0;
    virtual void money(Currency v) = 0;
    virtual void yes(bool v) = 0;
    virtual void date(QDate v) = 0;
    virtual void date_time(const QDateTime& v) = 0;
    // A text (UTF-8) and a blob come as the stored bytes, valid during the call.
    virtual void text(const char* utf8, int bytes) = 0;
    virtual void blob(const char* data, int bytes) = 0;
};

class Database;
struct RetryPolicy;

// A prepared statement. Bind, then step through rows or execute.
class Statement {
  public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const QVariant& value);            // index from 1
    Statement& bind(const QString& name, const QVariant& value);  // ":name"
    Statement& bind_all(const Params& params);
    // As many of `params`, from the first, as the statement takes: one made
    // from part of a translation may leave its last values unused.
    Statement& bind_leading(const Params& params);
    // Moves to the next row; false when there are no more.
    bool step();
    // step(), given up (nullopt, the statement reset) once SQLite has taken
    // more than `steps` steps of its machine on it.
    std::optional<bool> step_within(int steps);
    Row row() const;
    // The current row's column `i` (from 0), read as the same call on row()
    // reads it but without building the row: for long results read column
    // by column. column() finds a column's place by name (without case), -1
    // when absent.
    int column(const QString& name) const;
    QVariant value(int i) const { return column_value(i); }
    bool is_null(int i) const;
    QString text(int i) const;
    qint64 integer(int i) const;
    double real(int i) const;
    QDate date(int i) const;
    Currency currency(int i) const;
    // Hands the current row's column `i` (from 0) to `sink`, converted as
    // row() converts it.
    void read(int i, ColumnSink& sink) const;
    // The current row's column `i` as SQLite holds it, unconverted, valid
    // until the next step: for a reader that compares or adds stored values
    // as SQL itself would.
    sqlite3_value* stored(int i) const;
    // Executes to the end and resets for reuse; returns the rows changed.
    int exec();
    void reset();
    // Ready to run again with the values bound so far (reset() clears them).
    void rewind();
    const QString& sql() const { return sql_; }

  private:
    QVariant column_value(int i) const;
    // What a step's result code says: a row, the end, or (reset) a failure thrown.
    bool stepped(int rc);
    Database& db_;
    QString sql_;
    sqlite3_stmt* stmt_ = nullptr;
    std::shared_ptr<QStringList> names_;
    std::vector<int> kinds_;  // declared-type kind per column
};

class Database {
  public:
    // Opens once; throws DbError (is_busy() when another station holds the file).
    static std::unique_ptr<Database> open(const QString& path, OpenMode mode);
    // Creates a new empty data file (shared mode). Fails when the file exists.
    static std::unique_ptr<Database> create(const QString& path);
    // Commits an exclusive handle's transaction, then closes; when the handle
    // dies by an exception (it is destroyed while one unwinds) it rolls the
    // transaction back instead, so an interrupted event leaves nothing.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    OpenMode mode() const { return mode_; }
    const QString& path() const { return path_; }

    // Runs one statement with bound values; returns the rows changed.
    int exec(const QString& sql, const Params& params = {});
    // Runs a script of statements without parameters (schema work only).
    void exec_script(const QString& sql);
    Rows query(const QString& sql, const Params& params = {});
    std::optional<Row> query_one(const QString& sql, const Params& params = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // scalar(), or nullopt when working it out would take SQLite more than
    // `steps` steps of its machine: a count given up once it has gone far
    // enough to decide what it was asked for.
    std::optional<QVariant> scalar_within(const QString& sql, const Params& params, int steps);
    qint64 last_insert_id() const;
    // Rows inserted, changed or deleted through this handle since it opened.
    qint64 total_changes() const;

    // Schema facts.
    bool has_table(const QString& table);
    // "table" or "view" for the file's table or view of that name (without
    // case); empty when it has none.
    QString table_type(const QString& table);
    bool has_column(const QString& table, const QString& column);
    QStringList columns(const QString& table);
    // The declared type of a column, upper-cased ("" when unknown).
    QString declared_type(const QString& table, const QString& column);
    // Every column of a table with its declared type (upper-cased), in
    // the table's order, in one read of the schema.
    std::vector<std::pair<QString, QString>> column_types(const QString& table);
    // A column of a table as the schema declares it.
    struct ColumnFacts {
        QString type;  // upper-cased, "" when none is declared
        bool primary_key = false;
    };
    // Each of `columns` of the file's table `table`, looked up in the
    // schema the connection holds, without a statement. nullopt when the
    // file has no table of that name (a view is not one), when the table
    // lacks one of the columns, or when one names the row's own number.
    std::optional<std::vector<ColumnFacts>> table_columns(const QString& table,
                                                          const QStringList& columns);
    // Every table, index, view and trigger of each file this connection
    // reads (its own, temp and attached ones, by the name it gives each), as
    // the schemas hold them: what SQLite plans a statement from. Empty when
    // a file keeps statistics (sqlite_stat1 and the like), which change
    // plans without changing the schema.
    std::string schema_text();
    // Whether the table's primary key is the row's own number (a single
    // INTEGER PRIMARY KEY column). Asked once table_columns() has found a
    // column of the key declared INTEGER: it is then that column.
    bool is_row_number(const QString& table);

    // Named queries with parameters, kept in the data file. Queries without
    // parameters are views (create_view).
    void define_query(const QString& name, const QString& sql);
    std::optional<QString> named_query_sql(const QString& name);
    Rows run_query(const QString& name, const Params& params = {});
    void create_view(const QString& name, const QString& select_sql);  // replaces

    // Compaction into a new file; fails when the target exists.
    void vacuum_into(const QString& target_path);
    // "ok" when the file is sound, else the problems found.
    QStringList integrity_check();
    // Registers a deterministic scalar SQL function on this connection;
    // `data` reaches the function through sqlite3_user_data.
    using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);
    void create_function(const char* name, int arguments, ScalarFunction f, void* data = nullptr);
    // Registers an aggregate SQL function: `step` for every row of a group,
    // `final` once per group (sqlite3_aggregate_context keeps its state).
    using AggregateFinal = void (*)(sqlite3_context*);
    void create_aggregate(const char* name, int arguments, ScalarFunction step,
                          AggregateFinal final, void* data = nullptr);
    // Copies every page of this file into a new file at `target` (created or
    // truncated); "" when done, else the reason it failed.
    QString copy_pages_to(const QString& target);
    // True when `sql` is exactly one statement this file can prepare, followed
    // by nothing but blanks or comments. Nothing is run.
    bool is_single_statement(const QString& sql);

    // Commits the exclusive transaction early and closes. Idempotent.
    void close();

    // An exclusive handle with no Transaction open: makes what it wrote so far
    // durable and begins again, keeping the file locked in between.
    void commit_keeping_lock();
    // Attaches another existing data file to this exclusive handle as schema
    // `alias` (a fixed name of the program) and locks it exclusively too, so
    // that one Transaction spans both files (rollback journals: both files or
    // neither). The file is named by a percent-encoded file: URI with mode=rw,
    // so a missing file is never created. While another station holds it the
    // lock is tried again after policy.pause_ms, up to policy.max_tries tries
    // (0: without limit); false when every try found it busy (nothing stays
    // attached). Throws DbError when the file is missing, is not a data file
    // or keeps a write-ahead log. This handle stays locked throughout. Call
    // with no Transaction open.
    bool attach_exclusive(const QString& path, const QString& alias, const RetryPolicy& policy);

  private:
    Database(sqlite3* db, QString path, OpenMode mode);
    static std::unique_ptr<Database> open_once(const QString& path, OpenMode mode);
    friend class Statement;
    friend class Transaction;
    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(const QString& sql) const;
    sqlite3* db_ = nullptr;
    QString path_;
    OpenMode mode_;
    void require_exclusive_without_savepoint(const char* what) const;
    bool in_exclusive_txn_ = false;
    int savepoint_seq_ = 0;
    int open_savepoints_ = 0;
    // Exceptions in flight when the handle was made; more at its end means it
    // dies by an exception.
    int exceptions_at_open_ = 0;
};

// RAII savepoint: its destructor rolls back unless commit() was called.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

  private:
    Database& db_;
    QString name_;
    bool done_ = false;
};

// How an open is retried while another station holds the file.
struct RetryPolicy {
    int max_tries = 0;  // 0: without limit
    int pause_ms = 3;   // pause between tries
    // Called after every failed try with its number (from 1). A window shows
    // "NETWORK BUSY" here and lets itself paint.
    std::function<void(int attempt)> on_busy;
    // Called once when an open succeeds after at least one failed try.
    std::function<void()> on_cleared;
};

// The callbacks an open takes when its caller passes none. The window layer
// installs its own at start, so that every open a window makes says "NETWORK
// BUSY" and keeps painting; without it a wait is silent.
void set_default_retry(RetryPolicy policy);

// Opens, retrying while the file is busy. A policy without callbacks takes the
// default's (its limit stays). Other failures (missing file, not a database)
// are thrown at once. With a limit, returns nullptr when every try failed.
std::unique_ptr<Database> open_with_retry(const QString& path, OpenMode mode,
                                          const RetryPolicy& policy = {});

// True when the file begins with the engine's header. A file without it is
// no database, and a write transaction on an empty file would make it one.
bool has_database_header(const QString& path);

// Turns a stored DATE text into a QDate (date part only); invalid on bad text.
QDate parse_stored_date(const QString& text);

}  // namespace qb::db
