// The shared shop and the two checkers that every writing test ends with.
#include "support/books.h"

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "support/shop.h"

using qb::Currency;
using qb::testing::journal_balances;
using qb::testing::Shop;
using qb::testing::stock_agrees;

namespace {

// Writes a bill line and moves the batch's stock in step with it, as the stock checker expects. An
// ordinary sale lowers a_sqty; an N.P. sale sets disc to 1 and raises t_sqty instead, leaving
// a_sqty alone. Both updates bind the units first and the batch second.
void sell(Shop& shop, qint64 batch, qint64 product, double units, bool from_np = false) {
    auto db = shop.open();
    db->exec(QStringLiteral("INSERT INTO bills (op, srno, medcode, invt_ref, sqty, disc) "
                            "VALUES (1, 1, ?, ?, ?, ?)"),
             {product, batch, units, from_np ? 1 : 0});
    db->exec(from_np ? QStringLiteral("UPDATE inventory SET t_sqty = t_sqty + ? WHERE counter = ?")
                     : QStringLiteral("UPDATE inventory SET a_sqty = a_sqty - ? WHERE counter = ?"),
             {units, batch});
}

// Adds one journal row that carries both sides: the debit account goes to recact, the credit
// account to payact. Rows that share type and vno form one voucher, and the default day keeps them
// on one date unless a test passes another.
void post(Shop& shop, const QString& type, qint64 vno, qint64 debit, qint64 credit,
          const QString& amount, const QDate& day = QDate(2026, 5, 2)) {
    shop.open()->exec(
        QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                       "payact) VALUES (?,?,?,?,?,?)"),
        {type, vno, day, QVariant::fromValue(Currency::parse(amount).value()), debit, credit});
}

}  // namespace

TEST(SharedShop, TheSampleKeepsTheStockRuleAndItsBatchesHoldTheirUnits) {
    Shop shop;
    const auto& s = shop.add_sample();
    EXPECT_TRUE(stock_agrees(shop.file()));
    EXPECT_TRUE(journal_balances(shop.file()));
    EXPECT_EQ(shop.count(QStringLiteral("SELECT a_sqty FROM inventory WHERE counter = ?"),
                         {s.crocin_bought}),
              110);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT a_sqty FROM inventory WHERE counter = ?"),
                         {s.dolo_bought}),
              75);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE sup_code = -1")), 1);
}

TEST(StockChecker, LinesThatTookTheirUnitsAgreeWithTheBatches) {
    Shop shop;
    const auto& s = shop.add_sample();
    sell(shop, s.crocin_bought, s.crocin, 12);
    sell(shop, s.crocin_opening, s.crocin, 40);
    sell(shop, s.dolo_np, s.dolo, 3, true);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST(StockChecker, NamesEveryBatchThatDisagreesWithItsLines) {
    Shop shop;
    const auto& s = shop.add_sample();
    {
        // The block closes this connection before the checker opens the file by its path.
        auto db = shop.open();
        // A line written without taking its units.
        db->exec(QStringLiteral("INSERT INTO bills (op, medcode, invt_ref, sqty) VALUES (1,?,?,4)"),
                 {s.crocin, s.crocin_bought});
        // An N.P. sale counted on the wrong field.
        db->exec(QStringLiteral("INSERT INTO bills (op, medcode, invt_ref, sqty, disc) "
                                "VALUES (1,?,?,2,1)"),
                 {s.dolo, s.dolo_np});
        // The two N.P. units belong in t_sqty; taking them from a_sqty instead makes the batch
        // disagree with its line.
        db->exec(QStringLiteral("UPDATE inventory SET a_sqty = -2 WHERE counter = ?"), {s.dolo_np});
        // A line whose batch is gone.
        db->exec(
            QStringLiteral("INSERT INTO bills (op, medcode, invt_ref, sqty) VALUES (1,?,9999,1)"),
            {s.dolo});
    }
    const auto r = stock_agrees(shop.file());
    ASSERT_FALSE(r);
    const std::string msg = r.message();
    EXPECT_NE(msg.find("CR101"), std::string::npos) << msg;
    EXPECT_NE(msg.find("DLNP"), std::string::npos) << msg;
    EXPECT_NE(msg.find("9999"), std::string::npos) << msg;
    // A batch with no faulty line must stay out of the message, so the checker can't pass by
    // naming everything.
    EXPECT_EQ(msg.find("DL77"), std::string::npos) << msg;
}

TEST(JournalChecker, TellsABalancedVoucherFromOneMissingASideOrADate) {
    Shop shop;
    const auto& s = shop.add_sample();
    // A purchase posting of two rows, both against the supplier.
    post(shop, QStringLiteral("PR"), 3, 12, s.supplier, QStringLiteral("250.00"));
    // Voucher PR 3 now has 250.00 + 12.50 = 262.50 on each side, so several rows with different
    // debit accounts still balance.
    post(shop, QStringLiteral("PR"), 3, 5, s.supplier, QStringLiteral("12.50"));
    post(shop, QStringLiteral("RV"), 3, 1, s.debtor, QStringLiteral("100"));
    EXPECT_TRUE(journal_balances(shop.file()));

    // An account of 0 counts as no side at all: the 80.00 is added to the debits and nothing to
    // the credits.
    post(shop, QStringLiteral("SR"), 4, s.debtor, 0, QStringLiteral("80"));  // no credit side
    // These two JV rows balance in amount, 10.00 against 10.00; only the second row's date, a day
    // later, makes the voucher wrong.
    post(shop, QStringLiteral("JV"), 1, 20, 21, QStringLiteral("5"));
    post(shop, QStringLiteral("JV"), 1, 20, 21, QStringLiteral("5"), QDate(2026, 5, 3));
    // Debit and credit are the same account for the same amount, so the sums agree, yet the
    // checker must still name this voucher.
    post(shop, QStringLiteral("CE"), 1, 1, 1, QStringLiteral("5"));
    const auto r = journal_balances(shop.file());
    ASSERT_FALSE(r);
    const std::string msg = r.message();
    EXPECT_NE(msg.find("SR 4: debits 80.00, credits 0.00"), std::string::npos) << msg;
    EXPECT_NE(msg.find("JV 1: its rows carry 2 dates"), std::string::npos) << msg;
    EXPECT_NE(msg.find("voucher CE 1"), std::string::npos) << msg;
    EXPECT_EQ(msg.find("PR 3"), std::string::npos) << msg;
}
