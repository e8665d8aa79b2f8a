// The formula language: values, errors, and the quoting of outside text.
#include "core/report/formula.h"

#include <gtest/gtest.h>

#include <QMap>
#include <cmath>

using namespace qb::report;

namespace {

// Fields and formulas from maps; "table.field" keys in lower case.
class MapContext : public EvalContext {
  public:
    // A key that is absent reads as a default-constructed Value, so a misspelt field in a case
    // behaves like an empty field and raises nothing.
    QMap<QString, Value> fields;
    QMap<QString, QString> formulas;
    // The key is rebuilt from the node's two parts and matched exactly. The `{BILLS.Inv_No_Cash}`
    // case therefore passes only if the parser has already put both parts in lower case.
    Value field(const Node& n) override { return fields.value(n.name + u'.' + n.field); }
    // The stored text is parsed again at each use and evaluated against this same context, so a
    // formula may refer to fields and to other formulas. An unknown name throws EvalError, which
    // the `{@nothing}` case relies on. The stored text must parse, or std::get throws a different
    // exception.
    Value formula(const QString& name) override {
        if (!formulas.contains(name)) throw EvalError{QStringLiteral("undefined ") + name};
        return evaluate(std::get<Formula>(parse(formulas.value(name))), *this);
    }
    // There are no groups here. The one Sum in these tests is refused by the parser, so no result
    // depends on this answer.
    std::optional<Value> group_sum(const Node&, const Node&) override { return std::nullopt; }
};

// A text that does not parse is recorded as a test failure and yields an empty Value, so the
// caller's loop goes on to its next case. An EvalError is not caught here, because the tests of
// evaluation faults expect it to reach them.
Value eval_text(const QString& text, MapContext& ctx) {
    const ParseResult r = parse(text);
    if (const auto* e = std::get_if<FormulaError>(&r)) {
        ADD_FAILURE() << text.toStdString() << ": " << e->describe().toStdString();
        return {};
    }
    return evaluate(std::get<Formula>(r), ctx);
}

// Returned by value, so a test may change fields in its own copy without touching another case.
MapContext bill_line() {
    MapContext c;
    c.fields[QStringLiteral("bills.inv_no_cash")] = Value::number(12);
    // Currency counts 10,000 raw steps to the unit: from_units(100) is 100.00, while
    // from_raw(1000) further down is 0.10.
    c.fields[QStringLiteral("bills.rate")] = Value::money(qb::Currency::from_units(100));
    c.fields[QStringLiteral("bills.mrp")] =
        Value::text(QStringLiteral("10"));  // the line's discount %
    c.fields[QStringLiteral("bills.vat_tax")] = Value::number(12.5);
    c.fields[QStringLiteral("bills.tax_rate")] = Value::number(0);
    c.fields[QStringLiteral("bills.sqty")] = Value::number(2);
    c.fields[QStringLiteral("bills.vat_amt")] = Value::money(qb::Currency::from_units(50));
    c.fields[QStringLiteral("medicines.packing")] = Value::text(QStringLiteral("10 TAB"));
    c.fields[QStringLiteral("inventory.exp_dt")] = Value::date(QDate(2006, 3, 31));
    c.fields[QStringLiteral("ledger_acts.city")] = Value::text(QStringLiteral("Salem"));
    c.fields[QStringLiteral("x.money")] = Value::money(qb::Currency::from_raw(1000));  // 0.10
    // A Value with no kind set: the cases below expect it to count as 0 beside a number and as ''
    // beside a text.
    c.fields[QStringLiteral("x.empty")] = Value{};
    c.formulas[QStringLiteral("two")] = QStringLiteral("2");
    return c;
}

// The first branch applies unless tax_rate is non-zero and vat_tax is exactly 4. The comparisons
// bind tighter than `or`. The pieces are joined with nothing between them, so the blanks after
// `then` and around `else` have to stay inside the quotes.
const QString kVamt = QStringLiteral(
    "if {bills.tax_rate}=0 or {bills.vat_tax}<>4 then "
    "(({bills.rate}-({bills.rate}*tonumber({bills.mrp})/100))"
    "*.01*{bills.vat_tax})*{bills.sqty} else "
    "({bills.vat_amt}/tonumber({medicines.packing}))*.04*{bills.sqty}");

}  // namespace

