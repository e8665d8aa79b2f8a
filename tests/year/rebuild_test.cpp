// The rebuild commands: the credit bills' sales entries written again exactly
// as SAVE left them, the sold lines' cost from their batches, the batches'
// marks; each a second time to the same file, and never "done" after a failure.
#include "year/rebuild.h"

#include <gtest/gtest.h>

#include "bill_shop.h"
#include "billing/bill_document.h"
#include "core/module1.h"
#include "year/year_text.h"

using namespace qb;
using qb::billing::add_line;
using qb::billing::AddResult;
using qb::billing::BillHeader;
using qb::billing::BillKind;
using qb::billing::BillState;
using qb::billing::LineEntry;
using qb::billing::reopen_bill;
using qb::billing::save_bill;
using qb::billing::SaveResult;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
using qb::testing::yes;
namespace t = qb::year::text;

namespace {

// The user id the rebuilds accept; the tests pass 2 for a user who must be refused.
constexpr std::int32_t kSuper = 1;

// The shop is declared first because the two accounts are added to its file as the members are
// initialised.
struct CreditBills : ::testing::Test {
    BillShop shop;
    qint64 debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));
    qint64 other = shop.add_debtor(QStringLiteral("Mohan Traders"));

    // The mode is kept in two places, the process-wide module and the super table of the file, and
    // both must agree before a bill is saved or rebuilt.
    void set_tax_mode(int mode) {
        module1().tax_mode = static_cast<std::int16_t>(mode);
        shop.exec(QStringLiteral("UPDATE super SET sales_tax = ?"), {mode});
    }
    // Gives the product a single batch, so that the row at index 0 that key() takes is this batch.
    qint64 product(const QString& name, double rate, double vat, double mrp = 120) {
        const qint64 p = shop.add_product(name, QStringLiteral("10"));
        BatchSpec b;
        b.paid = 100;
        b.rate = rate;
        b.vat = vat;
        b.mrp = mrp;
        shop.add_batch(p, b);
        return p;
    }
    // Goes the way of a user at the bill: list the product's batches, fill an entry from the
    // first, add it. The ASSERT leaves only this helper, not the test that called it, though the
    // failure is still recorded.
    void key(BillState& s, qint64 p, const QString& units, const QString& discount = {},
             bool mrp_basis = false) {
        qb::testing::list_into(s, shop.file(), p);
        LineEntry e = qb::testing::entry_for(s, 0, units);
        e.discount = discount;
        e.mrp_basis = mrp_basis;
        const AddResult r = add_line(s, e, shop.context(), yes);
        ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    }
    // Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. An
    // account other than debtor is written under the second name, so only the fixture's two
    // accounts may be passed.
    qint64 save(BillState& s, qint64 account) {
        BillHeader h;
        h.date = QDate(2026, 12, 13);
        h.account = account;
        h.account_name =
            account == debtor ? QStringLiteral("Ravi Stores") : QStringLiteral("Mohan Traders");
        const SaveResult r = save_bill(s, h, shop.documents(BillKind::Credit), yes);
        EXPECT_TRUE(r.saved) << r.outcome.message.text.toStdString();
        return r.bill_no;
    }
    // The journal as text, one row a line, in a fixed order.
    QStringList journal() const {
        // Voucher numbers are part of the text, so a rebuild that posts the right amounts under
        // new numbers still differs. The narration is not selected and plays no part in the
        // comparison.
        QStringList out;
        for (const db::Row& r : shop.open()->query(QStringLiteral(
                 "SELECT vouctype, vno, Date, amount, recact, payact, billno, bill_dt, due_dt "
                 "FROM daybok ORDER BY vouctype, vno, billno, amount")))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(r.text(QStringLiteral("vouctype")))
                       .arg(r.integer(QStringLiteral("vno")))
                       .arg(r.date(QStringLiteral("Date")).toString(Qt::ISODate))
                       .arg(r.currency(QStringLiteral("amount")).to_text4())
                       .arg(r.integer(QStringLiteral("recact")))
                       .arg(r.integer(QStringLiteral("payact")))
                       .arg(r.text(QStringLiteral("billno")))
                       .arg(r.date(QStringLiteral("bill_dt")).toString(Qt::ISODate))
                       .arg(r.date(QStringLiteral("due_dt")).toString(Qt::ISODate));
        return out;
    }
};

}  // namespace

