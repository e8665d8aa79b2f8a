#include "core/report/sql_translate.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/currency.h"
#include "core/db/sql_functions.h"
#include "core/text_rules.h"

namespace qb::report::detail {

namespace {

using K = Value::Kind;

bool numeric_kind(K k) { return k == K::Number || k == K::Bool; }

// A formula part that reads no record: evaluating it here gives its value.
bool reads_nothing(const Node& n) {
    if (n.type == Node::Type::Field || n.type == Node::Type::FormulaRef) return false;
    if (n.type == Node::Type::Call && !n.function->body) return false;  // Sum
    for (const auto& k : n.kids)
        if (!reads_nothing(*k)) return false;
    return true;
}

class NoRecord : public EvalContext {
  public:
    Value field(const Node&) override { throw EvalError{QStringLiteral("no record")}; }
    Value formula(const QString&) override { throw EvalError{QStringLiteral("no record")}; }
    std::optional<Value> group_sum(const Node&, const Node&) override { return std::nullopt; }
};

Op mirrored(Op op) {
    switch (op) {
        case Op::Lt:
            return Op::Gt;
        case Op::Gt:
            return Op::Lt;
        case Op::Le:
            return Op::Ge;
        case Op::Ge:
            return Op::Le;
        default:
            return op;
    }
}

QString op_sql(Op op) {
    switch (op) {
        case Op::Eq:
            return QStringLiteral("=");
        case Op::Ne:
            return QStringLiteral("<>");
        case Op::Lt:
            return QStringLiteral("<");
        case Op::Gt:
            return QStringLiteral(">");
        case Op::Le:
            return QStringLiteral("<=");
        default:
            return QStringLiteral(">=");
    }
}

// The value a null field reads as, by the field's kind.
Value null_as(K kind) {
    switch (kind) {
        case K::Text:
            return Value::text(QString());
        case K::Date:
            return {};
        default:
            return Value::number(0);
    }
}

}  // namespace

Value::Kind kind_of_declared(const QString& declared_type) {
    const QString t = declared_type.trimmed().toUpper();
    if (t == QStringLiteral("INTEGER") || t == QStringLiteral("REAL")) return K::Number;
    if (t == QStringLiteral("CURRENCY")) return K::Money;
    if (t == QStringLiteral("DATE")) return K::Date;
    if (t == QStringLiteral("YESNO")) return K::Bool;
    if (t == QStringLiteral("TEXT")) return K::Text;
    return K::Null;
}

struct SqlTranslator::Expr {
    QString sql;
    K kind = K::Null;
    bool nullable = false;
    bool constant = false;
    Value value;  // constant: the value
};

SqlTranslator::SqlTranslator(FieldLookup fields, const std::map<QString, Formula>& formulas)
    : fields_(std::move(fields)), formulas_(formulas) {}

namespace {

// tonumber() of a text SQL makes as `sql` from `text`: a number's text
// made by totext() (a value taken to the paisa) is read back as it is made,
// by one function, without becoming an SQL text; any other text by qb_val.
QString text_read_back(const Node& text, const QString& sql) {
    static const QLatin1String made("qb_totext(");
    if (text.type == Node::Type::Call && text.name == QStringLiteral("totext") &&
        sql.startsWith(made))
        return QStringLiteral("qb_totext_val(") + sql.mid(made.size());
    return QStringLiteral("qb_val(%1)").arg(sql);
}

}  // namespace

QString SqlTranslator::bind(const QVariant& v) {
    params_.push_back(v);
    return QStringLiteral("?%1").arg(params_.size());
}

std::optional<SqlTranslator::Expr> SqlTranslator::expr(const Node& n) {
    if (reads_nothing(n)) {
        try {
            NoRecord none;
            Expr e;
            e.constant = true;
            e.value = evaluate(n, none);
            e.kind = e.value.kind();
            return e;
        } catch (const EvalError&) {
            return std::nullopt;
        } catch (const CurrencyOverflow&) {
            return std::nullopt;
        }
    }
    switch (n.type) {
        case Node::Type::Field: {
            const auto f = fields_(n);
            if (f && f->fixed) {
                Expr e;
                e.constant = true;
                e.value = *f->fixed;
                e.kind = e.value.kind();
                return e;
            }
            if (!f || f->kind == K::Null) return std::nullopt;
            Expr e;
            e.kind = f->kind;
            e.nullable = true;
            e.sql = f->kind == K::Bool ? QStringLiteral("(%1 <> 0)").arg(f->sql) : f->sql;
            return e;
        }
        case Node::Type::FormulaRef: {
            const auto it = formulas_.find(n.name);
            if (it == formulas_.end() || inline_depth_ > 16) return std::nullopt;
            if (it->second.empty()) {
                Expr e;
                e.constant = true;
                return e;
            }
            ++inline_depth_;
            auto e = expr(*it->second.root());
            --inline_depth_;
            return e;
        }
        case Node::Type::Call: {
            if (!n.function->body) {  // Sum: the aggregate it was given, if any
                const auto it = sums_.find(&n);
                if (it == sums_.end()) return std::nullopt;
                Expr e;
                e.kind = K::Number;
                e.nullable = true;
                e.sql = it->second;
                return e;
            }
            const QString f = n.name;
            auto a = expr(*n.kids[0]);
            if (!a && f == QStringLiteral("totext")) {
                // A computed number (never empty, so its text is the
                // number's, as the language writes it).
                const qsizetype mark = params_.size();
                a = num(*n.kids[0]);
                if (a && (a->kind != K::Number || a->nullable)) {
                    params_.resize(static_cast<size_t>(mark));
                    a.reset();
                }
            }
            if (!a || a->constant) return std::nullopt;
            Expr e;
            if (f == QStringLiteral("tonumber")) {
                if (a->kind == K::Text) {
                    e.sql = text_read_back(*n.kids[0], a->sql);
                    e.kind = K::Number;
                } else if (numeric_kind(a->kind) || a->kind == K::Money) {
                    e.sql = QStringLiteral("coalesce(%1, 0)").arg(a->sql);
                    e.kind = a->kind == K::Money ? K::Money : K::Number;
                } else {
                    return std::nullopt;
                }
                return e;
            }
            if (f == QStringLiteral("totext") && a->kind == K::Number) {
                // A number as text, with the language's own digits; the
                // decimals only as a number known before the run.
                QString decimals;
                if (n.kids.size() > 1) {
                    auto d = expr(*n.kids[1]);
                    if (!d || !d->constant || d->kind != K::Number) return std::nullopt;
                    decimals = QStringLiteral(", ") + bind(d->value.as_number());
                }
                e.sql = QStringLiteral("qb_totext(%1%2)").arg(a->sql, decimals);
                e.kind = K::Text;
                return e;
            }
            if (f == QStringLiteral("totext") && a->kind == K::Date && n.kids.size() > 1) {
                // A date's year and month ("yyyyMM", a month's key), read
                // from the stored ISO text.
                auto fmt = expr(*n.kids[1]);
                if (!fmt || !fmt->constant || fmt->kind != K::Text ||
                    fmt->value.as_text() != QStringLiteral("yyyyMM"))
                    return std::nullopt;
                e.sql = QStringLiteral("(substr(%1, 1, 4) || substr(%1, 6, 2))").arg(a->sql);
                e.kind = K::Text;
                e.nullable = true;
                return e;
            }
            if ((f == QStringLiteral("uppercase") || f == QStringLiteral("lowercase") ||
                 f == QStringLiteral("trim")) &&
                a->kind == K::Text) {
                e.sql = QStringLiteral("qb_%1(%2)").arg(f, a->sql);
                e.kind = K::Text;
                return e;
            }
            return std::nullopt;
        }
        case Node::Type::Binary: {
            // Texts joined with +: a text from the first step on (one of the
            // first two parts is a text literal), so every step joins texts.
            for (Op op : n.ops)
                if (op != Op::Add) return std::nullopt;
            const auto is_text_literal = [](const Node& k) {
                return reads_nothing(k) && k.type == Node::Type::Literal &&
                       k.literal.kind() == K::Text;
            };
            if (!is_text_literal(*n.kids[0]) && !is_text_literal(*n.kids[1])) return std::nullopt;
            QStringList parts;
            for (const auto& k : n.kids) {
                auto p = expr(*k);
                if (!p || (p->constant ? p->kind != K::Text : p->kind != K::Text))
                    return std::nullopt;
                parts << (p->constant ? bind(p->value.as_text())
                                      : QStringLiteral("coalesce(%1, '')").arg(p->sql));
            }
            Expr e;
            e.kind = K::Text;
            e.sql = u'(' + parts.join(QStringLiteral(" || ")) + u')';
            return e;
        }
        case Node::Type::If: {
            // One value or another by a condition that holds exactly as
            // translated. The branches are of one kind, so the values
            // compare alike whichever branch gave them; a branch that is
            // empty (no "else") is NULL, read as that kind's empty value.
            const qsizetype mark = params_.size();
            auto undo = [&]() -> std::optional<Expr> {
                params_.resize(static_cast<size_t>(mark));
                return std::nullopt;
            };
            const auto c = when(*n.kids[0]);
            if (!c) return undo();
            Expr e;
            QString branch[2] = {QStringLiteral("NULL"), QStringLiteral("NULL")};
            for (size_t i = 1; i < n.kids.size() && i <= 2; ++i) {
                auto b = expr(*n.kids[i]);
                if (!b) return undo();
                if (b->constant && b->value.is_null()) continue;
                if (b->kind != K::Text && b->kind != K::Number && b->kind != K::Money)
                    return undo();
                if (e.kind != K::Null && e.kind != b->kind) return undo();
                e.kind = b->kind;
                if (!b->constant) {
                    branch[i - 1] = b->sql;
                    e.nullable = e.nullable || b->nullable;
                } else if (b->kind == K::Text) {
                    branch[i - 1] = bind(b->value.as_text());
                } else if (b->kind == K::Number) {
                    branch[i - 1] = bind(b->value.as_number());
                } else {
                    branch[i - 1] = bind(static_cast<qlonglong>(b->value.as_money().raw()));
                }
            }
            if (e.kind == K::Null) return undo();
            e.nullable = e.nullable || branch[0] == QStringLiteral("NULL") ||
                         branch[1] == QStringLiteral("NULL");
            e.sql =
                QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(*c, branch[0], branch[1]);
            return e;
        }
        default:
            return std::nullopt;
    }
}

// A part of a formula as a number: kind Number or Money (a money value as
// its amount, as the language reads it in arithmetic), `nullable` when the
// part can be an empty field. The SQL text itself is never NULL.
std::optional<SqlTranslator::Expr> SqlTranslator::num(const Node& n) {
    const qsizetype mark = params_.size();
    auto undo = [&]() -> std::optional<Expr> {
        params_.resize(static_cast<size_t>(mark));
        return std::nullopt;
    };
    Expr e;
    if (reads_nothing(n)) {
        Value v;
        try {
            NoRecord none;
            v = evaluate(n, none);
        } catch (const EvalError&) {
            return undo();
        } catch (const CurrencyOverflow&) {
            return undo();
        }
        if (v.kind() != K::Number) return undo();
        e.kind = K::Number;
        e.sql = bind(v.as_number());
        return e;
    }
    switch (n.type) {
        case Node::Type::Field: {
            const auto f = fields_(n);
            if (!f) return undo();
            if (f->fixed) {
                // One value for the run, bound as the number it reads as.
                const Value& v = *f->fixed;
                if (v.is_null()) {
                    e.kind = K::Number;
                    e.nullable = true;
                    e.sql = QStringLiteral("0.0");
                } else if (v.kind() == K::Number || v.kind() == K::Bool || v.kind() == K::Money) {
                    e.kind = v.kind() == K::Money ? K::Money : K::Number;
                    e.sql = bind(v.as_number());
                } else {
                    return undo();
                }
                return e;
            }
            e.nullable = true;
            e.kind = f->kind;
            if (f->kind == K::Number)
                e.sql = QStringLiteral("qb_val(%1)").arg(f->sql);
            else if (f->kind == K::Money)
                e.sql = QStringLiteral("coalesce(money_to_number(%1), 0.0)").arg(f->sql);
            else
                return undo();
            return e;
        }
        case Node::Type::FormulaRef: {
            const auto it = formulas_.find(n.name);
            if (it == formulas_.end() || it->second.empty() || inline_depth_ > 16) return undo();
            ++inline_depth_;
            auto r = num(*it->second.root());
            --inline_depth_;
            return r ? r : undo();
        }
        case Node::Type::Call: {
            if (n.name != QStringLiteral("tonumber")) return undo();
            auto a = expr(*n.kids[0]);
            if (!a || a->constant) return undo();
            if (a->kind == K::Text) {
                e.kind = K::Number;
                e.sql = text_read_back(*n.kids[0], a->sql);
                return e;
            }
            return num(*n.kids[0]);
        }
        case Node::Type::Unary: {
            if (n.ops[0] != Op::Neg && n.ops[0] != Op::Plus) return undo();
            auto a = num(*n.kids[0]);
            if (!a || a->kind != K::Number) return undo();
            if (n.ops[0] == Op::Neg) {
                a->sql = QStringLiteral("(-%1)").arg(a->sql);
                a->nullable = false;
            }
            return a;
        }
        case Node::Type::Binary: {
            auto acc = num(*n.kids[0]);
            if (!acc) return undo();
            for (size_t i = 1; i < n.kids.size(); ++i) {
                const Op op = n.ops[i - 1];
                auto b = num(*n.kids[i]);
                if (!b) return undo();
                switch (op) {
                    case Op::Mul:
                        acc->sql = QStringLiteral("(%1 * %2)").arg(acc->sql, b->sql);
                        break;
                    case Op::Div:
                        // Only in a sum's term: elsewhere SQL may divide
                        // where the language would not have gone.
                        if (!dividing_) return undo();
                        acc->sql = QStringLiteral("qb_div(%1, %2)").arg(acc->sql, b->sql);
                        break;
                    case Op::Add:
                    case Op::Sub: {
                        // Money with money, or with an empty field, adds as
                        // money: not taken here.
                        const auto moneyish = [](const Expr& x) {
                            return x.kind == K::Money || x.nullable;
                        };
                        if ((acc->kind == K::Money && moneyish(*b)) ||
                            (b->kind == K::Money && moneyish(*acc)))
                            return undo();
                        acc->sql =
                            QStringLiteral("(%1 %2 %3)")
                                .arg(acc->sql,
                                     op == Op::Add ? QStringLiteral("+") : QStringLiteral("-"),
                                     b->sql);
                        break;
                    }
                    default:
                        return undo();
                }
                acc->kind = K::Number;
                acc->nullable = false;
            }
            return acc;
        }
        case Node::Type::If: {
            auto c = when(*n.kids[0]);
            if (!c) return undo();
            auto a = num(*n.kids[1]);
            if (!a || a->kind != K::Number) return undo();
            // Without "else" the formula is empty there: 0 as a number.
            Expr b;
            b.kind = K::Number;
            b.nullable = true;
            b.sql = QStringLiteral("0.0");
            if (n.kids.size() > 2) {
                auto other = num(*n.kids[2]);
                if (!other || other->kind != K::Number) return undo();
                b = *other;
            }
            e.kind = K::Number;
            e.nullable = a->nullable || b.nullable;
            e.sql = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(*c, a->sql, b.sql);
            return e;
        }
        default:
            return undo();
    }
}

std::optional<QString> SqlTranslator::number(const Node& n) {
    const qsizetype mark = params_.size();
    dividing_ = true;
    auto e = num(n);
    dividing_ = false;
    if (!e || e->kind != K::Number || e->nullable) {
        params_.resize(static_cast<size_t>(mark));
        return std::nullopt;
    }
    return e->sql;
}

std::optional<QString> SqlTranslator::money(const Node& n) {
    const qsizetype mark = params_.size();
    auto undo = [&]() -> std::optional<QString> {
        params_.resize(static_cast<size_t>(mark));
        dividing_ = false;
        return std::nullopt;
    };
    if (n.type == Node::Type::FormulaRef) {
        const auto it = formulas_.find(n.name);
        if (it == formulas_.end() || it->second.empty() || inline_depth_ > 16) return undo();
        ++inline_depth_;
        auto r = money(*it->second.root());
        --inline_depth_;
        return r ? r : undo();
    }
    // One amount or another by a condition; a branch may be a plain 0, the
    // amount of a line that has none.
    if (n.type == Node::Type::If) {
        if (n.kids.size() != 3) return undo();
        const auto branch = [this](const Node& k) -> std::optional<QString> {
            if (k.type == Node::Type::Literal)
                return k.literal.is_numeric() && k.literal.as_number() == 0
                           ? std::optional<QString>(QStringLiteral("0"))
                           : std::nullopt;
            return money(k);
        };
        const auto c = when(*n.kids[0]);
        if (!c) return undo();
        const auto a = branch(*n.kids[1]);
        if (!a) return undo();
        const auto b = branch(*n.kids[2]);
        if (!b) return undo();
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(*c, *a, *b);
    }
    // Amounts added and taken off, exact in ten-thousandths.
    if (n.type == Node::Type::Binary) {
        auto acc = money(*n.kids[0]);
        if (!acc) return undo();
        for (size_t i = 1; i < n.kids.size(); ++i) {
            const Op op = n.ops[i - 1];
            if (op != Op::Add && op != Op::Sub) return undo();
            const auto b = money(*n.kids[i]);
            if (!b) return undo();
            acc = QStringLiteral("(%1 %2 %3)")
                      .arg(*acc, op == Op::Add ? QStringLiteral("+") : QStringLiteral("-"), *b);
        }
        return acc;
    }
    if (n.type != Node::Type::Call || n.name != QStringLiteral("line_amount")) return undo();
    // Each argument as the number the function reads it as. A field goes in
    // as stored and the function reads it (called for every line, it saves
    // SQL a call per argument); the first argument tells how, two bits an
    // argument (AmountArg).
    dividing_ = true;
    QStringList args;
    qint64 how = 0;
    for (size_t i = 0; i < n.kids.size(); ++i) {
        if (const auto f = stored_field(*n.kids[i])) {
            args << f->sql;
            const auto as = f->kind == K::Money ? AmountArg::Money : AmountArg::Val;
            how |= static_cast<qint64>(as) << (2 * i);
            continue;
        }
        if (const auto t = text_read_as_number(*n.kids[i])) {
            args << *t;
            how |= static_cast<qint64>(AmountArg::Val) << (2 * i);
            continue;
        }
        auto a = num(*n.kids[i]);
        if (!a) return undo();
        args << a->sql;
    }
    dividing_ = false;
    args.prepend(bind(how));
    return QStringLiteral("qb_line_amount(%1)").arg(args.join(QStringLiteral(", ")));
}

// A column a number is read from as it is stored, found through the
// formulas named; none for a field with one value for the run, or one of
// another kind than a number or money.
std::optional<SqlField> SqlTranslator::stored_field(const Node& n) const {
    const Node* x = &n;
    for (int depth = 0; x->type == Node::Type::FormulaRef && depth <= 16; ++depth) {
        const auto it = formulas_.find(x->name);
        if (it == formulas_.end() || it->second.empty()) return std::nullopt;
        x = it->second.root().get();
    }
    if (x->type != Node::Type::Field) return std::nullopt;
    auto f = fields_(*x);
    if (!f || f->fixed || (f->kind != K::Number && f->kind != K::Money)) return std::nullopt;
    return f;
}

// The text a tonumber() reads (a bill line's discount, kept as text), found
// through the formulas named: the function reads it as qb_val would.
std::optional<QString> SqlTranslator::text_read_as_number(const Node& n) {
    const Node* x = &n;
    for (int depth = 0; x->type == Node::Type::FormulaRef && depth <= 16; ++depth) {
        const auto it = formulas_.find(x->name);
        if (it == formulas_.end() || it->second.empty()) return std::nullopt;
        x = it->second.root().get();
    }
    if (x->type != Node::Type::Call || x->name != QStringLiteral("tonumber")) return std::nullopt;
    const size_t mark = params_.size();
    const auto a = expr(*x->kids[0]);
    if (a && !a->constant && a->kind == K::Text) return a->sql;
    params_.resize(mark);
    return std::nullopt;
}

std::vector<SqlTranslator::MoneyPart> SqlTranslator::money_parts(const Node& n) const {
    std::vector<MoneyPart> parts;
    const std::function<void(const Node&, bool, int)> walk = [&](const Node& x, bool minus,
                                                                 int depth) {
        if (x.type == Node::Type::FormulaRef && depth <= 16) {
            const auto it = formulas_.find(x.name);
            if (it != formulas_.end() && !it->second.empty())
                return walk(*it->second.root(), minus, depth + 1);
        }
        const bool chain = x.type == Node::Type::Binary &&
                           std::all_of(x.ops.begin(), x.ops.end(),
                                       [](Op op) { return op == Op::Add || op == Op::Sub; });
        if (!chain) {
            parts.push_back({&x, minus});
            return;
        }
        walk(*x.kids[0], minus, depth);
        for (size_t i = 1; i < x.kids.size(); ++i)
            walk(*x.kids[i], minus != (x.ops[i - 1] == Op::Sub), depth);
    };
    walk(n, false, 0);
    return parts;
}

std::optional<QString> SqlTranslator::compare(const Node& an, Op op, const Node& bn,
                                              bool empty_fails, bool* empty_failed,
                                              QString* failing_column) {
    if (empty_failed) *empty_failed = false;
    const qsizetype mark = params_.size();
    auto undo = [&]() -> std::optional<QString> {
        params_.resize(static_cast<size_t>(mark));
        return std::nullopt;
    };
    auto a = expr(an);
    auto b = expr(bn);
    if (!a || !b) {
        // Computed numbers, compared as numbers.
        params_.resize(static_cast<size_t>(mark));
        auto na = num(an);
        auto nb = na ? num(bn) : std::nullopt;
        if (!na || !nb || (na->kind == K::Money && nb->kind == K::Money)) return undo();
        return QStringLiteral("(%1 %2 %3)").arg(na->sql, op_sql(op), nb->sql);
    }
    if (a->constant && b->constant) {
        try {
            return holds(op, report::compare(a->value, b->value)) ? QStringLiteral("1")
                                                                  : QStringLiteral("0");
        } catch (const EvalError&) {
            return undo();
        } catch (const CurrencyOverflow&) {
            return undo();
        }
    }
    const bool swapped = a->constant;
    if (swapped) {
        std::swap(a, b);
        op = mirrored(op);
    }
    if (!b->constant) {
        // Two columns: each with its null value, compared as the language does.
        QString wa, wb;
        const bool text = a->kind == K::Text && b->kind == K::Text;
        if (text) {
            wa = QStringLiteral("coalesce(%1, '')").arg(a->sql);
            wb = QStringLiteral("coalesce(%1, '')").arg(b->sql);
        } else if ((numeric_kind(a->kind) && numeric_kind(b->kind)) ||
                   (a->kind == K::Money && b->kind == K::Money)) {
            wa = QStringLiteral("coalesce(%1, 0)").arg(a->sql);
            wb = QStringLiteral("coalesce(%1, 0)").arg(b->sql);
        } else if (a->kind == K::Date && b->kind == K::Date) {
            wa = QStringLiteral("coalesce(substr(%1, 1, 10), '')").arg(a->sql);
            wb = QStringLiteral("coalesce(substr(%1, 1, 10), '')").arg(b->sql);
        } else {
            return undo();
        }
        return QStringLiteral("(%1 %2 %3%4)")
            .arg(wa, op_sql(op), wb, text ? QStringLiteral(" COLLATE BINARY") : QString());
    }

    // A column against a value: the column stays bare, so its index serves.
    Value c = b->value;
    const QString x = a->sql;
    QString s;
    switch (a->kind) {
        case K::Text:
            if (c.is_null()) c = Value::text(QString());
            if (c.kind() != K::Text) return undo();
            s = QStringLiteral("%1 %2 %3 COLLATE BINARY").arg(x, op_sql(op), bind(c.as_text()));
            break;
        case K::Number:
        case K::Bool:
            if (!(c.is_null() || c.is_numeric() || c.kind() == K::Bool)) return undo();
            s = QStringLiteral("%1 %2 %3").arg(x, op_sql(op), bind(c.as_number()));
            break;
        case K::Money: {
            if (!(c.is_null() || c.is_numeric() || c.kind() == K::Bool)) return undo();
            qint64 raw = 0;
            if (c.kind() == K::Money) {
                raw = c.as_money().raw();
            } else {
                // Only a value that is a whole number of ten-thousandths
                // compares the same as a count.
                const double k = c.as_number() * 10000.0;
                if (!std::isfinite(k) || std::fabs(k) > 9e15 || k != std::floor(k) ||
                    static_cast<double>(static_cast<qint64>(k)) / 10000.0 != c.as_number())
                    return undo();
                raw = static_cast<qint64>(k);
            }
            s = QStringLiteral("%1 %2 %3").arg(x, op_sql(op), bind(raw));
            break;
        }
        case K::Date: {
            if (c.kind() != K::Date) return undo();
            const QDate d = c.as_date();
            const QDate next = d.addDays(1);
            if (!next.isValid()) return undo();
            // Stored dates are ISO texts, some with a time: compare by day.
            const QString from = d.toString(Qt::ISODate);
            const QString to = next.toString(Qt::ISODate);
            switch (op) {
                case Op::Eq:
                    s = QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(x, bind(from), bind(to));
                    break;
                case Op::Ne:
                    s = QStringLiteral("NOT (%1 >= %2 AND %1 < %3)").arg(x, bind(from), bind(to));
                    break;
                case Op::Lt:
                    s = QStringLiteral("%1 < %2").arg(x, bind(from));
                    break;
                case Op::Le:
                    s = QStringLiteral("%1 < %2").arg(x, bind(to));
                    break;
                case Op::Gt:
                    s = QStringLiteral("%1 >= %2").arg(x, bind(to));
                    break;
                default:
                    s = QStringLiteral("%1 >= %2").arg(x, bind(from));
                    break;
            }
            break;
        }
        default:
            return undo();
    }
    if (!a->nullable) return u'(' + s + u')';
    bool null_passes = false;
    try {
        null_passes = holds(op, report::compare(null_as(a->kind), c));
    } catch (const EvalError&) {
        return undo();
    } catch (const CurrencyOverflow&) {
        return undo();
    }
    // Only `an` itself: swapped, the column is the other side.
    if (!swapped) {
        if (empty_failed) *empty_failed = !null_passes;
        if (empty_fails) null_passes = false;
    }
    if (std::find(nonempty_.begin(), nonempty_.end(), x) != nonempty_.end()) null_passes = false;
    if (!null_passes && failing_column) *failing_column = x;
    if (null_passes) return QStringLiteral("(%1 OR %2 IS NULL)").arg(s, x);
    // An empty column makes `s` NULL: enough where that only fails the row.
    return decides_ ? u'(' + s + u')' : QStringLiteral("(%1 AND %2 IS NOT NULL)").arg(s, x);
}

std::optional<QString> SqlTranslator::when(const Node& n) {
    const bool decides = std::exchange(decides_, true);
    auto c = cond(n, true);
    decides_ = decides;
    return c;
}

std::optional<QString> SqlTranslator::cond(const Node& n, bool exact) {
    // Only a comparison that is this condition itself tells its column.
    QString* const failing = failing_;
    failing_ = nullptr;
    const qsizetype mark = params_.size();
    auto undo = [&]() -> std::optional<QString> {
        params_.resize(static_cast<size_t>(mark));
        return std::nullopt;
    };
    if (reads_nothing(n)) {
        try {
            NoRecord none;
            return evaluate(n, none).as_bool() ? QStringLiteral("1") : QStringLiteral("0");
        } catch (const EvalError&) {
            return std::nullopt;
        } catch (const CurrencyOverflow&) {
            return std::nullopt;
        }
    }
    switch (n.type) {
        case Node::Type::Binary: {
            const Op op = n.ops[0];
            if (op == Op::And || op == Op::Or) {
                // A column that one part of "and" compares and fails when
                // empty leaves its empty rows out of the whole: translated
                // again knowing it, the other parts need not let them
                // through, and each comparison of it is a span of its index.
                const size_t known = nonempty_.size();
                QStringList parts;
                for (int pass = 0; pass < 2; ++pass) {
                    parts.clear();
                    bool more = false;
                    for (const auto& k : n.kids) {
                        QString column;
                        failing_ = op == Op::And ? &column : nullptr;
                        auto c = cond(*k, exact);
                        failing_ = nullptr;
                        if (!c && (exact || op == Op::Or)) {
                            nonempty_.resize(known);
                            return undo();
                        }
                        if (!c) continue;
                        parts << *c;
                        if (!column.isEmpty() && std::find(nonempty_.begin(), nonempty_.end(),
                                                           column) == nonempty_.end()) {
                            nonempty_.push_back(column);
                            more = true;
                        }
                    }
                    if (!more || pass == 1) break;
                    params_.resize(static_cast<size_t>(mark));
                }
                nonempty_.resize(known);
                if (parts.isEmpty()) return undo();
                return u'(' +
                       parts.join(op == Op::And ? QStringLiteral(" AND ")
                                                : QStringLiteral(" OR ")) +
                       u')';
            }
            if (n.ops.size() == 1 && op >= Op::Eq && op <= Op::Ge)
                return compare(*n.kids[0], op, *n.kids[1], false, nullptr, failing);
            break;
        }
        case Node::Type::Unary:
            if (n.ops[0] == Op::Not) {
                const bool decides = std::exchange(decides_, false);
                auto c = cond(*n.kids[0], true);
                decides_ = decides;
                if (!c) return undo();
                return QStringLiteral("(NOT %1)").arg(*c);
            }
            break;
        case Node::Type::InRange: {
            // An empty column the low bound fails is out of the range
            // whatever the high one says: the high bound fails it too, so
            // the range stays one plain span of the column's index.
            bool below = false;
            QString lo_column, hi_column;
            auto lo = compare(*n.kids[0], Op::Ge, *n.kids[1], false, &below, &lo_column);
            auto hi = compare(*n.kids[0], Op::Le, *n.kids[2], lo && below, nullptr, &hi_column);
            const auto fails = [&](const QString& column) {
                if (failing && !column.isEmpty()) *failing = column;
            };
            if (lo && hi) {
                fails(lo_column.isEmpty() ? hi_column : lo_column);
                return QStringLiteral("(%1 AND %2)").arg(*lo, *hi);
            }
            if (exact) return undo();
            if (lo) {
                fails(lo_column);
                return lo;
            }
            if (hi) {
                fails(hi_column);
                return hi;
            }
            return undo();
        }
        case Node::Type::FormulaRef: {
            const auto it = formulas_.find(n.name);
            if (it == formulas_.end() || it->second.empty() || inline_depth_ > 16) break;
            ++inline_depth_;
            failing_ = failing;
            auto c = cond(*it->second.root(), exact);
            failing_ = nullptr;
            --inline_depth_;
            if (c) return c;
            break;
        }
        case Node::Type::Field: {
            auto e = expr(n);
            if (!e) break;
            if (numeric_kind(e->kind) || e->kind == K::Money)
                return QStringLiteral("(coalesce(%1, 0) <> 0)").arg(e->sql);
            if (e->kind == K::Text) return QStringLiteral("(coalesce(%1, '') <> '')").arg(e->sql);
            break;
        }
        default:
            break;
    }
    return undo();
}

std::optional<QString> SqlTranslator::condition(const Node& n) { return cond(n, false); }

std::optional<QString> SqlTranslator::exact_condition(const Node& n) { return cond(n, true); }

void SqlTranslator::drop_params(size_t mark) {
    if (mark < params_.size()) params_.resize(mark);
}

std::optional<QString> SqlTranslator::order_key(const Node& n) {
    const qsizetype mark = params_.size();
    auto e = expr(n);
    if (!e) {
        params_.resize(static_cast<size_t>(mark));
        return std::nullopt;
    }
    if (e->constant) {
        params_.resize(static_cast<size_t>(mark));
        return QString();
    }
    switch (e->kind) {
        case K::Text:
            return QStringLiteral("coalesce(%1, '') COLLATE BINARY").arg(e->sql);
        case K::Number:
        case K::Bool:
        case K::Money:
            return QStringLiteral("coalesce(%1, 0)").arg(e->sql);
        case K::Date:
            return QStringLiteral("coalesce(substr(%1, 1, 10), '')").arg(e->sql);
        default:
            params_.resize(static_cast<size_t>(mark));
            return std::nullopt;
    }
}

std::optional<QString> SqlTranslator::sort_key(const Node& n) {
    if (auto k = order_key(n)) return k;
    const size_t mark = params_.size();
    const auto e = num(n);
    if (!e || e->kind != K::Number) {
        params_.resize(mark);
        return std::nullopt;
    }
    // An empty part reads as 0, as the language compares it.
    return QStringLiteral("coalesce(%1, 0)").arg(e->sql);
}

std::optional<QString> SqlTranslator::field_order_key(const Node& field) {
    if (field.type != Node::Type::Field) return std::nullopt;
    const size_t mark = params_.size();
    const auto e = expr(field);
    params_.resize(mark);
    if (!e || e->constant || e->kind == K::Text) return std::nullopt;
    return order_key(field);
}

// ------------------------------------------------------------ SQL functions

namespace {

Value from_sql(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return Value::number(sqlite3_value_double(v));
        default:
            return Value::text(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    }
}

// The text the language's own function (the call's user data) makes of the
// call's values, as UTF-8; nullopt, with the call's error set, when it fails.
std::optional<QByteArray> language_text(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* def = static_cast<const FunctionDef*>(sqlite3_user_data(ctx));
    try {
        std::vector<Value> args;
        for (int i = 0; i < argc; ++i) args.push_back(from_sql(argv[i]));
        return def->body(args).as_text().toUtf8();
    } catch (const EvalError& e) {
        const QByteArray m = e.message.toUtf8();
        sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
        return std::nullopt;
    }
}

// The number a text reads as, as val() reads it: 0 where it starts with none.
double text_value(std::string_view text) { return leading_number(text).value_or(0.0); }

void text_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (const auto out = language_text(ctx, argc, argv))
        sqlite3_result_text(ctx, out->constData(), static_cast<int>(out->size()), SQLITE_TRANSIENT);
}

// totext() of a number as SQL calls it for every row (a line's value taken
// to two decimals), written to `out` as number_text writes it, without a
// QString: the count of characters; 0 when the language must make it.
// The decimals of totext() of a number, as SQL calls it: nullopt where the
// language must work it out (not a number, or decimals of another kind).
std::optional<int> quick_decimals(int argc, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return std::nullopt;
    if (argc < 2) return 2;
    const int given = sqlite3_value_type(argv[1]);
    const double d = sqlite3_value_double(argv[1]);
    if ((given != SQLITE_INTEGER && given != SQLITE_FLOAT) || d < 0 || d > 9 ||
        d != std::floor(d))
        return std::nullopt;
    return static_cast<int>(d);
}

int quick_totext(int argc, sqlite3_value** argv, char* out) {
    const auto decimals = quick_decimals(argc, argv);
    return decimals ? number_ascii(sqlite3_value_double(argv[0]), *decimals, out) : 0;
}

void totext_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    char out[32];
    if (const int n = quick_totext(argc, argv, out); n > 0) {
        sqlite3_result_text(ctx, out, n, SQLITE_TRANSIENT);
        return;
    }
    text_function(ctx, argc, argv);
}