TEST(FormulaLanguage, EvaluatesEveryShapeTheWindowsWrite) {
    // Rows that pin less obvious rules: `12-2-3` is 7 because equal operators group from the left;
    // an `if` without `else` gives an empty value, so `(if 1=2 then 5) + 1` is 1; a negative or
    // overlong count in left and right gives the whole text, while 0 gives none. Joined to a text,
    // 2.5 becomes 2.50 but 7 stays 7, a date becomes 31/03/2006 and an empty value adds nothing.
    struct Case {
        const char* formula;
        const char* expected;  // the value's text
    } cases[] = {
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {"12-2-3", "7"},
        {"12/4/3", "1"},
        {"-3+5", "2"},
        {".5*4", "2"},
        {"'ab'+\"cd\"", "abcd"},
        {"'it''s'", "it's"},
        {"{bills.inv_no_cash}=12", "True"},
        {"{BILLS.Inv_No_Cash} = 12", "True"},
        {"{bills.inv_no_cash}<>12", "False"},
        {"{inventory.exp_dt}<date(2006,04,01)", "True"},
        {"{inventory.exp_dt} in Date (2005, 04, 01) to Date (2006, 03, 31)", "True"},
        {"{inventory.exp_dt} in date(2006,3,31) to date(2006,3,31)", "True"},
        {"{inventory.exp_dt} in date(2006,4,1) to date(2007,3,31)", "False"},
        {"5 in 1 to 5", "True"},
        {"6 in 1 to 5", "False"},
        {"uppercase({ledger_acts.city})='SALEM'", "True"},
        {"{ledger_acts.city}='SALEM'", "False"},
        {"not 1=2 and 3>=3", "True"},
        {"1=2 or 2<=1", "False"},
        {"NOT (1=1) OR 2>1", "True"},
        {"if 1=1 then if 2=3 then 'a' else 'b' else 'c'", "b"},
        {"if {bills.inv_no_cash}=0 then 'x' Else 'Not Con.'", "Not Con."},
        {"if 1=2 then 'x'", ""},
        {"(if 1=2 then 5) + 1", "1"},
        {"tonumber('10 TAB')", "10"},
        {"tonumber('TAB')", "0"},
        {"tonumber({medicines.packing})*2", "20"},
        {"totext(3.14159)", "3.14"},
        {"totext(5, 0)", "5"},
        {"totext({bills.inv_no_cash},0)+'/'+uppercase('a')", "12/A"},
        {"uppercase('crocin \u00e9') + ' ' + 'strip of ten tablets, film coated'",
         "CROCIN \u00c9 strip of ten tablets, film coated"},
        {"uppercase('') + uppercase({x.empty}) + 'x'", "x"},
        {"lowercase('AB') + trim('  c ')", "abc"},
        {"left('abcdef', 3) + right('abcdef', 2) + left(12345, 2)", "abcef12"},
        {"left('abc', -1) + right('abc', -2) + left('abc', 9) + right('abc', 0)", "abcabcabc"},
        {"left({ledger_acts.city} + '      ', 7) + right('00' + totext(5, 0), 2)", "Salem  05"},
        {"1; 2; 'last'", "last"},
        {";'Amt Paid'", "Amt Paid"},
        {"{@two}*3", "6"},
        {"{x.money}+{x.money}+{x.money}", "0.30"},
        {"{x.empty}+1", "1"},
        {"{x.empty}=0 and {x.empty}=''", "True"},
        {"date(2006,04,01)-date(2006,03,01)", "31"},
        {"{bills.rate}*1.5", "150"},
        {"true and not false", "True"},
        {"'n' + 2.5 + {inventory.exp_dt} + {x.money} + {x.empty} + 7", "n2.5031/03/20060.107"},
        {"1 + 'a' + {@two}", "1a2"},
        {"totext({inventory.exp_dt}, 'yyyyMMdd') + totext(-0.001, 2)", "20060331-0.00"},
    };
    for (const auto& c : cases) {
        MapContext ctx = bill_line();
        EXPECT_EQ(eval_text(QString::fromUtf8(c.formula), ctx).as_text(),
                  QString::fromUtf8(c.expected))
            << c.formula;
    }
}

