#pragma once
// The formula language of the reports: record selections, group selections and
// named formulas.
//
//   {table.field}        a field of a table the layout reads (names without case)
//   {@name}              another formula of the layout (or one passed by a run)
//   12  .04  'text'  "text"   numbers and texts; a quote inside a text is doubled
//   + - * /   = <> < > <= >=   and or not   ( )
//   x in a to b          inclusive range
//   date(y,m,d)          a date; blanks and leading zeros allowed: Date (2006, 04, 01)
//   if c then a else b   nested freely; without else: 0 or empty text
//   tonumber(x) totext(x[,decimals]) totext(date,format) uppercase(x) lowercase(x)
//   trim(x) left(x,n) right(x,n)
//   Sum(x, group)        in a group selection: the total of x over the group
//   s1; s2; s3           statements; the value is that of the last one
//
// Keywords and function names are read without case. Parsing never throws: a
// fault comes back as a FormulaError with its position. Nesting (parentheses,
// if, not) is limited, so no formula can exhaust the stack; chains of
// operators of one precedence may be of any length.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "core/currency.h"

namespace qb::report {

// A value of the language. Money stays exact while only money is added.
class Value {
  public:
    enum class Kind { Null, Number, Money, Text, Date, Bool };

    Value() = default;
    static Value number(double d);
    static Value money(Currency c);
    static Value text(QString s);
    static Value date(QDate d);
    static Value boolean(bool b);
    // From a data-layer value (qint64, double, Currency, QString, QDate, bool).
    static Value from_variant(const QVariant& v);

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_numeric() const { return kind_ == Kind::Number || kind_ == Kind::Money; }
    double as_number() const;  // null and text read as 0; a date as 0
    Currency as_money() const;
    QString as_text() const;  // the display form used by totext and by columns
    QDate as_date() const;
    bool as_bool() const;  // a number is true when not 0
    const QString& text_ref() const { return text_; }
    // A text value cut to its first `n` letters (its last, `from_end`),
    // in place when its string is its own; whole, as QString::left and
    // right leave it, when n is below 0 or not below its length.
    void cut_text(qsizetype n, bool from_end) {
        if (n < 0 || n >= text_.size()) return;
        if (from_end)
            text_.remove(0, text_.size() - n);
        else
            text_.truncate(n);
    }
    // A text value with `more` added at its end, in place (a chain of
    // texts joined by + grows one string), with room for `then` letters
    // more when the string must be made again anyway.
    void append_text(const QString& more, qsizetype then = 0) {
        if (then > 0 &&
            (text_.isDetached() ? text_.capacity() - text_.size() < more.size() : !text_.isNull()))
            text_.reserve(text_.size() + more.size() + then);
        text_ += more;
    }

  private:
    Kind kind_ = Kind::Null;
    // What the kind says: the number (Number, Bool), or the money's
    // ten-thousandths (Money) or the Julian day (Date). A record holds many
    // values, so a value stays small.
    union {
        double num_ = 0;
        qint64 raw_;
    };
    QString text_;
};

// A date as QDate::toString(format) writes it. Formats of day, month and
// year numbers alone (dd/MM/yy, d/M/yyyy, yyyyMMdd) are written directly.
QString date_text(const QDate& date, const QString& format);
// The same, written into `out` over the room it has.
void date_text_into(QString& out, const QDate& date, const QString& format);

// Three-way comparison with the language's rules (numbers with numbers, texts
// with texts case-sensitively, dates with dates, null as 0 or empty text).
int compare(const Value& a, const Value& b);

struct FormulaError {
    QString message;
    int position = -1;  // character offset in the formula text, -1 when none
    QString describe() const;
};

struct Node;
using NodePtr = std::shared_ptr<Node>;
class EvalContext;

// Operators, chosen when the formula is parsed.
enum class Op : std::uint8_t {
    None,
    Add,
    Sub,
    Mul,
    Div,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    And,
    Or,
    Not,
    Neg,
    Plus
};

// Whether a comparison operator holds for `c`, the result of compare().
bool holds(Op op, int c);

// One function of the language: its name, how many values it takes and what it
// does. Every function is described once, in the table of formula.cpp.
struct FunctionDef {
    const char* name;  // lower case
    int min_args;
    int max_args;
    // Values in, value out; throws EvalError. The values are the call's
    // own: a function may take one over. Null for Sum, which the evaluator
    // hands to the context (it reads a whole group).
    Value (*body)(std::span<Value> args);
};
const FunctionDef* find_function(const QString& lower_name);

// The date a report is printed on, as currentdate() gives it: today, unless a
// date was fixed (tests fix one so that printed lists compare with their
// expected text; an invalid date goes back to today).
QDate print_date();
void set_print_date(const QDate& date);

// Holds today for print_date() while a report is laid out, so that every
// page of one run shows the same day (and the clock is read once a run).
class PrintDay {
  public:
    PrintDay();
    ~PrintDay();
    PrintDay(const PrintDay&) = delete;
    PrintDay& operator=(const PrintDay&) = delete;

