// SAVE: numbers per kind, every line of the bill stamped and checked against
// its own row, refusals that write nothing, lines another user took left off,
// and the credit bill's sales entry in the journal.
#include <gtest/gtest.h>

#include "bill_shop.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"

using namespace qb;
using namespace qb::billing;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
using qb::testing::key_line;
using qb::testing::yes;
namespace t = qb::billing::text;

namespace {

// A fresh shop for each test, holding one product, one batch and one credit customer. The members
// are initialised in declaration order and the later ones use the earlier, so shop must stay first
// and product must stay ahead of batch.
struct SaveFixture : ::testing::Test {
    BillShop shop;
    qint64 product = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    // Stocked well above what the tests below key, so no line is refused for want of units.
    qint64 batch = [this] {
        BatchSpec b;
        b.paid = 100;
        return shop.add_batch(product, b);
    }();
    qint64 debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));

    // A header that SAVE accepts for the given kind: the date lies inside the accounting year, and
    // an account is set only for a credit bill. RefusalsWriteNothing starts from it and spoils one
    // thing at a time.
    BillHeader header(BillKind kind) const {
        BillHeader h;
        h.date = QDate(2026, 12, 13);
        h.customer = QStringLiteral("Anita Rao");
        h.ad1 = QStringLiteral("MG Road");
        if (kind == BillKind::Credit) {
            h.account = debtor;
            h.account_name = QStringLiteral("Ravi Stores");
        }
        return h;
    }
    // Header and context both come from the state's own kind, so they cannot disagree with the
    // bill being saved. The question is answered Yes unless a test passes its own Ask.
    SaveResult save(BillState& s, const Ask& ask = yes) {
        return save_bill(s, header(s.kind), shop.documents(s.kind), ask);
    }
    // A bill of `lines` lines (2, 3, ... units) in the state's current slot.
    void key(BillState& s, int lines) {
        // A slot chosen by the test is kept; only a state with no slot yet gets slot 1.
        if (s.current_slot == 0) s.current_slot = 1;
        // Quantities differ from line to line, so a row can be recognised by its units: with lines
        // = 3 they are 2, 3 and 4.
        for (int i = 0; i < lines; ++i) key_line(s, shop, product, QString::number(i + 2));
    }
    // The condition is joined into the SQL as text, while values for its ? marks are bound through
    // p, in order.
    qint64 lines_where(const QString& condition, const db::Params& p = {}) const {
        return shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE ") + condition, p);
    }
};

}  // namespace