// tonumber(totext(x, ...)): the number totext's text reads back as, without
// the text becoming an SQL value.
void totext_val_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (const auto decimals = quick_decimals(argc, argv))
        if (const auto v = number_text_value(sqlite3_value_double(argv[0]), *decimals)) {
            sqlite3_result_double(ctx, *v);
            return;
        }
    char out[32];
    if (const int n = quick_totext(argc, argv, out); n > 0) {
        sqlite3_result_double(ctx, text_value(std::string_view(out, static_cast<size_t>(n))));
        return;
    }
    if (const auto text = language_text(ctx, argc, argv))
        sqlite3_result_double(ctx, text_value(std::string_view(text->constData(),
                                                               static_cast<size_t>(text->size()))));
}

// The language's uppercase. Sort keys call it for every row: a text of
// ASCII letters alone (a name, most often) is taken to capitals here, as
// the language's own would take it, without becoming a QString.
void uppercase_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const auto* p = sqlite3_value_text(argv[0]);
        const int n = sqlite3_value_bytes(argv[0]);
        std::string up(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
        bool ascii = true;
        for (char& c : up) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        if (ascii) {
            sqlite3_result_text(ctx, up.data(), n, SQLITE_TRANSIENT);
            return;
        }
    }
    text_function(ctx, argc, argv);
}

