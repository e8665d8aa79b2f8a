// Finishing a voucher (SAVE, SAVE AND PRINT, DELETE VOUCHER), the load of a
// saved voucher, the lists and balances, and a failure in every operation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "core/report/document.h"
#include "voucher_shop.h"
#include "vouchers/journal_store.h"
#include "vouchers/voucher_print.h"
#include "vouchers/vouchers_text.h"

using namespace qb::vouchers;
using qb::testing::expect_golden;
using qb::testing::Printed;
using qb::testing::VoucherShop;
namespace t = qb::vouchers::text;

namespace {

// These tests follow a voucher from keyed lines to its end: saved, printed, deleted or loaded
// again. Adding lines stores rows at once with their modify flag set; saving clears the flag and
// empties the window state, and deleting removes the rows. Each operation returns a Step holding
// the outcome and what the window does next, and the tests compare it with both the state and the
// daybok table. Since finishing resets the current number to 0, a test that needs the number
// afterwards reads it first.
const VoucherKind& kind(const char* window) { return *voucher_kind(QString::fromLatin1(window)); }

// Keys `lines` lines of a voucher in the window.
void key_lines(VoucherShop& shop, VoucherState& s, int lines, qint64 credit, qint64 debit) {
    for (int i = 0; i < lines; ++i) {
        // Amounts rise by 100 a line, so two lines total 300.00 and three total 600.00.
        VoucherInputs in = shop.line(credit, debit, QString::number(100 * (i + 1)));
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // would carry on with fewer lines than it asked for.
        ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    }
}

// Counts the voucher's rows that are still marked as being worked on. Add leaves modify non-zero
// and a save brings this count to 0.
int modified(const VoucherShop& shop, const QString& type, qint64 vno) {
    return shop
        .value(QStringLiteral("SELECT COUNT(*) FROM daybok WHERE vouctype = ? AND vno = ? AND "
                              "modify <> 0"),
               {type, vno})
        .toInt();
}

void install_layout(const VoucherShop& shop) {
    // QFile::copy does not overwrite an existing file, so an earlier copy has to go first or the
    // copy would fail.
    QFile::remove(shop.dir.file(t::kVoucherLayout));
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(t::kVoucherLayout),
                            shop.dir.file(t::kVoucherLayout)));
}

}  // namespace