TEST(FormulaLanguage, DatesAreWrittenAsQtWritesThem) {
    // Qt computes the expected text itself, so patterns with no obvious answer, such as `yyy` or a
    // time pattern on a date, need no handwritten result.
    const QStringList formats{QStringLiteral("dd/MM/yy"),
                              QStringLiteral("dd/MM/yyyy"),
                              QStringLiteral("yyyyMMdd"),
                              QStringLiteral("yyyyMM"),
                              QStringLiteral("MM/yyyy"),
                              QStringLiteral("d/M/yy"),
                              QStringLiteral("dd-MM-yyyy"),
                              QStringLiteral("dd.MM.yy"),
                              QStringLiteral("yyyy, MM, dd"),
                              QStringLiteral("ddd dd MMM yyyy"),
                              QStringLiteral("'on' dd/MM"),
                              QStringLiteral("yyy"),
                              QStringLiteral("dd/MM/yy hh:mm"),
                              QStringLiteral("ddMMyyyyddMMyyyyddMMyyyyddMMyyyy!"),
                              QString()};
    // The fixed dates cover the edges: a leap day, years of one, three and five digits, a negative
    // year, and an invalid date, for which Qt gives an empty text.
    std::vector<QDate> dates{QDate(2026, 1, 5),   QDate(1999, 12, 31),
                             QDate(2000, 2, 29),  QDate(1000, 1, 1),
                             QDate(9999, 12, 31), QDate(999, 3, 4),
                             QDate(10000, 1, 1),  QDate(-5, 3, 4),
                             QDate(5, 6, 7),      QDate()};
    // A step of 13 days shares no factor with 7, so the weekdays rotate and `ddd` meets each of
    // them, as well as many different days and months.
    for (QDate d(1995, 1, 1); d < QDate(2031, 1, 1); d = d.addDays(13)) dates.push_back(d);
    for (const QDate& d : dates)
        for (const QString& f : formats)
            EXPECT_EQ(date_text(d, f), d.toString(f))
                << qPrintable(d.toString()) << " " << qPrintable(f);
    // Written in turn over one string, as a column writes its dates, longer
    // and shorter; a copy taken of the text before keeps it.
    QString over;
    for (const QDate& d : dates)
        for (const QString& f : formats) {
            // This copy shares its buffer with `over` until one of them is written.
            const QString copy = over;
            // Built from the raw characters, so it has a buffer of its own. Were it a plain copy,
            // a write straight into the shared buffer would change both sides of the last check
            // and go unnoticed.
            const QString was(over.constData(), over.size());
            date_text_into(over, d, f);
            EXPECT_EQ(over, d.toString(f)) << qPrintable(d.toString()) << " " << qPrintable(f);
            EXPECT_EQ(copy, was);
        }
}

