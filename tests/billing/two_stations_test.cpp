// Two stations adding lines on the same batches at once: the units are never
// sold twice, the loser is told the stock left, and a station killed in the
// middle of a line leaves the line and its stock move both or neither.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include "bill_shop.h"

using qb::testing::BatchSpec;
using qb::testing::BillShop;

namespace {

QProcess* start(const QStringList& args) {
    auto* p = new QProcess;
    p->start(qb::testing::helper_path(QStringLiteral("bill_adder")), args);
    EXPECT_TRUE(p->waitForStarted(5000));
    return p;
}

QList<QByteArray> outputs(QProcess& p) {
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    QList<QByteArray> out = p.readAllStandardOutput().split('\n');
    out.removeAll(QByteArray());
    return out;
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
        for (const QByteArray& line : outputs(*x)) {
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
    EXPECT_EQ(outputs(*c).size(), 10);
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
        QByteArray seen;
        QElapsedTimer t;
        t.start();
        while (seen.count('\n') < 5 + round * 7 && t.elapsed() < 20000) {
            a->waitForReadyRead(50);
            seen += a->readAllStandardOutput();
        }
        a->kill();
        a->waitForFinished(5000);
    }
    EXPECT_GT(shop.value(QStringLiteral("SELECT COUNT(*) FROM bills")).toInt(), 0);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}
