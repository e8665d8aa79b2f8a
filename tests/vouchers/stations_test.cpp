// Two stations keying receipts into one data file: they never share a voucher
// number, and a station killed in the middle of an Add leaves its line and the
// re-stamp of its voucher both or neither.
#include "support/stations.h"

#include <gtest/gtest.h>

#include <set>

#include "voucher_shop.h"

using qb::testing::VoucherShop;

namespace {

std::unique_ptr<QProcess> start(const QStringList& args) {
    return qb::testing::start_station(QStringLiteral("voucher_adder"), args);
}

}  // namespace

TEST(TwoStations, AddingFirstLinesAtOnceNeverShareAVoucherNumber) {
    VoucherShop shop;
    auto a = start({shop.file(), QStringLiteral("25")});
    auto b = start({shop.file(), QStringLiteral("25")});
    std::set<int> taken;
    for (QProcess* p : {a.get(), b.get()})
        for (const QByteArray& n : qb::testing::station_lines(*p))
            EXPECT_TRUE(taken.insert(n.toInt()).second) << n.constData();
    ASSERT_EQ(taken.size(), 50u);
    EXPECT_EQ(*taken.begin(), 1);
    EXPECT_EQ(*taken.rbegin(), 50);
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT COUNT(DISTINCT vno) FROM daybok WHERE vouctype = 'RV'"))
            .toInt(),
        50);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

TEST(TwoStations, AStationKilledInAnAddLeavesLineAndReStampBothOrNeither) {
    VoucherShop shop;
    for (int round = 0; round < 3; ++round) {
        // Vouchers of five lines, each Add on a new date: an Add whose re-stamp
        // were lost would leave a voucher on two dates.
        auto a = start({shop.file(), QStringLiteral("-1"), QStringLiteral("5")});
        qb::testing::kill_after_lines(*a, 2 + round);
    }
    EXPECT_GT(shop.rows(), 0);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
    // Every voucher's rows carry one date and are all still being keyed, or all saved.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT COUNT(*) FROM (SELECT vno FROM daybok GROUP BY vno "
                                        "HAVING COUNT(DISTINCT modify) > 1)"))
                  .toInt(),
              0);
}
