// The registers on one small journal written through the voucher windows'
// operations: golden texts of every layout, and the cross-checks of their
// totals against the accounts' ledgers and against each other.
#include "reports/sales/registers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../../billing/bill_shop.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/formula.h"
#include "core/report/sql_translate.h"
#include "purchases/purchase_register.h"
#include "purchases/stock_entry.h"
#include "reports/sales/delivery_notes.h"
#include "reports/sales/sales_of_period.h"
#include "support/books.h"
#include "support/golden.h"
#include "support/shop.h"
#include "support/station.h"
#include "vouchers/journal_store.h"
#include "vouchers/voucher_entry.h"

using namespace qb;
using namespace qb::sales_reports;

namespace {

// One voucher keyed line by line and saved as its window does.
struct VoucherLine {
    // Account codes: {2, 1, "1000"} credits account 2 and debits account 1 with 1000.
    qint64 credit;
    qint64 debit;
    // Kept as text because the window's own operations take the amount as it is typed.
    const char* amount;
};
// Adds the lines one at a time to one VoucherState and saves once at the end, so a call makes one
// voucher however many lines it has. A failed ASSERT returns from this function only; the caller
// goes on with its next voucher. Leave bill null for vouchers without a bill number and due date.
void post_voucher(const qb::testing::Shop& shop, const char* window, const char* date,
                  const std::vector<VoucherLine>& lines, const char* bill = nullptr) {
    // The kind is dereferenced unchecked, so window must be a name that voucher_kind knows.
    vouchers::VoucherState s(*vouchers::voucher_kind(QString::fromLatin1(window)));
    auto c = vouchers::voucher_context();
    c.data_file = shop.file();
    c.program_dir = shop.dir.path();
    for (const VoucherLine& l : lines) {
        auto db = shop.open();
        vouchers::VoucherInputs in;
        in.date = QString::fromLatin1(date);
        // A choice carries both the label shown and the code behind it, so the label is read from
        // the file for each account.
        in.credit = Choice{vouchers::journal::account_label(*db, l.credit), l.credit};
        in.debit = Choice{vouchers::journal::account_label(*db, l.debit), l.debit};
        in.amount = QString::fromLatin1(l.amount);
        // Bill number and due date go in together, on each line of the voucher. The due date is
        // the same for all bills and lies after the journal's last voucher.
        if (bill) {
            in.bill_no = QString::fromLatin1(bill);
            in.due_date = QStringLiteral("31/03/27");
        }
        // Lets go of this connection before add_line, which is handed the same data file by its
        // path.
        db.reset();
        const auto st = vouchers::add_line(s, in, c);
        ASSERT_TRUE(st.outcome.ok) << window << ": " << st.outcome.message.text.toStdString();
    }
    // Nothing is registered until this step; the lines above have only been added to the state.
    ASSERT_TRUE(vouchers::save_voucher(s, c).outcome.ok) << window;
}

// The movement of an account over a period, from its ledger: the balance as
// on To less the balance before From.
double account_movement(const qb::testing::Shop& shop, qint64 code, const QDate& from,
                        const QDate& to) {
    auto db = shop.open();
    using L = vouchers::journal::BalanceLimit;
    // Both ends of the period count: on_or_before takes in the day To, and before leaves From
    // itself to the movement. Debits are positive, so account 2, credited with 1000 and 200, moves
    // by -1200. The difference is taken before the conversion to double.
    return (*vouchers::journal::account_balance(*db, code, L::on_or_before(to)) -
            *vouchers::journal::account_balance(*db, code, L::before(from)))
        .to_double();
}

// The shop: cash sales on account 2 with output VAT on 4, 6 and 7, a credit
// sale to Ravi Stores on 3 and 6, two purchase bills of Medi Distributors on
// 12, 5, 15, 49, 50, 41 and 8, a sales return of Ravi Stores on 17, 18, 19
// and 8, a receipt and a payment; December 2026 and January 2027. Delivery
// notes: note DN-1 converted, DN-2 not.
struct Journal {
    // The station, the layouts and the sample records must be in place before the first voucher,
    // and the two party codes must be read before a voucher names them. Each Journal builds a shop
    // of its own, so a test may change its files freely.
    Journal() {
        qb::testing::set_up_station(shop.file(), 1);
        shop.copy_layouts();
        shop.add_sample();
        debtor = shop.sample().debtor;
        supplier = shop.sample().supplier;
        // Four credits against one debit account, giving three tax columns of the cash register
        // something to show. With the voucher of January the cash sales come to 1200 and account 6
        // gets 60.
        post("jv_couch", "10/12/26", {{2, 1, "1000"}, {6, 1, "50"}, {7, 1, "125"}, {4, 1, "40"}});
        post("jv_couch", "05/01/27", {{2, 1, "200"}, {6, 1, "10"}});
        // The one credit sale: 500 on account 3 and 25 on account 6, both debited to the debtor.
        post("sr_couch", "11/12/26", {{3, debtor, "500"}, {6, debtor, "25"}}, "CB-1");
        // The supplier is credited with 1541 and debited with 30.50, which leaves a bill of
        // 1510.50. Accounts 41 and 8 are credited, so their columns come out negative.
        post("pr_couch", "12/12/26",
             {{supplier, 12, "1000"},
              {supplier, 15, "125"},
              {supplier, 49, "400"},
              {supplier, 50, "16"},
              {41, supplier, "30"},
              {8, supplier, "0.5"}},
             "B-77");
        // A bill of 315.25 in the second month, so that the monthly layouts have two groups.
        // Account 8 is debited this time, giving the round-off both signs.
        post("pr_couch", "06/01/27",
             {{supplier, 12, "300"}, {supplier, 5, "15"}, {supplier, 8, "0.25"}}, "B-80");
        // The return also touches account 8, which is why the ledger of that account can be
        // matched only by the purchase and return registers together.
        post("cn_couch", "15/12/26",
             {{debtor, 17, "100"}, {debtor, 18, "12.5"}, {debtor, 19, "4"}, {8, debtor, "0.5"}});
        // The receipt and the payment belong to no register. They are here to show that the
        // registers leave them out although they move the parties' ledgers.
        post("rec_couch", "20/12/26", {{debtor, 1, "300"}});
        post("pay_couch", "21/12/26", {{1, supplier, "500"}});

        // The first lot leaves op at its default and has to come out as converted. Its 10 paid and
        // 2 free units at 25 are worth 300.
        qb::testing::BatchRow lot;
        lot.product = shop.sample().crocin;
        lot.supplier = supplier;
        lot.paid = 10;
        lot.free = 2;
        lot.mrp = Currency::from_double(25);
        lot.input_date = QDate(2026, 12, 14);
        lot.batch = QStringLiteral("C1");
        const qint64 converted = shop.add_batch(lot);
        // The same row is filled again for the second lot, so whatever is not assigned here
        // carries over; that is meant for the supplier alone.
        lot.product = shop.sample().dolo;
        lot.batch = QStringLiteral("D1");
        lot.paid = 4;
        lot.free = 0;
        lot.mrp = Currency::from_double(40);
        // Marks the lot as not converted, the value the NotConverted selection looks for. Its 4
        // units at 40 are worth 160.
        lot.op = 4;
        lot.input_date = QDate(2027, 1, 8);
        const qint64 waiting = shop.add_batch(lot);
        auto db = shop.open();
        // The note numbers are written straight into the table after the lots exist. The listing
        // passes over rows whose number is '-', so both lots need one.
        db->exec(QStringLiteral("UPDATE inventory SET del_note_no = 'DN-1' WHERE counter = ?"),
                 {converted});
        db->exec(QStringLiteral("UPDATE inventory SET del_note_no = 'DN-2' WHERE counter = ?"),
                 {waiting});
    }

