// The plans of the five registers and of the delivery-note listing: layout,
// selection, title and destination for each choice, and the refusals.
#include <gtest/gtest.h>

#include "core/messages.h"
#include "reports/sales/delivery_notes.h"
#include "reports/sales/registers.h"
#include "support/shop.h"

using namespace qb;
using namespace qb::sales_reports;

namespace {

// The default choice stands for all accounts: cases that use it expect no account clause in the
// selection. That differs from an account left unset, which the refusal test gets with reset() and
// which the planner turns down.
const AccountChoice kAll{};
// A chosen account. Its code 5001 must come back in the selection, and its name in those titles
// that say whose register it is.
const AccountChoice kMedi{false, 5001, QStringLiteral("MEDI DISTRIBUTORS SALEM")};

// Builds a request for April 2026 in the dd/mm/yy text the windows hold. An account, an invoice
// type and the 80-column print are left at their defaults unless a case is about them.
RegisterRequest req(ReportFormat f, DisplayMode m, AccountChoice a = kAll,
                    InvoiceType i = InvoiceType::Cash, bool print80 = false) {
    RegisterRequest r;
    r.from_text = QStringLiteral("01/04/26");
    r.to_text = QStringLiteral("30/04/26");
    r.format = f;
    r.mode = m;
    r.account = a;
    r.invoice = i;
    r.print80 = print80;
    return r;
}

// The period as a selection formula spells it: 01/04/26 becomes date(2026,04,01), with the century
// added. It must stay above the strings built from it, since constants in one file are initialised
// in the order they are defined. The sales-return cases write their period out because they expect
// a capital "To".
const QString kPeriod = QStringLiteral("date(2026,04,01) to date(2026,04,30)");

// One row of the table: window and request go into plan_register, and the other four members are
// compared exactly with the plan that comes back.
struct PlanCase {
    Register window;
    RegisterRequest request;
    QString layout;
    QString selection;
    QString title;
    int destination;
};

using F = ReportFormat;
using M = DisplayMode;
using I = InvoiceType;
// Screen and Preview cases both expect this destination. What tells them apart is the layout,
// whose name ends in _v for Screen.
constexpr int P = report::kToPreview;
// Expected for Printer alone; the layout is then the one Preview uses.
constexpr int R = report::kToPrinter;

// One title serves all the sales cases: neither the format, the invoice type nor a chosen account
// changes it.
const QString kSalesTitle =
    QStringLiteral("rpthead='Sales Register For The Period 01/04/26 To 30/04/26'");
// Cash sales are the rows with account 2 in payact. The outer parentheses keep the period and the
// account together when a party clause is joined on behind them.
const QString kCash =
    "((" + QStringLiteral("{daybok.date} in ") + kPeriod + ") and {daybok.payact}=2)";
// The same selection for credit sales, which stand on account 3 instead of 2.
const QString kCredit =
    "((" + QStringLiteral("{daybok.date} in ") + kPeriod + ") and {daybok.payact}=3)";
// The purchase registers select by date alone. Their requests carry the default Cash, which must
// leave no trace in the text.
const QString kAllRows = "({daybok.date} in " + kPeriod + ")";
// Here a chosen party is matched on either side of a row, while the sales registers match it on
// recact only, because payact already holds the sales account.
const QString kMediRows = kAllRows + " and ({daybok.recact}=5001 or {daybok.payact}=5001)";

TEST(RegisterPlans, EachWindowFormatModeAndAccountGivesItsLayoutSelectionAndTitle) {
    // Texts are compared character for character, spacing and capitals included. Two rules are
    // easy to miss: the 80-column prefix shows on Preview and Printer but not on Screen even when
    // print80 is set, and the party-wise Preview of PurReg expects a title without the name
    // although an account is chosen.
    const std::vector<PlanCase> cases = {
        // The day-book sales register; a chosen account is the party debited.
        {Register::SalList, req(F::Monthly, M::Screen), "sales_lst_ca_m_v.qrb", kCash, kSalesTitle,
         P},
        {Register::SalList, req(F::Monthly, M::Printer, kAll, I::Credit), "sales_lst_cr_m.qrb",
         kCredit, kSalesTitle, R},
        {Register::SalList, req(F::Partywise, M::Preview), "sales_lst_ca_p.qrb", kCash, kSalesTitle,
         P},
        {Register::SalList, req(F::Partywise, M::Screen, kAll, I::Credit), "sales_lst_cr_p_v.qrb",
         kCredit, kSalesTitle, P},
        {Register::SalList, req(F::Monthly, M::Screen, kMedi, I::Credit), "sales_lst_cr_m_v.qrb",
         kCredit + " and {daybok.recact}=5001", kSalesTitle, P},
        {Register::SalList, req(F::Partywise, M::Screen, kMedi), "sales_lst_ca_p_v.qrb",
         kCash + " and {daybok.recact}=5001", kSalesTitle, P},
        // The tax sales register.
        {Register::SalTaxList, req(F::Monthly, M::Preview), "sal_reg_ca_m.qrb", kCash, kSalesTitle,
         P},
        {Register::SalTaxList, req(F::Partywise, M::Screen, kMedi, I::Credit), "sal_reg_cr_p_v.qrb",
         kCredit + " and {daybok.recact}=5001", kSalesTitle, P},
        // The day-book purchase register.
        {Register::PurReg, req(F::Monthly, M::Screen), "purchase_reg_m_v.qrb", kAllRows,
         "rpthead='Purchase Register For The Period 01/04/26 To 30/04/26 ( Grouped by month ).'",
         P},
        {Register::PurReg, req(F::Monthly, M::Printer, kMedi), "purchase_reg_m.qrb", kMediRows,
         "rpthead='Purchase Register Of MEDI DISTRIBUTORS SALEM For The Period 01/04/26 To "
         "30/04/26 ( Grouped by month ).'",
         R},
        {Register::PurReg, req(F::Partywise, M::Screen, kMedi), "purchase_reg_p_v.qrb", kMediRows,
         "rpthead='Purchase Register Of MEDI DISTRIBUTORS SALEM For The Period 01/04/26 To "
         "30/04/26 ( Grouped by party ).'",
         P},
        {Register::PurReg, req(F::Partywise, M::Preview, kMedi), "purchase_reg_p.qrb", kMediRows,
         "rpthead='Purchase Register for the period 01/04/26 To 30/04/26 ( Grouped by party ).'",
         P},
        // The tax purchase register: the 80-column prefix on print layouts only.
        {Register::PurTaxReg, req(F::Monthly, M::Screen, kAll, I::Cash, true), "pur_reg_m_v.qrb",
         kAllRows,
         "rpthead='Tax Assesment Report for Purchase from 01/04/26 To 30/04/26 ( Grouped by "
         "month ).'",
         P},
        {Register::PurTaxReg, req(F::Monthly, M::Preview, kMedi, I::Cash, true), "80pur_reg_m.qrb",
         kMediRows,
         "rpthead='Tax Assesment Report for Purchase from 01/04/26 To 30/04/26 ( Grouped by "
         "month ).'",
         P},
        {Register::PurTaxReg, req(F::Partywise, M::Printer, kAll, I::Cash, true), "80pur_reg_p.qrb",
         kAllRows,
         "rpthead='Tax Assesment Reports for Purchase from01/04/26 To 30/04/26 ( Grouped by "
         "party ).'",
         R},
        {Register::PurTaxReg, req(F::Partywise, M::Printer), "pur_reg_p.qrb", kAllRows,
         "rpthead='Tax Assesment Reports for Purchase from01/04/26 To 30/04/26 ( Grouped by "
         "party ).'",
         R},
        // The tax sales-return register.
        {Register::SalRtnList, req(F::Monthly, M::Screen), "cn_reg_m_v.qrb",
         "({daybok.date} in date(2026,04,01) To date(2026,04,30))",
         "rpthead='Tax Assesment Report For Sales Return From 01/04/26 To 30/04/26 ( Grouped by "
         "month ).'",
         P},
        {Register::SalRtnList, req(F::Monthly, M::Printer, kMedi), "cn_reg_m.qrb",
         "({daybok.date} in date(2026,04,01) To date(2026,04,30)) and ({daybok.recact}=5001 or "
         "{daybok.payact}=5001)",
         "rpthead='Tax Assesment Report for Sales Return from 01/04/26 To 30/04/26 ( Grouped by "
         "month ).'",
         R},
        {Register::SalRtnList, req(F::Partywise, M::Screen), "cn_reg_p_v.qrb",
         "({daybok.date} in date(2026,04,01) To date(2026,04,30))",
         "rpthead='Tax Assesment Reports for Sales Return from01/04/26 To 30/04/26 ( Grouped by "
         "party ).'",
         P},
    };
    for (const PlanCase& c : cases) {
        const RegisterKind& k = register_kind(c.window);
        // The label names the window and the layout, so a failure inside the loop can be traced to
        // its row.
        const QString what = QStringLiteral("%1 %2").arg(QLatin1String(k.name), c.layout);
        RegisterOutcome refusal;
        const auto plan = plan_register(c.window, c.request, &refusal);
        // Fatal, because the lines below dereference the plan; a refusal here ends the test with
        // the remaining rows unchecked.
        ASSERT_TRUE(plan) << what.toStdString();
        EXPECT_EQ(plan->layout, c.layout) << what.toStdString();
        EXPECT_EQ(plan->selection, c.selection) << what.toStdString();
        EXPECT_EQ(plan->title, c.title) << what.toStdString();
        EXPECT_EQ(plan->destination, c.destination) << what.toStdString();
        // The class and the column count depend on the window alone, so they are checked against
        // the register's own record and not repeated in each row.
        EXPECT_EQ(plan->register_class, k.register_class) << what.toStdString();
        EXPECT_EQ(plan->columns, k.columns) << what.toStdString();
    }
}

// The rows are built to show the order of the checks. The second has a bad From, an empty To and
// no account, yet the focus must be From; the third has an empty To and no account, and the focus
// must be To. An account is missed only once both dates hold.
TEST(RegisterPlans, ShowRefusesBadDatesThenNoAccountInThatOrder) {
    const struct {
        const char* what;
        const char* from;
        const char* to;
        // False clears the account, so a row can combine a missing account with a bad date.
        bool chosen;
        QString text;
        Field focus;
    } cases[] = {
        {"empty From", "__/__/__", "30/04/26", true, "INVALID DATE", Field::From},
        {"From not a day", "31/02/26", "__/__/__", false, "INVALID DATE", Field::From},
        {"empty To", "01/04/26", "__/__/__", false, "INVALID DATE", Field::To},
        {"no entry chosen", "01/04/26", "30/04/26", false, "INVALID DATA", Field::Accounts},
    };
    for (const auto& c : cases) {
        // Starts from a request that would be accepted, so what the row changes is the sole cause
        // of the refusal.
        RegisterRequest r = req(F::Monthly, M::Screen);
        r.from_text = QString::fromLatin1(c.from);
        r.to_text = QString::fromLatin1(c.to);
        if (!c.chosen) r.account.reset();
        for (const RegisterKind& k : register_kinds()) {
            // A fresh outcome for each window, so that a message left by the window before cannot
            // satisfy the checks.
            RegisterOutcome refusal;
            EXPECT_FALSE(plan_register(k.id, r, &refusal)) << c.what;
            EXPECT_EQ(refusal.message.text, c.text) << c.what;
            // The title stays INVALID DATA even where the text says INVALID DATE.
            EXPECT_EQ(refusal.message.title, QStringLiteral("Quorbel : INVALID DATA")) << c.what;
            EXPECT_EQ(refusal.focus, c.focus) << c.what;
        }
        // The delivery-note listing gets the same dates and account and must refuse them with the
        // same text and focus. Criteria, format and mode stay at their defaults.
        NoteRequest n;
        n.from_text = r.from_text;
        n.to_text = r.to_text;
        n.account = r.account;
        RegisterOutcome refusal;
        EXPECT_FALSE(plan_delivery_notes(n, &refusal)) << c.what;
        EXPECT_EQ(refusal.message.text, c.text) << c.what;
        EXPECT_EQ(refusal.focus, c.focus) << c.what;
    }
}

TEST(DeliveryNotePlans, CriteriaFormatAndSupplierGiveSelectionFormulasAndLayout) {
    // Delivery notes are selected from inventory by vdate, not from the day book, and the further
    // conditions are appended to this text.
    const QString base = "({inventory.vdate} in " + kPeriod + ")";
    // Converted adds op=0 and NotConverted adds op=4. Both adds neither, has two spaces before its
    // "and", and lets both_no print the status row by row: 'Con.' for op 0, otherwise 'Not Con.'.
    // The layout keeps the name del_both for all three criteria; only _sum for Summary and _v for
    // Screen vary it.
    const struct {
        NoteCriteria criteria;
        NoteFormat format;
        DisplayMode mode;
        AccountChoice account;
        // Apart from the layout these are whole formula texts, with the formula's name before the
        // equals sign. A single criterion expects both and both_no set to empty strings, not left
        // out.
        QString selection, both, both_no, hd, layout;
        int destination;
    } cases[] = {
        {NoteCriteria::Both, NoteFormat::Detail, M::Screen, kAll,
         base + "  and {inventory.del_note_no}<>'-'", "both='Status'",
         "both_no=if {inventory.op}=0 then 'Con.' Else 'Not Con.'",
         "hd='Detail List Of Delivery Notes From 01/04/26 To 30/04/26.'", "del_both_v.qrb", P},
        {NoteCriteria::Converted, NoteFormat::Summary, M::Printer, kMedi,
         base + " and {inventory.del_note_no}<>'-' and {inventory.op}=0 and "
                "{inventory.sup_code}=5001",
         "both=''", "both_no=''",
         "hd='Summary Of Delivery Notes Of MEDI DISTRIBUTORS SALEM From 01/04/26 To 30/04/26.'",
         "del_both_sum.qrb", R},
        {NoteCriteria::NotConverted, NoteFormat::Detail, M::Preview, kMedi,
         base + " and {inventory.del_note_no}<>'-' and {inventory.op}=4 and "
                "{inventory.sup_code}=5001",
         "both=''", "both_no=''",
         "hd='Detail List Of Delivery Notes Of MEDI DISTRIBUTORS SALEM From 01/04/26 To "
         "30/04/26.'",
         "del_both.qrb", P},
        {NoteCriteria::Both, NoteFormat::Summary, M::Screen, kAll,
         base + "  and {inventory.del_note_no}<>'-'", "both='Status'",
         "both_no=if {inventory.op}=0 then 'Con.' Else 'Not Con.'",
         "hd='Summary Of Delivery Notes From 01/04/26 To 30/04/26.'", "del_both_sum_v.qrb", P},
    };
    for (const auto& c : cases) {
        NoteRequest n;
        n.from_text = QStringLiteral("01/04/26");
        n.to_text = QStringLiteral("30/04/26");
        n.criteria = c.criteria;
        n.format = c.format;
        n.mode = c.mode;
        n.account = c.account;
        RegisterOutcome refusal;
        const auto plan = plan_delivery_notes(n, &refusal);
        // Fatal for the same reason as in the register test: the checks below read through the
        // plan.
        ASSERT_TRUE(plan) << c.layout.toStdString();
        EXPECT_EQ(plan->selection, c.selection);
        EXPECT_EQ(plan->both, c.both);
        EXPECT_EQ(plan->both_no, c.both_no);
        EXPECT_EQ(plan->hd, c.hd);
        EXPECT_EQ(plan->layout, c.layout);
        EXPECT_EQ(plan->destination, c.destination);
    }
}

}  // namespace
