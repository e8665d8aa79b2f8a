// The choice lists, the history list and the unit price as the windows read them.
#include <gtest/gtest.h>

#include "entry_shop.h"
#include "purchases/purchases_text.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::add;
using qb::testing::EntryShop;

TEST(StockLists, OfferProductsSuppliersAndAccountsPerWindow) {
    EntryShop shop;
    const qint64 old = shop.add_product(QStringLiteral("ASPIRIN"), QStringLiteral("20"));
    // A discontinued product must drop out of the purchase list but stay in the opening-stock list
    // below.
    shop.open()->exec(QStringLiteral("UPDATE medicines SET discontinue = -1 WHERE mcode = ?"),
                      {old});
    const qint64 acme = shop.add_supplier(QStringLiteral("ACME"));
    shop.add_debtor(QStringLiteral("CUSTOMER"));
    const Lists purchase = load_lists(shop.file(), Window::Purchase);
    ASSERT_TRUE(purchase.outcome.ok);
    ASSERT_EQ(purchase.products.size(), 2u);
    // The syrup comes first although the vitamin was added before it: the list runs by name.
    EXPECT_EQ(purchase.products[0], (Choice{QStringLiteral("COUGH SYRUP >> 1"), shop.syrup}));
    // The debtor added above must not turn up among the suppliers.
    EXPECT_EQ(purchase.suppliers, (Choices{{QStringLiteral("ACME"), acme}}));
    ASSERT_EQ(purchase.accounts.size(), 9u);
    EXPECT_EQ(purchase.accounts[0].first, 12);
    EXPECT_TRUE(purchase.accounts[0].second.has_value());

    const Lists opening = load_lists(shop.file(), Window::OpeningStock);
    EXPECT_EQ(opening.products.front(), (Choice{QStringLiteral("ASPIRIN >> 20"), old}));
    EXPECT_TRUE(opening.suppliers.empty());
    EXPECT_TRUE(opening.accounts.empty());
    // The conversion offers one account fewer than the purchase window, 8 against 9.
    EXPECT_EQ(load_lists(shop.file(), Window::Conversion).accounts.size(), 8u);

    shop.open()->exec(QStringLiteral("DELETE FROM medicines"));
    const Lists none = load_lists(shop.file(), Window::DeliveryNote);
    EXPECT_EQ(none.outcome.message.text, text::kNoProducts);
    EXPECT_EQ(none.outcome.message.title, QStringLiteral("Quorbel : DATA NOT TRACED"));
}

TEST(InputHistory, ListsEachWindowsInputsAndMarksADearerPurchaseOfItsOwnList) {
    EntryShop shop;
    // With no earlier input the purchase window reports that there is none, while opening stock
    // accepts an empty list.
    EXPECT_EQ(history(shop.file(), Window::Purchase, shop.vitamin).outcome.message.text,
              text::kNoPrevious);
    EXPECT_TRUE(history(shop.file(), Window::OpeningStock, shop.vitamin).outcome.ok);

    EntryLine l = shop.line(shop.vitamin);
    const AddResult cheap = add(shop, Window::Purchase, Document{}, l);
    l.rate = QStringLiteral("120");
    const AddResult dear = add(shop, Window::Purchase, Document{}, l);
    add(shop, Window::OpeningStock, Document{}, l);
    // The bill dates are set against the order of entry: the cheap purchase gets 1 May and the
    // dear one 1 April, so sorting by date puts the cheap one first.
    shop.open()->exec(
        QStringLiteral("UPDATE inventory SET pur_bill_dt = '2026-05-01' WHERE counter = ?"),
        {cheap.counter});
    shop.open()->exec(
        QStringLiteral("UPDATE inventory SET pur_bill_dt = '2026-04-01' WHERE counter = ?"),
        {dear.counter});

    const HistoryList p = history(shop.file(), Window::Purchase, shop.vitamin);
    ASSERT_EQ(p.rows.size(), 2u);  // purchases only, newest bill first
    EXPECT_EQ(p.rows[0][2], QStringLiteral("100.00"));
    EXPECT_EQ(p.rows[0][1], QStringLiteral("06/28"));
    EXPECT_EQ(p.rows[0][7], QStringLiteral("12.00"));
    EXPECT_EQ(p.rows[0][8], QStringLiteral("12.60"));
    EXPECT_EQ(p.rows[0][10], QStringLiteral("01/05/26"));
    // Row 1 is the purchase at 120, dearer than the newest at 100, so the mark goes there.
    EXPECT_EQ(p.marked_row, 1);
    EXPECT_EQ(p.caption, text::kHistoryCaption);
    // The delivery-note list also takes in the opening-stock input, giving 3 rows, writes the
    // expiry with a four-digit year and marks nothing.
    const HistoryList all = history(shop.file(), Window::DeliveryNote, shop.vitamin);
    EXPECT_EQ(all.rows.size(), 3u);
    EXPECT_EQ(all.rows[0][1], QStringLiteral("06/2028"));
    EXPECT_EQ(all.marked_row, -1);
}

TEST(UnitPriceKey, ChecksTheTaxTypesAndProductThenReadsThePacking) {
    EntryShop shop;
    EntryLine l = shop.line(shop.vitamin);
    l.mrp = QStringLiteral("100");
    l.tax_type1 = 1;
    // An MRP of 100 over a packing of 10 gives 10 per unit.
    EXPECT_EQ(unit_price(shop.file(), Window::Purchase, l, 1).text, QStringLiteral("10"));
    l.tax_type2 = -1;
    EXPECT_EQ(unit_price(shop.file(), Window::Purchase, l, 1).outcome.focus, Field::TaxType2);
    EXPECT_TRUE(unit_price(shop.file(), Window::OpeningStock, l, 1).outcome.ok);
    l.tax_type1 = -1;
    // Both tax types are now -1 and the first gets the focus, so it is checked before the second.
    EXPECT_EQ(unit_price(shop.file(), Window::Purchase, l, 1).outcome.focus, Field::TaxType1);
    l.tax_type1 = 0;
    l.tax_type2 = 0;
    l.product = 0;
    EXPECT_EQ(unit_price(shop.file(), Window::Purchase, l, 1).outcome.message.text,
              text::kSelectProduct);
    // Key 999 passes the check for a chosen product but has no master. The text still reads
    // VITAMIN C >> 10, so the packing must come from the product's record and not from that text.
    l.product = 999;
    const UnitPriceResult missing = unit_price(shop.file(), Window::Purchase, l, 1);
    EXPECT_EQ(missing.outcome.message.text, text::kPackingUnreadable);
    EXPECT_EQ(missing.outcome.message.title, QStringLiteral("Quorbel : DATA READ FAILURE."));
}