    void post(const char* window, const char* date, const std::vector<VoucherLine>& lines,
              const char* bill = nullptr) {
        post_voucher(shop, window, date, lines, bill);
    }
    // Signed as account_movement returns it, debits positive; the tests negate it for accounts
    // that are normally credited.
    double movement(qint64 code, const QDate& from, const QDate& to) const {
        return account_movement(shop, code, from, to);
    }

    qb::testing::Shop shop;
    // Zero until the constructor has read the sample records; vouchers posted before that would
    // carry no valid party.
    qint64 debtor = 0;
    qint64 supplier = 0;
};

// Asks for December 2026 and January 2027, the two months the Journal covers. The default account
// is a set choice meaning all accounts, so the planner does not refuse it.
RegisterRequest request(ReportFormat f, DisplayMode m, InvoiceType i = InvoiceType::Cash,
                        AccountChoice a = {}) {
    RegisterRequest r;
    r.from_text = QStringLiteral("01/12/26");
    r.to_text = QStringLiteral("31/01/27");
    r.format = f;
    r.mode = m;
    r.invoice = i;
    r.account = a;
    // With this set, the tax purchase register comes in its 80-column layout on Preview and
    // Printer. Tests that need all its columns ask for Screen.
    r.print80 = true;
    return r;
}

// Runs a register as its window does and returns what reached the destination.
std::optional<report::Document> run(const qb::testing::Shop& shop, Register w,
                                    const RegisterRequest& r,
                                    report::ReportControl* keep = nullptr) {
    RegisterOutcome refusal;
    const auto plan = plan_register(w, r, &refusal);
    // A refusal and a run that delivers nothing both come back as nullopt, so the callers' check
    // on the document covers the two.
    if (!plan) return std::nullopt;
    std::optional<report::Document> got;
    // While this object lives, a finished report comes to the lambda, which keeps a copy of the
    // document for the caller.
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        got = d.document;
        return true;
    });
    report::ReportControl own;
    // A caller that wants to see what the run leaves in the control passes its own; otherwise a
    // fresh one is used and dropped.
    report::ReportControl& crpt = keep ? *keep : own;
    msg::Script script;
    // The layout is looked for in the shop's directory, so copy_layouts must have been called. The
    // return value is not used: the captured document and the absence of messages decide.
    run_register(*plan, crpt, shop.file(), QDir(shop.dir.path()).filePath(plan->layout), &refusal);
    // The streamed text is evaluated on failure only, so last() is not asked for when no message
    // was shown.
    EXPECT_TRUE(script.shown().empty())
        << plan->layout.toStdString() << ": " << script.last().text.toStdString();
    return got;
}

// The same run for tests that hold a Journal.
std::optional<report::Document> run(Journal& j, Register w, const RegisterRequest& r,
                                    report::ReportControl* keep = nullptr) {
    return run(j.shop, w, r, keep);
}

std::optional<report::Document> run_notes(Journal& j, NoteFormat f, NoteCriteria c,
                                          DisplayMode m = DisplayMode::Preview) {
    NoteRequest r;
    r.from_text = QStringLiteral("01/12/26");
    r.to_text = QStringLiteral("31/01/27");
    r.format = f;
    r.criteria = c;
    r.mode = m;
    // Sets the choice to all suppliers. Left unset, the request would be refused for want of an
    // account.
    r.account = AccountChoice{};
    RegisterOutcome refusal;
    const auto plan = plan_delivery_notes(r, &refusal);
    if (!plan) return std::nullopt;
    std::optional<report::Document> got;
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        got = d.document;
        return true;
    });
    report::ReportControl crpt;
    msg::Script script;
    // Takes no refusal, unlike run_register; a failure shows itself as a message in the script or
    // as a missing document.
    run_delivery_notes(*plan, crpt, j.shop.file(), QDir(j.shop.dir.path()).filePath(plan->layout));
    EXPECT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    return got;
}

// The numbers of the grand total line, in column order.
std::vector<double> grand(const report::Document& d) {
    // Takes the first total line in page order and stops there.
    for (const auto& p : d.pages)
        for (const auto& l : p.lines)
            if (l.kind == report::Line::Kind::Total) {
                std::vector<double> out;
                // Cell 0 is the caption, so out[0] is the amount and out[k] the k-th column after
                // it. Text that is not a number reads as 0, which makes a blank cell equal to a
                // zero.
                for (size_t i = 1; i < l.cells.size(); ++i)
                    out.push_back(l.cells[i].text.toDouble());
                return out;
            }
    // No total line gives an empty vector; check for that before indexing.
    return {};
}

