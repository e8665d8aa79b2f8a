// The journal, note and bill-entry kinds: Add's checks of a bill entry, what
// each kind stores and how it numbers, Del/Mod Row with the due date, and the
// refusal to delete a bill that other vouchers settle.
#include <gtest/gtest.h>

#include "core/dates.h"
#include "voucher_shop.h"
#include "vouchers/journal_store.h"
#include "vouchers/vouchers_text.h"

using namespace qb::vouchers;
using qb::testing::VoucherShop;
namespace t = qb::vouchers::text;

namespace {

// These tests run voucher operations against a throwaway shop database and then compare three
// things: the returned Step, the in-memory VoucherState and the daybok rows read back from the
// file. A window name picks the VoucherKind, and that kind decides numbering, due dates and bill
// settlement. The state carries the current number and grid lines from one call to the next, so
// add, take back, save and load must run in the order a user would follow. Rows posted straight
// into the shop stand for vouchers already in the books, and several tests end by checking that
// the books still agree.
const VoucherKind& kind(const char* window) { return *voucher_kind(QString::fromLatin1(window)); }

// Builds a line that credits the party and debits the supplier. The voucher date stays as
// shop.line sets it, so a test that needs another date must change it afterwards.
VoucherInputs bill_line(const VoucherShop& shop, const QString& bill, const QString& due,
                        const QString& amount = QStringLiteral("100")) {
    VoucherInputs in = shop.line(shop.party, shop.supplier, amount);
    in.bill_no = bill;
    in.due_date = due;
    return in;
}

// Opens the database anew for each call, so the assertions see what was stored and not what the
// grid happens to hold.
qb::db::Rows rows_of(const VoucherShop& shop, const QString& type, qint64 vno) {
    auto db = shop.open();
    return journal::voucher_rows(*db, type, vno);
}

}  // namespace