  private:
    QDate before_;
};

struct Node {
    enum class Type { Literal, Field, FormulaRef, Unary, Binary, InRange, If, Call, Sequence };
    Type type = Type::Literal;
    Value literal;
    // Field: table (lower case); FormulaRef: formula (lower case); Call: function;
    // Unary and Binary: the (first) operator's text.
    QString name;
    QString field;  // Field: field (lower case)
    // Field: the record slot bound by the reader; FormulaRef: the formula's
    // number bound by the context that evaluates it (-1: found by name).
    int slot = -1;
    // Unary: kids[0] with `ops[0]`. Binary: two or more operands, ops[i]
    // between kids[i] and kids[i+1]; a chain of the same precedence
    // (1+2-3+..., a and b and ...) is one node, so a long chain is evaluated
    // and released without deep recursion.
    std::vector<NodePtr> kids;
    std::vector<Op> ops;
    const FunctionDef* function = nullptr;  // Call
    int position = 0;
};

// A parsed formula. An empty text parses to an empty formula (no statements).
class Formula {
  public:
    Formula() = default;
    explicit Formula(NodePtr root, QString source)
        : root_(std::move(root)), source_(std::move(source)) {}
    bool empty() const { return !root_; }
    const NodePtr& root() const { return root_; }
    const QString& source() const { return source_; }
    // Every {table.field} and {@name} the formula names (lower case).
    void collect(std::vector<Node*>& fields, QStringList& formula_refs) const;

  private:
    NodePtr root_;
    QString source_;
};

using ParseResult = std::variant<Formula, FormulaError>;
ParseResult parse(const QString& text);

// A named formula as a run passes it: "name=expression". The name may be
// surrounded by blanks; the expression may be empty.
struct NamedFormula {
    QString name;  // lower case
    QString expression;
};
std::optional<NamedFormula> split_named_formula(const QString& text);

// What a formula reads while it is evaluated.
class EvalContext {
  public:
    virtual ~EvalContext() = default;
    virtual Value field(const Node& n) = 0;
    virtual Value formula(const QString& name) = 0;
    // A {@name} of a formula: by the number bound in the node where the
    // context bound one, else by name.
    virtual Value formula_ref(const Node& n) { return formula(n.name); }
    // The value of a field or a {@name} as the context keeps it, read where
    // it is; null where it keeps none (evaluate() then works it out).
    virtual const Value* peek(const Node&) { return nullptr; }
    // Sum(x, group): the total of x over the group of the current record whose
    // key expression is `group`; nullopt when no group has that key.
    virtual std::optional<Value> group_sum(const Node& x, const Node& group) = 0;
};

struct EvalError {
    QString message;
};

// Evaluates; a fault (division by zero, an unknown function, a type mismatch
// that cannot be read) throws EvalError.
Value evaluate(const Node& n, EvalContext& ctx);
Value evaluate(const Formula& f, EvalContext& ctx);

// line_amount() over its eight arguments as numbers, for a caller that reads
// them itself: the bill's amount to two decimals, 0 where the bill has none.
// Throws EvalError as the function does.
Currency line_amount_of(std::span<const double, 8> args);

// The canonical text of an expression (used to match a Sum's group).
QString canonical(const Node& n);

// A formula string literal holding exactly this text, whatever it contains:
// quote_text("O'Brien") == "'O''Brien'". Windows build every text they put
// into a selection or formula with it.
QString quote_text(const QString& text);

// Texts that contain no formula value: numbers in the form a selection needs
// ("12", "-3.5") and date(y,m,d) literals.
QString number_literal(double value);
// How a date literal is spelled: date(2009,04,01), date(2009, 04, 01) or
// Date (2009, 04, 01); the language reads each the same.
enum class DateSpelling { Compact, Spaced, Named };
QString date_literal(const QDate& d, DateSpelling spelling = DateSpelling::Compact);

}  // namespace qb::report