// A stored value as the language reads a number field: its leading number,
// 0 when empty.
double val_of(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT:
            return text_value(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                               static_cast<size_t>(sqlite3_value_bytes(v))));
        default:
            return from_sql(v).as_number();
    }
}

void val_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_double(ctx, val_of(argv[0]));
}

// The sums of a summary's total columns: each value must be what its total
// adds exactly (a whole number small enough to be its count of
// ten-thousandths, or a count of ten-thousandths of money); any other value
// makes the sum an error, and the summary is totalled record by record.
constexpr qint64 kWholeLimit = 900000000000;  // times 10,000 stays below 2^53

template <SumOf Of>
void exact_sum_step(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, sizeof(ExactSum)));
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    add_to_sum(*s, Of, argv[0]);
}

// An integer against a real, exactly (a cast either way may round).
int integer_against_real(qint64 i, double r) {
    if (r < -9223372036854775808.0) return 1;
    if (r >= 9223372036854775808.0) return -1;
    const auto y = static_cast<qint64>(r);
    if (i != y) return i < y ? -1 : 1;
    const auto x = static_cast<double>(i);
    return x < r ? -1 : x > r ? 1 : 0;
}

int stored_class(int type) {
    switch (type) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return 1;
        case SQLITE_TEXT:
            return 2;
        default:
            return 3;
    }
}