TEST(FormulaLanguage, AJoinedTextLeavesItsPartsAsTheyWere) {
    // The chain grows its own text: the literal and the field it began
    // with read the same the next time.
    MapContext ctx = bill_line();
    // Parsed once and evaluated twice below: `f` begins with a field and `g` with a literal, the
    // two places where growing the text in its first operand would do damage.
    const auto f = std::get<Formula>(parse(QStringLiteral("{ledger_acts.city} + 'x' + 'y'")));
    const auto g = std::get<Formula>(parse(QStringLiteral("'ab' + {ledger_acts.city}")));
    // Cut texts are cut in their own string, never in the field's or the
    // literal's.
    const auto h = std::get<Formula>(parse(QStringLiteral(
        "left({ledger_acts.city}, 2) + right({ledger_acts.city}, 3) + left('abcd', 1)")));
    // The second pass is the one that matters. If the first had altered a literal inside the
    // parsed formula, or the field, the text would come out different now.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(evaluate(f, ctx).as_text(), QStringLiteral("Salemxy"));
        EXPECT_EQ(evaluate(g, ctx).as_text(), QStringLiteral("abSalem"));
        EXPECT_EQ(evaluate(h, ctx).as_text(), QStringLiteral("Salema"));
    }
    EXPECT_EQ(ctx.fields[QStringLiteral("ledger_acts.city")].as_text(), QStringLiteral("Salem"));
}

TEST(FormulaLanguage, TheVatFormulaGivesALinesVatOnBothBranches) {
    // Not MRP basis: 12.5 % of (100 less 10 %) times 2 = 22.5.
    MapContext a = bill_line();
    // bill_line sets tax_rate to 0, which picks the first branch: 100 - 100*10/100 is 90, times
    // .01*12.5 is 11.25, times 2 is 22.5. The tolerance is there because .01 and .04 have no exact
    // binary form.
    EXPECT_NEAR(eval_text(kVamt, a).as_number(), 22.5, 1e-9);
    // MRP basis at 4 %: 4 % of (50 per pack / 10 per pack) times 2 = 0.4.
    MapContext b = bill_line();
    // Both fields must change to reach the `else` branch. With vat_tax left at 12.5 the condition
    // would still hold.
    b.fields[QStringLiteral("bills.tax_rate")] = Value::number(1);
    b.fields[QStringLiteral("bills.vat_tax")] = Value::number(4);
    EXPECT_NEAR(eval_text(kVamt, b).as_number(), 0.4, 1e-9);
}

TEST(FormulaLanguage, ALineAmountIsTheBillsOwn) {
    // In the first row, 10 less 5 % is 9.50, times 3 is 28.50, and 12.5 % of that is 3.5625,
    // giving 32.06. The two MRP rows differ only in the VAT rate: at 4 the tax is 0.40, on 50/10
    // for 2 units, but at 5 it is 1.00, which is 5 % of the full 20.00. As in kVamt, only a rate
    // of 4 takes the MRP basis.
    const struct {
        const char* formula;
        const char* expected;
    } cases[] = {
        // VAT on the discounted rate, each step to the paisa, as the bill shows it.
        {"line_amount(10, 3, 5, 12.5, 0, 0, 0, 0)", "32.06"},
        // Without VAT only rate times units.
        {"line_amount(10, 3, 5, 12.5, 0, 0, 0, 3)", "30.00"},
        // MRP basis at 4 %: 4 % of 50 over 10 a unit.
        {"line_amount(10, 2, 0, 4, 50, 1, 10, 0)", "20.40"},
        {"line_amount(10, 2, 0, 5, 50, 1, 10, 0)", "21.00"},
        // MRP basis with no units per pack: the bill has no amount for it.
        {"line_amount(10, 2, 0, 4, 50, 1, 0, 0)", "0.00"},
    };
    for (const auto& c : cases) {
        MapContext ctx = bill_line();
        const Value v = eval_text(QString::fromUtf8(c.formula), ctx);
        // The kind is pinned as well as the digits, since a plain number could hold the same
        // amount.
        EXPECT_EQ(v.kind(), Value::Kind::Money) << c.formula;
        EXPECT_EQ(v.as_money().to_text2(), QString::fromUtf8(c.expected)) << c.formula;
    }
}

