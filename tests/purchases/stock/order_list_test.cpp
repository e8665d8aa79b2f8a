// The order list from average sales: the quantity rule and the refill of this
// program's orders.mdb.
#include "purchases/order_list.h"

#include <gtest/gtest.h>

#include "core/program_dir.h"
#include "entry_shop.h"
#include "purchases/purchases_text.h"

using namespace qb;
using namespace qb::purchases;

TEST(OrderList, TheQuantityCoversThirtyDaysOfTheAverageOutflow) {
    const QDate today(2026, 12, 14);
    struct Case {
        double received, available;
        int days_ago;
        std::optional<double> expected;
    };
    for (const Case& c : {Case{1200, 300, 60, 150.0},         // 15 a day: 450 - 300
                          Case{1200, 500, 60, std::nullopt},  // 450 is not above 500
                          Case{10, 4, 0, 176.0},              // received today: the whole outflow
                          Case{2.4, 1, 30, std::nullopt},     // 0.4 rounds to nothing
                          Case{2.5, 1, 30, 1.0},              // 0.5 rounds up
                          Case{10, 10, 30, std::nullopt}}) {  // nothing went out
        EXPECT_EQ(order_quantity(c.received, c.available, today.addDays(-c.days_ago), today),
                  c.expected)
            << c.received << " " << c.available << " " << c.days_ago;
    }
}

TEST(OrderList, TheRefillWritesOnlyProductsToOrderAndAFailedOneLeavesTheListAsItWas) {
    qb::testing::EntryShop shop;
    const qint64 maker = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    const qint64 idle_maker = shop.add_maker(QStringLiteral("Idle Labs"), QStringLiteral("IDL"));
    const qint64 tablet = shop.add_product(QStringLiteral("ASTHALIN"), QStringLiteral("10"), maker);
    const QDate today(2026, 12, 14);
    const auto batch = [&](qint64 product, double packs, double units_left, int days_ago) {
        qb::testing::BatchRow b;
        b.product = product;
        b.packing = product == shop.syrup ? QStringLiteral("1") : QStringLiteral("10");
        b.paid = packs;
        b.units_on_hand = units_left;
        b.input_date = today.addDays(-days_ago);
        shop.add_batch(b);
    };
    batch(shop.vitamin, 60, 0, 60);  // two batches: 1200 units, 300 left, first 60 days ago
    batch(shop.vitamin, 60, 300, 10);
    batch(shop.syrup, 10, 10, 30);  // nothing went out
    batch(tablet, 3, 10, 0);        // 20 units out today

    const QString orders = scratch_db_path(shop.dir.path(), ScratchDb::Orders);
    const auto rows = [&orders] {
        auto db = db::Database::open(orders, db::OpenMode::SharedReadOnly);
        QStringList out;
        for (const db::Row& r : db->query(QStringLiteral("SELECT * FROM orders ORDER BY mcode")))
            out << QStringLiteral("%1:%2:%3")
                       .arg(r.integer(QStringLiteral("mcode")))
                       .arg(r.real(QStringLiteral("qty")))
                       .arg(r.real(QStringLiteral("num1")));
        return out;
    };
    OrderListResult r = refill_order_list(shop.file(), orders, 0, today);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    const QStringList all = {QStringLiteral("%1:150:300").arg(shop.vitamin),
                             QStringLiteral("%1:590:10").arg(tablet)};
    EXPECT_EQ(rows(), all);

    // A second program's list is its own.
    const QString other = shop.dir.file(QStringLiteral("other_orders.mdb"));
    QFile::copy(orders, other);
    r = refill_order_list(shop.file(), other, maker, today);
    ASSERT_TRUE(r.outcome.ok);
    EXPECT_EQ(rows(), all);

    // A maker without batches: the message, and the list as it was.
    r = refill_order_list(shop.file(), orders, idle_maker, today);
    EXPECT_EQ(r.outcome.message.text, text::kNoInventoryRecords);
    EXPECT_EQ(rows(), all);
    auto db = db::Database::open(other, db::OpenMode::SharedReadOnly);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM orders")).toLongLong(), 1);
    EXPECT_EQ(order_list_makers(shop.file()).front(), (Choice{QStringLiteral("ALL"), 0}));

    // A maker deleted after it was chosen: its products are no one's, and the
    // list is left as it was.
    shop.open()->exec(QStringLiteral("DELETE FROM manufacturers WHERE man_code = ?"), {maker});
    r = refill_order_list(shop.file(), other, maker, today);
    EXPECT_EQ(r.outcome.message.text, text::kNoInventoryRecords);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM orders")).toLongLong(), 1);
}