// A bill line's amount in ten-thousandths, by the language's own
// line_amount (the bill arithmetic of core, to the paisa as the bill shows
// it); an argument it refuses fails the statement.
void line_amount_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Called for every line of a period: the arguments are read as numbers
    // straight into the arithmetic.
    std::array<double, 8> args{};
    if (argc != static_cast<int>(args.size()) + 1)
        return sqlite3_result_error(ctx, "line_amount() takes eight arguments", -1);
    const qint64 how = sqlite3_value_int64(argv[0]);
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            sqlite3_value* v = argv[i + 1];
            switch (static_cast<AmountArg>((how >> (2 * i)) & 3)) {
                case AmountArg::Val:
                    args[i] = val_of(v);
                    break;
                case AmountArg::Money: {
                    const auto m = db::stored_money(v);
                    args[i] = m ? m->to_double() : 0.0;
                    break;
                }
                case AmountArg::Number:
                    args[i] = sqlite3_value_double(v);
                    break;
            }
        }
        sqlite3_result_int64(ctx, line_amount_of(args).raw());
    } catch (const EvalError& e) {
        const QByteArray m = e.message.toUtf8();
        sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
    } catch (const CurrencyOverflow&) {
        sqlite3_result_error(ctx, "an amount is out of the range of money", -1);
    }
}

