/*
 * Turns the text of a formula into a tree of nodes and works that tree out to a Value. parse() has
 * the Lexer cut the text into tokens and the Parser build nodes from them by precedence; a fault
 * in the text comes back as a FormulaError with its position. evaluate() then walks the tree,
 * asking the EvalContext for fields, named formulas and group sums, so one tree serves record
 * after record; a fault met there is thrown as EvalError. The state outside the trees is the print
 * day: one fixed date for the program, and a day per thread that PrintDay holds.
 */
#include "core/report/formula.h"

#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <new>

#include "core/bill_arithmetic.h"
#include "core/text_rules.h"

namespace qb::report {

// ---------------------------------------------------------------- values

Value Value::number(double d) {
    Value v;
    v.kind_ = Kind::Number;
    v.num_ = d;
    return v;
}
Value Value::money(Currency c) {
    Value v;
    v.kind_ = Kind::Money;
    // Money is held as the currency's raw whole number, so storing, comparing and adding it
    // involve no floating point. raw_ is shared with dates, which keep their Julian day there;
    // only kind_ tells which of the two it is.
    v.raw_ = c.raw();
    return v;
}
Value Value::text(QString s) {
    Value v;
    v.kind_ = Kind::Text;
    v.text_ = std::move(s);
    return v;
}
Value Value::date(QDate d) {
    Value v;
    // An invalid date becomes the null value, so a Value of kind Date made here holds a real day.
    // as_bool() counts on this when it calls every date true.
    if (!d.isValid()) return v;
    v.kind_ = Kind::Date;
    v.raw_ = d.toJulianDay();
    return v;
}
Value Value::boolean(bool b) {
    Value v;
    v.kind_ = Kind::Bool;
    // Held as 1 or 0 in num_, the same member a number uses, so as_number() and the numeric
    // comparisons read a boolean without a case of their own.
    v.num_ = b ? 1 : 0;
    return v;
}

Value Value::from_variant(const QVariant& v) {
    // Null is tested before the type, as a null variant still carries one: a null text column
    // would otherwise come out as an empty text, and a null number as 0.
    if (v.isNull() || !v.isValid()) return {};
    if (v.userType() == qMetaTypeId<Currency>()) return money(v.value<Currency>());
    switch (v.userType()) {
        // The kinds a record's fields mostly hold, read without conversion.
        case QMetaType::LongLong:
            // The pointer cast is valid because the case has just established the stored type. A
            // new case of this form must name exactly the type that it casts to.
            return number(static_cast<double>(*static_cast<const qlonglong*>(v.constData())));
        case QMetaType::Double:
            return number(*static_cast<const double*>(v.constData()));
        case QMetaType::QString:
            return text(*static_cast<const QString*>(v.constData()));
        case QMetaType::Bool:
            return boolean(v.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::Float:
            return number(v.toDouble());
        case QMetaType::QDate:
            return date(v.toDate());
        case QMetaType::QDateTime:
            return date(v.toDateTime().date());
        default:
            return text(v.toString());
    }
}

// A null and a date both read as 0 here, so code that has to treat a date as a date must test the
// kind first, as arith() and compare() do.
double Value::as_number() const {
    switch (kind_) {
        case Kind::Number:
        case Kind::Bool:
            return num_;
        case Kind::Money:
            return Currency::from_raw(raw_).to_double();
        case Kind::Text:
            return qb::val(text_);
        default:
            return 0;
    }
}

Currency Value::as_money() const {
    // Money returns unchanged. Every other kind passes through a double, so a text or a number is
    // taken to the currency's own precision here.
    if (kind_ == Kind::Money) return Currency::from_raw(raw_);
    return Currency::from_double(as_number());
}

QString Value::as_text() const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Number:
            // A whole number prints without decimals: 12.0 gives "12", 12.5 goes on to two
            // decimals, and -0.0 gives "0" because the cast drops the sign. The bound of 1e15
            // keeps the cast within qint64 and within the whole numbers a double holds exactly.
            // SeenValues::whole() repeats this test to predict the text, so the two must change
            // together.
            if (std::isfinite(num_) && num_ == std::floor(num_) && std::fabs(num_) < 1e15)
                return QString::number(static_cast<qint64>(num_));
            return number_text(num_, 2);
        case Kind::Money:
            return Currency::from_raw(raw_).to_text2();
        case Kind::Text:
            return text_;
        case Kind::Date:
            return date_text(QDate::fromJulianDay(raw_), QStringLiteral("dd/MM/yyyy"));
        case Kind::Bool:
            return num_ != 0 ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QString date_text(const QDate& date, const QString& format) {
    QString out;
    date_text_into(out, date, format);
    return out;
}

void date_text_into(QString& out, const QDate& date, const QString& format) {
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Four-digit years only: others have signs and paddings of their own.
    constexpr qsizetype kLongest = 32;
    if (!date.isValid() || year < 1000 || year > 9999 || format.size() > kLongest) {
        out = date.toString(format);
        return;
    }
    // One format character makes at most two digits: a single d on the 25th writes "25". Twice the
    // longest format accepted above is therefore room enough, and n needs no check. Accepting a
    // longer format means enlarging this with it.
    char16_t made[2 * kLongest];
    qsizetype n = 0;
    const auto two = [&](int v) {
        made[n++] = static_cast<char16_t>(u'0' + v / 10);
        made[n++] = static_cast<char16_t>(u'0' + v % 10);
    };
    for (qsizetype i = 0; i < format.size();) {
        const char16_t c = format[i].unicode();
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        // Runs of one or two letters are numbers, and a single letter pads nothing: "d/M/yyyy" on
        // 5 March 2024 gives "5/3/2024", "dd/MM/yy" gives "05/03/24". Three letters or more are
        // names of days and months and fall through to Qt below.
        if ((c == u'd' || c == u'M') && run <= 2) {
            const int v = c == u'd' ? day : month;
            if (run == 2 || v >= 10)
                two(v);
            else
                made[n++] = static_cast<char16_t>(u'0' + v);
        } else if (c == u'y' && run == 2) {
            two(year % 100);
        } else if (c == u'y' && run == 4) {
            // The century and the year within it are written as two pairs: 2024 gives 20 and 24.
            // This fits because years outside 1000 to 9999 were turned away above.
            two(year / 100);
            two(year % 100);
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u' ' || c == u',') {
            for (qsizetype k = 0; k < run; ++k) made[n++] = c;
        } else {
            // Names, quoted texts, other letters: as Qt writes them.
            out = date.toString(format);
            // What was gathered in `made` is dropped and Qt formats the whole date afresh. Nothing
            // has been written to `out` before this point, so the two ways are never mixed in one
            // text.
            return;
        }
        i += run;
    }
    // Written over the text's own room: a column's dates are made into the
    // same string one after another.
    out.resize(n);
    // A QChar is one UTF-16 unit, the same size as char16_t, which is what lets the units be
    // copied straight in. data() gives the string a buffer of its own if it was shared, so other
    // copies of it keep their text.
    std::copy(made, made + n, reinterpret_cast<char16_t*>(out.data()));
}

QDate Value::as_date() const { return kind_ == Kind::Date ? QDate::fromJulianDay(raw_) : QDate(); }

bool Value::as_bool() const {
    switch (kind_) {
        case Kind::Text:
            // A text is true when it has any character at all, so "0" and "False" are both true.
            // It is not read as a number here.
            return !text_.isEmpty();
        case Kind::Date:
            return true;
        default:
            return as_number() != 0;
    }
}

namespace {
QString kind_name(Value::Kind k) {
    switch (k) {
        case Value::Kind::Text:
            return QStringLiteral("a text");
        case Value::Kind::Date:
            return QStringLiteral("a date");
        default:
            return QStringLiteral("a number");
    }
}
bool numeric_like(Value::Kind k) {
    return k == Value::Kind::Number || k == Value::Kind::Money || k == Value::Kind::Bool;
}
template <typename T>
int three_way(const T& a, const T& b) {
    // Asks only for operator<, which is why it serves doubles, raw money and dates alike.
    return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

int compare(const Value& a, const Value& b) {
    using K = Value::Kind;
    // These start as the real kinds, but a null later takes on the kind of the other side. Tests
    // on ka and kb therefore speak of how the pair is compared, while a.kind() and is_null() still
    // tell what was really given.
    K ka = a.kind(), kb = b.kind();
    // Values of one kind, as the rules below compare them.
    if (ka == kb) switch (ka) {
            case K::Number:
                return three_way(a.as_number(), b.as_number());
            case K::Money:
                return three_way(a.as_money().raw(), b.as_money().raw());
            case K::Date:
                return three_way(a.as_date().toJulianDay(), b.as_date().toJulianDay());
            case K::Text: {
                // One text shared by both (a key kept over a run of records).
                if (a.text_ref().constData() == b.text_ref().constData() &&
                    a.text_ref().size() == b.text_ref().size())
                    return 0;
                const int c = QString::compare(a.text_ref(), b.text_ref(), Qt::CaseSensitive);
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            }
            default:
                // Two booleans and two nulls leave the switch here and are settled by the general
                // rules below.
                break;
        }
    if (ka == K::Null && kb == K::Null) return 0;
    // A null is compared as the other side's kind: equal to 0 against a number and to the empty
    // text against a text. Two nulls have already returned, so at most one of these two lines
    // changes anything.
    if (ka == K::Null) ka = kb == K::Text ? K::Text : (kb == K::Date ? K::Date : K::Number);
    if (kb == K::Null) kb = ka == K::Text ? K::Text : (ka == K::Date ? K::Date : K::Number);
    if (numeric_like(ka) && numeric_like(kb)) {
        if (a.kind() == K::Money && b.kind() == K::Money)
            return three_way(a.as_money().raw(), b.as_money().raw());
        return three_way(a.as_number(), b.as_number());
    }
    if (ka == K::Text && kb == K::Text) {
        const int c = QString::compare(a.text_ref(), b.text_ref(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (ka == K::Date && kb == K::Date) {
        // A null has no day to compare, so it is placed before every date and is never equal to
        // one. Records without a date thus sort first.
        if (a.is_null() || b.is_null()) return a.is_null() ? (b.is_null() ? 0 : -1) : 1;
        return three_way(a.as_date(), b.as_date());
    }
    // What remains are mixed pairs such as a text with a number or a date with a number. They are
    // a fault of the formula rather than unequal, so {a.b} = '5' on a numeric field stops the
    // evaluation instead of quietly giving false.
    throw EvalError{QStringLiteral("cannot compare %1 with %2").arg(kind_name(ka), kind_name(kb))};
}

QString FormulaError::describe() const {
    // A negative position means the error belongs to no place in the text. Others count from 0 and
    // are shown from 1, so position 0 reads "at character 1".
    if (position < 0) return message;
    return QStringLiteral("%1 (at character %2)").arg(message).arg(position + 1);
}

// ---------------------------------------------------------------- lexer

namespace {

struct Token {
    enum class T { End, Number, String, Field, Ref, Ident, Op };
    T type = T::End;
    QString text;   // ident (lower case), op, string contents, ref name
    QString text2;  // field name
    double number = 0;
    // Offset of the token's first character in the formula. Nodes and errors take their position
    // from it.
    int pos = 0;
};

// Cuts a formula into tokens, from left to right and without looking at the grammar. It keeps a
// reference to the text, not a copy, so the string must outlive it.
class Lexer {
  public:
    explicit Lexer(const QString& s) : s_(s) {}

    std::optional<FormulaError> run(std::vector<Token>& out) {
        for (;;) {
            while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
            Token t;
            t.pos = static_cast<int>(i_);
            if (i_ >= s_.size()) {
                // The End token closes the list whenever run() succeeds, even for an empty text.
                // The Parser relies on it: peek() has no bounds check, and no rule steps past End.
                out.push_back(std::move(t));
                return std::nullopt;
            }
            const QChar c = s_[i_];
            // A number has neither sign nor exponent here. "-5" is the operator - and then 5, and
            // "1e5" is the number 1 followed by the word e5, which the parser refuses. A dot
            // begins a number only with a digit after it, so ".5" is one and a lone "." is not
            // understood.
            if (digit(c) || (c == u'.' && i_ + 1 < s_.size() && digit(s_[i_ + 1]))) {
                qsizetype j = i_;
                while (j < s_.size() && digit(s_[j])) ++j;
                if (j < s_.size() && s_[j] == u'.') {
                    ++j;
                    while (j < s_.size() && digit(s_[j])) ++j;
                }
                t.type = Token::T::Number;
                t.number = s_.mid(i_, j - i_).toDouble();
                i_ = j;
            } else if (c == u'\'' || c == u'"') {
                QString v;
                qsizetype j = i_ + 1;
                bool closed = false;
                while (j < s_.size()) {
                    if (s_[j] == c) {
                        // A quote doubled inside its own kind stands for one: 'it''s' gives it's.
                        // The other kind of quote needs no doubling, so "it's" gives the same
                        // text. quote_text() writes texts by this rule.
                        if (j + 1 < s_.size() && s_[j + 1] == c) {
                            v += c;
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    v += s_[j++];
                }
                if (!closed) return FormulaError{QStringLiteral("a text is not closed"), t.pos};
                t.type = Token::T::String;
                t.text = v;
                i_ = j;
            } else if (c == u'{') {
                const qsizetype close = s_.indexOf(u'}', i_);
                if (close < 0)
                    return FormulaError{QStringLiteral("a field is not closed with }"), t.pos};
                const QString inner = s_.mid(i_ + 1, close - i_ - 1).trimmed();
                if (inner.startsWith(u'@')) {
                    t.type = Token::T::Ref;
                    // Lowered, as split_named_formula() lowers the names it returns, so {@Total}
                    // and {@TOTAL} refer to one formula.
                    t.text = inner.mid(1).trimmed().toLower();
                    if (t.text.isEmpty())
                        return FormulaError{QStringLiteral("a formula name is missing"), t.pos};
                } else {
                    // The first dot divides table from field, so {a.b.c} is the field b.c of table
                    // a. A dot at either end leaves one of the two without a name and is refused.
                    const qsizetype dot = inner.indexOf(u'.');
                    if (dot <= 0 || dot == inner.size() - 1)
                        return FormulaError{QStringLiteral("{%1} is not a table.field").arg(inner),
                                            t.pos};
                    t.type = Token::T::Field;
                    t.text = inner.left(dot).trimmed().toLower();
                    t.text2 = inner.mid(dot + 1).trimmed().toLower();
                }
                i_ = close + 1;
            } else if (c.isLetter() || c == u'_') {
                qsizetype j = i_;
                while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == u'_')) ++j;
                t.type = Token::T::Ident;
                // Lowering here makes the keywords and function names free of case: the parser
                // compares with "if" and "then" only, and find_function() expects a lower-case
                // name.
                t.text = s_.mid(i_, j - i_).toLower();
                i_ = j;
            } else {
                static const QStringList two{QStringLiteral("<>"), QStringLiteral("<="),
                                             QStringLiteral(">=")};
                const QString pair = s_.mid(i_, 2);
                t.type = Token::T::Op;
                // Pairs are tried before single characters; otherwise "<=" would be read as "<"
                // and then "=", and the parser would find no value between them. At the end of the
                // text `pair` has one character and matches none of them.
                if (two.contains(pair)) {
                    t.text = pair;
                    i_ += 2;
                } else if (QStringLiteral("+-*/=<>(),;").contains(c)) {
                    t.text = QString(c);
                    ++i_;
                } else {
                    return FormulaError{
                        QStringLiteral("the character '%1' is not understood").arg(c), t.pos};
                }
            }
            out.push_back(std::move(t));
        }
    }

  private:
    // Only 0-9 are digits: other scripts' digits are not numbers here, as in val.
    static bool digit(QChar c) { return c >= u'0' && c <= u'9'; }
    const QString& s_;
    qsizetype i_ = 0;
};

// ---------------------------------------------------------------- parser

struct ParseFail {
    // Thrown from any depth of the parser and turned into a returned error by parse(), so callers
    // never see it as an exception.
    FormulaError error;
};

// The deepest nesting of parentheses, if, not and signs a formula may have.
constexpr int kMaxDepth = 200;

Op op_of(const QString& t) {
    static const std::pair<const char*, Op> ops[] = {
        {"+", Op::Add}, {"-", Op::Sub}, {"*", Op::Mul}, {"/", Op::Div}, {"=", Op::Eq},
        {"<>", Op::Ne}, {"<", Op::Lt},  {">", Op::Gt},  {"<=", Op::Le}, {">=", Op::Ge}};
    for (const auto& [text, op] : ops)
        if (t == QLatin1String(text)) return op;
    // Brackets, commas and semicolons are operator tokens too, but give None. The caller's range
    // test from Eq to Ge depends on None lying outside that range and on the six comparisons
    // standing together in the enum.
    return Op::None;
}

// Recursive descent, one method for each level of precedence, each calling the next tighter one:
// or, and, not, comparison, + and -, * and /, sign, single value. So "not a = b" means not (a =
// b), and "1+2*3" adds 1 to the product. A Parser reads its tokens once and is not usable after a
// failure.
class Parser {
  public:
    explicit Parser(std::vector<Token> toks) : t_(std::move(toks)) {}

    NodePtr sequence() {
        std::vector<NodePtr> stmts;
        for (;;) {
            // Stray and repeated semicolons are skipped, so "a;;b;" has two statements.
            if (is_op(QStringLiteral(";"))) {
                ++i_;
                continue;
            }
            if (peek().type == Token::T::End) break;
            stmts.push_back(expr());
            if (peek().type == Token::T::End) break;
            if (!is_op(QStringLiteral(";"))) fail(QStringLiteral("an operator or ; was expected"));
        }
        // A text of blanks or semicolons has no tree. The Formula made from it is empty, and
        // evaluate() answers null for it instead of failing.
        if (stmts.empty()) return nullptr;
        if (stmts.size() == 1) return stmts.front();
        auto n = make(Node::Type::Sequence, stmts.front()->position);
        n->kids = std::move(stmts);
        return n;
    }

  private:
    const Token& peek() const { return t_[i_]; }
    bool is_op(const QString& op) const { return peek().type == Token::T::Op && peek().text == op; }
    bool is_word(const QString& w) const {
        return peek().type == Token::T::Ident && peek().text == w;
    }
    // The error points at the token the cursor is on, so a rule that has already stepped past the
    // culprit must step back before calling this.
    [[noreturn]] void fail(const QString& m) const { throw ParseFail{FormulaError{m, peek().pos}}; }
    void expect_op(const QString& op) {
        if (!is_op(op)) fail(QStringLiteral("'%1' was expected").arg(op));
        ++i_;
    }
    void expect_word(const QString& w) {
        if (!is_word(w)) fail(QStringLiteral("'%1' was expected").arg(w));
        ++i_;
    }
    void enter() {
        // Counted wherever the grammar calls itself, so a hostile depth of brackets or signs ends
        // in an error rather than an exhausted stack. Long chains such as 1+1+1 are read by loops
        // and do not count. leave() is not reached when a rule throws, which does no harm as the
        // parser is then abandoned.
        if (++depth_ > kMaxDepth) fail(QStringLiteral("the formula is nested too deeply"));
    }
    void leave() { --depth_; }
    static NodePtr make(Node::Type type, int pos) {
        auto n = std::make_shared<Node>();
        n->type = type;
        n->position = pos;
        return n;
    }
    // Appends `b` to the chain `a` when it is one already, else starts one.
    static NodePtr chain(NodePtr a, const QString& text, Op op, NodePtr b, bool open_chain) {
        // open_chain says that the calling loop itself made `a`; its type alone would not do. In
        // "(a or b) and c" the bracket returns a bare or-node; appending to it would give one
        // chain with the operators or, and. evaluate() judges a logical chain by its first
        // operator, so it would answer true for a true and c false.
        if (open_chain && a->type == Node::Type::Binary) {
            a->kids.push_back(std::move(b));
            a->ops.push_back(op);
            return a;
        }
        auto n = make(Node::Type::Binary, a->position);
        // A chain keeps one more kid than operators, and ops[i-1] joins kid i to what stands
        // before it: "1+2-3" has the kids 1, 2, 3 and the operators Add, Sub. The name is the
        // first operator's text only.
        n->name = text;
        n->kids = {std::move(a), std::move(b)};
        n->ops = {op};
        return n;
    }

    NodePtr expr() {
        enter();
        NodePtr n = or_expr();
        leave();
        return n;
    }
    NodePtr or_expr() {
        NodePtr a = and_expr();
        bool open = false;
        while (is_word(QStringLiteral("or"))) {
            ++i_;
            a = chain(a, QStringLiteral("or"), Op::Or, and_expr(), open);
            open = true;
        }
        return a;
    }
    NodePtr and_expr() {
        NodePtr a = not_expr();
        bool open = false;
        while (is_word(QStringLiteral("and"))) {
            ++i_;
            a = chain(a, QStringLiteral("and"), Op::And, not_expr(), open);
            open = true;
        }
        return a;
    }
    NodePtr not_expr() {
        if (is_word(QStringLiteral("not"))) {
            auto n = make(Node::Type::Unary, peek().pos);
            ++i_;
            n->name = QStringLiteral("not");
            n->ops = {Op::Not};
            // This call goes round expr(), so it has to count its own depth.
            enter();
            n->kids = {not_expr()};
            leave();
            return n;
        }
        return cmp_expr();
    }
    NodePtr cmp_expr() {
        NodePtr a = add_expr();
        const Op op = peek().type == Token::T::Op ? op_of(peek().text) : Op::None;
        // One comparison at most: there is no loop, so "a = b = c" stops at the second = with an
        // error. A chain is never continued here, as `a` may be a sum of its own, as in "x+1 = y".
        if (op >= Op::Eq && op <= Op::Ge) {
            const QString text = peek().text;
            ++i_;
            return chain(a, text, op, add_expr(), false);
        }
        if (is_word(QStringLiteral("in"))) {
            ++i_;
            NodePtr lo = add_expr();
            expect_word(QStringLiteral("to"));
            NodePtr hi = add_expr();
            auto n = make(Node::Type::InRange, a->position);
            // The order value, low, high is what evaluate() reads by index. Both ends belong to
            // the range.
            n->kids = {a, lo, hi};
            return n;
        }
        return a;
    }
    NodePtr add_expr() {
        NodePtr a = mul_expr();
        bool open = false;
        while (is_op(QStringLiteral("+")) || is_op(QStringLiteral("-"))) {
            const QString text = peek().text;
            ++i_;
            a = chain(a, text, op_of(text), mul_expr(), open);
            open = true;
        }
        return a;
    }
    NodePtr mul_expr() {
        NodePtr a = unary();
        bool open = false;
        while (is_op(QStringLiteral("*")) || is_op(QStringLiteral("/"))) {
            const QString text = peek().text;
            ++i_;
            a = chain(a, text, op_of(text), unary(), open);
            open = true;
        }
        return a;
    }
    NodePtr unary() {
        if (is_op(QStringLiteral("-")) || is_op(QStringLiteral("+"))) {
            auto n = make(Node::Type::Unary, peek().pos);
            n->name = peek().text;
            n->ops = {n->name == QStringLiteral("-") ? Op::Neg : Op::Plus};
            ++i_;
            enter();
            // Calls itself rather than primary(), so "--5" is allowed. A sign binds tighter than *
            // and /, so "-2*3" is (-2)*3.
            n->kids = {unary()};
            leave();
            return n;
        }
        return primary();
    }
    NodePtr primary() {
        const Token& t = peek();
        switch (t.type) {
            case Token::T::Number: {
                auto n = make(Node::Type::Literal, t.pos);
                n->literal = Value::number(t.number);
                ++i_;
                return n;
            }
            case Token::T::String: {
                auto n = make(Node::Type::Literal, t.pos);
                n->literal = Value::text(t.text);
                ++i_;
                return n;
            }
            case Token::T::Field: {
                auto n = make(Node::Type::Field, t.pos);
                n->name = t.text;
                n->field = t.text2;
                ++i_;
                return n;
            }
            case Token::T::Ref: {
                auto n = make(Node::Type::FormulaRef, t.pos);
                n->name = t.text;
                ++i_;
                return n;
            }
            case Token::T::Op:
                if (t.text == QStringLiteral("(")) {
                    ++i_;
                    // The inner node is returned as it is, with nothing to mark the brackets; the
                    // shape of the tree alone keeps the grouping.
                    NodePtr n = expr();
                    expect_op(QStringLiteral(")"));
                    return n;
                }
                fail(QStringLiteral("a value was expected"));
            case Token::T::End:
                fail(QStringLiteral("the formula ends too early"));
            case Token::T::Ident:
                break;
        }
        const QString w = t.text;
        const int pos = t.pos;
        ++i_;
        if (w == QStringLiteral("if")) {
            auto n = make(Node::Type::If, pos);
            NodePtr c = expr();
            expect_word(QStringLiteral("then"));
            NodePtr a = expr();
            n->kids = {c, a};
            // The inner expression takes an else before the outer one looks for it, so in "if a
            // then if b then c else d" the else belongs to the inner if. Without an else the node
            // has two kids, which evaluate() tests for.
            if (is_word(QStringLiteral("else"))) {
                ++i_;
                n->kids.push_back(expr());
            }
            return n;
        }
        if (w == QStringLiteral("true") || w == QStringLiteral("false")) {
            auto n = make(Node::Type::Literal, pos);
            n->literal = Value::boolean(w == QStringLiteral("true"));
            return n;
        }
        const FunctionDef* fn = find_function(w);
        if (!fn) {
            // The cursor has already moved past the word. Stepping back makes the error point at
            // the unknown word and not at whatever follows it.
            --i_;
            fail(QStringLiteral("'%1' is not a known word or function").arg(w));
        }
        auto n = make(Node::Type::Call, pos);
        n->name = w;
        n->function = fn;
        expect_op(QStringLiteral("("));
        if (!is_op(QStringLiteral(")"))) {
            n->kids.push_back(expr());
            while (is_op(QStringLiteral(","))) {
                ++i_;
                n->kids.push_back(expr());
            }
        }
        expect_op(QStringLiteral(")"));
        const int argc = static_cast<int>(n->kids.size());
        // Checked while parsing, so a function's body may index its arguments up to its least
        // number without a test. The error carries the position of the function's name, as the
        // cursor is past the closing bracket by now.
        if (argc < fn->min_args || argc > fn->max_args) {
            throw ParseFail{
                FormulaError{QStringLiteral("%1 takes a different number of values").arg(w), pos}};
        }
        return n;
    }

    std::vector<Token> t_;
    size_t i_ = 0;
    int depth_ = 0;
};

void collect_nodes(Node* n, std::vector<Node*>& fields, QStringList& refs) {
    if (!n) return;
    // Every occurrence of a field is listed, also of the same field twice, while a formula's name
    // is listed once. The pointers lead into the tree itself and hold as long as the tree does.
    // Formulas that are referred to are not entered.
    if (n->type == Node::Type::Field) fields.push_back(n);
    if (n->type == Node::Type::FormulaRef && !refs.contains(n->name)) refs << n->name;
    for (auto& k : n->kids) collect_nodes(k.get(), fields, refs);
}

}  // namespace

ParseResult parse(const QString& text) {
    std::vector<Token> toks;
    // The lexer returns its error while the parser throws; both leave here as the same kind of
    // result. Parsing starts only once the whole text has been cut up, so an unclosed quote near
    // the end is reported before a grammar error near the start.
    if (auto e = Lexer(text).run(toks)) return *e;
    try {
        Parser p(std::move(toks));
        NodePtr root = p.sequence();
        return Formula(root, text);
    } catch (const ParseFail& f) {
        return f.error;
    }
}

void Formula::collect(std::vector<Node*>& fields, QStringList& formula_refs) const {
    collect_nodes(root_.get(), fields, formula_refs);
}

std::optional<NamedFormula> split_named_formula(const QString& text) {
    // The first = ends the name: "Net = {a.b} = 1" gives the name net and the formula " {a.b} =
    // 1". The name may hold only letters, digits and _, which keeps plain comparisons out: "{a.b}
    // = 1" fails on the brace and "x <= 1" on the <.
    const qsizetype eq = text.indexOf(u'=');
    if (eq <= 0) return std::nullopt;
    const QString name = text.left(eq).trimmed();
    if (name.isEmpty()) return std::nullopt;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_') return std::nullopt;
    return NamedFormula{name.toLower(), text.mid(eq + 1)};
}

// ---------------------------------------------------------------- evaluation

bool holds(Op op, int c) {
    // `c` is the result of compare(): below, at or above 0. Any operator not listed counts as >=,
    // so only the six comparisons may be passed.
    switch (op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Gt:
            return c > 0;
        case Op::Le:
            return c <= 0;
        default:
            return c >= 0;
    }
}

namespace {

// A number used as a whole count (a year, a day, decimals, days to add) must
// lie within `limit`; anything else is a fault of the formula, not a value.
int whole_in(const Value& v, double limit, const char* what) {
    const double d = v.as_number();
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined in C++. Each limit must therefore itself fit an int.
    if (!std::isfinite(d) || std::fabs(d) > limit)
        throw EvalError{
            QStringLiteral("%1 is out of range: %2").arg(QLatin1String(what), v.as_text())};
    // The fraction is cut off, not rounded: 2.9 counts as 2.
    return static_cast<int>(d);
}
// The same of a number SQL handed over (the line amounts of a period).
int whole_in(double d, double limit, const char* what) {
    if (!std::isfinite(d) || std::fabs(d) > limit) return whole_in(Value::number(d), limit, what);
    return static_cast<int>(d);
}

// About 27,000 years either way: more than any date the program can show.
constexpr double kMaxDays = 1e7;

Value add_days(const QDate& d, double days) {
    if (!std::isfinite(days) || std::fabs(days) > kMaxDays)
        throw EvalError{QStringLiteral("a date moved by %1 days is out of range").arg(days)};
    // Days are rounded to the nearest, unlike the whole counts above: adding 1.5 moves a date by 2
    // days. The bound just tested keeps llround() within its range.
    return Value::date(d.addDays(static_cast<qint64>(std::llround(days))));
}

Value arith(Op op, const Value& a, const Value& b) {
    using K = Value::Kind;
    if (op == Op::Add) {
        // Text comes first, so a text joined to a date or a number is a joining of texts and not a
        // sum: "No. " + 5 gives "No. 5".
        if (a.kind() == K::Text || b.kind() == K::Text)
            return Value::text(a.as_text() + b.as_text());
        if (a.kind() == K::Date && b.kind() != K::Date) return add_days(a.as_date(), b.as_number());
        if (b.kind() == K::Date && a.kind() != K::Date) return add_days(b.as_date(), a.as_number());
        // Money stays exact when added to money or to an empty value: 10.50 plus null is the money
        // 10.50. Two nulls give the number 0, and money plus a plain number becomes a number. The
        // same rule holds for subtraction below.
        if ((a.kind() == K::Money || a.is_null()) && (b.kind() == K::Money || b.is_null()) &&
            !(a.is_null() && b.is_null()))
            return Value::money(a.as_money() + b.as_money());
        return Value::number(a.as_number() + b.as_number());
    }
    if (op == Op::Sub) {
        // Two dates give the days between them, positive when the first is later: 5 January minus
        // 1 January is 4. This must precede the next test, which would take the second date for a
        // number of days.
        if (a.kind() == K::Date && b.kind() == K::Date)
            return Value::number(static_cast<double>(b.as_date().daysTo(a.as_date())));
        if (a.kind() == K::Date) return add_days(a.as_date(), -b.as_number());
        if (a.kind() == K::Text || b.kind() == K::Text)
            throw EvalError{QStringLiteral("a text cannot be subtracted")};
        if ((a.kind() == K::Money || a.is_null()) && (b.kind() == K::Money || b.is_null()) &&
            !(a.is_null() && b.is_null()))
            return Value::money(a.as_money() - b.as_money());
        return Value::number(a.as_number() - b.as_number());
    }
    // Products and quotients are plain numbers even when money goes in, so no case for money is
    // needed after this. Boolean and null operands pass and count as 1 or 0.
    if (a.kind() == K::Text || b.kind() == K::Text || a.kind() == K::Date || b.kind() == K::Date)
        throw EvalError{QStringLiteral("'%1' needs numbers").arg(op == Op::Mul ? u'*' : u'/')};
    if (op == Op::Mul) return Value::number(a.as_number() * b.as_number());
    const double d = b.as_number();
    // An empty divisor reads as 0 and ends here as well. Formulas avoid this with an if or an
    // "and" in front, since those leave the unneeded part unevaluated.
    if (d == 0) throw EvalError{QStringLiteral("division by zero")};
    return Value::number(a.as_number() / d);
}

bool compare_as(Op op, const Value& a, const Value& b) { return holds(op, compare(a, b)); }

// ---- the functions of the language, each described once

Value fn_date(std::span<Value> a) {
    const int y = whole_in(a[0], 1e5, "the year of date()");
    const int m = whole_in(a[1], 1e5, "the month of date()");
    const int d = whole_in(a[2], 1e5, "the day of date()");
    const QDate date(y, m, d);
    // The limits above only keep the casts in range; whether the day exists is decided here.
    // date(2023,2,29) is an error, not a null and not 1 March.
    if (!date.isValid())
        throw EvalError{QStringLiteral("date(%1,%2,%3) is not a date")
                            .arg(a[0].as_text(), a[1].as_text(), a[2].as_text())};
    return Value::date(date);
}
Value fn_tonumber(std::span<Value> a) {
    // Money is handed back as money, so its exact sums are not lost by passing through tonumber().
    if (a[0].kind() == Value::Kind::Money) return a[0];
    return Value::number(a[0].as_number());
}
Value fn_totext(std::span<Value> a) {
    if (a[0].kind() == Value::Kind::Date && a.size() > 1)
        return Value::text(date_text(a[0].as_date(), a[1].as_text()));
    if (a[0].is_numeric()) {
        // Two decimals are the default even for a whole number, unlike the plain text of a value:
        // totext(5) shows decimals while '' + 5 gives "5".
        const int decimals = a.size() > 1 ? whole_in(a[1], 10, "the decimals of totext()") : 2;
        // whole_in() limits the size on both sides of 0, so a negative count gets through it and
        // has to be refused here.
        if (decimals < 0) throw EvalError{QStringLiteral("totext: bad decimals")};
        return Value::text(number_text(a[0].as_number(), decimals));
    }
    return Value::text(a[0].as_text());
}
Value fn_uppercase(std::span<Value> a) { return Value::text(a[0].as_text().toUpper()); }
Value fn_lowercase(std::span<Value> a) { return Value::text(a[0].as_text().toLower()); }
Value fn_trim(std::span<Value> a) { return Value::text(a[0].as_text().trimmed()); }
// left() and right(): a text made for them (a field's text with blanks
// added) is cut in its own string.
Value cut(std::span<Value> a, bool from_end, const char* what) {
    const int n = whole_in(a[1], 1e6, what);
    // Moving the text out is allowed because the arguments belong to this one call and are
    // destroyed after it; nobody reads a[0] again. Other kinds are cut as the text they print as.
    Value v = a[0].kind() == Value::Kind::Text ? std::move(a[0]) : Value::text(a[0].as_text());
    v.cut_text(n, from_end);
    return v;
}
Value fn_left(std::span<Value> a) { return cut(a, false, "the length of left()"); }
Value fn_right(std::span<Value> a) { return cut(a, true, "the length of right()"); }
// line_amount() once its whole counts are read and checked.
Currency checked_line_amount(std::span<const double, 8> a, int units_per_pack, int tax_mode) {
    const auto rate = Currency::from_double_checked(a[0]);
    const auto mrp = Currency::from_double_checked(a[4]);
    // Stays empty when the rate or the MRP does not fit a Currency, and the result is then 0.
    // Otherwise the amount is taken in hundredths and scaled back to the raw unit of
    // ten-thousandths: 12.34 is 1234, times 100 gives 123400.
    std::optional<Currency> amount;
    if (rate && mrp)
        amount = line_amount({*rate, a[1], a[2], a[3], *mrp}, a[5] != 0, units_per_pack, tax_mode);
    // Two decimals, as the bill writes it; 0 where the bill has no amount.
    return amount ? Currency::from_raw(amount->rounded_raw(2) * 100) : Currency{};
}
// Shared by fn_line_amount() and line_amount_of(), so the same bad input is reported in the same
// words whether the formula or SQL supplied it.
constexpr const char* kUnitsPerPack = "the units per pack of line_amount()";
constexpr const char* kTaxMode = "the tax mode of line_amount()";
// A bill line's amount as the bill shows it, by the bill arithmetic itself:
// line_amount(rate, units, discount %, VAT %, MRP per pack, MRP basis,
// units per pack, tax mode).
Value fn_line_amount(std::span<Value> a) {
    // The two whole counts are checked first, before any arithmetic. All eight values are still
    // copied below, but places 6 and 7 of the array are not read again.
    const int units_per_pack = whole_in(a[6], 1e9, kUnitsPerPack);
    const int tax_mode = whole_in(a[7], 1e3, kTaxMode);
    std::array<double, 8> x;
    for (size_t i = 0; i < x.size(); ++i) x[i] = a[i].as_number();
    return Value::money(checked_line_amount(x, units_per_pack, tax_mode));
}
QDate& fixed_print_date() {
    // One date for the whole program, unlike run_day, which each thread has for itself. An invalid
    // date, as at the start, means that none is fixed.
    static QDate d;
    return d;
}
Value fn_currentdate(std::span<Value>) { return Value::date(print_date()); }

// Name in lower case, least and greatest number of values, body. sum has no body, which is how
// call() knows to hand it to the context. An entry taking more than eight values would also need
// kMost in call() raised, as further arguments are not evaluated there.
const FunctionDef kFunctions[] = {
    {"date", 3, 3, fn_date},
    {"tonumber", 1, 1, fn_tonumber},
    {"totext", 1, 2, fn_totext},
    {"uppercase", 1, 1, fn_uppercase},
    {"lowercase", 1, 1, fn_lowercase},
    {"trim", 1, 1, fn_trim},
    {"left", 2, 2, fn_left},
    {"right", 2, 2, fn_right},
    {"currentdate", 0, 0, fn_currentdate},
    {"line_amount", 8, 8, fn_line_amount},
    {"sum", 2, 2, nullptr},
};

Value call(const Node& n, EvalContext& ctx) {
    if (!n.function->body) {
        // Sum receives its two arguments as nodes, not as values: the first has to be worked out
        // for the records of a group, and the second names the group.
        auto v = ctx.group_sum(*n.kids[0], *n.kids[1]);
        if (!v)
            throw EvalError{QStringLiteral("Sum names a group the layout does not have: %1")
                                .arg(canonical(*n.kids[1]))};
        return *v;
    }
    // The arguments stay on the stack: no function takes more than eight,
    // and only those given are made (and unmade, however the call ends).
    constexpr size_t kMost = 8;
    // Raw bytes, so no Value exists until one is built in place. An array of Values would
    // construct all eight for each call, even for a function with one argument.
    alignas(Value) std::byte room[kMost * sizeof(Value)];
    struct Args {
        Value* at;
        size_t made = 0;
        ~Args() {
            for (size_t i = 0; i < made; ++i) std::launder(at + i)->~Value();
        }
    } a{reinterpret_cast<Value*>(room)};
    const size_t count = std::min(n.kids.size(), kMost);
    // `made` goes up only after a value is fully built. If the third argument throws, it stands at
    // 2, and the destructor above destroys those two and no more.
    for (; a.made < count; ++a.made) new (a.at + a.made) Value(evaluate(*n.kids[a.made], ctx));
    return n.function->body(std::span<Value>(std::launder(a.at), count));
}

}  // namespace

namespace {
thread_local QDate run_day;  // today, while a run holds it
}  // namespace

QDate print_date() {
    // A fixed date wins over everything, then the day the current run holds, then today's date.
    if (fixed_print_date().isValid()) return fixed_print_date();
    return run_day.isValid() ? run_day : QDate::currentDate();
}

PrintDay::PrintDay() : before_(run_day) {
    // Only the outermost PrintDay on a thread reads the clock; one inside it keeps the day already
    // held. A run that passes midnight therefore prints one date throughout.
    if (!run_day.isValid()) run_day = QDate::currentDate();
}
// Puts back what was there at construction: an inner one leaves the day standing, the outermost
// clears it. This is right only if they end in reverse order on the thread that made them, as
// local variables do.
PrintDay::~PrintDay() { run_day = before_; }
void set_print_date(const QDate& date) { fixed_print_date() = date; }

Currency line_amount_of(std::span<const double, 8> args) {
    // The same places, limits and checks as fn_line_amount(), for callers that already have plain
    // numbers.
    const int units_per_pack = whole_in(args[6], 1e9, kUnitsPerPack);
    const int tax_mode = whole_in(args[7], 1e3, kTaxMode);
    return checked_line_amount(args, units_per_pack, tax_mode);
}

const FunctionDef* find_function(const QString& lower_name) {
    // The comparison is exact, so a name with capitals is not found. The pointer leads into a
    // constant table and stays good for the whole program, which lets a Call node keep it.
    for (const FunctionDef& f : kFunctions)
        if (lower_name == QLatin1String(f.name)) return &f;
    return nullptr;
}

namespace {
// An operand's value where it is kept: a literal's, or what the context
// peeks; null when it must be worked out.
const Value* kept(const Node& n, EvalContext& ctx) {
    return n.type == Node::Type::Literal ? &n.literal : ctx.peek(n);
}
}  // namespace

Value evaluate(const Node& n, EvalContext& ctx) {
    switch (n.type) {
        case Node::Type::Literal:
            return n.literal;
        case Node::Type::Field:
            return ctx.field(n);
        case Node::Type::FormulaRef:
            return ctx.formula_ref(n);
        case Node::Type::Unary: {
            const Value v = evaluate(*n.kids[0], ctx);
            // not accepts every kind, by the rules of as_bool(), so it comes before the tests that
            // refuse a text or a date. A plus sign likewise returns any value unchanged.
            if (n.ops[0] == Op::Not) return Value::boolean(!v.as_bool());
            if (n.ops[0] == Op::Plus) return v;
            // Negated as money, so -{a.b} of a money field still adds exactly in a total.
            if (v.kind() == Value::Kind::Money) return Value::money(-v.as_money());
            if (v.kind() == Value::Kind::Text || v.kind() == Value::Kind::Date)
                throw EvalError{QStringLiteral("'-' needs a number")};
            return Value::number(-v.as_number());
        }
        case Node::Type::Binary: {
            // The operators in one chain come from one level of the grammar, so the first tells
            // whether the chain is logical, a comparison or arithmetic.
            const Op first = n.ops[0];
            if (first == Op::And || first == Op::Or) {
                // and/or chains stop at the first value that decides them
                const bool stop_at = first == Op::Or;
                for (const auto& k : n.kids)
                    if (evaluate(*k, ctx).as_bool() == stop_at) return Value::boolean(stop_at);
                // Reached when no part decided: an and-chain is then true, an or-chain false. As
                // later parts are skipped once the result is known, "{a.b} <> 0 and 10/{a.b} > 2"
                // never divides by 0. The result is a boolean whatever the parts were.
                return Value::boolean(!stop_at);
            }
            if (n.kids.size() == 2 && first >= Op::Eq && first <= Op::Ge) {
                // One comparison (a field with a formula's account, as the
                // registers' columns test each row): its operands read, not
                // copied.
                Value ra, rb;
                const Value* a = kept(*n.kids[0], ctx);
                // `a` points either at a value kept elsewhere or at this local one, so ra and rb
                // must live until the comparison is done.
                if (!a) a = &(ra = evaluate(*n.kids[0], ctx));
                const Value* b = kept(*n.kids[1], ctx);
                if (!b) {
                    // Working out the other one may move to other records
                    // (Sum) and back: the first is held as it was.
                    if (a != &ra) a = &(ra = *a);
                    b = &(rb = evaluate(*n.kids[1], ctx));
                }
                return Value::boolean(compare_as(first, *a, *b));
            }
            // Folded from the left, with the kind of the running value deciding each step: 1+2+'x'
            // gives "3x", while 'x'+1+2 gives "x12". For 10-3-2 it holds 10, 7, 5.
            Value acc = evaluate(*n.kids[0], ctx);
            for (size_t i = 1; i < n.kids.size(); ++i) {
                const Value b = evaluate(*n.kids[i], ctx);
                const Op op = n.ops[i - 1];
                if (op == Op::Add && acc.kind() == Value::Kind::Text) {
                    // text + anything: the text of both, as arith() joins them;
                    // the string made once with room for what the chain adds
                    // after (a field's or a number's text as a rule)
                    const qsizetype then = 16 * static_cast<qsizetype>(n.kids.size() - i - 1);
                    acc.append_text(b.kind() == Value::Kind::Text ? b.text_ref() : b.as_text(),
                                    then);
                    continue;
                }
                acc = op >= Op::Eq && op <= Op::Ge ? Value::boolean(compare_as(op, acc, b))
                                                   : arith(op, acc, b);
            }
            return acc;
        }
        case Node::Type::InRange: {
            const Value x = evaluate(*n.kids[0], ctx);
            // Both ends count, so 5 in 1 to 5 is true. The high end is not worked out when the
            // value is already below the low one.
            return Value::boolean(compare(x, evaluate(*n.kids[1], ctx)) >= 0 &&
                                  compare(x, evaluate(*n.kids[2], ctx)) <= 0);
        }
        case Node::Type::If:
            // Only the branch chosen is worked out, so an if can guard a division or a date that
            // would fail in the other one.
            if (evaluate(*n.kids[0], ctx).as_bool()) return evaluate(*n.kids[1], ctx);
            if (n.kids.size() > 2) return evaluate(*n.kids[2], ctx);
            return {};  // no else: reads as 0 or as the empty text
        case Node::Type::Call:
            return call(n, ctx);
        case Node::Type::Sequence: {
            Value last;
            // Each statement is worked out though only the last one's value is kept, so a fault in
            // an earlier statement still stops the formula.
            for (const auto& k : n.kids) last = evaluate(*k, ctx);
            return last;
        }
    }
    return {};
}

Value evaluate(const Formula& f, EvalContext& ctx) {
    // A formula without a tree has no root to follow; it reads as null.
    if (f.empty()) return {};
    return evaluate(*f.root(), ctx);
}

// Writes a tree as text without its positions, so formulas that differ only in blanks or in the
// case of names come out alike. It is for comparing and for messages: operators appear as numbers,
// and parse() is not meant to read it.
QString canonical(const Node& n) {
    switch (n.type) {
        case Node::Type::Literal:
            // The quotes keep the text '12' apart from the number 12.
            return n.literal.kind() == Value::Kind::Text ? quote_text(n.literal.as_text())
                                                         : n.literal.as_text();
        case Node::Type::Field:
            return QStringLiteral("{%1.%2}").arg(n.name, n.field);
        case Node::Type::FormulaRef:
            return QStringLiteral("{@%1}").arg(n.name);
        case Node::Type::Unary:
            return QStringLiteral("(%1 %2)").arg(n.name, canonical(*n.kids[0]));
        case Node::Type::Binary: {
            QString s = u'(' + canonical(*n.kids[0]);
            for (size_t i = 1; i < n.kids.size(); ++i)
                s += QStringLiteral(" %1 %2")
                         .arg(static_cast<int>(n.ops[i - 1]))
                         .arg(canonical(*n.kids[i]));
            return s + u')';
        }
        default: {
            QStringList parts;
            for (const auto& k : n.kids) parts << canonical(*k);
            // If, range, call and sequence nodes share this form. Only a call has a name, so the
            // number of the node type is what keeps the others apart.
            return QStringLiteral("%1[%2](%3)")
                .arg(n.name)
                .arg(static_cast<int>(n.type))
                .arg(parts.join(QStringLiteral(",")));
        }
    }
}

QString quote_text(const QString& text) {
    QString s = text;
    // The reverse of what the lexer does: it's becomes 'it''s', which reads back as it's.
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

QString number_literal(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    // Fixed notation, as the lexer knows no exponent. The zeros at the end are then removed: 2.5
    // is written "2.500000" and cut to "2.5".
    QString out = QString::number(value, 'f', 6);
    qsizetype end = out.size();
    while (end > 0 && out[end - 1] == u'0') --end;
    out.truncate(end);
    return out;
}

QString date_literal(const QDate& d, DateSpelling spelling) {
    // The three spellings differ in blanks and one capital only, and the lexer skips the first and
    // lowers the second, so they read back as the same call. Month and day keep their leading
    // zero: 5 March 2024 is date(2024,03,05) in the compact form.
    switch (spelling) {
        case DateSpelling::Spaced:
            return QStringLiteral("date(%1)").arg(d.toString(QStringLiteral("yyyy, MM, dd")));
        case DateSpelling::Named:
            return QStringLiteral("Date (%1)").arg(d.toString(QStringLiteral("yyyy, MM, dd")));
        case DateSpelling::Compact:
            break;
    }
    return QStringLiteral("date(%1)").arg(d.toString(QStringLiteral("yyyy,MM,dd")));
}

}  // namespace qb::report