// Compares with the file of that name in the golden directory, so the name must be the layout's
// base name.
void expect_golden(const QString& name, const QString& actual) {
    qb::testing::expect_golden_file(
        QStringLiteral(QB_GOLDEN_DIR "/") + name + QStringLiteral(".txt"), actual);
}

// Holds the print date for the whole suite. Without a fixed date the printed texts would differ
// from the golden files from one day to the next.
class Registers : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { report::set_print_date(QDate(2027, 2, 1)); }
    // The date is shared by everything in this program that prints, so a null date puts it back
    // for suites that follow.
    static void TearDownTestSuite() { report::set_print_date(QDate()); }
};

using F = ReportFormat;
using M = DisplayMode;
using I = InvoiceType;

TEST_F(Registers, EveryLayoutPrintsTheJournalAsExpected) {
    Journal j;
    // Checked first, so that a journal that does not balance is told apart from a layout that
    // prints it wrongly.
    EXPECT_TRUE(qb::testing::journal_balances(j.shop.file()));
    // All cases but two ask for Preview. The tax purchase register comes on Screen as well,
    // because request() sets print80 and its Preview is the 80-column layout.
    const struct {
        Register window;
        RegisterRequest request;
    } cases[] = {
        {Register::SalList, request(F::Monthly, M::Preview)},
        {Register::SalList, request(F::Monthly, M::Preview, I::Credit)},
        {Register::SalList, request(F::Partywise, M::Preview)},
        {Register::SalList, request(F::Partywise, M::Preview, I::Credit)},
        {Register::SalTaxList, request(F::Monthly, M::Preview)},
        {Register::SalTaxList, request(F::Monthly, M::Preview, I::Credit)},
        {Register::SalTaxList, request(F::Partywise, M::Preview)},
        {Register::SalTaxList, request(F::Partywise, M::Preview, I::Credit)},
        {Register::PurReg, request(F::Monthly, M::Preview)},
        {Register::PurReg, request(F::Partywise, M::Preview)},
        {Register::PurTaxReg, request(F::Monthly, M::Screen)},
        {Register::PurTaxReg, request(F::Partywise, M::Screen)},
        {Register::PurTaxReg, request(F::Monthly, M::Preview)},
        {Register::PurTaxReg, request(F::Partywise, M::Preview)},
        {Register::SalRtnList, request(F::Monthly, M::Preview)},
        {Register::SalRtnList, request(F::Partywise, M::Preview)},
    };
    for (const auto& c : cases) {
        RegisterOutcome refusal;
        // The plan is made once here for the layout's name, and again inside run().
        const QString layout = plan_register(c.window, c.request, &refusal)->layout;
        const auto doc = run(j, c.window, c.request);
        ASSERT_TRUE(doc) << layout.toStdString();
        // The base name drops the .qrb, so sales_lst_ca_m.qrb is compared with sales_lst_ca_m.txt.
        expect_golden(QFileInfo(layout).completeBaseName(), report::to_text(*doc));
        // The screen version reads the same rows.
        RegisterRequest screen = c.request;
        // Only the mode changes, which picks the layout with _v. For the two cases already on
        // Screen the run is simply repeated.
        screen.mode = M::Screen;
        const auto on_screen = run(j, c.window, screen);
        ASSERT_TRUE(on_screen) << layout.toStdString();
        // (The 80-column print totals the bill amount alone.)
        ASSERT_FALSE(grand(*doc).empty()) << layout.toStdString();
        // The bill amount must agree for all layouts; the full row of totals is compared only
        // where the printed layout has the same columns.
        EXPECT_EQ(grand(*on_screen)[0], grand(*doc)[0]) << layout.toStdString();
        if (!layout.startsWith(QStringLiteral("80"))) {
            EXPECT_EQ(grand(*on_screen), grand(*doc)) << layout.toStdString();
        }
    }
    for (NoteFormat f : {NoteFormat::Detail, NoteFormat::Summary}) {
        const auto doc = run_notes(j, f, NoteCriteria::Both);
        ASSERT_TRUE(doc);
        expect_golden(
            f == NoteFormat::Detail ? QStringLiteral("del_both") : QStringLiteral("del_both_sum"),
            report::to_text(*doc));
        // The screen layouts of the listing have no golden text here; they need only arrive
        // without a message.
        ASSERT_TRUE(run_notes(j, f, NoteCriteria::Both, M::Screen));
    }
}