void div_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const double d = sqlite3_value_double(argv[1]);
    if (d == 0) return sqlite3_result_error(ctx, "division by zero", -1);
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) / d);
}

void exact_sum_final(sqlite3_context* ctx) {
    const auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, 0));
    if (s && s->inexact)
        sqlite3_result_error(ctx, "a total that is not added exactly", -1);
    else if (s && s->any)
        sqlite3_result_int64(ctx, s->sum);
    else
        sqlite3_result_null(ctx);
}

}  // namespace

void register_sql_functions(db::Database& db) {
    db.create_aggregate("qb_whole_sum", 1, exact_sum_step<SumOf::Whole>, exact_sum_final);
    db.create_aggregate("qb_money_sum", 1, exact_sum_step<SumOf::Money>, exact_sum_final);
    db.create_aggregate("qb_number_sum", 1, exact_sum_step<SumOf::Number>, exact_sum_final);
    db.create_function("qb_div", 2, div_function);
    for (const char* name : {"uppercase", "lowercase", "trim"}) {
        const QByteArray sql_name = QByteArray("qb_") + name;
        db.create_function(
            sql_name.constData(), 1,
            name == std::string_view("uppercase") ? uppercase_function : text_function,
            const_cast<FunctionDef*>(find_function(QLatin1String(name))));
    }
    for (int arguments : {1, 2})
        db.create_function("qb_totext", arguments, totext_function,
                           const_cast<FunctionDef*>(find_function(QStringLiteral("totext"))));
    for (int arguments : {1, 2})
        db.create_function("qb_totext_val", arguments, totext_val_function,
                           const_cast<FunctionDef*>(find_function(QStringLiteral("totext"))));
    db.create_function("qb_val", 1, val_function);
    db.create_function("qb_line_amount", 9, line_amount_function);
}