// The cases share one shop and run in order. The second cash bill expects 2 although counter,
// credit and kit bills were saved in between, which a counter shared by the kinds would not give.
TEST_F(SaveFixture, EachKindIsNumberedOnItsOwnAndEveryLineIsStamped) {
    const struct {
        BillKind kind;
        const char* column;
        qint64 expected;
    } cases[] = {{BillKind::Cash, "inv_no_cash", 1},     {BillKind::Counter, "inv_no_counter", 1},
                 {BillKind::Credit, "inv_no_credit", 1}, {BillKind::Kits, "inv_no_kit", 1},
                 {BillKind::Cash, "inv_no_cash", 2},     {BillKind::Kits, "inv_no_kit", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        BillState s(c.kind);
        key(s, 2);
        // Read before SAVE, which sets entry_srno back to 0.
        const qint64 serial = s.entry_srno;
        const SaveResult r = save(s);
        ASSERT_TRUE(r.saved) << r.outcome.message.text.toStdString();
        EXPECT_EQ(r.bill_no, c.expected);
        const QString col = QString::fromLatin1(c.column);
        // A saved line has srno 0 and carries its number in the column of its kind. Counting
        // exactly 2 shows that both lines were stamped, not just the first.
        EXPECT_EQ(lines_where(col + QStringLiteral(" = ? AND srno = 0 AND userid = 1 AND "
                                                   "inv_date = '2026-12-13' AND ad1 = 'MG Road'"),
                              {c.expected}),
                  2);
        EXPECT_EQ(lines_where(QStringLiteral("srno = ?"), {serial}), 0);
        // The window is ready for the next bill.
        EXPECT_TRUE(s.lines.is_empty());
        EXPECT_EQ(s.entry_srno, 0);
    }
    // A credit bill stores the account's name and code as its customer, not the name typed in the
    // header.
    EXPECT_EQ(lines_where(QStringLiteral("inv_no_credit = 1 AND cuscode = 'Ravi Stores' AND "
                                         "code = ?"),
                          {debtor}),
              2);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
}

TEST_F(SaveFixture, SavingOneSlotLeavesTheOthersAndAnEmptySlotIsRefusedBeforeTheLock) {
    BillState s(BillKind::Cash);
    s.current_slot = 1;
    key(s, 2);
    s.current_slot = 3;
    key(s, 1);
    // The slots of one window share this entry number, so it has to outlive the save of slot 1 and
    // goes to 0 only when the last slot is saved.
    const qint64 serial = s.entry_srno;
    s.current_slot = 2;  // nothing keyed here
    const SaveResult empty = save(s);
    EXPECT_FALSE(empty.outcome.ok);
    EXPECT_EQ(empty.outcome.message.text, t::kNoBillingItems);

    s.current_slot = 1;
    // Bill 1. The refusal of slot 2 came before any number was taken, so slot 3 gets 2 below.
    ASSERT_TRUE(save(s).saved);
    EXPECT_EQ(s.entry_srno, serial);  // slot 3 still holds its line
    EXPECT_EQ(s.lines.lines_in_slot(3), 1);
    EXPECT_EQ(s.lines.lines_in_slot(1), 0);
    s.current_slot = 3;
    const SaveResult last = save(s);
    EXPECT_EQ(last.bill_no, 2);  // the refused slot used up no number
    EXPECT_EQ(s.entry_srno, 0);
    EXPECT_TRUE(s.lines.is_empty());
}

TEST_F(SaveFixture, RefusalsWriteNothing) {
    const struct {
        const char* name;
        BillKind kind;
        std::function<void(BillHeader&)> change;
        bool answer;
        QString message;
        Field focus;
    } cases[] = {
        {"date after the year", BillKind::Cash, [](BillHeader& h) { h.date = QDate(2027, 4, 1); },
         true, t::kInvalidDate, Field::Date},
        {"date before the year", BillKind::Kits, [](BillHeader& h) { h.date = QDate(2026, 3, 31); },
         true, t::kInvalidDate, Field::Date},
        {"credit without a customer", BillKind::Credit, [](BillHeader& h) { h.account.reset(); },
         true, t::kInvalidDataStop, Field::Account},
        {"credit outside the year", BillKind::Credit,
         [](BillHeader& h) { h.date = QDate(2025, 12, 13); }, true, t::kInvalidDate, Field::Date},
        {"No to SAVE BILL?", BillKind::Counter, [](BillHeader&) {}, false, QString(), Field::Entry},
    };
    // The header cases answer Yes, so only the header can cause their refusal; the last case has a
    // good header and answers No.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BillState s(c.kind);
        key(s, 1);
        BillHeader h = header(c.kind);
        c.change(h);
        const SaveResult r = save_bill(s, h, shop.documents(c.kind),
                                       c.answer ? Ask(qb::testing::yes) : Ask(qb::testing::no));
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_EQ(r.outcome.focus, c.focus);
        EXPECT_FALSE(s.lines.is_empty());
        // Counted over the whole table: the lines of earlier cases are still there, but unsaved
        // under their own entry numbers, so one saved line from any case would show.
        EXPECT_EQ(lines_where(QStringLiteral("srno = 0")), 0);
    }
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM daybok")), 0);
}

// A grid line that no longer matches its row fails the SAVE, and the lines
// checked before it keep nothing of it.
TEST_F(SaveFixture, AGridLineThatDiffersFromItsRowRollsTheWholeSaveBack) {
    const struct {
        const char* name;
        int column;
        QString value;
        QString title;
    } cases[] = {
        {"no product code", col::kProductCode, QStringLiteral("0"), t::kTitlePlain},
        {"another product", col::kProductCode, QStringLiteral("99"), t::title_integrity(1)},
        {"another quantity", col::kQuantity, QStringLiteral("7"), t::title_integrity(2)},
        {"another batch", col::kBatchId, QStringLiteral("99"), t::title_integrity(3)},
    };
    // The title tells which check refused the line, so a case cannot pass because a different
    // check happened to fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BillState s(BillKind::Credit);
        key(s, 3);
        // Changes the grid only; the stored row keeps its 4 units and its batch. The third line is
        // spoiled so that two good lines are dealt with before the failure and must be undone with
        // it.
        s.lines.setData(s.lines.index(3, c.column), c.value);
        const SaveResult r = save(s);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.title, c.title);
        // Bill number, voucher and the cleared entry number are looked for separately, since a
        // partial rollback could leave just one of them behind.
        EXPECT_EQ(lines_where(QStringLiteral("srno = 0 OR inv_no_credit > 0 OR vno > 0")), 0);
        EXPECT_EQ(s.lines.line_rows(), 3);
    }
    // A line whose row has gone fails it too (the fetch check finds it first).
    BillState s(BillKind::Cash);
    // Here the first line loses its row, and the second, still intact, must not be saved without
    // it.
    key(s, 2);
    shop.exec(QStringLiteral("DELETE FROM bills WHERE count = ?"),
              {s.lines.cell(1, col::kLineId).toLongLong()});
    const SaveResult r = save(s);
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, t::kUnknownGetData);
    EXPECT_EQ(lines_where(QStringLiteral("inv_no_cash > 0")), 0);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM daybok")), 0);
}