TEST_F(Registers, ColumnTotalsAgreeWithTheLedgersAndWithEachOther) {
    Journal j;
    // Must be the period that request() asks for, or the ledger movements would cover other days
    // than the registers.
    const QDate from(2026, 12, 1), to(2027, 1, 31);
    const auto cash = grand(*run(j, Register::SalTaxList, request(F::Monthly, M::Preview)));
    const auto credit =
        grand(*run(j, Register::SalTaxList, request(F::Monthly, M::Preview, I::Credit)));
    // Sales: amount, then columns 1..8 (accounts 6, 7, 4); credits less debits.
    ASSERT_EQ(cash.size(), 9u);
    // Sales are credits, so the ledger's -1200 has to appear as 1200 in the register.
    EXPECT_DOUBLE_EQ(cash[0], -j.movement(2, from, to));
    EXPECT_DOUBLE_EQ(credit[0], -j.movement(3, from, to));
    // Account 6 is credited in cash and credit vouchers alike, 60 and 25, so only the two
    // registers together match its movement of -85.
    EXPECT_DOUBLE_EQ(cash[1] + credit[1], -j.movement(6, from, to));
    // Accounts 7 and 4 are touched by the cash voucher alone, so the cash register matches them by
    // itself.
    EXPECT_DOUBLE_EQ(cash[2], -j.movement(7, from, to));
    EXPECT_DOUBLE_EQ(cash[3], -j.movement(4, from, to));

    // Purchases: amount, then columns 1..10 (12, 5, 13, 15, 14, 41, 10, 8, 49, 50).
    const auto pur = grand(*run(j, Register::PurTaxReg, request(F::Monthly, M::Screen)));
    ASSERT_EQ(pur.size(), 11u);
    // The order is that of the columns: accounts[k] belongs to pur[k + 1], because pur[0] is the
    // amount.
    const qint64 accounts[] = {12, 5, 13, 15, 14, 41, 10, 8, 49, 50};
    double purchases_of_8 = 0;
    for (size_t k = 0; k < 10; ++k) {
        if (accounts[k] == 8) {
            // Kept for the check after the sales returns, where the rest of account 8 is found.
            purchases_of_8 = pur[k + 1];
            continue;  // round-off has rows in the sales return too
        }
        // Debits count as positive here, without the change of sign that the sales need: account
        // 12 gives 1000 + 300 = 1300, and account 41, which is credited, gives -30.
        EXPECT_DOUBLE_EQ(pur[k + 1], j.movement(accounts[k], from, to)) << accounts[k];
    }
    // The bills come to 1510.50 + 315.25 = 1825.75. The payment of 500 debits the supplier, so the
    // ledger moves by -1325.75, and 500 is added back to reach the bills.
    EXPECT_DOUBLE_EQ(pur[0], -j.movement(j.supplier, from, to) + 500);  // the payment taken out

    // Sales returns: columns 17, 18, 19 and the round-off at column 8.
    const auto rtn = grand(*run(j, Register::SalRtnList, request(F::Monthly, M::Preview)));
    ASSERT_EQ(rtn.size(), 9u);
    EXPECT_DOUBLE_EQ(rtn[1], j.movement(17, from, to));
    EXPECT_DOUBLE_EQ(rtn[2], j.movement(18, from, to));
    EXPECT_DOUBLE_EQ(rtn[3], j.movement(19, from, to));
    // The bills move account 8 by -0.50 and +0.25 and the return by -0.50; the two registers
    // together must give -0.75.
    EXPECT_DOUBLE_EQ(rtn[8] + purchases_of_8, j.movement(8, from, to));

    // Monthly and partywise list the same vouchers; 80 columns add up as the wide one.
    for (Register w :
         {Register::SalList, Register::PurReg, Register::PurTaxReg, Register::SalRtnList}) {
        // Grouping must change the order of the vouchers and nothing in the totals, so whole rows
        // are compared.
        EXPECT_EQ(grand(*run(j, w, request(F::Monthly, M::Screen))),
                  grand(*run(j, w, request(F::Partywise, M::Screen))))
            << register_kind(w).name;
    }
    // Only the amount is compared, since the 80-column layout does not total the other columns.
    EXPECT_EQ(grand(*run(j, Register::PurTaxReg, request(F::Monthly, M::Preview)))[0], pur[0]);
    EXPECT_EQ(grand(*run(j, Register::PurTaxReg, request(F::Partywise, M::Printer)))[0], pur[0]);

    // A chosen party: its own vouchers only.
    const AccountChoice ravi{false, j.debtor, QStringLiteral("RAVI STORES -")};
    EXPECT_DOUBLE_EQ(
        grand(*run(j, Register::SalList, request(F::Monthly, M::Screen, I::Credit, ravi)))[0],
        credit[0]);
    // Cash sales debit account 1 and not Ravi, so nothing is selected. The report may then have no
    // total line or a total of 0; either is accepted.
    const auto none = run(j, Register::SalList, request(F::Monthly, M::Screen, I::Cash, ravi));
    EXPECT_TRUE(grand(*none).empty() || grand(*none)[0] == 0);

    // Delivery notes: converted and not converted make up both.
    const double both = grand(*run_notes(j, NoteFormat::Detail, NoteCriteria::Both))[0];
    const double conv = grand(*run_notes(j, NoteFormat::Detail, NoteCriteria::Converted))[0];
    const double not_conv =
        grand(*run_notes(j, NoteFormat::Summary, NoteCriteria::NotConverted))[0];
    // Free units count too: 10 paid and 2 free make 12.
    EXPECT_DOUBLE_EQ(conv, 12 * 25.0);
    EXPECT_DOUBLE_EQ(not_conv, 4 * 40.0);
    EXPECT_DOUBLE_EQ(conv + not_conv, both);
}

// The sales statement finds the sales rows and then all rows of each voucher. A voucher with two
// sales rows is found twice that way, and counting its rows twice would print 300 instead of 150.
TEST_F(Registers, AVoucherWithTwoSalesRowsPrintsOneLineWithEachRowOnce) {
    qb::testing::Shop shop;
    qb::testing::set_up_station(shop.file(), 1);
    shop.copy_layouts();
    shop.add_sample();
    // Cash sales credited on two rows of one voucher, another voucher the
    // same day of a lower number, and one the day before of a higher one.
    post_voucher(shop, "jv_couch", "10/12/26", {{2, 1, "100"}, {6, 1, "5"}});
    // The voucher in question: 100 and 50 both on account 2, and one tax row of 7.50.
    post_voucher(shop, "jv_couch", "10/12/26", {{2, 1, "100"}, {2, 1, "50"}, {6, 1, "7.5"}});
    post_voucher(shop, "jv_couch", "09/12/26", {{2, 1, "30"}});
    {
        auto db = shop.open();
        // Gives the voucher of the 9th the number 9. It must still print before numbers 1 and 2 of
        // the 10th, which shows that the date is sorted before the number.
        db->exec(QStringLiteral("UPDATE daybok SET vno = 9 WHERE vno = 3"));
    }
    for (Register w : {Register::SalList, Register::SalTaxList})
        for (F f : {F::Monthly, F::Partywise}) {
            // Preview gives the layouts that are printed; both sales registers and both groupings
            // must list the same three lines.
            const auto doc = run(shop, w, request(f, M::Preview));
            ASSERT_TRUE(doc);
            QStringList lines;
            // Voucher lines are group footers too. A slash as the third character, as in 09/12/26,
            // picks them out from the footers that total a month or a party.
            for (const auto& p : doc->pages)
                for (const auto& l : p.lines)
                    if (l.kind == report::Line::Kind::GroupFooter &&
                        l.cells.front().text.mid(2, 1) == u'/')
                        lines << l.cells.front().text.left(15) + l.cells[1].text + u' ' +
                                     l.cells[2].text;
            // The first 15 characters hold date, type and number with padding, which is why two
            // spaces stand before the amount.
            EXPECT_EQ(lines, QStringList({QStringLiteral("09/12/26 JV 9  30.00 0.00"),
                                          QStringLiteral("10/12/26 JV 1  100.00 5.00"),
                                          QStringLiteral("10/12/26 JV 2  150.00 7.50")}))
                << register_kind(w).name;
            const auto total = grand(*doc);
            ASSERT_EQ(total.size(), 9u);
            // 30 + 100 + 150 for the amount, and 5 + 7.50 for account 6.
            EXPECT_DOUBLE_EQ(total[0], 280);
            EXPECT_DOUBLE_EQ(total[1], 12.5);
        }
}