// Add refuses a due date that is empty or earlier than the voucher date, and does so before it
// looks at the accounts. When both are wrong, the date message and the DueDate focus win.
TEST(BillEntryChecks, TheDueDateComesAfterTheVoucherDateAndBeforeTheAccounts) {
    VoucherShop shop;
    struct Case {
        const char* name;
        const char* window;
        const char* due;
        bool drop_accounts;
        QString message;  // empty: accepted
        // Compared only for refused cases; an accepted case leaves the loop before this value is
        // read.
        Field focus;
    };
    // The voucher date is 10/12/26. A due date of 10/12/26 passes because equality is allowed,
    // 09/12/26 fails, and 15/06/27 passes because a due date may fall beyond the accounting year.
    const std::vector<Case> cases{
        {"due equal to the voucher date", "pr_couch", "10/12/26", false, {}, Field::Credit},
        {"due a day earlier", "pr_couch", "09/12/26", false, t::kInvalidDate, Field::DueDate},
        {"due a day earlier, sales", "sr_couch_mod", "09/12/26", false, t::kInvalidDate,
         Field::DueDate},
        {"empty due before missing accounts", "sr_couch", "__/__/__", true, t::kInvalidDate,
         Field::DueDate},
        {"due after the year", "sr_couch", "15/06/27", false, {}, Field::Credit},
        {"accounts after a good due", "pr_couch_mod", "10/12/26", true, t::kInvalidSelection,
         Field::Credit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is new for each case while the shop is shared, so a line accepted in one case
        // cannot join the voucher of the next.
        VoucherState s(kind(c.window));
        VoucherInputs in = bill_line(shop, QStringLiteral("A12"), QString::fromLatin1(c.due));
        if (c.drop_accounts) {
            in.credit.reset();
            in.debit.reset();
        }
        // Accepted cases leave rows behind in the shared shop, so the count is taken again just
        // before each attempt instead of being expected to be zero.
        const int rows = shop.rows();
        const Step st = add_line(s, in, shop.context());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(st.outcome.ok) << qPrintable(st.outcome.message.text);
            continue;
        }
        EXPECT_FALSE(st.outcome.ok);
        EXPECT_EQ(st.outcome.message.text, c.message);
        EXPECT_EQ(st.outcome.message.title, QStringLiteral("Quorbel : INVALID DATA."));
        EXPECT_EQ(st.outcome.focus, c.focus);
        EXPECT_EQ(shop.rows(), rows);
    }
    // The journal kinds have no due date and no cheque checks.
    VoucherState jv(kind("jv_couch"));
    VoucherInputs in = shop.line(shop.party, shop.supplier);
    // Years before the voucher date, this would be refused in a bill entry. The journal kind
    // accepts the line, which shows that the check depends on the kind.
    in.due_date = QStringLiteral("01/01/20");
    EXPECT_TRUE(add_line(jv, in, shop.context()).outcome.ok);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

// A purchase entry takes one more than the highest of all journal numbers and the register's prno.
// The sales, journal and note kinds look only at their own type.
TEST(BillEntryNumbering, PurchaseEntriesTakeTheSharedSequenceAndSalesEntriesTheirOwn) {
    struct Case {
        const char* name;
        const char* window;
        std::vector<std::pair<QString, qint64>> journal;  // type, vno already posted
        qint64 highest_prno;                              // 0: no batch
        qint64 expected;
    };
    // With JV 40 and prno 45 a purchase entry becomes 46. With SR 57 and 64, PR 90 and prno 95 a
    // sales entry becomes 65, since neither the 90 nor the 95 counts for it. An empty file starts
    // at 1.
    const std::vector<Case> cases{
        {"PR above a delivery note's register number", "pr_couch", {{"JV", 40}}, 45, 46},
        {"PR above the journal", "pr_couch", {{"RV", 40}}, 40, 41},
        {"PR in an empty file", "pr_couch_mod", {}, 0, 1},
        {"SR after credit postings", "sr_couch", {{"SR", 57}, {"SR", 64}, {"PR", 90}}, 95, 65},
        {"SR first", "sr_couch", {{"JV", 12}}, 0, 1},
        {"JV on its own", "jv_couch", {{"PR", 30}, {"JV", 4}}, 50, 5},
        {"CN on its own", "cn_couch", {{"JV", 9}}, 0, 1},
        {"DN on its own", "dn_couch_mod", {{"DN", 2}, {"CN", 7}}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbering depends on what the file already holds, so each case needs its own shop; rows
        // left by an earlier case would raise the expected number.
        VoucherShop shop;
        for (const auto& [type, vno] : c.journal)
            shop.post({type, vno, shop.party, shop.cash, "10"});
        if (c.highest_prno > 0)
            shop.exec(QStringLiteral("INSERT INTO inventory (prno, op) VALUES (?, 4)"),
                      {c.highest_prno});
        VoucherState s(kind(c.window));
        VoucherInputs in = bill_line(shop, {}, QStringLiteral("31/12/26"));
        ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
        // The number is assigned by the first line added and is kept in the state from then on.
        EXPECT_EQ(s.current_vno, c.expected);
        in = bill_line(shop, {}, QStringLiteral("31/12/26"));
        ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
        // Two rows under the expected number prove that the second line joined the voucher instead
        // of drawing a number of its own.
        EXPECT_EQ(rows_of(shop, s.kind->type, c.expected).size(), 2u);
    }
}

// Bill number and due date belong to a line, while the voucher date belongs to the whole voucher,
// so adding a line with a new date re-stamps the rows already stored.
TEST(BillEntryLines, EachLineKeepsItsBillAndDueDateAndEveryLineTheVoucherDate) {
    VoucherShop shop;
    VoucherState s(kind("pr_couch"));
    // A12 appears twice with different due dates, so a due date kept per bill instead of per line
    // would fail here.
    const struct {
        const char* bill;
        const char* due;
    } lines[] = {{"A12", "31/12/26"}, {"A12", "15/01/27"}, {"B7", "31/12/26"}};
    for (int i = 0; i < 3; ++i) {
        VoucherInputs in =
            bill_line(shop, QString::fromLatin1(lines[i].bill), QString::fromLatin1(lines[i].due));
        if (i == 2) in.date = QStringLiteral("12/12/26");  // the date moved before line 3
        ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
        // Add empties the bill and due-date boxes after a successful line, which is why the inputs
        // are built afresh on each pass.
        EXPECT_TRUE(in.bill_no.isEmpty());
        EXPECT_TRUE(in.due_date.isEmpty());
        // Bill entries show the due date in the grid column that other kinds use for the cheque
        // number. Only the display is shared: the stored row has due_dt filled and chqno null.
        EXPECT_EQ(s.lines.cell(i, col::kChequeNo), QString::fromLatin1(lines[i].due));
    }
    const auto rows = rows_of(shop, QStringLiteral("PR"), s.current_vno);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& r = rows[static_cast<size_t>(i)];
        EXPECT_EQ(r.text(QStringLiteral("billno")), QString::fromLatin1(lines[i].bill));
        EXPECT_EQ(r.date(QStringLiteral("due_dt")),
                  qb::parse_dmy(QString::fromLatin1(lines[i].due)));
        EXPECT_EQ(r.date(QStringLiteral("Date")), QDate(2026, 12, 12));
        EXPECT_EQ(r.date(QStringLiteral("bill_dt")), QDate(2026, 12, 12));
        EXPECT_TRUE(r.is_null(QStringLiteral("chqno")));
        EXPECT_TRUE(r.is_null(QStringLiteral("adj1")));
    }

    // An empty bill number is "-", and comes back as "-" with its due date.
    VoucherInputs in = bill_line(shop, {}, QStringLiteral("20/12/26"));
    ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok);
    EXPECT_EQ(s.lines.cell(3, col::kBillNo), QStringLiteral("-"));
    VoucherInputs back;
    ASSERT_TRUE(take_back_line(s, 3, back, shop.context()).outcome.ok);
    EXPECT_EQ(back.bill_no, QStringLiteral("-"));
    EXPECT_EQ(back.due_date, QStringLiteral("20/12/26"));
    EXPECT_TRUE(back.cheque_no.isEmpty());
    // The voucher now stands at 12 December. Adding the line back under another date would
    // re-stamp the other three as well.
    back.date = QStringLiteral("12/12/26");
    ASSERT_TRUE(add_line(s, back, shop.context()).outcome.ok);
    const auto again = rows_of(shop, QStringLiteral("PR"), s.current_vno);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again.back().text(QStringLiteral("billno")), QStringLiteral("-"));
    EXPECT_EQ(again.back().date(QStringLiteral("due_dt")), QDate(2026, 12, 20));

    // Loaded into the modification window, a line keeps its due date through
    // Del/Mod Row, so adding it again needs nothing retyped.
    const qint64 vno = s.current_vno;
    ASSERT_TRUE(save_voucher(s, shop.context()).outcome.ok);
    VoucherState mod(kind("pr_couch_mod"));
    ASSERT_TRUE(load_voucher(mod, vno, nullptr, shop.context()).ok);
    EXPECT_EQ(mod.lines.cell(1, col::kChequeNo), QStringLiteral("15/01/27"));
    VoucherInputs taken;
    ASSERT_TRUE(take_back_line(mod, 1, taken, shop.context()).outcome.ok);
    EXPECT_EQ(taken.bill_no, QStringLiteral("A12"));
    EXPECT_EQ(taken.due_date, QStringLiteral("15/01/27"));
    taken.date = QStringLiteral("12/12/26");
    EXPECT_TRUE(add_line(mod, taken, shop.context()).outcome.ok);
    // The loaded number is kept, so the corrected line returns to the same voucher and does not
    // start another.
    EXPECT_EQ(mod.current_vno, vno);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

