#pragma once
// Turns the parts of a formula that SQL can answer into SQL text with bound
// values: record selections into a WHERE condition, sort and group keys into
// ORDER BY terms. A condition is never narrower than the formula: the reader
// still evaluates a selection that did not translate exactly on every row
// SQL returns, so what translates changes only how many rows are read,
// never which are printed. Within "not" only exact translations are used.
//
// Field names reach the SQL only as the reader's checked column names;
// every literal is a bound value.

#include <sqlite3.h>

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/report/formula.h"

namespace qb::report::detail {

// A column of the statement as a formula reads it: its SQL text (alias and
// checked name) and the kind of value the data layer hands back for it. A
// field that holds one value for the whole run (the firm's own row) carries
// it in `fixed` instead, and is translated as that value.
struct SqlField {
    QString sql;
    Value::Kind kind = Value::Kind::Null;
    std::optional<Value> fixed;
};
using FieldLookup = std::function<std::optional<SqlField>(const Node&)>;

// The value kind of a declared column type; Null for a type not translated.
Value::Kind kind_of_declared(const QString& declared_type);

class SqlTranslator {
  public:
    SqlTranslator(FieldLookup fields, const std::map<QString, Formula>& formulas);
    // A condition every row the formula selects satisfies (0 or 1, never
    // NULL); nullopt when no part of it translates.
    std::optional<QString> condition(const Node& n);
    // A condition that holds exactly when the formula does; nullopt when the
    // whole of it does not translate.
    std::optional<QString> exact_condition(const Node& n);
    // An ORDER BY term ordering rows as the formula's values compare;
    // nullopt when it does not translate. An empty text: a constant key.
    std::optional<QString> order_key(const Node& n);
    // An ORDER BY term for records sorted one by one: order_key(), else a
    // number the formula computes in the same double arithmetic (a bill's
    // kind times a thousand million plus its number); never divides.
    std::optional<QString> sort_key(const Node& n);
    // order_key() of a field holding numbers or days; nullopt for a text
    // (SQL and the language may order texts apart) and for anything else.
    std::optional<QString> field_order_key(const Node& field);
    // A number the formula gives for every record, never empty and never
    // money: a non-null REAL expression equal to it, step for step the same
    // double arithmetic; nullopt when it does not translate. It may divide,
    // and a division by zero fails the statement (conditions never divide:
    // SQL does not stop where the language's and/or stop), so it serves only
    // where a failed statement is read another way.
    std::optional<QString> number(const Node& n);
    // A money amount the formula gives for every record (a bill line's
    // amount): a non-null INTEGER expression of its count of ten-thousandths,
    // the same amount; nullopt when it does not translate. Like number(), it
    // may fail the statement.
    std::optional<QString> money(const Node& n);
    // The amounts money() adds and takes off to make its amount (each a
    // choice between amounts or a bill line's amount), found through the
    // formulas named, with the sign each is taken with; nothing is
    // translated. A formula that is not such a chain is one amount.
    struct MoneyPart {
        const Node* node;
        bool minus;
    };
    std::vector<MoneyPart> money_parts(const Node& n) const;
    // Sum(x, group) calls of a group selection, each translated as the
    // aggregate given for it (a number the statement adds over the rows of
    // the group, empty when it added nothing); any other Sum does not
    // translate.
    void set_sums(std::map<const Node*, QString> sums) { sums_ = std::move(sums); }
    const db::Params& params() const { return params_; }
    // Drops the values bound since params().size() was `mark`, with the
    // translations that used them.
    void drop_params(size_t mark);

  private:
    struct Expr;
    std::optional<Expr> expr(const Node& n);
    std::optional<Expr> num(const Node& n);
    std::optional<QString> cond(const Node& n, bool exact);
    // The condition of a CASE WHEN, holding exactly as translated.
    std::optional<QString> when(const Node& n);
    // `empty_fails`: a column compared with a value may leave out its empty
    // rows (the condition it is part of fails them anyway); `empty_failed`
    // tells whether it did (the comparison fails an empty column).
    // `failing_column` is given the column's SQL when the translation
    // leaves its empty rows out.
    std::optional<QString> compare(const Node& a, Op op, const Node& b, bool empty_fails = false,
                                   bool* empty_failed = nullptr, QString* failing_column = nullptr);
    QString bind(const QVariant& v);
    std::optional<SqlField> stored_field(const Node& n) const;
    std::optional<QString> text_read_as_number(const Node& n);