// The sums of a summary's total columns: each value must be what its total
// adds exactly (a whole number small enough to be its count of
// ten-thousandths, or a count of ten-thousandths of money); any other value
// makes the sum an error, and the summary is totalled record by record.
// Computed numbers are each taken to money as a total adds them (to the
// ten-thousandth, a tie to the even digit); a NULL among them is a number
// SQL could not hold (not a number), so the sum fails, as adding it would.
namespace {
// Adds `x` to the sum, which is inexact from the first overflow on.
void add_exact(ExactSum& s, qint64 x) {
    s.inexact = s.inexact || __builtin_add_overflow(s.sum, x, &s.sum);
    s.any = true;
}
}  // namespace

void add_to_sum(ExactSum& s, SumOf of, sqlite3_value* v) {
    if (s.inexact) return;
    qint64 x = 0;
    const int type = sqlite3_value_type(v);
    if (of == SumOf::Number) {
        const auto c = type == SQLITE_NULL ? std::nullopt
                                           : Currency::from_double_checked(sqlite3_value_double(v));
        s.inexact = !c;
        if (c) x = c->raw();
    } else {
        switch (type) {
            case SQLITE_NULL:
                return;
            case SQLITE_INTEGER:
                x = sqlite3_value_int64(v);
                s.inexact = of == SumOf::Whole && (x > kWholeLimit || x < -kWholeLimit);
                break;
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                s.inexact = of == SumOf::Money ||
                            !(std::fabs(d) <= static_cast<double>(kWholeLimit)) ||
                            d != std::floor(d);
                if (!s.inexact) x = static_cast<qint64>(d);
                break;
            }
            default:
                s.inexact = true;
        }
    }
    add_exact(s, x);
}

