#include "shell/tickers.h"

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "main_fixture.h"

using namespace qb;
using namespace qb::shell;
using qb::testing::MainDir;

namespace {

const QDate kToday(2024, 3, 15);
const QString kSep = QStringLiteral(" \u0081 ");

struct Stock : MainDir {
    qint64 product(const QString& name, const QString& packing = QStringLiteral("10 TAB")) const {
        auto db = db::Database::open(data_file, db::OpenMode::Exclusive);
        db->exec(QStringLiteral("INSERT INTO medicines (mname, packing) VALUES (?, ?)"),
                 {name, packing});
        return db->last_insert_id();
    }
    // A batch of `packs` paid packs of `packing`, `available` units left.
    void batch(qint64 mcode, const QString& batch, const QDate& expiry, double packs,
               double available, const QDate& input = kToday,
               const QString& packing = QStringLiteral("10")) const {
        exec(
            QStringLiteral(
                "INSERT INTO inventory (mcode, batch, exp_dt, packing, pur_sqty, pur_fqty, a_sqty, "
                "vdate) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
            {mcode, batch, expiry, packing, packs, available, input});
    }
};

}  // namespace

TEST(Tickers, ExpiryListsStockExpiringWithinAMonth) {
    Stock s;
    const qint64 b = s.product(QStringLiteral("Brufen"));
    const qint64 a = s.product(QStringLiteral("amoxil"));
    s.batch(b, QStringLiteral("B-APR"), QDate(2024, 4, 1), 1, 5);
    s.batch(b, QStringLiteral("B-MAY"), QDate(2024, 5, 1), 1, 5);
    s.batch(b, QStringLiteral("B-NONE"), QDate(2024, 4, 1), 1, 0);
    s.batch(a, QStringLiteral("A-OLD"), QDate(2024, 2, 1), 1, 3);
    // The last day a month ahead counts, also when the date carries a time.
    s.exec(
        QStringLiteral("INSERT INTO inventory (mcode, batch, exp_dt, a_sqty) VALUES "
                       "(?, 'B-LAST', '2024-04-15 10:00:00', 1), (?, 'B-AFTER', '2024-04-16', 1)"),
        {b, b});
    const TickerList l = expiry_list(s.data_file, kToday);
    EXPECT_FALSE(l.failed);
    EXPECT_EQ(l.lines, (QStringList{QStringLiteral("AMOXIL") + kSep + QStringLiteral("A-OLD") +
                                        kSep + QStringLiteral("02/2024"),
                                    QStringLiteral("BRUFEN") + kSep + QStringLiteral("B-APR") +
                                        kSep + QStringLiteral("04/2024"),
                                    QStringLiteral("BRUFEN") + kSep + QStringLiteral("B-LAST") +
                                        kSep + QStringLiteral("04/2024")}));
}

TEST(Tickers, EmptyListsSayNothingWasFound) {
    Stock s;
    EXPECT_EQ(excess_list(s.data_file, kToday).lines, QStringList{kNoInventoryRecords});
    EXPECT_EQ(short_list(s.data_file, kToday).lines, QStringList{kNoInventoryRecords});
    s.batch(s.product(QStringLiteral("Far")), QStringLiteral("F1"), QDate(2026, 1, 1), 1, 10);
    const TickerList l = expiry_list(s.data_file, kToday);
    EXPECT_EQ(l.lines, QStringList{kNoExpiryItems});
    EXPECT_TRUE(l.empty_notice);
}

// Rate of sale = units gone out per day since the first input (the whole
// quantity when the first input is today); short below 30 days of sales,
// excess above 75.
TEST(Tickers, ShortAndExcessFollowTheRateOfSale) {
    Stock s;
    const qint64 quick = s.product(QStringLiteral("Quick"));  // 110 in today, 100 left: rate 10
    s.batch(quick, QStringLiteral("Q1"), QDate(2026, 1, 1), 11, 100);
    const qint64 idle = s.product(QStringLiteral("Idle"));  // nothing sold in 10 days
    s.batch(idle, QStringLiteral("I1"), QDate(2026, 1, 1), 4, 40, kToday.addDays(-10));
    const qint64 slow = s.product(QStringLiteral("Slow"));  // 20 sold in 20 days, 80 left
    s.batch(slow, QStringLiteral("S1"), QDate(2026, 1, 1), 5, 30, kToday.addDays(-20));
    s.batch(slow, QStringLiteral("S2"), QDate(2026, 1, 1), 2, 50, kToday.addDays(-5),
            QStringLiteral("25 TAB"));  // two packings of one product add up
    const qint64 loose =
        s.product(QStringLiteral("Loose"));  // packing without a number: 0 taken in
    s.batch(loose, QStringLiteral("L1"), QDate(2026, 1, 1), 3, 6, kToday.addDays(-3),
            QStringLiteral("TAB"));

    // Quick: need 300, shortage 200. Slow: rate 1, need 30, has 80. Loose: sold -6.
    EXPECT_EQ(short_list(s.data_file, kToday).lines, QStringList{QStringLiteral("Quick/ 200")});
    // Idle: limit 0, excess 40. Slow: limit 75, excess 5. Loose: rate -2, excess 6 + 150.
    EXPECT_EQ(excess_list(s.data_file, kToday).lines,
              (QStringList{QStringLiteral("Idle/ 40"), QStringLiteral("Slow/ 5"),
                           QStringLiteral("Loose/ 156")}));
}

TEST(Tickers, AFailedQueryLeavesTheListEmpty) {
    Stock s;
    s.exec(QStringLiteral("DROP TABLE inventory"));
    for (TickerKind k : {TickerKind::Expiry, TickerKind::Short, TickerKind::Excess}) {
        const TickerList l = ticker_list(k, s.data_file, kToday);
        EXPECT_TRUE(l.failed);
        EXPECT_TRUE(l.lines.isEmpty());
    }
}