TEST_F(CreditBills, TheRebuildWritesWhatSaveLeftAndASecondRunChangesNothing) {
    const qint64 low = product(QStringLiteral("Low"), 2.00, 5);
    const qint64 high = product(QStringLiteral("High"), 4.00, 12.5);
    const qint64 four = product(QStringLiteral("Four"), 10.00, 4, 115);
    {  // 10 at 2.00 less 10 % with 5 % VAT, 5 at 4.00 with 12.5 %: 18.90 + 22.50
        BillState s(BillKind::Credit);
        key(s, low, QStringLiteral("10"), QStringLiteral("10"));
        key(s, high, QStringLiteral("5"));
        ASSERT_EQ(save(s, debtor), 1);
        // 10 x 2.00 is 20.00, less 10 % is 18.00, with 5 % VAT 18.90; 5 x 4.00 is 20.00, with 12.5
        // % VAT 22.50; together 41.40. The spaces on both sides make the whole amount column match
        // and not a part of a longer number.
        EXPECT_TRUE(journal().join(u' ').contains(QStringLiteral(" 41.4000 ")));
    }
    {  // VAT on the MRP at 4 %
        BillState s(BillKind::Credit);
        // The last argument sets the MRP basis, so the batch's MRP of 115 counts here as well as
        // its rate of 10.00.
        key(s, four, QStringLiteral("3"), QStringLiteral("5"), true);
        ASSERT_EQ(save(s, other), 2);
    }
    {
        BillState s(BillKind::Credit);
        key(s, high, QStringLiteral("7"), QStringLiteral("2.5"));
        ASSERT_EQ(save(s, debtor), 3);
    }
    {  // bill 1 reopened, a line added, saved again under its number
        BillState s(BillKind::Credit);
        // Reopening fills the state with the stored lines, so the save below writes the old lines
        // and the new one together. The journal must then show bill 1 as it was last saved, not
        // the 41.40 of its first save.
        ASSERT_TRUE(
            reopen_bill(s, QStringLiteral("1"), shop.documents(BillKind::Credit), yes).loaded);
        key(s, four, QStringLiteral("2"));
        BillHeader h;
        h.date = QDate(2026, 12, 13);
        h.account = debtor;
        h.account_name = QStringLiteral("Ravi Stores");
        ASSERT_TRUE(save_bill(s, h, shop.documents(BillKind::Credit), yes).saved);
    }
    // Bill 3 renumbered 5: numbers 3 and 4 have no lines.
    shop.exec(QStringLiteral("UPDATE bills SET inv_no_credit = 5 WHERE inv_no_credit = 3"));
    // The posting has to follow its bill to the new number. Left at 3 it would belong to no bill,
    // and the rebuild drops such postings.
    shop.exec(QStringLiteral("UPDATE daybok SET billno = '5' WHERE billno = '3'"));
    // A sales voucher keyed by hand, on the same accounts.
    shop.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                             "billno, bill_dt, due_dt, narration) VALUES ('SR', 10, '2026-12-01', "
                             "1234500, ?, 3, 'H1', '2026-12-01', '2026-12-31', 'by hand')"),
              {debtor});
    // Taken after the hand-keyed voucher and before the posting for bill 9. Equality with it later
    // therefore asks two things of the rebuild: keep the SR row H1, which is no bill's, and remove
    // the SR row whose bill number has no bill.
    const QStringList as_saved = journal();
    // A posting of a bill that is no longer there goes.
    shop.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                             "billno) VALUES ('SR', 900, '2026-12-02', 50000, ?, 3, '9')"),
              {debtor});

    // The first run has the posting of bill 9 to remove; the second starts from a file already
    // rebuilt and must give the same rows.
    for (int run = 1; run <= 2; ++run) {
        const qb::Outcome o = year::update_credit_bills(shop.file(), kSuper);
        ASSERT_TRUE(o.ok) << o.message.text.toStdString();
        EXPECT_EQ(o.message.text, t::kCompleted);
        EXPECT_EQ(journal(), as_saved) << "run " << run;
    }
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(CreditBills, UnderTaxModeThreeThePostingIsTheTotalBeforeLineDiscounts) {
    // Comes before the bill is saved, so that the save and the rebuild work under the same mode.
    set_tax_mode(3);
    const qint64 p = product(QStringLiteral("Plain"), 10.00, 12.5);
    BillState s(BillKind::Credit);
    key(s, p, QStringLiteral("3"), QStringLiteral("5"));
    ASSERT_EQ(save(s, debtor), 1);
    const QStringList as_saved = journal();
    ASSERT_EQ(as_saved.size(), 1);
    // 3 x 10.00 is 30.00. Neither the 5 % line discount, which would take off 1.50, nor the 12.5 %
    // VAT shows in the posting.
    EXPECT_TRUE(as_saved[0].contains(QStringLiteral(" 30.0000 "))) << as_saved[0].toStdString();
    ASSERT_TRUE(year::update_credit_bills(shop.file(), kSuper).ok);
    EXPECT_EQ(journal(), as_saved);
    // The module is shared by the whole process, so a later test would otherwise save its bills
    // under mode 3.
    set_tax_mode(0);
}