TEST_F(Registers, EachWindowLeavesItsControlAsItsRuleSays) {
    Journal j;
    // The day-book sales register keeps its formulas, but an earlier run's
    // columns go before the columns are set.
    report::ReportControl crpt;
    // Stand for what an earlier register left behind. Slot 0 holds the title and each column then
    // takes two slots, value and heading, so col9 lies in 15 and 16.
    crpt.formulas[15] = QStringLiteral("col9=99");
    crpt.formulas[16] = QStringLiteral("col9hd=;'OLD'");
    ASSERT_TRUE(run(j, Register::SalList, request(F::Monthly, M::Screen), &crpt));
    EXPECT_EQ(crpt.formulas[0],
              QStringLiteral("rpthead='Sales Register For The Period 01/12/26 To 31/01/27'"));
    // The run's own formulas are still there afterwards: the first column, col2, is account 6.
    EXPECT_EQ(crpt.formulas[1], QStringLiteral("col2=6"));
    EXPECT_EQ(crpt.formulas[15], QString());
    EXPECT_EQ(crpt.formulas[16], QString());
    // The selection formula stays set too, where the four registers below must clear theirs.
    EXPECT_FALSE(crpt.selection_formula.isEmpty());

    for (Register w :
         {Register::PurReg, Register::SalTaxList, Register::PurTaxReg, Register::SalRtnList}) {
        report::ReportControl c;
        ASSERT_TRUE(run(j, w, request(F::Monthly, M::Screen), &c)) << register_kind(w).name;
        // Ten columns of two slots after the title end at slot 20, eight columns at slot 16.
        const int last = w == Register::PurTaxReg ? 20 : 16;
        EXPECT_TRUE(c.selection_formula.isEmpty()) << register_kind(w).name;
        for (int i = 0; i <= last; ++i)
            EXPECT_TRUE(c.formulas[i].isEmpty()) << register_kind(w).name << " " << i;
    }

    // The tax purchase register runs once more without col10 when the first
    // run fails, showing nothing for the first failure.
    QFile f(QDir(j.shop.dir.path()).filePath(QStringLiteral("pur_reg_m_v.qrb")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The layout declares col2 to col9 and col11 but not col10, so the run that sets col10 fails
    // and the run without it can succeed.
    f.write(
        "report width=80\nformula rpthead : ''\n"
        "formula col2 : 0\nformula col2hd : ''\nformula col3 : 0\nformula col3hd : ''\n"
        "formula col4 : 0\nformula col4hd : ''\nformula col5 : 0\nformula col5hd : ''\n"
        "formula col6 : 0\nformula col6hd : ''\nformula col7 : 0\nformula col7hd : ''\n"
        "formula col8 : 0\nformula col8hd : ''\nformula col9 : 0\nformula col9hd : ''\n"
        "formula col11 : 0\nformula col11hd : ''\n"
        "table daybok\ncolumn width=10 head=\"Vno\" : {daybok.vno}\n");
    // Closing writes the text out; the register opens the file by name below.
    f.close();
    // Counts what reaches the destination: the failed run must deliver nothing and the second run
    // once.
    int deliveries = 0;
    report::ScopedDestination dest([&](const report::Delivery&, QString*) {
        ++deliveries;
        return true;
    });
    RegisterOutcome refusal;
    const auto plan = plan_register(Register::PurTaxReg, request(F::Monthly, M::Screen), &refusal);
    report::ReportControl c;
    msg::Script script;
    // The outcome of the second run is what counts: success, with no message for the first.
    EXPECT_TRUE(run_register(*plan, c, j.shop.file(), f.fileName(), &refusal));
    EXPECT_EQ(deliveries, 1);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(Registers, StatementsReadThePeriodAndTheVouchersThroughIndexes) {
    Journal j;
    // The sales registers find the sales rows of the period by their account
    // and date, then every row of each voucher by its type and number. The
    // purchase and return registers read the period's rows by date, or,
    // where the file holds no statistics, the rows of the voucher type.
    const QString sales_rows = QStringLiteral("INDEX daybok_payact_date (payact=? AND Date");
    const QString voucher_rows = QStringLiteral("INDEX daybok_voucher (vouctype=? AND vno=?)");
    // Left open after the column, as the sales text is, because the comparison that follows is not
    // the point of the test.
    const QString period_rows = QStringLiteral("INDEX daybok_date (Date");
    // The closing bracket matters: it keeps this text from matching the search by type and number,
    // which goes on after vouctype=?.
    const QString type_rows = QStringLiteral("INDEX daybok_voucher (vouctype=?)");
    // Every step listed must be found in the query plan, and any one text of a step is enough.
    // That is how the purchase cases accept either of two indexes.
    const struct {
        Register window;
        ReportFormat format;
        InvoiceType invoice;
        std::vector<QStringList> steps;  // each step: one of these in the plan
    } cases[] = {
        {Register::SalList, F::Monthly, I::Credit, {{sales_rows}, {voucher_rows}}},
        {Register::SalList, F::Partywise, I::Cash, {{sales_rows}, {voucher_rows}}},
        {Register::SalTaxList, F::Partywise, I::Credit, {{sales_rows}, {voucher_rows}}},
        {Register::PurReg, F::Monthly, I::Cash, {{period_rows, type_rows}}},
        {Register::PurTaxReg, F::Partywise, I::Cash, {{period_rows, type_rows}}},
        {Register::SalRtnList, F::Monthly, I::Cash, {{period_rows, type_rows}}},
    };
    auto db = j.shop.open();
    // Explaining a statement still compiles it, so the functions the report statements use must be
    // known on this connection as well.
    report::detail::register_sql_functions(*db);
    for (const auto& c : cases) {
        // The register is really run and its first statement taken from the document, so what is
        // explained is what the program executes.
        const auto doc = run(j, c.window, request(c.format, M::Preview, c.invoice));
        ASSERT_TRUE(doc && !doc->queries.empty());
        const QString sql = doc->queries.front();
        // The monthly sales registers' records come in their printed order,
        // by month, then voucher, and are laid out as they are read.
        if ((c.window == Register::SalList || c.window == Register::SalTaxList) &&
            c.format == F::Monthly) {
            EXPECT_TRUE(
                sql.contains(QStringLiteral("t0.\"vouctype\", '') COLLATE BINARY,"
                                            "coalesce(t0.\"vno\", 0),t0.rowid")))
                << sql.toStdString();
        }
        // One null for each question mark. Values are not needed, as the statement is explained
        // and not executed.
        db::Params nulls(static_cast<size_t>(sql.count(u'?')));
        QString plan;
        // Joins the detail texts of all steps, so that the checks below can search them as one
        // string.
        for (const db::Row& r : db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, nulls))
            plan += r.text(QStringLiteral("detail")) + u'\n';
        for (const QStringList& step : c.steps)
            EXPECT_TRUE(std::any_of(step.begin(), step.end(),
                                    [&](const QString& s) { return plan.contains(s); }))
                << register_kind(c.window).name << " " << step.join(u'|').toStdString() << "\n"
                << plan.toStdString();
        // The period's rows are found through an index, never by reading the journal.
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN t0"))) << plan.toStdString();
    }
    const auto notes = run_notes(j, NoteFormat::Detail, NoteCriteria::Both);
    ASSERT_TRUE(notes && !notes->queries.empty());
    const QString sql = notes->queries.front();
    // The same method for the listing: its period must be found through the index on the lots'
    // vdate.
    QString plan;
    for (const db::Row& r : db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                                      db::Params(static_cast<size_t>(sql.count(u'?')))))
        plan += r.text(QStringLiteral("detail")) + u'\n';
    EXPECT_TRUE(plan.contains(QStringLiteral("inventory_vdate"))) << plan.toStdString();
}

// A journal written wholly through the program's own paths: purchase bills
// keyed through ADD and registered by SAVE, credit and cash bills keyed and
// saved as the bill windows do, and the other vouchers through the voucher
// windows' operations. November and December 2026.
struct BookedJournal {
    // The records come first, then the purchases, whose counters the bills need to name the lots
    // they sell. The vouchers that follow put amounts on the cash sales account and the
    // sales-return accounts, which the bills keyed here do not supply.
    BookedJournal() {
        shop.copy_layouts();
        debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));
        supplier = shop.add_supplier(QStringLiteral("Medi Distributors"));
        crocin = shop.add_product(QStringLiteral("Crocin 500"), QStringLiteral("10"));
        // Every posting box of the first bill, a negative round-off; a
        // second bill with a positive one.
        const qint64 c1 = buy("05/11/26", "MD/1", "C1",
                              {{"Text20", "1000.00"},
                               {"Text12", "50.00"},
                               {"Text21", "400.00"},
                               {"Text23", "50.00"},
                               {"Text29", "200.00"},
                               {"Text30", "8.00"},
                               {"Text24", "30.00"},
                               {"Text18", "12.00"},
                               {"Text19", "20.00"},
                               {"Text22", "-0.35"},
                               {"Text27", "5.00"}});
        const qint64 c2 = buy("02/12/26", "MD/2", "C2",
                              {{"Text20", "500.00"}, {"Text12", "25.00"}, {"Text22", "0.40"}});
        // Credit bills on either side of the month's end, discounted lines
        // that leave paise; a cash bill, which posts nothing.
        sell(billing::BillKind::Credit, {2026, 11, 20}, {{c1, "3", "5"}});
        // One line without discount and one with 2.5 per cent. Dated the last day of November, the
        // bill must count in that month and not in the next.
        sell(billing::BillKind::Credit, {2026, 11, 30}, {{c1, "7", "0"}, {c1, "2", "2.5"}});
        sell(billing::BillKind::Credit, {2026, 12, 1}, {{c2, "11", "7.5"}});
        sell(billing::BillKind::Credit, {2026, 12, 10}, {{c1, "4", "0"}, {c2, "1", "3"}});
        sell(billing::BillKind::Cash, {2026, 12, 11}, {{c2, "5", "0"}});
        // The cash bill posts nothing, so these two journal vouchers are all that the cash
        // registers have to show, one in each month.
        post_voucher(shop, "jv_couch", "30/11/26",
                     {{2, 1, "1000"}, {6, 1, "50"}, {7, 1, "125"}, {4, 1, "40"}});
        post_voucher(shop, "jv_couch", "12/12/26", {{2, 1, "300.5"}, {6, 1, "15.03"}});
        post_voucher(
            shop, "cn_couch", "12/12/26",
            {{debtor, 17, "100"}, {debtor, 18, "12.5"}, {debtor, 19, "4"}, {8, debtor, "0.5"}});
        post_voucher(shop, "rec_couch", "12/12/26", {{debtor, 1, "300"}});
        // The 500 that the purchase check adds back, as in the smaller journal.
        post_voucher(shop, "pay_couch", "12/12/26", {{1, supplier, "500"}});
    }

    // One purchase line of `batch` keyed through ADD, then the bill
    // registered with the posting boxes' amounts; the batch written.
    qint64 buy(const char* date, const char* bill_no, const char* batch,
               const std::vector<std::pair<const char*, const char*>>& boxes) {
        // Both bills and their vouchers are dated within this year, 1 April 2026 to 31 March 2027.
        const purchases::Settings year{1, QDate(2026, 4, 1), QDate(2027, 3, 31), 1};
        purchases::EntryLine l;
        l.product = crocin;
        l.product_text = QStringLiteral("CROCIN 500 >> 10");
        l.rack = QStringLiteral("R4");
        l.batch = QString::fromLatin1(batch);
        l.expiry = QStringLiteral("06/2028");
        l.paid = QStringLiteral("10");
        l.free = QStringLiteral("2");
        l.rate = QStringLiteral("100");
        l.vat = QStringLiteral("5");
        l.mrp = QStringLiteral("150");
        l.discount = QStringLiteral("10");
        l.unit_price = QStringLiteral("12.35");
        l.input_date = QString::fromLatin1(date);
        l.sale_vat = QStringLiteral("5");
        l.tax_type1 = 0;
        l.tax_type2 = 1;
        l.tax_type3 = 0;
        // Answers yes to each question that ADD and SAVE put, so neither stops to wait.
        const auto yes = [](const msg::Message&) { return true; };
        const purchases::AddResult added = purchases::press_add(
            shop.file(), purchases::Window::Purchase, purchases::Document{}, l, year, yes,
            [](const std::vector<purchases::NpBatch>&) { return qint64{0}; });
        EXPECT_TRUE(added.outcome.ok) << added.outcome.message.text.toStdString();
        purchases::PurchaseBill bill;
        // The bill refers to its line by the batch and counter cells that ADD filled in, so ADD
        // has to succeed first.
        bill.batch_cells = {added.cells.value(purchases::col::kBatch)};
        bill.counter_cells = {added.cells.value(purchases::col::kCounter)};
        bill.supplier = supplier;
        bill.bill_no = QString::fromLatin1(bill_no);
        bill.bill_date = QString::fromLatin1(date);
        bill.voucher_date = QString::fromLatin1(date);
        bill.due_date = QStringLiteral("31/03/27");
        const auto& posting = purchases::posting_boxes();
        // Accounts and amounts are parallel arrays in the order of the posting boxes; an amount
        // reaches its account through its position alone.
        for (size_t i = 0; i < posting.size(); ++i) bill.accounts.accounts[i] = posting[i].account;
        // Each amount is placed by its box's name. Boxes not named keep the amount a new bill has.
        for (const auto& [box, amount] : boxes)
            bill.accounts
                .amounts[static_cast<size_t>(purchases::posting_box_index(QLatin1String(box)))] =
                QString::fromLatin1(amount);
        const purchases::Registration r = purchases::press_save(shop.file(), bill, year, yes);
        EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
        // The counter identifies the lot, and sell() looks it up among the listed batches.
        return added.counter;
    }

    struct Sold {
        // The counter that buy() returned, not a position in the list.
        qint64 lot;
        const char* units;
        const char* discount;
    };
    // Keys each line as the window does and saves the bill at the end. As in post_voucher, a
    // failed ASSERT leaves this function but not the constructor that called it.
    void sell(billing::BillKind kind, const QDate& date, const std::vector<Sold>& lines) {
        billing::BillState s(kind);
        s.current_slot = kind == billing::BillKind::Credit ? 0 : 1;
        for (const Sold& l : lines) {
            // The batches are listed anew for each line, so the search below works on the current
            // rows.
            qb::testing::list_into(s, shop.file(), crocin);
            int index = 0;
            while (s.batch_rows.at(static_cast<size_t>(index)).counter != l.lot) ++index;
            // The entry is made for the lot's position in the list, and the discount is set on it
            // afterwards as text.
            billing::LineEntry e =
                qb::testing::entry_for(s, index, QString::fromLatin1(l.units), date);
            e.discount = QString::fromLatin1(l.discount);
            const auto r = billing::add_line(s, e, shop.context(), qb::testing::yes);
            ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
        }
        billing::BillHeader h;
        h.date = date;
        h.customer = QStringLiteral("Cash");
        h.doctor = QStringLiteral("-");
        // A credit bill names the account it is charged to, and the customer then carries the same
        // name. A cash bill has no account.
        if (kind == billing::BillKind::Credit) {
            h.account = debtor;
            h.account_name = QStringLiteral("Ravi Stores");
            h.customer = h.account_name;
        }
        const auto r = billing::save_bill(s, h, shop.documents(kind), qb::testing::yes);
        ASSERT_TRUE(r.saved) << r.outcome.message.text.toStdString();
    }

    qb::testing::BillShop shop;
    // buy() and sell() read these, so the constructor sets them before the first bill.
    qint64 debtor = 0, supplier = 0, crocin = 0;
};

