// The runs of the sales windows planned from their choices: layout,
// selection, named formulas and destination per case, and the checks'
// messages with their icon, title and focus.
#include <gtest/gtest.h>

#include "core/report/report_control.h"
#include "reports/sales/sales_of_period.h"

using namespace qb;
using namespace qb::sales_reports;

namespace {

using K = SalesKind;
using F = SalesFormat;
using M = DisplayMode;
using O = SalesOption;

// The %1 takes the bill number column of one kind. A number above 0 in that column marks a line of
// that kind, and both end days belong to the period. The days are spelled out here, so they must
// stay the same as kMay and the dates typed in sales().
const QString kRange =
    QStringLiteral("{bills.%1}>0 and {bills.inv_date} in date(2026,05,01) to date(2026,05,31)");

QString range(const char* column) { return kRange.arg(QLatin1String(column)); }

// The draft, options and filter switches keep their defaults, so each case turns on just what it
// is about. The dates stay as typed text, because the title repeats them in that form.
SalesRequest sales(K kind, F format, M mode) {
    SalesRequest r;
    r.kind = kind;
    r.from_text = QStringLiteral("01/05/26");
    r.to_text = QStringLiteral("31/05/26");
    r.format = format;
    r.mode = mode;
    return r;
}

// plan_sales gets the period already read as dates, beside the request with its typed text. These
// days must match those in kRange, or every expected selection fails.
const SalesPeriod kMay{QDate(2026, 5, 1), QDate(2026, 5, 31)};

TEST(SalesPlans, EachButtonFormatModeAndOptionGivesItsRun) {
    const QString cash = range("inv_no_cash");
    // The accounted-stock condition goes in front of the whole selection and stays outside the
    // brackets that an option puts around the range.
    const QString filtered = QStringLiteral("{inventory.ex_long}<>0 and ");
    struct Case {
        SalesRequest request;
        QString layout;
        QString selection;
        QString invno;  // Formulas(0); empty: not set
        // Whether Formulas(2) is set at all; its text is compared once, after the loop.
        bool vat;
    };
    std::vector<Case> cases;
    // The request is taken by value, so a block can add r, change a few fields and add it again
    // without touching the case already stored.
    const auto add = [&](SalesRequest r, const char* layout, const QString& selection,
                         const char* invno, bool vat = true) {
        cases.push_back(
            {r, QString::fromLatin1(layout), selection, QString::fromLatin1(invno), vat});
    };
    // Preview and Printer take the plain layout name, while Screen takes the one ending in _v, as
    // the next two cases show.
    add(sales(K::Cash, F::Daywise, M::Preview), "sales_day_sum.qrb", cash,
        "invno={bills.inv_no_cash}");
    add(sales(K::Cash, F::Detailed, M::Screen), "sales_v.qrb", cash, "invno={bills.inv_no_cash}");
    add(sales(K::Cash, F::Billwise, M::Printer), "sales_bil_sum.qrb", cash,
        "invno={bills.inv_no_cash}");
    {
        // The draft ignores the options and sets no invno; the filter stays.
        SalesRequest r = sales(K::Cash, F::Daywise, M::Screen);
        // Options are on with no product chosen, which a cash run otherwise refuses with INVALID
        // SELECTION. Getting a plan here shows that the draft passes over the option check too.
        r.draft = r.options = r.filter = true;
        // The mode is Screen, yet the draft layout has no _v form: one name serves here.
        add(r, "sales_day_sum_rec.qrb", filtered + cash, "");
        r.format = F::Detailed;  // the draft only with the day-wise summary
        // The draft no longer applies to this format, so options left on without a product would
        // count again and the request would be refused.
        r.options = false;
        add(r, "sales_v.qrb", filtered + cash, "invno={bills.inv_no_cash}");
    }
    {
        // Credit bills: no draft, never the filter.
        SalesRequest r = sales(K::Credit, F::Daywise, M::Preview);
        r.draft = r.filter = true;
        // Both switches are set, yet the ordinary day-wise layout and a selection without the
        // inventory condition are expected.
        add(r, "sales_day_sum.qrb", range("inv_no_credit"), "invno={bills.inv_no_credit}");
    }
    {
        SalesRequest r = sales(K::Counter, F::Billwise, M::Screen);
        r.options = r.filter = true;
        // No option is named, so the default one, the product, is used. Its number goes in bare,
        // without quotes, and the range before it is put in brackets. The filter is on but leaves
        // no trace in a counter selection.
        r.product = 7;
        add(r, "sales_bil_sum_v.qrb",
            QStringLiteral("(%1) and {bills.medcode}=7").arg(range("inv_no_counter")),
            "invno={bills.inv_no_counter}");
    }
    {
        // Debit notes: no vat formula; typed names go in as text literals.
        SalesRequest r = sales(K::Debit, F::Detailed, M::Preview);
        r.options = true;
        r.option = O::Doctor;
        r.doctor = QStringLiteral("Dr. O'Neil");
        // The apostrophe in the name is doubled inside the literal, so O'Neil becomes 'Dr.
        // O''Neil'; a single one would end the text early.
        add(r, "sales.qrb",
            QStringLiteral("(%1) and {bills.doctor}='Dr. O''Neil'").arg(range("inv_no_debit")),
            "invno={bills.inv_no_debit}", false);
    }
    {
        SalesRequest r = sales(K::Cash, F::Daywise, M::Preview);
        r.options = r.filter = true;
        r.option = O::Patient;
        r.patient = QStringLiteral("Anita Rao");
        // Filter and option together: the filter comes first, then the bracketed range, then the
        // patient's condition.
        add(r, "sales_day_sum.qrb",
            filtered + QStringLiteral("(%1) and {bills.cuscode}='Anita Rao'").arg(cash),
            "invno={bills.inv_no_cash}");
    }
    for (const Case& c : cases) {
        SalesOutcome refusal;
        const auto plan = plan_sales(c.request, kMay, &refusal);
        // A refused case ends the test here, since the lines below read through the plan.
        ASSERT_TRUE(plan) << c.layout.toStdString();
        EXPECT_EQ(plan->layout, c.layout);
        EXPECT_EQ(plan->selection, c.selection) << c.layout.toStdString();
        // at() throws for a missing key, so count() is asked first and a formula that is not set
        // reads as empty text, which is how the draft case states it.
        EXPECT_EQ(plan->formulas.count(0) ? plan->formulas.at(0) : QString(), c.invno)
            << c.layout.toStdString();
        EXPECT_EQ(plan->formulas.count(2) == 1, c.vat) << c.layout.toStdString();
        // The preview is expected even for the case in Printer mode, unlike the bill-wise runs
        // below, where Printer gives destination 1.
        EXPECT_EQ(plan->destination, report::kToPreview) << c.layout.toStdString();
        EXPECT_EQ(plan->clear_last, 20);
    }
    // The title: two blanks before "From", the dates as typed.
    const auto plan = plan_sales(sales(K::Counter, F::Daywise, M::Preview), kMay, nullptr);
    EXPECT_EQ(plan->formulas.at(1),
              QStringLiteral("hd='Counter Sales Listing  From 01/05/26 To 31/05/26'"));
    // Compared with the function's own result, so the wording of the formula is not fixed by this
    // test.
    EXPECT_EQ(plan->formulas.at(2), sales_vat_formula());
}

TEST(SalesPlans, ChecksRefuseWithTheKindsMessage) {
    struct Case {
        SalesRequest request;
        const char* text;
        msg::Icon icon;
        const char* title;  // empty: a plain box with the program's title
        SalesField focus;
    };
    std::vector<Case> cases;
    {
        SalesRequest r = sales(K::Cash, F::Daywise, M::Preview);
        // A date box left unfilled. To is valid, so the focus must go to From.
        r.from_text = QStringLiteral("__/__/__");
        cases.push_back({r, "INVALID DATA", msg::Icon::Information, "Quorbel : INVALID DATA",
                         SalesField::From});
        r.kind = K::Credit;
        r.from_text = QStringLiteral("01/05/26");
        // February has no 31st, so the text has the right shape but names no day. From is valid
        // again, which moves the focus to To. The credit window uses the same words as cash, but
        // without icon or title.
        r.to_text = QStringLiteral("31/02/26");
        cases.push_back({r, "INVALID DATA", msg::Icon::None, "", SalesField::To});
    }
    // With options on and nothing chosen, the product is asked for first. Cash and counter word
    // this differently, and only the cash message has an icon and a title; the doctor's message is
    // the same for both.
    for (K kind : {K::Cash, K::Counter}) {
        SalesRequest r = sales(kind, F::Daywise, M::Preview);
        r.options = true;
        cases.push_back({r, kind == K::Cash ? "INVALID SELECTION" : "SELECT MEDICINE",
                         kind == K::Cash ? msg::Icon::Information : msg::Icon::None,
                         kind == K::Cash ? "Quorbel : INVALID DATA" : "", SalesField::Products});
        r.option = O::Doctor;
        cases.push_back({r, "SELECT DOCTOR", msg::Icon::None, "", SalesField::Doctors});
    }
    for (K kind : {K::Cash, K::Credit, K::Debit}) {
        SalesRequest r = sales(kind, F::Daywise, M::Preview);
        r.options = true;
        r.option = O::Patient;
        // Credit alone says PATIENT NAME; cash and debit share the shorter text.
        cases.push_back({r, kind == K::Credit ? "SELECT PATIENT NAME" : "SELECT NAME",
                         msg::Icon::None, "", SalesField::Patients});
    }
    for (const Case& c : cases) {
        SalesOutcome refusal;
        auto period = check_sales_dates(c.request, &refusal);
        // The checks run in two steps that share one refusal: a bad date stops at the first, and
        // only a valid period is handed to plan_sales, which must then refuse the missing choice.
        // Either way the refusal is compared below.
        if (period) {
            EXPECT_FALSE(plan_sales(c.request, *period, &refusal)) << c.text;
        }
        EXPECT_FALSE(refusal.ok) << c.text;
        EXPECT_EQ(refusal.message.text, QString::fromLatin1(c.text));
        EXPECT_EQ(refusal.message.icon, c.icon) << c.text;
        EXPECT_EQ(refusal.message.title, QString::fromLatin1(c.title)) << c.text;
        EXPECT_EQ(refusal.focus, c.focus) << c.text;
    }
    // Nothing in the period: the first message has two blanks for counter
    // bills and debit notes.
    const struct {
        K kind;
        // NoneFromOn means no line of the kind from the first day onwards; NoneInPeriod means
        // there are later ones, but none up to the last day. If the last cash bill is of 3 June, a
        // period from 4 June gives the first, and 26 May to 2 June the second.
        PeriodLines found;
        const char* text;
    } none[] = {
        {K::Cash, PeriodLines::NoneFromOn, "NO CASH SALES DURING THIS PERIOD."},
        {K::Credit, PeriodLines::NoneInPeriod, "NO CREDIT SALES DURING THIS PERIOD."},
        {K::Counter, PeriodLines::NoneFromOn, "NO COUNTER SALES  DURING THIS PERIOD."},
        {K::Counter, PeriodLines::NoneInPeriod, "NO COUNTER SALES DURING THIS PERIOD."},
        {K::Debit, PeriodLines::NoneFromOn, "NO DEBIT NOTES  DURING THIS PERIOD."},
        {K::Debit, PeriodLines::NoneInPeriod, "NO DEBIT NOTES DURING THIS PERIOD."},
    };
    for (const auto& n : none) {
        const SalesOutcome o = nothing_to_list(n.kind, n.found);
        EXPECT_EQ(o.message.text, QString::fromLatin1(n.text));
        EXPECT_EQ(o.message.title, QStringLiteral("Quorbel : NOTHING TO LIST"));
        EXPECT_EQ(o.message.icon, msg::Icon::Information);
    }
}

TEST(BilwisePlans, NumbersKindFormatAndModeGiveTheRun) {
    const struct {
        BilwiseKind kind;
        // The number is read from the start of the text: "3abc" gives 3 and " 7" gives 7, while
        // "12.5" keeps its fraction in the selection. From 7 to 2 is accepted as well, as the
        // order of the two is not checked here.
        const char* from;
        const char* to;
        BilwiseFormat format;
        DisplayMode mode;
        // Unlike the period windows, credit bills take the filter here too.
        bool filter;
        const char* layout;
        const char* selection;
        int destination;
    } cases[] = {
        {BilwiseKind::Cash, "3", "12", BilwiseFormat::Billwise, M::Preview, false,
         "sales_bilwise.qrb", "{bills.inv_no_cash}>=3 and {bills.inv_no_cash}<=12", 0},
        {BilwiseKind::Credit, "3abc", "12.5", BilwiseFormat::Daywise, M::Screen, true,
         "sales_day_sum_bill_v.qrb",
         "{inventory.ex_long}<>0 and {bills.inv_no_credit}>=3 and {bills.inv_no_credit}<=12.5", 0},
        {BilwiseKind::Cash, " 7", "2", BilwiseFormat::Summary, M::Printer, true, "sales_sum.qrb",
         "{inventory.ex_long}<>0 and {bills.inv_no_cash}>=7 and {bills.inv_no_cash}<=2", 1},
    };
    for (const auto& c : cases) {
        BilwiseRequest r;
        r.kind = c.kind;
        r.from_text = QString::fromLatin1(c.from);
        r.to_text = QString::fromLatin1(c.to);
        r.format = c.format;
        r.mode = c.mode;
        r.filter = c.filter;
        BilwiseOutcome refusal;
        // The check turns the typed texts into a pair, From first and To second, and plan_bilwise
        // works from these numbers.
        const auto n = check_bill_numbers(r, &refusal);
        ASSERT_TRUE(n) << c.layout;
        const SalesPlan plan = plan_bilwise(r, n->first, n->second);
        EXPECT_EQ(plan.layout, QString::fromLatin1(c.layout));
        EXPECT_EQ(plan.selection, QString::fromLatin1(c.selection));
        EXPECT_EQ(plan.destination, c.destination) << c.layout;
        // The title is formula 0 in this window, where the period windows keep invno and have
        // their title in 1. The blank before the closing quote belongs to it.
        EXPECT_EQ(plan.formulas.at(0), QStringLiteral("hd='Billwise List Of Sales '"));
        EXPECT_EQ(plan.formulas.at(2), sales_vat_formula());
    }
    // The checks: From, then To above 0; then the kind's highest number.
    const struct {
        const char* from;
        const char* to;
        // Just one of the two numbers is bad in each row, so the focus shows which check refused.
        // Empty text and "abc" fail like a 0.
        BilwiseField focus;
    } bad[] = {{"", "5", BilwiseField::From},
               {"abc", "5", BilwiseField::From},
               {"2", "0", BilwiseField::To},
               {"2", "", BilwiseField::To}};
    for (const auto& b : bad) {
        BilwiseRequest r;
        r.from_text = QString::fromLatin1(b.from);
        r.to_text = QString::fromLatin1(b.to);
        BilwiseOutcome refusal;
        EXPECT_FALSE(check_bill_numbers(r, &refusal)) << b.from;
        EXPECT_EQ(refusal.message.text, QStringLiteral("INVALID DATA"));
        EXPECT_EQ(refusal.message.title, QStringLiteral("Quorbel : INVALID DATA"));
        EXPECT_EQ(refusal.focus, b.focus) << b.from << " " << b.to;
    }
    const struct {
        BilwiseKind kind;
        // No highest number and a highest of 0 both mean that the kind has no bills, and both give
        // the nothing-to-list text.
        std::optional<qint64> highest;
        // Only From is held against the highest number: with 5 as the highest, 6 is out of range
        // and 5 still runs. The cash text has a full stop after NO, the credit text has none.
        double from;
        const char* text;  // empty: the run goes on
    } ranges[] = {
        {BilwiseKind::Cash, std::nullopt, 1, "NO CASH SALES DURING THIS PERIOD."},
        {BilwiseKind::Credit, 0, 1, "NO CREDIT SALES DURING THIS PERIOD."},
        {BilwiseKind::Cash, 5, 6, "BILL NO. OUT OF RANGE"},
        {BilwiseKind::Credit, 5, 6, "BILL NO OUT OF RANGE"},
        {BilwiseKind::Credit, 5, 5, ""},
    };
    for (const auto& g : ranges) {
        const auto o = bill_numbers_refused(g.kind, g.highest, g.from);
        // No refusal counts as empty text, which is what the last row expects.
        EXPECT_EQ(o ? o->message.text : QString(), QString::fromLatin1(g.text));
        if (o) {
            EXPECT_EQ(o->message.title, QStringLiteral("Quorbel : NOTHING TO LIST"));
        }
    }
}

TEST(VatRegisterPlans, TheRegisterTakesEveryLineOfThePeriod) {
    const struct {
        VatFormat format;
        DisplayMode mode;
        // Adds formulas 2 and 3 to the run; without it neither is set.
        bool twin;
        const char* layout;
    } cases[] = {
        {VatFormat::Billwise, M::Screen, false, "VAT_bilwise_v.qrb"},
        {VatFormat::Daywise, M::Preview, true, "VAT_daywise.qrb"},
        {VatFormat::Billwise, M::Printer, false, "VAT_bilwise.qrb"},
    };
    for (const auto& c : cases) {
        VatRequest r;
        r.from_text = QStringLiteral("01/05/26");
        r.to_text = QStringLiteral("31/05/26");
        r.format = c.format;
        r.mode = c.mode;
        r.twin = c.twin;
        SalesOutcome refusal;
        // The register reads and checks its dates itself, so no separate date check comes before
        // it as with plan_sales.
        const auto plan = plan_vat_register(r, &refusal);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->layout, QString::fromLatin1(c.layout));
        // No bill number is asked for, only the dates, so the selection does not tell the kinds of
        // bill apart.
        EXPECT_EQ(plan->selection,
                  QStringLiteral("{bills.inv_date} in date(2026,05,01) to date(2026,05,31)"));
        EXPECT_EQ(plan->formulas.at(0),
                  QStringLiteral("hd='Sales Report Of VAT Collection From 01/05/26 To 31/05/26'"));
        // Each count is 0 or 1, so a sum of 2 means that both formulas are there.
        EXPECT_EQ(plan->formulas.count(2) + plan->formulas.count(3), c.twin ? 2u : 0u);
        // No destination: the control keeps its own.
        EXPECT_FALSE(plan->destination) << c.layout;
        EXPECT_EQ(plan->clear_last, 10);
    }
    // An empty From, then a To whose year has one digit: both are refused, each with the focus on
    // its own box.
    for (const auto& [from, to, focus] : {std::tuple{"", "31/05/26", SalesField::From},
                                          std::tuple{"01/05/26", "31/05/2", SalesField::To}}) {
        VatRequest r;
        r.from_text = QString::fromLatin1(from);
        r.to_text = QString::fromLatin1(to);
        SalesOutcome refusal;
        EXPECT_FALSE(plan_vat_register(r, &refusal));
        // This text and the title end in a full stop and the icon is Critical, all unlike the
        // period windows' INVALID DATA.
        EXPECT_EQ(refusal.message.text, QStringLiteral("INVALID DATE."));
        EXPECT_EQ(refusal.message.title, QStringLiteral("Quorbel : INVALID DATA."));
        EXPECT_EQ(refusal.message.icon, msg::Icon::Critical);
        EXPECT_EQ(refusal.focus, focus);
    }
}

}  // namespace
