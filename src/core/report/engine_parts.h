#pragma once
// The parts of the report engine, for its own files only:
//   reader   (reader.cpp)   builds the statement from the layout's tables, the
//                           selections and the sort, runs it and streams records;
//   engine   (engine.cpp)   compiles the layout's formulas and evaluates them;
//   grouper  (engine_read.cpp) sorts what SQL could not, groups, totals, group selection;
//   pager    (pager.cpp)    pages, page headers and numbers;
//   renderers               the layout's lines (engine_layout.cpp), text and PDF
//                           (document.cpp).

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/report/document.h"
#include "core/report/engine.h"
#include "core/report/formula.h"
#include "core/report/layout.h"

namespace qb::report::detail {

struct Fail {
    QString message;
};

// The run was stopped by the one its pages go to.
struct Stopped {};

// A listing read in the order of its first sort key met a row out of that
// order: it is read again, sorted by SQL (ReadRequest::key_order_read).
struct KeyOrderBroken {};

// A summary that SQL cannot group exactly: it is read record by record.
struct NotExact {};

// One table of the layout and the fields the formulas read from it.
struct TableData {
    TableSpec def;
    QStringList cols;       // lower case, in the order the formulas named them
    std::vector<int> slot;  // the slot of each of cols
    bool in_sql = false;    // read by the report's statement (joined there)
    // Tables joined here: their rows, read once.
    std::vector<std::vector<Value>> rows;
};

// Where a field's value is found in a record.
struct Slot {
    int table = 0;
    int col = 0;   // index in the table's cols
    int sql = -1;  // index in Record::vals when the table's field is in the statement
    // Named in a formula of the run (not only in a join): a field no formula
    // names is read by nothing but the join that meets it.
    bool read = false;
    // Named in a formula other than the layout's and the run's selections: a
    // field that only those name need not come with the records once the
    // statement answers them.
    bool beyond_selections = false;
};

// A record: the statement's columns, and the row of each table joined here
// (-1 when a left join found none).
struct Record {
    std::vector<Value> vals;
    std::vector<int> rows;
    std::vector<Value> keys;  // group keys, then sort keys
    int group = -1;           // a summary grouped by SQL: the group's number
    // A summary totalled by SQL: the sum of each summed field over the
    // record's rows (none: every one was empty), and how many rows it stands for.
    std::vector<std::optional<qint64>> sums;
    qint64 count = 1;
};

// A summary totalled by SQL: the rows are grouped on the values of the
// `constant` fields, so each of those fields has one value in a group and
// every formula read per group gives one answer for all its rows (the fields
// of a one-row table joined without keys are the same in every row and are
// not among them); each of `sums` (fields holding whole numbers or money) is
// summed by SQL. `computed` are formula parts giving a number or an amount of
// money for each row (a value at a rate, a bill line's amount), each summed
// by SQL as a total adds it; they come after `sums`.
struct Totalled {
    std::vector<int> constant;  // slots
    std::vector<int> sums;      // slots
    std::vector<const Node*> computed;
};

// What a sum made by SQL adds up: whole numbers, counts of ten-thousandths of
// money, or computed numbers as counts of their ten-thousandths.
enum class SumKind { Whole, Money, Number };

struct ReadResult {
    bool sorted = false;  // records arrive in the order of `order`
    // Sorted by the fields of ReadRequest::key_fields, not by the keys
    // themselves: whoever works the keys out checks that they follow.
    bool by_key_fields = false;
    // By selection: the statement's condition holds exactly when it does,
    // so the records that arrive need not be tested against it again.
    std::vector<bool> selected;
    bool grouped = false;           // records are groups (see ReadRequest::in_group)
    bool totalled = false;          // records are groups (see ReadRequest::totalled)
    std::vector<SumKind> sum_kind;  // totalled: what each sum adds
    // Totalled: only the groups ReadRequest::row_selection keeps arrive.
    bool group_selected = false;
    std::vector<QString> queries;   // the statements run
};

// What a run found of a table of its data files.
struct TableFacts {
    QString source;
    // The checked column name of each of the table's cols: as the layout
    // spells it where the schema was looked up (SQLite matches names
    // without case), else as the table's column list has it.
    QStringList real;
    QStringList declared;  // their declared types
    // Of each of cols: part of the table's primary key; empty when the
    // table was not looked up in the schema (a view, a run's own table), of
    // which the reader then knows no key.
    std::vector<bool> key;
    bool view = false;
    QString path;
    db::Database* db = nullptr;
    QString schema;  // a table of another file: its name in the statement's connection
};

// The data files of a run, opened by its first read and kept for the reads
// after it (a summary tried totalled, then grouped, then record by record):
// each file is opened and its tables checked once, and every read sees the
// file as the first one did, in one read transaction.
struct ReadFiles {
    std::map<QString, std::shared_ptr<db::Database>> open;  // by path
    std::map<QString, QString> attached;  // path: its schema name on the first file's handle
    std::vector<TableFacts> facts;        // by table; empty until the tables are checked
    // Closes every file (ending its read transaction); a failure throws
    // db::DbError once each file is closed.
    void close();
};

struct ReadRequest {
    const EngineInput& input;
    std::vector<TableData>& tables;
    std::vector<Slot>& places;  // by slot
    const std::map<QString, Formula>& formulas;
    std::vector<const Formula*> selections;  // every one must hold (see ReadResult::selected)
    std::vector<const Formula*> order;       // group keys, then sort keys
    std::vector<bool> descending;            // per order key
    // A summary grouped by SQL: the statement groups on the first
    // `group_keys` of `order` and hands every row of a group to `in_group`
    // while it runs; `sink` then gets one record per group, in the order of
    // the keys, carrying only the group's number. Left empty, or when the
    // selections or keys do not translate exactly, records are read one by one.
    int group_keys = 0;
    std::function<void(int group, Record&&)> in_group;
    // Set: a summary totalled by SQL, `sink` getting one record per group of
    // rows in the order of the group keys (the first `group_keys` of
    // `order`); its fields are those of one of its rows, only the constant
    // ones read. When the selections or keys do not translate exactly, or a
    // summed field holds other than whole numbers, nothing is read (or
    // NotExact is thrown).
    const Totalled* totalled = nullptr;
    // Told, before the first record, how the records arrive (sorted, totalled
    // and what each sum adds).
    std::function<void(const ReadResult&)> planned;
    // A listing whose first sort key an index orders may be read in that
    // order and sorted here a key at a time (KeyOrderBroken when the rows
    // turn out not to follow it); false, SQL sorts it.
    bool key_order_read = true;
    // Keys that do not translate whose values follow the fields they read
    // (a month and a voucher's day and number as texts): those fields, in
    // the order the keys first name them. With key_order_read, when each is
    // a number or a day of the statement, the rows are sorted by them and
    // then as they stand (ReadResult::by_key_fields).
    std::vector<const Node*> key_fields = {};
    // The index each statement's first table is read through when not
    // SQL's own (narrowest_range; empty: SQL's), counted once for the run
    // whichever way it is read: by the ranges' conditions and values.
    std::map<QString, QString>* ranges = nullptr;
    // The run's files, kept open between its reads; none, the read opens
    // and closes its own.
    ReadFiles* files = nullptr;
    // A totalled summary whose innermost groups are one row of the first
    // table each (their key tells that row's integer key, `row_key`, apart):
    // its group selection, and the summed field each Sum in it adds over
    // such a group. The reader may test it on each first-table row as SQL
    // adds up that row's rows (ReadResult::group_selected).
    const Formula* row_selection = nullptr;
    int row_key = -1;                      // a slot of the first table
    std::map<const Node*, int> row_sums = {};  // Sum call: the slot it adds
};

// Reads the records and hands each, joined, to `sink`. The sink may leave a
// record it has done with in the one it takes; its storage is used again.
ReadResult read_records(const ReadRequest& req, const std::function<void(Record&&)>& sink);

// Pages of a document: a page starts with its header lines and ends with its
// number; a line that does not fit starts the next page. Each page laid out
// whole goes to the `on_page` set at once (Stopped is thrown when it answers
// false).
class Pager {
  public:
    Pager(Document& doc, int first_number, bool page_numbers,
          std::function<std::vector<Line>()> header);
    void set_on_page(std::function<bool(const Document&)> on_page) {
        on_page_ = std::move(on_page);
    }
    void ensure(int lines);  // room for `lines` more on this page
    void add(Line l);
    void add(Line::Kind kind, std::span<const CellView> cells);
    void break_page();  // the next line starts a new page
    void finish();      // closes the last page (a page even when nothing was added)

  private:
    void start();
    void close();
    Document& doc_;
    int first_number_;
    bool page_numbers_;
    std::function<std::vector<Line>()> header_;
    std::function<bool(const Document&)> on_page_;
    bool open_ = false;
    int used_ = 0;
    int capacity_ = 0;
};

}  // namespace qb::report::detail