// Lines are paired with their rows by key, so a line taken from the middle
// of the bill leaves the others correctly saved.
TEST_F(SaveFixture, ABillWhoseMiddleLineWasTakenSavesTheRest) {
    const struct {
        const char* name;
        QString change;  // applied to the middle line's row
        int fetched;     // counted by the fetch check
    } cases[] = {
        {"taken into a counter bill", QStringLiteral("UPDATE bills SET op = 2 WHERE count = ?"), 1},
        {"taken by another user", QStringLiteral("UPDATE bills SET userid = 2 WHERE count = ?"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BillState s(BillKind::Cash);
        key(s, 3);
        // Both keys are taken now because a successful SAVE empties the grid.
        const qint64 middle = s.lines.cell(2, col::kLineId).toLongLong();
        const qint64 last = s.lines.cell(3, col::kLineId).toLongLong();
        shop.exec(c.change, {middle});
        std::vector<QString> asked;
        // Keeps the questions in the order asked; the one about fetched lines has to come before
        // the one about saving.
        const SaveResult r = save(s, [&](const msg::Message& m) {
            asked.push_back(m.text);
            return true;
        });
        ASSERT_TRUE(r.saved);
        if (c.fetched) {
            EXPECT_EQ(asked.front(), t::fetched_items(1));
        }
        // A line found by the fetch check has already left the grid, so SAVE drops 0; a line that
        // changed user is met during SAVE itself and counts as 1.
        EXPECT_EQ(r.dropped, 1 - c.fetched);
        EXPECT_EQ(lines_where(QStringLiteral("inv_no_cash = ?"), {r.bill_no}), 2);
        EXPECT_EQ(lines_where(QStringLiteral("count = ? AND inv_no_cash = 0"), {middle}), 1);
        // The last line was keyed with 4 units. Pairing by position would have matched it to the
        // middle row once a line was missing.
        EXPECT_EQ(lines_where(QStringLiteral("count = ? AND sqty = 4 AND inv_no_cash = ?"),
                              {last, r.bill_no}),
                  1);
    }
}

TEST_F(SaveFixture, TheCreditBillPostsItsTotalUnderTheSharedVoucherNumber) {
    // Receipts up to 500 and a batch registered as 20: the next shared number is 501.
    shop.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact) "
                             "VALUES ('RV', 500, '2026-12-01', 10000, 1, ?)"),
              {debtor});
    // The batch number 20 is below the receipt's 500, so the next voucher is 500 + 1 = 501, not
    // 21.
    shop.exec(QStringLiteral("UPDATE inventory SET prno = 20"));
    BillState s(BillKind::Credit);
    key(s, 3);
    // The total on screen before SAVE clears it; the posted amount must equal it.
    const Currency shown = s.lines.total(0);
    const SaveResult r = save(s);
    ASSERT_TRUE(r.saved);
    const auto sr =
        shop.open()->query_one(QStringLiteral("SELECT * FROM daybok WHERE vouctype = 'SR'"));
    ASSERT_TRUE(sr);
    EXPECT_EQ(sr->integer(QStringLiteral("vno")), 501);
    EXPECT_EQ(sr->currency(QStringLiteral("amount")), shown);
    // The customer is on the receiving side and credit sales on the paying side; swapped accounts
    // would still balance, so both are checked.
    EXPECT_EQ(sr->integer(QStringLiteral("recact")), debtor);
    EXPECT_EQ(sr->integer(QStringLiteral("payact")), kAcctCreditSales);
    // The bill number runs separately from the voucher: this is credit bill 1 under voucher 501.
    EXPECT_EQ(sr->text(QStringLiteral("billno")), QStringLiteral("1"));
    for (const char* none : {"bill_dt", "due_dt"})
        EXPECT_TRUE(sr->is_null(QString::fromLatin1(none))) << none;
    EXPECT_EQ(lines_where(QStringLiteral("vno = 501 AND inv_no_credit = 1")), 3);
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
}

TEST_F(SaveFixture, ACreditBillWithNoLineLeftToSaveLeavesNoPosting) {
    BillState s(BillKind::Credit);
    key(s, 2);
    // SAVE runs as user 1, so both lines now belong to someone else and none is left to post.
    shop.exec(QStringLiteral("UPDATE bills SET userid = 2"));
    const SaveResult r = save(s);
    EXPECT_FALSE(r.saved);
    // Not saved, yet the window is reset, since nothing on it belongs to this user any more.
    EXPECT_TRUE(r.reset);
    EXPECT_EQ(r.outcome.message.text, t::kAllTransferred);
    EXPECT_EQ(r.bill_no, 0);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM daybok")), 0);
    // The other user's rows stay unsaved, with no number or voucher left on them by the attempt.
    EXPECT_EQ(lines_where(QStringLiteral("inv_no_credit > 0 OR vno > 0")), 0);
}