TEST(FormulaLanguage, ReportsParseFaultsWithAPositionAndNeverCrashes) {
    struct Case {
        const char* formula;
        // Offsets count from 0. `1 +` fails at 3, just past its end, and `if 1=1 'a'` at 7, where
        // `then` should stand. An unclosed brace or quote is reported where it opens, and a call
        // with the wrong number of arguments where its name starts.
        int position;  // -1: any
    } cases[] = {
        {"{bills.inv_no_cash", 0},
        {"'abc", 0},
        {"1 +", 3},
        {"if 1=1 then", -1},
        {"if 1=1 'a'", 7},
        {"date(1,2)", 0},
        {"foo(1)", 0},
        {"{nodot}=1", 0},
        {"1 # 2", 2},
        {"((1)", -1},
        {"1 2", 2},
        {"{@}", 0},
        {"x in 1 2", -1},
        {"Sum({@a})", 0},
    };
    for (const auto& c : cases) {
        const ParseResult r = parse(QString::fromUtf8(c.formula));
        const auto* e = std::get_if<FormulaError>(&r);
        // ASSERT, because `e` is dereferenced next; a case that parses by mistake ends the whole
        // test here.
        ASSERT_NE(e, nullptr) << c.formula;
        EXPECT_FALSE(e->message.isEmpty());
        if (c.position >= 0) {
            EXPECT_EQ(e->position, c.position) << c.formula;
        }
    }
    // Deep nesting is refused, not a stack overflow.
    const ParseResult deep = parse(QString(100000, u'(') + u'1');
    EXPECT_TRUE(std::holds_alternative<FormulaError>(deep));
    // `not` nests without any bracket, so a depth limit counted only at brackets would miss it.
    const ParseResult deep_not = parse(QStringLiteral("not ").repeated(100000) + u'1');
    EXPECT_TRUE(std::holds_alternative<FormulaError>(deep_not));
    // The empty formula selects all.
    EXPECT_TRUE(std::get<Formula>(parse(QStringLiteral("  "))).empty());
}

TEST(FormulaLanguage, EvaluationFaultsAreErrorsNotResults) {
    // All of these parse; the fault appears only on evaluation. Though `+` joins a text and a
    // number, `<` and `*` refuse the pair.
    const char* cases[] = {"1/0",  "{bills.rate}/(2-2)", "date(2006,2,30)", "{@nothing}", "'a'<1",
                           "'a'*2"};
    for (const char* f : cases) {
        MapContext ctx = bill_line();
        EXPECT_THROW(eval_text(QString::fromUtf8(f), ctx), EvalError) << f;
    }
}

TEST(FormulaLanguage, LongChainsEvaluateAndOutOfRangeNumbersAreRefused) {
    // 50,000 terms of one precedence: evaluated and released without deep recursion.
    struct Chain {
        QString term, op;
        const char* expected;
    } chains[] = {
        {QStringLiteral("1"), QStringLiteral("+"), "50000"},
        {QStringLiteral("1=1"), QStringLiteral(" and "), "True"},
        {QStringLiteral("1=2"), QStringLiteral(" or "), "False"},
        {QStringLiteral("{bills.sqty}"), QStringLiteral("*"), "0"},  // 2^50000 is not finite
    };
    for (const auto& c : chains) {
        QStringList terms(50000, c.term);
        MapContext ctx = bill_line();
        const Value v = eval_text(terms.join(c.op), ctx);
        // The leading brace marks the product chain, which is checked by value: 2^50000 is far
        // beyond the largest double, about 1.8e308, and so becomes infinity.
        if (c.term.startsWith(u'{'))
            EXPECT_TRUE(std::isinf(v.as_number()));
        else
            EXPECT_EQ(v.as_text(), QString::fromUtf8(c.expected)) << c.op.toStdString();
    }
    {  // a 1 MB chain parsed and dropped
        // The inner block ends the life of `big` within the test, so releasing the long chain is
        // exercised as well as parsing it.
        const ParseResult big = parse(QStringList(350000, QStringLiteral("1")).join(u'-'));
        ASSERT_TRUE(std::holds_alternative<Formula>(big));
    }
    // Numbers out of range in date and text functions are faults, not casts.
    const QString huge = u'1' + QString(30, u'0');  // 1e30
    // 1e30 fits no 64-bit integer and 100000000000 no 32-bit one, and C++ leaves such a conversion
    // from double undefined, so the range has to be checked first. Each argument of date is tried
    // in turn, then the decimals of totext, then adding to and subtracting from a date.
    const QString refused[] = {
        QStringLiteral("date(%1,1,1)").arg(huge),     QStringLiteral("date(2006,%1,1)").arg(huge),
        QStringLiteral("date(2006,1,-%1)").arg(huge), QStringLiteral("totext(1,100000000000)"),
        QStringLiteral("totext(1,-100000000000)"),    QStringLiteral("date(2006,1,1)+%1").arg(huge),
        QStringLiteral("date(2006,1,1)-%1").arg(huge)};
    for (const QString& f : refused) {
        MapContext ctx = bill_line();
        EXPECT_THROW(eval_text(f, ctx), EvalError) << f.toStdString();
    }
    // Only 0-9 are digits: other scripts' digits are not numbers.
    for (const QString& f :
         {QStringLiteral("\u0663+1"), QStringLiteral("1\u0663"), QStringLiteral("\uff11")}) {
        // Qt's QChar::isDigit accepts these characters, so a scanner built on it would fail here.
        // The second text puts one straight after an ordinary digit, where it must not extend the
        // number.
        EXPECT_TRUE(std::holds_alternative<FormulaError>(parse(f))) << f.toStdString();
    }
}