// For the journal kept by the program: the period is given by the caller, the mode is Preview.
RegisterRequest between(const char* from, const char* to, ReportFormat f,
                        InvoiceType i = InvoiceType::Cash) {
    RegisterRequest r = request(f, DisplayMode::Preview, i);
    r.from_text = QString::fromLatin1(from);
    r.to_text = QString::fromLatin1(to);
    // Keeps the wide layout, so that Preview of the tax purchase register has totals for all its
    // columns.
    r.print80 = false;
    return r;
}

// The amount of a total line whose caption starts with `caption`.
Currency total_of(const report::Document& d, const QString& caption, int column = 1) {
    // The first line whose caption matches wins, whatever its kind, so the caption must be
    // specific enough: "Total For 11/2026" finds one month.
    for (const auto& p : d.pages)
        for (const auto& l : p.lines)
            if (!l.cells.empty() && l.cells[0].text.startsWith(caption))
                return Currency::parse(l.cells[static_cast<size_t>(column)].text.trimmed())
                    .value_or(Currency{});
    // Marks the test as failed but lets it go on with a zero amount.
    ADD_FAILURE() << "no line " << caption.toStdString();
    return {};
}

// The credit sales of a period as the Sales Reports window lists them, day by day.
Currency credit_sales_report(const qb::testing::Shop& shop, const char* from, const char* to) {
    SalesRequest r;
    r.kind = SalesKind::Credit;
    r.from_text = QString::fromLatin1(from);
    r.to_text = QString::fromLatin1(to);
    // By day, a grouping the registers do not have, so the two totals are reached by separate
    // layouts.
    r.format = SalesFormat::Daywise;
    SalesOutcome refusal;
    const auto period = check_sales_dates(r, &refusal);
    const auto plan = plan_sales(r, *period, &refusal);
    std::optional<report::Document> got;
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        got = d.document;
        return true;
    });
    report::ReportControl crpt;
    run_sales_plan(*plan, crpt, shop.file(), QDir(shop.dir.path()).filePath(plan->layout));
    // Nothing delivered gives zero, which the test's check for a positive amount then catches.
    if (!got) return {};
    for (const auto& p : got->pages)
        for (const auto& l : p.lines)
            if (l.kind == report::Line::Kind::Total)
                return Currency::parse(l.cells.back().text.trimmed()).value_or(Currency{});
    return {};
}

