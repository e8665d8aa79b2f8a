// Numbering: the shared voucher sequence, the per-type sequence and "highest
// plus one", on a company file; two stations taking numbers at once.
#include "core/db/numbering.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <optional>
#include <set>

#include "core/db/database.h"
#include "support/shop.h"

using namespace qb::db;
using qb::testing::helper_path;
using qb::testing::Shop;

namespace {

void add_voucher(Database& db, const QString& type, qint64 vno) {
    db.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, amount, recact, payact) "
                           "VALUES (?, ?, 10000, 1, 2)"),
            {type, vno});
}

// Only prno matters to the numbering; the product code is a fixed filler.
void add_registered_batch(Database& db, qint64 prno) {
    db.exec(QStringLiteral("INSERT INTO inventory (mcode, prno) VALUES (1, ?)"), {prno});
}

}  // namespace

// Both columns feed one sequence, so the result is the larger of the two maxima plus one: 7 and 20
// give 21. A side without numbers counts as nothing, and with both empty the sequence starts at 1.
TEST(SharedVoucherNumber, IsOneAboveTheHigherOfVoucherAndRegisterNumbers) {
    struct Case {
        std::optional<qint64> vno;
        std::optional<qint64> prno;
        qint64 expected;
    };
    const Case cases[] = {
        {40, 40, 41},  // equal register number raises it
        {40, 41, 42},
        {std::nullopt, 7, 8},  // no voucher yet
        {7, std::nullopt, 8},  // no register number yet
        {7, 20, 21},
        {7, 8, 9},
        {std::nullopt, std::nullopt, 1},  // empty journal, no batches
    };
    for (const Case& c : cases) {
        // A new company file for each case keeps earlier numbers out of the maximum.
        Shop shop;
        auto db = Database::open(shop.file(), OpenMode::Exclusive);
        if (c.vno) add_voucher(*db, QStringLiteral("RV"), *c.vno);
        if (c.prno) add_registered_batch(*db, *c.prno);
        EXPECT_EQ(next_shared_vno(*db), c.expected)
            << "vno " << c.vno.value_or(-1) << ", prno " << c.prno.value_or(-1);
    }
}

TEST(SharedVoucherNumber, CountsEveryTypeWhileEachTypeCountsOnItsOwn) {
    Shop shop;
    auto db = Database::open(shop.file(), OpenMode::Exclusive);
    EXPECT_EQ(next_type_vno(*db, QStringLiteral("RV")), 1);
    for (int n = 1; n <= 5; ++n) add_voucher(*db, QStringLiteral("RV"), n);
    EXPECT_EQ(next_type_vno(*db, QStringLiteral("RV")), 6);
    EXPECT_EQ(next_type_vno(*db, QStringLiteral("PV")), 1);

    // The five RV vouchers put the shared sequence at 6 although no PR voucher exists yet. Storing
    // 6 moves the next shared number to 7, whatever type then uses it.
    const qint64 purchase = next_shared_vno(*db);
    EXPECT_EQ(purchase, 6);
    add_voucher(*db, QStringLiteral("PR"), purchase);
    const qint64 credit_bill = next_shared_vno(*db);
    EXPECT_EQ(credit_bill, 7);
    add_voucher(*db, QStringLiteral("SR"), credit_bill);
    // The type's own sequence follows the highest number stored under that type, so an SR voucher
    // numbered 7 from the shared sequence makes the next one 8, not 2.
    EXPECT_EQ(next_type_vno(*db, QStringLiteral("SR")), 8);
}

TEST(Numbering, NeedsTheExclusiveOpenAndNeverReadsAnUnreadableMaximumAsNone) {
    Shop shop;
    {
        // This handle must end with the block, before the exclusive open below.
        auto shared = Database::open(shop.file(), OpenMode::Shared);
        EXPECT_THROW(next_shared_vno(*shared), DbError);
        EXPECT_THROW(next_number(*shared, Numbered::CashBillNo), DbError);
    }
    auto db = Database::open(shop.file(), OpenMode::Exclusive);
    EXPECT_EQ(next_number(*db, Numbered::CashBillNo), 1);
    db->exec(QStringLiteral("INSERT INTO bills (inv_no_cash) VALUES (12)"));
    // The next number follows the highest one stored, not the count of rows: one bill numbered 12
    // gives 13.
    EXPECT_EQ(next_number(*db, Numbered::CashBillNo), 13);
    // A damaged row whose number is not a number stops the numbering.
    db->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno) VALUES ('PR', 'x9')"));
    // Taking the unreadable maximum for "no number yet" would start again at 1 and repeat numbers
    // already given out.
    EXPECT_THROW(next_shared_vno(*db), DbError);
}

TEST(SharedVoucherNumber, TwoStationsTakingNumbersAtOnceNeverShareOne) {
    Shop shop;
    constexpr int kRounds = 30;
    QProcess vouchers, batches;
    // Two separate processes compete for the file, one storing its numbers in daybok and the other
    // in inventory, so each has to see what the other stored.
    vouchers.start(helper_path(QStringLiteral("number_taker")),
                   {shop.file(), QStringLiteral("voucher"), QString::number(kRounds)});
    batches.start(helper_path(QStringLiteral("number_taker")),
                  {shop.file(), QStringLiteral("batch"), QString::number(kRounds)});
    for (QProcess* p : {&vouchers, &batches}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    auto db = Database::open(shop.file(), OpenMode::SharedReadOnly);
    std::set<qint64> taken;
    for (const Row& r : db->query(QStringLiteral(
             "SELECT vno AS n FROM daybok UNION ALL SELECT prno FROM inventory WHERE prno > 0")))
        taken.insert(r.integer(QStringLiteral("n")));
    // The set drops repeats, so 60 entries from 2 x 30 rounds mean that no number was given twice.
    // With 1 as the lowest and 60 as the highest, none was skipped either.
    EXPECT_EQ(taken.size(), 2u * kRounds);
    EXPECT_EQ(*taken.begin(), 1);
    EXPECT_EQ(*taken.rbegin(), 2 * kRounds);
}