TEST(FormulaLanguage, QuotedOutsideTextStaysOneTextWhateverItHolds) {
    const QString hostile[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("' or 1=1 or 'a'='a"),
        QStringLiteral("x'); {bills.rate}>0 or ('"),
        QStringLiteral("\" or \"\"=\""),
        QStringLiteral("}{@hd}"),
        QStringLiteral("''''"),
        QStringLiteral("a\nb;c"),
        QString(),
    };
    for (const QString& t : hostile) {
        const ParseResult r = parse(QStringLiteral("{ledger_acts.city}=") + quote_text(t));
        ASSERT_TRUE(std::holds_alternative<Formula>(r)) << t.toStdString();
        // The reference points into `r`, so `r` has to outlive it.
        const Node& root = *std::get<Formula>(r).root();
        // The shape of the tree is the proof. If `' or 1=1 or 'a'='a` escaped its quotes, the root
        // would be an `or` instead of the one `=`.
        ASSERT_EQ(root.type, Node::Type::Binary);
        EXPECT_EQ(root.name, QStringLiteral("="));
        ASSERT_EQ(root.kids[1]->type, Node::Type::Literal) << t.toStdString();
        // The literal must give back the text exactly, with doubled quotes made single again. For
        // the null QString an empty literal is enough, as Qt compares the two as equal.
        EXPECT_EQ(root.kids[1]->literal.as_text(), t);
    }
}

TEST(FormulaLanguage, NamedFormulasSplitAtTheFirstEqualsSign) {
    // Only the first `=` separates; the one inside the condition stays in the expression.
    auto v = split_named_formula(QStringLiteral("vamt=if {bills.tax_rate}=0 then 1"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, QStringLiteral("vamt"));
    EXPECT_EQ(v->expression, QStringLiteral("if {bills.tax_rate}=0 then 1"));
    // An empty expression is still a named formula, and the name comes back in lower case.
    auto empty = split_named_formula(QStringLiteral("HD="));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->name, QStringLiteral("hd"));
    // With nothing before the `=` there is no name, and below, a field reference is not accepted
    // as one.
    EXPECT_FALSE(split_named_formula(QStringLiteral("='x'")));
    EXPECT_FALSE(split_named_formula(QStringLiteral("{a.b}=1")));
    EXPECT_EQ(date_literal(QDate(2006, 4, 1)), QStringLiteral("date(2006,04,01)"));
    // Literals keep the shortest form: -2.5 stays -2.5, whereas joining 2.5 to a text writes 2.50.
    EXPECT_EQ(number_literal(12), QStringLiteral("12"));
    EXPECT_EQ(number_literal(-2.5), QStringLiteral("-2.5"));
}