    FieldLookup fields_;
    const std::map<QString, Formula>& formulas_;
    std::map<const Node*, QString> sums_;
    db::Params params_;
    int inline_depth_ = 0;
    bool dividing_ = false;
    // Columns whose empty rows the "and" being translated leaves out.
    std::vector<QString> nonempty_;
    // Where the condition being translated tells the column it compares
    // and fails when empty (set only for a part of "and").
    QString* failing_ = nullptr;
    // Whether the condition being translated only decides: WHERE, HAVING
    // and CASE WHEN take its NULL for false, and "and" and "or" keep that,
    // so a comparison of an empty column may be NULL there. Under "not" it
    // must be false.
    bool decides_ = true;
};

// The functions the translations call, registered on a connection the reader
// opened: the language's own uppercase, lowercase, trim, totext and the leading
// number of a text; the division of numbers (qb_div); a bill line's amount
// as the language's line_amount gives it, in ten-thousandths (qb_line_amount,
// its first argument an AmountArg for each of the others);
// and the exact sums of a summary's totals (qb_whole_sum, qb_money_sum,
// qb_number_sum), which fail on a value their total would not add exactly.
void register_sql_functions(db::Database& db);

// How qb_line_amount reads each argument: a number as SQL computed it, a
// number field or a text read as a number as stored (its leading number, 0
// when empty), or a money field as stored (0 when empty).
enum class AmountArg { Number = 0, Val = 1, Money = 2 };

// A sum as qb_whole_sum, qb_money_sum and qb_number_sum add it, for a reader
// that adds a statement's rows itself: `inexact` once a value is one the
// total would not add exactly (the aggregate fails then), `any` once a value
// was added.
struct ExactSum {
    qint64 sum = 0;
    bool any = false;
    bool inexact = false;
};
enum class SumOf { Whole, Money, Number };
void add_to_sum(ExactSum& s, SumOf of, sqlite3_value* v);
// A number summed line by line that is two others of the sums added or
// taken apart (a - b where minus): their places among the sums.
struct DerivedSum {
    int a = 0;
    int b = 0;
    bool minus = false;
};
// Adds to `s` what SQL's + or - gives of two values of a row, as add_to_sum
// adds a number: whole numbers as whole numbers unless that overflows,
// others as reals; empty where either is, or where the real is not a number.
// A text or a blob (SQL would read a number in it) makes the sum inexact.
void add_derived_to_sum(ExactSum& s, sqlite3_value* a, sqlite3_value* b, bool minus);
// An SQL text with the numbers of its parameters left out (?3 as ?).
QString unnumbered(const QString& sql);
// Adds a sum one of the exact-sum aggregates gave (NULL: it added
// nothing) to `s`, as exactly as add_to_sum adds a value.
void add_sum_to_sum(ExactSum& s, sqlite3_value* part);
// Adds one exact sum to another (two groups found to be one).
void add_sum_to_sum(ExactSum& s, const ExactSum& part);

// A stored value as SQL compares it: its type, and its number or its bytes
// (which live as long as the value, or as long as whoever keeps them).
struct SqlView {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    const char* data = nullptr;
    int bytes = 0;
};
SqlView sql_view(sqlite3_value* v);
// coalesce(substr(v, 1, 10), '') of a text or an empty value (the day of
// a stored date), a view of v's own bytes; nullopt for a number or a blob.
std::optional<SqlView> sql_day(sqlite3_value* v);

// Two stored values in the order SQL sorts them without a collating
// sequence (BINARY): empty first, then numbers by value, texts by their
// bytes, blobs by theirs. 0 when GROUP BY puts them in one group.
int sql_order(const SqlView& a, const SqlView& b);
int sql_order(sqlite3_value* a, sqlite3_value* b);
// sql_order(a, b) == 0, quicker for values stored alike.
bool sql_same(const SqlView& a, const SqlView& b);
bool sql_same(sqlite3_value* a, sqlite3_value* b);
// A hash of the value, the same for values sql_same holds alike.
size_t sql_hash(const SqlView& v);

}  // namespace qb::report::detail