TEST_F(CreditBills, OnlyTheSuperUserRebuildsAndAFailureWritesNothingAndSaysSo) {
    const qint64 p = product(QStringLiteral("Plain"), 10.00, 12.5);
    BillState s(BillKind::Credit);
    key(s, p, QStringLiteral("3"));
    save(s, debtor);
    // Every amount is made wrong on purpose. A rebuild that ran in spite of the refusal or the
    // lock would put the right amounts back, and the journal would no longer equal the copy taken
    // next.
    shop.exec(QStringLiteral("UPDATE daybok SET amount = 1"));
    const QStringList before = journal();

    EXPECT_FALSE(year::update_credit_bills(shop.file(), 2).ok);
    EXPECT_EQ(journal(), before);

    // Another station holds the file: one try, then a failure that is no "COMPLETED".
    db::RetryPolicy once;
    once.max_tries = 1;
    // The empty handler replaces whatever the policy would do on a busy file, so the test goes
    // straight to the failure.
    once.on_busy = [](int) {};
    {
        // The exclusive handle has to live through all three calls. The block ends before
        // journal() is called again, because that opens the file itself.
        auto held = db::Database::open(shop.file(), db::OpenMode::Exclusive);
        // The braced list is built first, so all three commands have run against the held file
        // before the first outcome is checked. The product cost command takes no user id.
        for (const qb::Outcome& o :
             {year::update_credit_bills(shop.file(), kSuper, once),
              year::update_product_cost(shop.file(), once),
              year::update_records(shop.file(), kSuper, QStringLiteral("31/03/03"), once)}) {
            EXPECT_FALSE(o.ok);
            // Only the start of the text is compared, which leaves room for a reason after it.
            EXPECT_TRUE(o.message.text.startsWith(outcome_texts::write_failed()))
                << o.message.text.toStdString();
        }
    }
    EXPECT_EQ(journal(), before);
}

// ---- Update Product Cost

TEST(ProductCost, EachSoldLineTakesItsBatchCostUnlessTheBatchGivesNone) {
    qb::testing::Shop shop;
    const qint64 p = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    // One batch and one sold line for each case; the batch either yields a unit cost or leaves the
    // line's old cost alone.
    struct Case {
        const char* what;
        int op;
        // Free packs spread the price over more units. In the first case 120 less 10 % is 108 a
        // pack, 10 paid packs make 1080, over 12 packs that is 90, and over 10 units a pack
        // 9.0000.
        double paid, free;
        const char* packing;
        // A price per pack for op 0 but per unit for op 1, which is why the opening stock's 5.50
        // comes out undivided.
        double rate;
        const char* discount;
        // With no packs, or a packing that gives no number of units, there is nothing to divide
        // by, and the line keeps what it had.
        const char* pc;  // expected cost of its line (old cost 7.77 kept)
    } cases[] = {
        {"10 + 2 packs of 10 at 120 less 10 %", 0, 10, 2, "10", 120, "10", "9.0000"},
        {"opening stock at 5.50 a unit", 1, 40, 0, "1", 5.5, "0", "5.5000"},
        {"no packs at all", 0, 0, 0, "10", 120, "0", "7.7700"},
        {"a packing without a number", 0, 10, 0, "x", 120, "0", "7.7700"},
    };
    std::vector<qint64> lines;
    auto db = shop.open();
    for (const Case& c : cases) {
        qb::testing::BatchRow b;
        b.product = p;
        b.op = c.op;
        b.paid = c.paid;
        b.free = c.free;
        b.packing = QString::fromLatin1(c.packing);
        b.pur_rate = Currency::from_double(c.rate);
        b.discount = QString::fromLatin1(c.discount);
        b.units_on_hand = 10;
        const qint64 batch = shop.add_batch(b);
        db->exec(QStringLiteral("INSERT INTO bills (op, inv_no_cash, invt_ref, sqty, pc) "
                                "VALUES (1, 1, ?, 1, ?)"),
                 {batch, QVariant::fromValue(Currency::from_double(7.77))});
        // Read straight after the insert, before the connection inserts another row; it is the
        // count by which the line is found again below.
        lines.push_back(db->last_insert_id());
    }
    // Lets go of the test's own connection before the command opens the file.
    db.reset();
    // A second run must not build on the first: the cost comes from the batch and not from the
    // line's present cost, so 9.0000 stays 9.0000.
    for (int run = 1; run <= 2; ++run) {
        const qb::Outcome o = year::update_product_cost(shop.file());
        ASSERT_TRUE(o.ok);
        EXPECT_EQ(o.message.text, t::kRecordsUpdated);
        EXPECT_EQ(o.message.title, t::kOperationCompletedTitle);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(
                shop.open()
                    ->query_one(QStringLiteral("SELECT pc FROM bills WHERE count = ?"), {lines[i]})
                    ->currency(QStringLiteral("pc"))
                    .to_text4(),
                QString::fromLatin1(cases[i].pc))
                << cases[i].what;
    }
}