TEST_F(Registers, TheCreditRegisterOfAMonthIsTheCreditSalesOfThatMonth) {
    BookedJournal j;
    const QString month_total = QStringLiteral("Total For ");
    for (Register w : {Register::SalList, Register::SalTaxList}) {
        // One run over both months for the month totals; the loop then runs each month by itself
        // and by party.
        const auto both = run(j.shop, w, between("01/11/26", "31/12/26", F::Monthly, I::Credit));
        ASSERT_TRUE(both);
        // Bills dated 30 November and 1 December lie on either side of the border, so a wrong end
        // of the period would move an amount between the months.
        const struct {
            const char* from;
            const char* to;
            const char* month;
        } months[] = {{"01/11/26", "30/11/26", "11/2026"}, {"01/12/26", "31/12/26", "12/2026"}};
        for (const auto& m : months) {
            const Currency sales = credit_sales_report(j.shop, m.from, m.to);
            // Keeps the comparisons from passing on two zeros.
            EXPECT_GT(sales, Currency{});
            EXPECT_EQ(total_of(*both, month_total + QLatin1String(m.month)), sales)
                << register_kind(w).name << " " << m.month;
            const auto alone = run(j.shop, w, between(m.from, m.to, F::Monthly, I::Credit));
            EXPECT_EQ(total_of(*alone, QStringLiteral("Grand Total")), sales)
                << register_kind(w).name << " " << m.month;
            const auto party = run(j.shop, w, between(m.from, m.to, F::Partywise, I::Credit));
            EXPECT_EQ(total_of(*party, QStringLiteral("Grand Total")), sales)
                << register_kind(w).name << " " << m.month;
        }
    }
}