// The same inputs go through three kinds, with a bill chosen only where the kind allows
// settlement. What reaches the row is decided by the kind, not by which inputs happen to be
// filled.
TEST(BillEntryLines, TheJournalAndNoteKindsStoreNoChequeNoDueDateAndTheNotesNoBill) {
    VoucherShop shop;
    shop.post({"PR", 45, shop.cash, shop.party, "900", "P1", QDate(2026, 12, 31)});
    for (const char* window : {"jv_couch", "cn_couch", "dn_couch"}) {
        SCOPED_TRACE(window);
        VoucherState s(kind(window));
        VoucherInputs in = shop.line(shop.supplier, shop.party);
        in.cheque_no = QStringLiteral("C9");  // hidden boxes: nothing of them is stored
        in.cheque_date = QStringLiteral("10/12/26");
        // The choice is split on storing: "PR=P1" with 45 becomes billno P1, adj1_vtype PR and
        // adj1 45, which together point at the purchase posted above.
        if (s.kind->bills) in.bill = BillChoice{QStringLiteral("PR=P1"), 45};
        ASSERT_TRUE(add_line(s, in, shop.context()).outcome.ok) << window;
        const auto rows = rows_of(shop, s.kind->type, s.current_vno);
        ASSERT_EQ(rows.size(), 1u);
        const auto& r = rows.front();
        EXPECT_TRUE(r.is_null(QStringLiteral("due_dt")));
        EXPECT_TRUE(r.is_null(QStringLiteral("bill_dt")));
        EXPECT_TRUE(r.is_null(QStringLiteral("chqno")));
        EXPECT_TRUE(r.is_null(QStringLiteral("chqdate")));
        if (s.kind->bills) {
            EXPECT_EQ(r.text(QStringLiteral("billno")), QStringLiteral("P1"));
            EXPECT_EQ(r.integer(QStringLiteral("adj1")), 45);
            EXPECT_EQ(r.text(QStringLiteral("adj1_vtype")), QStringLiteral("PR"));
        } else {
            EXPECT_EQ(r.text(QStringLiteral("billno")), QStringLiteral("-"));
            EXPECT_TRUE(r.is_null(QStringLiteral("adj1")));
        }
    }
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

// Deletion matches type and number together, because different types may hold the same number. A
// bill that another voucher's adj1 refers to is refused before the user is asked.
TEST(BillEntryDelete, OneTypeGoesAloneAndABillSettledElsewhereStays) {
    VoucherShop shop;
    // PR 46 and SR 46, and a JV 46.
    shop.post({"SR", 46, shop.party, 3, "700", "S1", QDate(2026, 12, 31)});
    shop.post({"JV", 46, shop.party, shop.cash, "20"});
    shop.exec(QStringLiteral("INSERT INTO inventory (prno, op) VALUES (45, 4)"));
    VoucherState pr(kind("pr_couch"));
    VoucherInputs in = bill_line(shop, QStringLiteral("A12"), QStringLiteral("31/12/26"));
    ASSERT_TRUE(add_line(pr, in, shop.context()).outcome.ok);
    ASSERT_EQ(pr.current_vno, 47);  // the journal's 46 is the highest
    // Numbering gave 47, one above JV 46. Forcing the row to 46 makes three types share a number,
    // and the state must be changed along with it because the delete goes by current_vno.
    shop.exec(QStringLiteral("UPDATE daybok SET vno = 46 WHERE vouctype = 'PR'"));
    pr.current_vno = 46;
    const auto yes = [](const qb::msg::Message&) { return true; };
    ASSERT_TRUE(delete_voucher(pr, shop.context(), yes).outcome.ok);
    // Of the three vouchers numbered 46 only the purchase entry has gone; the sales entry and the
    // journal voucher remain.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT COUNT(*) FROM daybok WHERE vno = 46")).toInt(), 2);

    // A receipt line settles SR 46: the sales entry cannot go, and nothing is asked.
    const qint64 settling = shop.post({"RV", 1, shop.cash, shop.party, "300", "S1", {}, 46, "SR"});
    VoucherState sr(kind("sr_couch_mod"));
    ASSERT_TRUE(load_voucher(sr, 46, nullptr, shop.context()).ok);
    int asked = 0;
    // Answers yes and counts its calls. A count of zero shows that the refusal came from the
    // settlement check and not from the answer.
    const auto count = [&](const qb::msg::Message&) {
        ++asked;
        return true;
    };
    Step st = delete_voucher(sr, shop.context(), count);
    EXPECT_FALSE(st.outcome.ok);
    EXPECT_EQ(
        st.outcome.message.text,
        QStringLiteral("THIS BILL IS ADJUSTED IN OTHER VOUCHERS. REMOVE THOSE ADJUSTMENTS FIRST."));
    EXPECT_EQ(st.outcome.message.title, QStringLiteral("Quorbel : REMOVAL OF DATA."));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(sr.lines.count(), 1);
    EXPECT_EQ(rows_of(shop, QStringLiteral("SR"), 46).size(), 1u);

    // With the settlement removed it goes, and the next sales entry, taking
    // the freed number, starts with nothing settled.
    shop.exec(QStringLiteral("DELETE FROM daybok WHERE rec_counter = ?"), {settling});
    st = delete_voucher(sr, shop.context(), count);
    EXPECT_TRUE(st.outcome.ok);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rows_of(shop, QStringLiteral("SR"), 46).size(), 0u);
    EXPECT_EQ(rows_of(shop, QStringLiteral("JV"), 46).size(), 1u);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

// Taking back the only line of a settled bill is refused, just as deleting the voucher is. Once
// the settlement is gone, the voucher keeps its number even while it has no rows.
TEST(BillEntryRows, TheLastLineOfASettledBillStaysAndAModificationKeepsItsNumber) {
    VoucherShop shop;
    shop.post({"SR", 46, shop.party, 3, "700", "S1", QDate(2026, 12, 31)});
    // SR 47 makes 48 the next free sales number. A line wrongly given a new number would therefore
    // show up under 48, which is checked at the end.
    shop.post({"SR", 47, shop.party, 3, "90", "S2", QDate(2026, 12, 31)});
    const qint64 settling = shop.post({"RV", 1, shop.cash, shop.party, "400", "S1", {}, 46, "SR"});
    VoucherState sr(kind("sr_couch_mod"));
    QString date;
    ASSERT_TRUE(load_voucher(sr, 46, &date, shop.context()).ok);

    // Taken back, the only line would leave the receipt settling nothing.
    VoucherInputs back;
    Step st = take_back_line(sr, 0, back, shop.context());
    EXPECT_FALSE(st.outcome.ok);
    EXPECT_EQ(st.outcome.message.text, t::kAdjustedElsewhere);
    EXPECT_EQ(st.outcome.message.title, t::kTitleRemoval);
    EXPECT_EQ(sr.lines.count(), 1);
    EXPECT_EQ(rows_of(shop, QStringLiteral("SR"), 46).size(), 1u);

    // Unsettled, the line is corrected in place: it goes back into SR 46,
    // not into a new number.
    shop.exec(QStringLiteral("DELETE FROM daybok WHERE rec_counter = ?"), {settling});
    ASSERT_TRUE(take_back_line(sr, 0, back, shop.context()).outcome.ok);
    // The date that load_voucher returned is put back, so the corrected line keeps the voucher's
    // own date.
    back.date = date;
    back.amount = QStringLiteral("650");
    ASSERT_TRUE(add_line(sr, back, shop.context()).outcome.ok);
    // Between the take-back and this add, SR 46 had no row in the file. The number survives only
    // in the state, which is what brings the line back to 46.
    EXPECT_EQ(sr.current_vno, 46);
    const auto rows = rows_of(shop, QStringLiteral("SR"), 46);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].currency(QStringLiteral("amount")), qb::Currency::from_units(650));
    EXPECT_EQ(rows_of(shop, QStringLiteral("SR"), 48).size(), 0u);
    EXPECT_EQ(rows_of(shop, QStringLiteral("SR"), 47).size(), 1u);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}
