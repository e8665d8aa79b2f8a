// Stations working on one file at once. Adding lines on the same batches: the
// units are never sold twice, the loser is told the stock left, and a station
// killed in the middle of a line leaves the line and its stock move both or
// neither. Saving bills of every kind: each kind's numbers are distinct and
// without gaps, the credit bills' voucher numbers are never shared, and a
// station killed in the middle of a SAVE leaves the bill saved or open, whole.
#include <gtest/gtest.h>

#include "bill_shop.h"
#include "support/stations.h"

using qb::testing::BatchSpec;
using qb::testing::BillShop;
using qb::testing::station_lines;

namespace {

std::unique_ptr<QProcess> start(const QStringList& args,
                                const QString& helper = QStringLiteral("bill_adder")) {
    return qb::testing::start_station(helper, args);
}

}  // namespace

TEST(TwoStations, NeverSellMoreThanTheBatchHolds) {
    BillShop shop;
    const qint64 p = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    BatchSpec b;
    b.paid = 5;  // 50 units
    const qint64 batch = shop.add_batch(p, b);
    BatchSpec np;
    np.batch = QStringLiteral("NP1");
    np.supplier = -1;
    const qint64 np_batch = shop.add_batch(p, np);

    const QString id = QString::number(batch);
    std::unique_ptr<QProcess> a(start(
        {shop.file(), QStringLiteral("batch"), id, QStringLiteral("3"), QStringLiteral("15")}));
    std::unique_ptr<QProcess> c(start({shop.file(), QStringLiteral("np"), QString::number(np_batch),
                                       QStringLiteral("2"), QStringLiteral("10")}));
    std::unique_ptr<QProcess> d(start(
        {shop.file(), QStringLiteral("batch"), id, QStringLiteral("3"), QStringLiteral("15")}));
    int sold = 0, refused = 0;
    for (QProcess* x : {a.get(), d.get()}) {
        for (const QByteArray& line : station_lines(*x)) {
            if (line == "OK") {
                sold += 3;
            } else {
                ++refused;
                // The loser is told what the batch had left when it tried: less than 3.
                EXPECT_TRUE(line.startsWith("SHORT ")) << line.constData();
                EXPECT_LT(line.mid(6).toInt(), 3) << line.constData();
            }
        }
    }
    EXPECT_EQ(station_lines(*c).size(), 10);
    EXPECT_EQ(sold, 48);  // 16 lines of 3 out of 50
    EXPECT_EQ(refused, 14);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT a_sqty FROM inventory WHERE counter = ?"), {batch})
                  .toDouble(),
              2);
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT t_sqty FROM inventory WHERE counter = ?"), {np_batch})
            .toDouble(),
        20);
    // One entry serial per station, never shared.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT COUNT(DISTINCT srno) FROM bills")).toInt(), 3);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST(TwoStations, AStationKilledInTheMiddleOfALineLeavesBothOrNeither) {
    BillShop shop;
    const qint64 p = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    BatchSpec b;
    b.paid = 100000;  // a million units
    const qint64 batch = shop.add_batch(p, b);
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<QProcess> a(
            start({shop.file(), QStringLiteral("batch"), QString::number(batch),
                   QStringLiteral("1"), QStringLiteral("-1")}));
        qb::testing::kill_after_lines(*a, 5 + round * 7);
    }
    EXPECT_GT(shop.value(QStringLiteral("SELECT COUNT(*) FROM bills")).toInt(), 0);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

namespace {

QStringList saver(const BillShop& shop, const char* kind, qint64 batch, qint64 account, int user,
                  int count) {
    return {shop.file(),
            QString::fromLatin1(kind),
            QString::number(batch),
            QString::number(account),
            QString::number(user),
            QString::number(count)};
}

// Every saved bill of a kind holds whole bills of two lines, and every SR
// voucher stands for exactly the two lines carrying its number.
void expect_whole_bills(const BillShop& shop) {
    for (const char* column : {"inv_no_cash", "inv_no_counter", "inv_no_credit", "inv_no_kit"}) {
        const QString c = QString::fromLatin1(column);
        EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM bills WHERE "
                                            "%1 > 0 GROUP BY %1 HAVING COUNT(*) <> 2)")
                                 .arg(c)),
                  0)
            << column;
        // Numbers run from 1 without a gap.
        EXPECT_EQ(
            shop.count(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM bills WHERE %1 > 0").arg(c)),
            shop.count(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM bills").arg(c)))
            << column;
    }
    EXPECT_EQ(
        shop.count(QStringLiteral(
            "SELECT COUNT(*) FROM daybok d WHERE vouctype = 'SR' AND "
            "(SELECT COUNT(*) FROM bills b WHERE b.vno = d.vno AND b.inv_no_credit > 0) <> 2")),
        0);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE inv_no_credit > 0 AND "
                                        "NOT EXISTS (SELECT 1 FROM daybok d WHERE d.vno = "
                                        "bills.vno AND d.vouctype = 'SR')")),
              0);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
}

}  // namespace

TEST(TwoStations, StationsSavingEveryKindAtOnceNeverShareANumber) {
    BillShop shop;
    const qint64 p = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    BatchSpec b;
    b.paid = 10000;
    const qint64 batch = shop.add_batch(p, b);
    const qint64 debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));
    // A registered purchase batch numbered 40, a receipt numbered 30: SR
    // vouchers start above both.
    shop.exec(QStringLiteral("UPDATE inventory SET prno = 40"));
    shop.exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact) "
                             "VALUES ('RV', 30, '2026-12-01', 10000, 1, ?)"),
              {debtor});
    const int bills = 8;
    std::vector<std::unique_ptr<QProcess>> stations;
    int user = 2;
    for (const char* kind : {"cash", "cash", "counter", "credit", "credit", "kits"})
        stations.emplace_back(
            start(saver(shop, kind, batch, debtor, user++, bills), QStringLiteral("bill_saver")));
    int saved = 0;
    for (auto& s : stations) saved += static_cast<int>(station_lines(*s).size());
    EXPECT_EQ(saved, 6 * bills);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT MAX(inv_no_cash) FROM bills")), 2 * bills);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT MAX(inv_no_credit) FROM bills")), 2 * bills);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(DISTINCT vno) FROM daybok WHERE "
                                        "vouctype = 'SR' AND vno > 40")),
              2 * bills);
    expect_whole_bills(shop);
}

TEST(TwoStations, AStationKilledInTheMiddleOfASaveLeavesTheBillSavedOrOpen) {
    BillShop shop;
    const qint64 p = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    BatchSpec b;
    b.paid = 100000;
    const qint64 batch = shop.add_batch(p, b);
    const qint64 debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<QProcess> a(
            start(saver(shop, round == 1 ? "cash" : "credit", batch, debtor, 2, -1),
                  QStringLiteral("bill_saver")));
        qb::testing::kill_after_lines(*a, 3 + round * 4);
    }
    EXPECT_GT(shop.count(QStringLiteral("SELECT COUNT(*) FROM daybok")), 0);
    // An unsaved bill is left with its serial on every line and no number.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM bills WHERE srno > 0 AND "
                                        "(inv_no_cash > 0 OR inv_no_credit > 0 OR vno > 0)")),
              0);
    expect_whole_bills(shop);
}