TEST_F(Registers, EveryTaxColumnAgreesWithItsLedgerOnAJournalKeptByTheProgram) {
    BookedJournal j;
    EXPECT_TRUE(qb::testing::stock_agrees(j.shop.file()));
    EXPECT_TRUE(qb::testing::journal_balances(j.shop.file()));
    const QDate from(2026, 11, 1), to(2026, 12, 31);
    // Bound to the two months that grand_of asks for; the dates of both must be changed together.
    const auto movement = [&](qint64 code) { return account_movement(j.shop, code, from, to); };
    const auto grand_of = [&](Register w, ReportFormat f, InvoiceType i = I::Cash) {
        const auto d = run(j.shop, w, between("01/11/26", "31/12/26", f, i));
        // No document gives an empty row, which the size checks report before anything is indexed.
        return d ? grand(*d) : std::vector<double>{};
    };
    // Column k of a register is the k-th account of its class in column order.
    const qint64 sales[] = {6, 7, 4};
    // A register with fewer columns uses the front part of this list, since the loop below stops
    // at its own count.
    const qint64 purchases[] = {12, 5, 13, 15, 14, 41, 10, 8, 49, 50};
    const qint64 returns[] = {17, 18, 19};
    // Set by each purchase register in turn; the return check uses the value of the last one.
    double round_off = 0;
    for (F f : {F::Monthly, F::Partywise}) {
        // Sales: credits less debits, cash and credit together.
        for (Register w : {Register::SalList, Register::SalTaxList}) {
            const auto cash = grand_of(w, f);
            const auto credit = grand_of(w, f, I::Credit);
            ASSERT_EQ(cash.size(), 9u);
            ASSERT_EQ(credit.size(), 9u);
            // A tolerance, because the printed totals and the ledger figures are compared as
            // doubles.
            EXPECT_NEAR(cash[0], -movement(2), 0.001) << register_kind(w).name;
            EXPECT_NEAR(credit[0], -movement(3), 0.001) << register_kind(w).name;
            for (size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(cash[k + 1] + credit[k + 1], -movement(sales[k]), 0.001)
                    << register_kind(w).name << " " << sales[k];
        }
        // Purchases: the supplier's credits (the payment is no purchase);
        // the ten columns, the round-off shared with the sales returns.
        for (Register w : {Register::PurReg, Register::PurTaxReg}) {
            const auto pur = grand_of(w, f);
            // The two purchase registers differ in their number of columns, so the size comes from
            // the register's record.
            const size_t columns = static_cast<size_t>(register_kind(w).columns);
            ASSERT_EQ(pur.size(), columns + 1) << register_kind(w).name;
            EXPECT_NEAR(pur[0], -movement(j.supplier) + 500, 0.001) << register_kind(w).name;
            for (size_t k = 0; k < columns; ++k) {
                if (purchases[k] == 8) {
                    round_off = pur[k + 1];
                    continue;
                }
                EXPECT_NEAR(pur[k + 1], movement(purchases[k]), 0.001)
                    << register_kind(w).name << " " << purchases[k];
            }
        }
        const auto rtn = grand_of(Register::SalRtnList, f);
        ASSERT_EQ(rtn.size(), 9u);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(rtn[k + 1], movement(returns[k]), 0.001) << returns[k];
        // Purchases and returns share account 8, so its ledger is matched by the sum of the two
        // registers, for each grouping.
        EXPECT_NEAR(rtn[8] + round_off, movement(8), 0.001);
    }
    // The boxes reached their accounts (account 45, other charges, has no
    // column; its amount is still in the bill's).
    for (const auto& [code, amount] :
         std::vector<std::pair<qint64, double>>{{12, 1500}, {13, 400}, {49, 200}, {45, 5}})
        EXPECT_NEAR(movement(code), amount, 0.001) << code;
}

}  // namespace