// An empty voucher has nothing to save and only beeps. After a real save the working number
// returns to 0 while its label still shows the number just used.
TEST(VoucherSave, ReleasesEveryLineAndEmptiesTheWindowButKeepsTheNumberShown) {
    VoucherShop shop;
    VoucherState s(kind("rec_couch"));
    EXPECT_TRUE(save_voucher(s, shop.context()).beep);
    key_lines(shop, s, 3, shop.party, shop.cash);
    // The three rows are already in the file before the save, each flagged. Saving releases them;
    // it does not insert them.
    EXPECT_EQ(modified(shop, QStringLiteral("RV"), 1), 3);
    const Step st = save_voucher(s, shop.context());
    ASSERT_TRUE(st.outcome.ok);
    EXPECT_EQ(st.end, End::FocusCreditThenCloseIfFromList);
    EXPECT_EQ(modified(shop, QStringLiteral("RV"), 1), 0);
    EXPECT_TRUE(s.lines.empty());
    EXPECT_EQ(s.current_vno, 0);
    // The label is meant for the user and outlives the save. Code that needs the working number
    // must use current_vno, which is already 0 here.
    EXPECT_EQ(s.number_label, QStringLiteral("1"));
    EXPECT_TRUE(s.total_label.isEmpty());
    // Number 0 now: SAVE AND PRINT and DELETE VOUCHER only beep.
    int asked = 0;
    EXPECT_TRUE(save_and_print_voucher(s, QStringLiteral("10/12/26"), shop.context()).beep);
    EXPECT_TRUE(delete_voucher(s, shop.context(), [&](const qb::msg::Message&) {
                    ++asked;
                    return true;
                }).beep);
    EXPECT_EQ(asked, 0);
    // The next voucher takes the next number.
    key_lines(shop, s, 1, shop.party, shop.cash);
    // Voucher 1 is still in the journal, so the first line added to the emptied state draws 2.
    EXPECT_EQ(s.current_vno, 2);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

// The date in the box at print time replaces the voucher date only for receipts, and only if Add
// would accept it. Otherwise the rows keep the date they were added with.
TEST(VoucherSave, SaveAndPrintStampsTheReceiptDateOnlyWhenAddWouldTakeIt) {
    struct Case {
        const char* window;
        const char* typed_date;
        QDate expected;
    };
    // Lines are added under 10/12/26. A receipt with 15/12/26 typed moves to that day; an empty
    // date or 15/12/27 leaves it at the 10th, and payment and contra vouchers ignore the typed
    // date altogether.
    const std::vector<Case> cases{
        {"rec_couch", "15/12/26", QDate(2026, 12, 15)},
        {"rec_couch_mod", "__/__/__", QDate(2026, 12, 10)},
        {"rec_couch", "15/12/27", QDate(2026, 12, 10)},  // after the year
        {"pay_couch", "15/12/26", QDate(2026, 12, 10)},
        {"contra_couch", "15/12/26", QDate(2026, 12, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        VoucherShop shop;
        VoucherState s(kind(c.window));
        // Cash and bank are the accounts a contra voucher offers, so this one pair suits each
        // window in the table.
        key_lines(shop, s, 2, shop.cash, shop.bank);
        const qint64 vno = s.current_vno;
        const Step st =
            save_and_print_voucher(s, QString::fromLatin1(c.typed_date), shop.context());
        ASSERT_TRUE(st.outcome.ok);
        // The outcome carries the number because the state has lost it by now, and printing needs
        // it to select the voucher.
        EXPECT_EQ(st.outcome.code, vno);
        EXPECT_EQ(st.end, s.kind->end_save_and_print);
        EXPECT_EQ(modified(shop, s.kind->type, vno), 0);
        auto db = shop.open();
        // The loop covers each row of the voucher, since a stamp that reached only one line would
        // leave two dates under one number.
        for (const qb::db::Row& r : journal::voucher_rows(*db, s.kind->type, vno))
            EXPECT_EQ(r.date(QStringLiteral("Date")), c.expected);
        EXPECT_EQ(s.current_vno, 0);
    }
}

// A print run selects by type and number together. The payment voucher here is also number 1, so
// selecting by number alone would put its line on the receipt.
TEST(VoucherPrint, PrintsOnlyTheChosenVoucherAndSaysWhenTheLayoutIsMissing) {
    VoucherShop shop;
    install_layout(shop);
    shop.exec(
        QStringLiteral("UPDATE super SET co_name = 'GOOD HEALTH PHARMACY', addr1 = "
                       "'12 Main Road', addr2 = '-', city = 'Salem'"));
    VoucherState other(kind("pay_couch"));
    key_lines(shop, other, 1, shop.cash, shop.supplier);  // PV 1: not on the receipt
    shop.post({"SR", 45, shop.party, 3, "5000", "123", QDate(2026, 6, 1)});  // the bill settled
    VoucherState s(kind("rec_couch"));
    // The three lines cover different printed forms: a cash line with a narration, a bank line
    // with cheque and settled bill, and a negative amount.
    VoucherInputs in = shop.line(shop.party, shop.cash, QStringLiteral("1500"));
    in.narration = QStringLiteral("Bill 123 in full");
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    in = shop.line(shop.party, shop.bank, QStringLiteral("250.5"));
    in.cheque_no = QStringLiteral("778");
    in.cheque_date = QStringLiteral("09/12/26");
    in.bill = BillChoice{QStringLiteral("SR=123"), 45};
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    in = shop.line(shop.supplier, shop.cash, QStringLiteral("-50"));
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    // Read before the save, which resets it; the print calls below need the real number.
    const qint64 vno = s.current_vno;
    ASSERT_TRUE(save_and_print_voucher(s, QStringLiteral("10/12/26"), shop.context()).outcome.ok);

    Printed printed;
    qb::report::ReportControl control;
    EXPECT_TRUE(print_voucher(control, QStringLiteral("RV"), vno, shop.file(), shop.dir.path(),
                              s.kind->print_destination));
    // One text means that the run produced a single document; the golden file then fixes its exact
    // content.
    ASSERT_EQ(printed.texts.size(), 1u);
    EXPECT_EQ(printed.destinations.front(), qb::report::kToPrinter);
    EXPECT_EQ(control.selection_formula,
              QStringLiteral("{daybok.vouctype}='RV' and {daybok.vno}=1"));
    expect_golden(QStringLiteral("receipt_three_lines.txt"), printed.texts.front());
    ASSERT_TRUE(control.last_document());
    QString error;
    // The PDF goes into the shop's own folder unless QB_KEEP_PDF names another path, which lets a
    // developer keep the file and look at it.
    EXPECT_TRUE(qb::report::write_pdf(
        *control.last_document(),
        qEnvironmentVariable("QB_KEEP_PDF", shop.dir.file(QStringLiteral("receipt.pdf"))), &error))
        << qPrintable(error);

    // A missing layout: the run says so and the lines stay saved.
    QFile::remove(shop.dir.file(t::kVoucherLayout));
    // Collects the message boxes shown during the failing run, so the test can check that the user
    // was told.
    qb::msg::Script boxes;
    qb::report::ReportControl again;
    EXPECT_FALSE(print_voucher(again, QStringLiteral("RV"), vno, shop.file(), shop.dir.path(),
                               qb::report::kToPrinter));
    EXPECT_FALSE(boxes.shown().empty());
    // Printing comes after the save and does not undo it: the failed run leaves the receipt's rows
    // released.
    EXPECT_EQ(modified(shop, QStringLiteral("RV"), vno), 0);
}

// Deletion goes by type and number in the file, not by the lines in the grid. Answering no leaves
// both the file and the state as they were.
TEST(VoucherDelete, AsksWithTheWindowsWordingAndRemovesEveryRowOnYes) {
    VoucherShop shop;
    VoucherState s(kind("rec_couch_mod"));
    key_lines(shop, s, 3, shop.party, shop.cash);
    // A row the grid does not show belongs to the voucher all the same.
    shop.exec(
        QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact) "
                       "VALUES ('RV', 1, '2026-12-10', 10000, 1, 2)"));
    std::vector<qb::msg::Message> asked;
    const Step no = delete_voucher(s, shop.context(), [&](const qb::msg::Message& m) {
        asked.push_back(m);
        return false;
    });
    EXPECT_FALSE(no.outcome.ok);
    // A refusal by the user is not an error: the outcome is not ok, yet it carries no message and
    // only returns the focus to the credit box.
    EXPECT_FALSE(no.outcome.has_message());
    EXPECT_EQ(no.outcome.focus, Field::Credit);
    EXPECT_EQ(shop.rows(), 4);
    EXPECT_EQ(s.lines.count(), 3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QStringLiteral("THIS VOUCHER WILL BE DELETED. PROCEED?"));
    EXPECT_EQ(asked[0].title, QStringLiteral("Quorbel : REMOVAL OF DATA."));
    EXPECT_EQ(asked[0].buttons, qb::msg::Buttons::YesNo);
    // No is the default answer, so pressing Enter by habit does not delete the voucher.
    EXPECT_EQ(asked[0].default_answer, qb::msg::Answer::No);

    const Step yes =
        delete_voucher(s, shop.context(), [](const qb::msg::Message&) { return true; });
    ASSERT_TRUE(yes.outcome.ok);
    EXPECT_EQ(yes.end, End::Close);
    // The count falls from 4 to 0, which includes the row the grid never showed.
    EXPECT_EQ(shop.rows(), 0);
    EXPECT_TRUE(s.lines.empty());
    EXPECT_EQ(s.current_vno, 0);
    // The payment window words its question with extra spaces before the full stop and the
    // question mark. The texts are compared exactly, so the two wordings must stay separate.
    EXPECT_EQ(delete_question(kind("pay_couch_mod")).text,
              QStringLiteral("THIS VOUCHER WILL BE DELETED . PROCEED ?"));
}

// Whichever write fails, the operation must leave rows, grid, number and total as they were and
// report the same data access message.
TEST(VoucherFailures, AFailedStepInAnyOperationChangesNothingAndSaysSo) {
    // Each operation meets a data file that refuses one kind of write.
    struct Case {
        const char* name;
        const char* trigger;  // the write the file refuses
        std::function<Step(VoucherShop&, VoucherState&)> run;
    };
    // Used by two cases because adding a line does two kinds of write: it inserts the row and
    // re-stamps the voucher's rows. With UPDATE refused, the inserted row must not remain either.
    const auto add = [](VoucherShop& shop, VoucherState& s) {
        VoucherInputs in = shop.line(shop.party, shop.cash);
        return add_line(s, in, shop.context());
    };
    const std::vector<Case> cases{
        {"add: the line", "INSERT", add},
        {"add: the re-stamp", "UPDATE", add},
        {"del/mod row", "DELETE",
         [](VoucherShop& shop, VoucherState& s) {
             VoucherInputs in;
             return take_back_line(s, 0, in, shop.context());
         }},
        {"save", "UPDATE",
         [](VoucherShop& shop, VoucherState& s) { return save_voucher(s, shop.context()); }},
        {"save and print", "UPDATE",
         [](VoucherShop& shop, VoucherState& s) {
             return save_and_print_voucher(s, QStringLiteral("12/12/26"), shop.context());
         }},
        {"delete voucher", "DELETE",
         [](VoucherShop& shop, VoucherState& s) {
             return delete_voucher(s, shop.context(), [](const qb::msg::Message&) { return true; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoucherShop shop;
        VoucherState s(kind("rec_couch"));
        key_lines(shop, s, 2, shop.party, shop.cash);
        // The trigger is created only after the two lines are keyed, because the INSERT and UPDATE
        // cases would otherwise stop the setup itself.
        shop.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON daybok BEGIN "
                                 "SELECT RAISE(ABORT, 'refused'); END")
                      .arg(QLatin1String(c.trigger)));
        // Joins key, date, flag and amount of the rows into one string, so a single comparison
        // detects an added, removed or altered row.
        const QString before = shop.value(QStringLiteral("SELECT group_concat(rec_counter || Date "
                                                         "|| modify || amount, ';') FROM daybok"))
                                   .toString();
        const Step st = c.run(shop, s);
        EXPECT_FALSE(st.outcome.ok);
        EXPECT_EQ(st.outcome.message.text, QStringLiteral("UNABLE TO GET REQUIRED DATA. RETRY."));
        EXPECT_EQ(st.outcome.message.title, QStringLiteral("Quorbel : DATA ACCESS FAILURE."));
        EXPECT_EQ(shop.value(QStringLiteral("SELECT group_concat(rec_counter || Date || modify || "
                                            "amount, ';') FROM daybok"))
                      .toString(),
                  before);
        // The state must match the file after a failure: still two lines, number 1 and 100 + 200 =
        // 300.00. A grid changed ahead of the failed write would be caught here.
        EXPECT_EQ(s.lines.count(), 2);
        EXPECT_EQ(s.current_vno, 1);
        EXPECT_EQ(s.total_label, QStringLiteral("300.00"));
    }
}

// One state writes the voucher and another loads it, so the cells checked come from the stored
// rows and not from what was keyed.
TEST(VoucherLoad, FillsTheGridInKeyOrderWithNumberAndDateAndSaysWhenThereIsNone) {
    VoucherShop shop;
    shop.post({"PR", 12, 12, shop.supplier, "5000", "77", QDate(2026, 6, 1)});  // the bill settled
    VoucherState keyed(kind("pay_couch"));
    // This line fills the optional fields and the next one leaves them out, so the load is checked
    // both with values and with nulls.
    VoucherInputs in = shop.line(shop.bank, shop.supplier, QStringLiteral("300"));
    in.cheque_no = QStringLiteral("555");
    in.cheque_date = QStringLiteral("02/12/26");
    in.post_dated = true;
    in.clearing_date = QStringLiteral("02/04/27");
    in.bill = BillChoice{QStringLiteral("PR=77"), 12};
    ASSERT_TRUE(add_line(keyed, in, shop.context()).outcome.ok);
    in = shop.line(shop.cash, shop.party, QStringLiteral("20"));
    ASSERT_TRUE(add_line(keyed, in, shop.context()).outcome.ok);
    ASSERT_TRUE(save_voucher(keyed, shop.context()).outcome.ok);

    VoucherState s(kind("pay_couch_mod"));
    QString date;
    const Outcome o = load_voucher(s, 1, &date, shop.context());
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(date, QStringLiteral("10/12/26"));
    EXPECT_EQ(s.number_label, QStringLiteral("1"));
    EXPECT_EQ(s.current_vno, 1);
    // Loading leaves the total empty, although the lines are already in the grid.
    EXPECT_TRUE(s.total_label.isEmpty());
    ASSERT_EQ(s.lines.count(), 2);
    const LineCells& a = s.lines.line(0);
    EXPECT_EQ(a[col::kCredit], QStringLiteral("STATE BANK"));
    EXPECT_EQ(a[col::kDebit], QStringLiteral("PHARMA DIST"));
    EXPECT_EQ(a[col::kAmount], QStringLiteral("300.00"));
    EXPECT_EQ(a[col::kBillNo], QStringLiteral("77"));
    EXPECT_EQ(a[col::kChequeNo], QStringLiteral("555"));
    EXPECT_EQ(a[col::kChequeDate], QStringLiteral("02/12/26"));
    EXPECT_EQ(a[col::kPostDated], QStringLiteral("Yes"));
    EXPECT_EQ(a[col::kClearingDate], QStringLiteral("02/04/27"));
    EXPECT_EQ(a[col::kNarration], QStringLiteral("-"));
    // The settled bill is spread over three cells: bill number 77 for the reader, and 12 with PR
    // as the reference to the purchase entry.
    EXPECT_EQ(a[col::kAdjBill], QStringLiteral("12"));
    EXPECT_EQ(a[col::kAdjType], QStringLiteral("PR"));
    const LineCells& b = s.lines.line(1);
    EXPECT_EQ(b[col::kDebit], QStringLiteral("ARUN MEDICALS >> SALEM"));
    // A null cheque number or adjustment loads as an empty cell, whereas an empty narration shows
    // as "-".
    EXPECT_EQ(b[col::kChequeNo], QString());
    EXPECT_EQ(b[col::kAdjBill], QString());
    // Row keys rise with the grid index, so the lines appear in the order they were added.
    EXPECT_LT(s.lines.rec_counter(0), s.lines.rec_counter(1));

    // Lines taken back and added in the loaded voucher join it; SAVE closes.
    VoucherInputs back;
    ASSERT_TRUE(take_back_line(s, 1, back, shop.context()).outcome.ok);
    back.date = date;
    ASSERT_TRUE(add_line(s, back, shop.context()).outcome.ok);
    EXPECT_EQ(s.current_vno, 1);
    // A modification window closes after SAVE, unlike the entry window, which goes back to the
    // credit box for the next voucher.
    EXPECT_EQ(save_voucher(s, shop.context()).end, End::Close);

    VoucherState none(kind("pay_couch_mod"));
    // No payment voucher 9 exists. The load fails and leaves the state's grid and number label
    // empty.
    const Outcome missing = load_voucher(none, 9, &date, shop.context());
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.number_label.isEmpty());
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

// Covers the helpers that fill the window: account lists, the closing balance and the amount
// format. Balances are signed, with a credit balance shown as negative.
TEST(VoucherLists, LabelsAccountsAndShowsContraOnlyCashAndBankAndBalancesSigned) {
    VoucherShop shop;
    const auto all = account_lists(kind("rec_couch"), shop.context());
    ASSERT_TRUE(all.outcome.ok);
    const auto has = [](const qb::Choices& list, const QString& text) {
        return std::any_of(list.begin(), list.end(),
                           [&](const qb::Choice& c) { return c.text == text; });
    };
    EXPECT_TRUE(has(all.accounts, QStringLiteral("ARUN MEDICALS >> SALEM")));
    EXPECT_TRUE(has(all.accounts, QStringLiteral("PHARMA DIST")));
    const auto contra = account_lists(kind("contra_couch_mod"), shop.context());
    std::vector<qint64> codes;
    for (const qb::Choice& c : contra.accounts) codes.push_back(c.code);
    // The whole vector is compared, so both the order, cash before bank, and the absence of other
    // accounts matter.
    EXPECT_EQ(codes, (std::vector<qint64>{shop.cash, shop.bank}));

    // A credit balance of 250 shows as -250.00; an account without rows shows its opening.
    VoucherState s(kind("pay_couch"));
    // Crediting the supplier with 250 is its only posting here, which gives the -250.00 expected
    // next.
    VoucherInputs in = shop.line(shop.supplier, shop.cash, QStringLiteral("250"));
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    EXPECT_EQ(closing_balance(shop.supplier, shop.context()).text, QStringLiteral("-250.00"));
    const qint64 rich =
        shop.add_account(QStringLiteral("Old Friend"), 24, QStringLiteral("-"), 75.5);
    EXPECT_EQ(closing_balance(rich, shop.context()).text, QStringLiteral("75.50"));
    // An unknown account gives an empty text rather than 0.00, so it cannot be mistaken for a
    // settled account.
    EXPECT_TRUE(closing_balance(999, shop.context()).text.isEmpty());
    EXPECT_EQ(formatted_amount(QStringLiteral("1500")), QStringLiteral("1500.00"));
    EXPECT_EQ(formatted_amount(QStringLiteral("12.5")), QStringLiteral("12.50"));
    // Text that is empty or not a number comes back unchanged, so what the user typed stays in the
    // box.
    EXPECT_EQ(formatted_amount(QString()), QString());
    EXPECT_EQ(formatted_amount(QStringLiteral("abc")), QStringLiteral("abc"));
}
