// Short-supplied items: a supplier's batches whose scheme holds packs above 0.
#include "purchases/short_supplies.h"

#include <gtest/gtest.h>

#include "entry_shop.h"
#include "purchases/purchases_text.h"

using namespace qb;
using namespace qb::purchases;

// Batches are stored for two of three suppliers, their scheme text is written straight into the
// inventory table, and short_supplies is then asked for one supplier's list. The same call is
// repeated for a supplier without batches and for supplier 0, which must fail with different
// messages and no rows. Last, the supplier choices are read from the same file.
TEST(ShortSupplies, OnlyTheSuppliersBatchesWithPacksShortAreListed) {
    qb::testing::EntryShop shop;
    const qint64 medi = shop.add_supplier(QStringLiteral("Medi Distributors"));
    const qint64 other = shop.add_supplier(QStringLiteral("Other Pharma"));
    const qint64 none = shop.add_supplier(QStringLiteral("Quiet Agencies"));
    const auto batch = [&](qint64 supplier, const char* scheme, int op = 0) {
        qb::testing::BatchRow b;
        b.product = shop.vitamin;
        b.paid = 10;
        b.supplier = supplier;
        b.op = op;
        const qint64 counter = shop.add_batch(b);
        shop.open()->exec(
            QStringLiteral("UPDATE inventory SET scheme = ?, pur_bill_no = ?, "
                           "pur_bill_dt = ? WHERE counter = ?"),
            {QString::fromLatin1(scheme), QStringLiteral("MB-7"), QDate(2026, 5, 2), counter});
    };
    batch(medi, "-");
    batch(medi, "0");
    batch(medi, "2.5");
    batch(medi, "3 PACKS", 4);  // a delivery note's batch counts as well
    batch(other, "4");

    const ShortSupplies listed = short_supplies(shop.file(), medi);
    ASSERT_TRUE(listed.outcome.ok);
    // Of this supplier's four batches "-" and "0" mean no packs short, which leaves "2.5" and "3
    // PACKS"; the other supplier's 4 must not add a third row.
    ASSERT_EQ(listed.rows.size(), 2U);
    EXPECT_EQ(listed.rows[0],
              QStringList({QStringLiteral("VITAMIN C"), QStringLiteral("10"), QStringLiteral("2.5"),
                           QStringLiteral("MB-7"), QStringLiteral("02/05/26")}));
    // The number at the front of "3 PACKS" is what counts, and the words after it are dropped.
    EXPECT_EQ(listed.rows[1][2], QStringLiteral("3"));

    struct Case {
        qint64 supplier;
        QString message;
    };
    for (const Case& c : {Case{none, text::kNoShortSupplies}, Case{0, text::kSelectSupplier}}) {
        const ShortSupplies r = short_supplies(shop.file(), c.supplier);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_TRUE(r.rows.empty());
    }
    const SupplierChoices suppliers = short_supply_suppliers(shop.file());
    ASSERT_TRUE(suppliers.outcome.ok);
    ASSERT_FALSE(suppliers.suppliers.empty());
    // The name was added in mixed case; the choices show it in capitals.
    EXPECT_EQ(suppliers.suppliers.front().text, QStringLiteral("MEDI DISTRIBUTORS"));
}
