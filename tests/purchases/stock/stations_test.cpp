// Two stations keying first lines at once never share a serial or a bar code.
#include <gtest/gtest.h>

#include <QProcess>

#include "entry_shop.h"
#include "support/temp_dir.h"

using namespace qb;
using qb::testing::EntryShop;
using qb::testing::helper_path;

// Two stock_adder processes write to one shop file, each adding 25 lines of the same product, and
// the inventory table is then searched for collisions. Both are started before either is waited
// for, so that their writes can overlap.
TEST(StockStations, FirstLinesKeyedAtOnceGetDistinctSerialsAndBarCodes) {
    EntryShop shop;
    constexpr int kEach = 25;
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(helper_path(QStringLiteral("stock_adder")),
                 {shop.file(), QString::number(shop.vitamin), QString::number(kEach)});
        ASSERT_TRUE(p->waitForStarted(5000));
        stations.push_back(std::move(p));
    }
    for (auto& p : stations) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    auto db = shop.open();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM inventory")).toInt(), 2 * kEach);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(DISTINCT srno) FROM inventory")).toInt(),
              2 * kEach);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(DISTINCT bar_code) FROM inventory")).toInt(),
              2 * kEach);
    // For codes counted from 1, fifty distinct values with 50 as the highest leave no gap: a code
    // taken and then thrown away would push the maximum past 50.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT max(bar_code) FROM inventory")).toInt(), 2 * kEach);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}