TEST(ProductCost, AFileWithoutBatchesSaysSo) {
    qb::testing::Shop shop;
    // No batch has been added. An empty stock counts as a failure with its own title, not as a
    // success that changed no line.
    const qb::Outcome o = year::update_product_cost(shop.file());
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message.text, t::kNoStockInput);
    EXPECT_EQ(o.message.title, t::kDataNotFoundTitle);
}

// ---- Update Records

TEST(Records, BatchesAreMarkedByInputDateOrByTheirPurchasePosting) {
    qb::testing::Shop shop;
    const qint64 p = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    // The op picks the rule: 1 goes by the input date, 0 by whether a purchase posting exists, and
    // 3 and 4 keep the mark they have.
    struct Case {
        const char* what;
        int op;
        // The typed day itself is not included: with 31/03/03, stock entered on the 30th is marked
        // -1 and stock entered on the 31st gets 0.
        QDate input;
        // Matched with the voucher number of a PR row. Number 8 exists only as a PV row and so
        // does not count as posted.
        qint64 prno;
        // Where a rule applies this is the opposite of the expected mark, so a batch that was
        // passed over fails. The delivery note has an early date and number 7, either of which
        // would mark it, so its 0 shows that no rule touched it.
        int before;  // ex_bool as it stands
        int after;   // after "31/03/03"
    } cases[] = {
        {"opening stock of 30/03/03", 1, QDate(2003, 3, 30), 0, 0, -1},
        {"opening stock of 31/03/03", 1, QDate(2003, 3, 31), 0, -1, 0},
        {"a purchase posted as PR 7", 0, QDate(2026, 5, 1), 7, 0, -1},
        {"a purchase not posted", 0, QDate(2026, 5, 1), 8, -1, 0},
        {"a credit note", 3, QDate(2003, 3, 1), 7, -1, -1},
        {"a delivery note", 4, QDate(2003, 3, 1), 7, 0, 0},
    };
    std::vector<qint64> batches;
    for (const Case& c : cases) {
        qb::testing::BatchRow b;
        b.product = p;
        b.op = c.op;
        b.paid = 1;
        b.input_date = c.input;
        b.register_no = c.prno;
        batches.push_back(shop.add_batch(b));
        shop.open()->exec(QStringLiteral("UPDATE inventory SET ex_bool = ? WHERE counter = ?"),
                          {c.before, batches.back()});
    }
    // PR 8 is a payment voucher, not a purchase.
    shop.open()->exec(QStringLiteral(
        "INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact) VALUES "
        "('PR', 7, '2026-05-01', 10000, 12, 1), ('PV', 8, '2026-05-01', 10000, 12, 1)"));
    // Reads in the order the batches were added, so that index i of the result belongs to case i.
    const auto marks = [&] {
        std::vector<int> out;
        for (const qint64 b : batches)
            out.push_back(shop.value(QStringLiteral("SELECT CAST(ex_bool AS INTEGER) FROM "
                                                    "inventory WHERE counter = ?"),
                                     {b})
                              .toInt());
        return out;
    };
    const std::vector<int> before = marks();

    // February has no 31st. The date is refused and no mark may have changed, not even those the
    // rules would set differently.
    const qb::Outcome wrong = year::update_records(shop.file(), kSuper, QStringLiteral("31/02/03"));
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.message.text, t::kIncorrectDate);
    EXPECT_EQ(marks(), before);

    // Both spellings must mean 2003. If 03 were read as 1903, the stock of 30/03/03 would not be
    // earlier than the day typed and would stay unmarked. The second pass also runs over marks
    // already set.
    for (const char* typed : {"31/03/03", "31/03/2003"}) {
        const qb::Outcome o = year::update_records(shop.file(), kSuper, QString::fromLatin1(typed));
        ASSERT_TRUE(o.ok) << typed;
        EXPECT_EQ(o.message.text, t::kDone);
        const std::vector<int> after = marks();
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], cases[i].after) << cases[i].what << " typed " << typed;
    }
}