void add_derived_to_sum(ExactSum& s, sqlite3_value* a, sqlite3_value* b, bool minus) {
    if (s.inexact) return;
    const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    const auto numeric = [](int t) { return t == SQLITE_INTEGER || t == SQLITE_FLOAT; };
    // An empty value (SQL's result is empty, which add_to_sum refuses), a
    // text or a blob.
    if (!numeric(ta) || !numeric(tb)) {
        s.inexact = true;
        return;
    }
    double d;
    qint64 whole;
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER &&
        !(minus ? __builtin_sub_overflow(sqlite3_value_int64(a), sqlite3_value_int64(b), &whole)
                : __builtin_add_overflow(sqlite3_value_int64(a), sqlite3_value_int64(b), &whole)))
        d = static_cast<double>(whole);
    else
        d = minus ? sqlite3_value_double(a) - sqlite3_value_double(b)
                  : sqlite3_value_double(a) + sqlite3_value_double(b);
    if (std::isnan(d)) {
        s.inexact = true;  // SQL gives an empty value
        return;
    }
    const auto c = Currency::from_double_checked(d);
    s.inexact = !c;
    if (c) add_exact(s, c->raw());
}

QString unnumbered(const QString& sql) {
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        out += sql[i];
        if (sql[i] == u'?')
            while (i + 1 < sql.size() && sql[i + 1].isDigit()) ++i;
    }
    return out;
}

void add_sum_to_sum(ExactSum& s, sqlite3_value* part) {
    if (sqlite3_value_type(part) != SQLITE_NULL) add_exact(s, sqlite3_value_int64(part));
}

void add_sum_to_sum(ExactSum& s, const ExactSum& part) {
    s.inexact = s.inexact || part.inexact;
    if (part.any) add_exact(s, part.sum);
}

SqlView sql_view(sqlite3_value* v) {
    SqlView x;
    x.type = sqlite3_value_type(v);
    switch (x.type) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            x.integer = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            x.real = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT:
            x.data = reinterpret_cast<const char*>(sqlite3_value_text(v));
            x.bytes = sqlite3_value_bytes(v);
            break;
        default:
            x.data = static_cast<const char*>(sqlite3_value_blob(v));
            x.bytes = sqlite3_value_bytes(v);
    }
    return x;
}

std::optional<SqlView> sql_day(sqlite3_value* v) {
    SqlView x;
    x.type = SQLITE_TEXT;
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) {
        x.data = "";
        return x;
    }
    if (type != SQLITE_TEXT) return std::nullopt;
    // Ten letters, stepped over as SQLite steps over UTF-8: a byte of 0xc0
    // or more takes the continuation bytes after it; a 0 byte ends the text.
    const unsigned char* text = sqlite3_value_text(v);
    const unsigned char* p = text;
    for (int letters = 0; letters < 10 && *p; ++letters)
        if (*p++ >= 0xc0)
            while ((*p & 0xc0) == 0x80) ++p;
    x.data = reinterpret_cast<const char*>(text);
    x.bytes = static_cast<int>(p - text);
    return x;
}

int sql_order(const SqlView& a, const SqlView& b) {
    const int ca = stored_class(a.type), cb = stored_class(b.type);
    if (ca != cb) return ca < cb ? -1 : 1;
    switch (ca) {
        case 0:
            return 0;
        case 1: {
            if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER)
                return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
            if (a.type == SQLITE_INTEGER) return integer_against_real(a.integer, b.real);
            if (b.type == SQLITE_INTEGER) return -integer_against_real(b.integer, a.real);
            return a.real < b.real ? -1 : a.real > b.real ? 1 : 0;
        }
        default: {
            const int n = std::min(a.bytes, b.bytes);
            const int c = n > 0 ? std::memcmp(a.data, b.data, static_cast<size_t>(n)) : 0;
            if (c != 0) return c < 0 ? -1 : 1;
            return a.bytes < b.bytes ? -1 : a.bytes > b.bytes ? 1 : 0;
        }
    }
}

int sql_order(sqlite3_value* a, sqlite3_value* b) { return sql_order(sql_view(a), sql_view(b)); }

bool sql_same(const SqlView& a, const SqlView& b) {
    if (a.type != b.type) return sql_order(a, b) == 0;
    switch (a.type) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
            return a.integer == b.integer;
        case SQLITE_FLOAT:
            return a.real == b.real;
        default:
            return a.bytes == b.bytes &&
                   (a.bytes == 0 || std::memcmp(a.data, b.data, static_cast<size_t>(a.bytes)) == 0);
    }
}

bool sql_same(sqlite3_value* a, sqlite3_value* b) { return sql_same(sql_view(a), sql_view(b)); }

size_t sql_hash(const SqlView& v) {
    switch (stored_class(v.type)) {
        case 0:
            return 0x9e3779b97f4a7c15u;
        case 1: {
            // An integer and a real of one value are one group: both hash
            // as the real (0 and -0 alike).
            const double d = v.type == SQLITE_INTEGER ? static_cast<double>(v.integer) : v.real;
            return std::hash<double>()(d + 0.0);
        }
        default:
            return std::hash<std::string_view>()(
                       std::string_view(v.data, static_cast<size_t>(v.bytes))) ^
                   static_cast<size_t>(v.type);
    }
}

}  // namespace qb::report::detail
