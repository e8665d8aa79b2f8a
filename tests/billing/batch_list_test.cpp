// Choosing what to sell: the batch list, its costs, the bar-code pick, the
// cash window's product search, the rate from the MRP and the window's lists.
#include "billing/batch_list.h"

#include <gtest/gtest.h>

#include "bill_shop.h"
#include "billing/billing_text.h"
#include "core/module1.h"

using namespace qb::billing;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
namespace t = qb::billing::text;

namespace {

// Stands in for the user at a yes/no question by giving a fixed reply. When asked is given, it
// counts the questions, and the int it points to must outlive the returned callback.
Ask answer(bool yes, int* asked = nullptr) {
    return [yes, asked](const qb::msg::Message&) {
        if (asked) ++*asked;
        return yes;
    };
}

// The maker is declared before the product because the product's initialiser uses its id. The 50
// is the stock level that the below_stock_level checks compare against.
struct BatchList : ::testing::Test {
    BillShop shop;
    qint64 maker = shop.add_maker(QStringLiteral("Cipla"));
    qint64 product =
        shop.add_product(QStringLiteral("Paracetamol"), QStringLiteral("10 tabs"), 50, maker);

    // Packs paid are a tenth of the units, to agree with the product's packing of 10 tabs: 20
    // units mean 2 packs.
    BatchSpec batch(const char* name, QDate expiry, double units) {
        BatchSpec b;
        b.batch = QString::fromLatin1(name);
        b.expiry = expiry;
        b.paid = units / 10;
        b.units = units;
        return b;
    }
};

}  // namespace

TEST_F(BatchList, ListsSellableBatchesEarliestExpiryFirstAndEveryNpBatch) {
    shop.add_batch(product, batch("MAR", QDate(2027, 3, 1), 10));
    shop.add_batch(product, batch("JAN", QDate(2027, 1, 1), 20));
    // EMPTY and LOCKED expire before JAN and MAR, so they would stand ahead of them if either were
    // let through.
    shop.add_batch(product, batch("EMPTY", QDate(2026, 1, 1), 0));
    BatchSpec locked = batch("LOCKED", QDate(2026, 2, 1), 5);
    locked.locked = true;
    shop.add_batch(product, locked);
    BatchSpec np = batch("NP", QDate(2026, 3, 1), 0);
    // A supplier of -1 sends the batch to np_batches instead of the ordinary list, where it
    // appears even with no units left.
    np.supplier = -1;
    const qint64 np_id = shop.add_batch(product, np);
    // The quantity is set directly in the table and must come back as the row's sold figure.
    shop.exec(QStringLiteral("UPDATE inventory SET t_sqty = 4 WHERE counter = ?"), {np_id});
    // Added last but with the earliest expiry, this batch must come first, which shows that the
    // order follows expiry and not insertion. Its date does not keep it off the list.
    BatchSpec expired = batch("OLD", QDate(2025, 1, 1), 1);
    shop.add_batch(product, expired);

    const BatchListing l = list_batches(shop.file(), BillKind::Cash, product, {}, answer(true));
    ASSERT_TRUE(l.outcome.ok);
    EXPECT_EQ(l.outcome.focus, Field::BatchList);
    QStringList names;
    for (const BatchRow& b : l.batches) names << b.batch;
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("OLD"), QStringLiteral("JAN"), QStringLiteral("MAR")}));
    ASSERT_EQ(l.np_batches.size(), 1u);
    EXPECT_EQ(l.np_batches[0].batch, QStringLiteral("NP"));
    EXPECT_EQ(l.np_batches[0].sold, 4);
    // OLD 1, JAN 20 and MAR 10 make 31. The 5 units of the locked batch are not counted here,
    // unlike in the cash window's bar-code total.
    EXPECT_EQ(*l.total_stock, 31);
    EXPECT_TRUE(l.below_stock_level);  // 31 against 50
    // The listing puts the name in capitals, while refresh_lists returns it as it was entered. The
    // 10 units per pack are read from the front of the packing text, 10 tabs.
    EXPECT_EQ(l.product.name, QStringLiteral("PARACETAMOL"));
    EXPECT_EQ(l.product.units_per_pack, 10);
    EXPECT_EQ(l.product.rack, QStringLiteral("R1"));
    EXPECT_EQ(*l.product.manufacturer, QStringLiteral("CIPLA"));
    EXPECT_EQ(l.batches[1].purchase_ref, QStringLiteral("PB1/-"));
    EXPECT_EQ(l.batches[1].mcode, product);
}

TEST_F(BatchList, TotalStockIsNotLimitedAndMeetsTheStockLevelExactly) {
    // Each batch fits a signed 16-bit integer but their sum does not, so a total held in one would
    // fail here.
    shop.add_batch(product, batch("A", QDate(2027, 1, 1), 30000));
    shop.add_batch(product, batch("B", QDate(2027, 2, 1), 30000));
    const BatchListing l = list_batches(shop.file(), BillKind::Counter, product, {}, answer(true));
    EXPECT_EQ(*l.total_stock, 60000);
    // Stock equal to the level is not below it: 50 against 50 gives no warning.
    const qint64 exact = shop.add_product(QStringLiteral("Exact"), QStringLiteral("1"), 50);
    shop.add_batch(exact, batch("E", QDate(2027, 1, 1), 50));
    EXPECT_FALSE(
        list_batches(shop.file(), BillKind::Cash, exact, {}, answer(true)).below_stock_level);
}

// The cost spreads the price of the paid packs over paid and free packs, then over the units in a
// pack. At a rate of 10 with 10 paid and 1 free, 100 / 11 gives 9.0909, and with ten units per
// pack 0.9091. An op of 1 returns the rate untouched, ignoring discount, free packs and packing.
// With no packs, or a packing without a leading number, the result is 0 instead of a division by
// zero.
TEST_F(BatchList, CostPerUnitCases) {
    struct Case {
        const char* what;
        int op;
        double rate;
        const char* discount;
        double paid, free;
        const char* packing;
        const char* cost;
    } cases[] = {
        {"one free pack to ten paid", 0, 10, "0", 10, 1, "1", "9.0909"},
        {"ten per cent off", 0, 10, "10", 10, 0, "1", "9.0000"},
        {"ten units per pack", 0, 10, "0", 10, 1, "10", "0.9091"},
        {"discount typed with text after it", 0, 10, "10 %", 10, 0, "1", "9.0000"},
        {"opening stock keeps its rate", 1, 4.25, "50", 10, 5, "10", "4.2500"},
        {"no packs", 0, 10, "0", 0, 0, "10", "0.0000"},
        {"no units per pack", 0, 10, "0", 10, 0, "strip", "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BatchCostInput in{
            c.op,   qb::Currency::from_double(c.rate), QString::fromLatin1(c.discount), c.paid,
            c.free, QString::fromLatin1(c.packing)};
        EXPECT_EQ(batch_unit_cost(in).to_text4(), QString::fromLatin1(c.cost));
    }
    // The list carries the same cost, and a batch that costs 0 is still listed.
    BatchSpec none = batch("NONE", QDate(2027, 1, 1), 5);
    // No paid packs makes the cost 0, while the 5 units keep the batch sellable, so it tests that
    // listing depends on stock and not on cost.
    none.paid = 0;
    none.units = 5;
    shop.add_batch(product, none);
    // Repeats the first case of the table through the database, so the listing must reach the same
    // 9.0909 from stored columns.
    BatchSpec free = batch("FREE", QDate(2027, 2, 1), 5);
    free.pur_rate = 10;
    free.paid = 10;
    free.free = 1;
    free.packing = QStringLiteral("1");
    shop.add_batch(product, free);
    // The cost must not depend on which window asks. The indexes hold because NONE expires a month
    // before FREE.
    for (BillKind kind : {BillKind::Cash, BillKind::Counter, BillKind::Credit, BillKind::Kits}) {
        const BatchListing l = list_batches(shop.file(), kind, product, {}, answer(true));
        ASSERT_EQ(l.batches.size(), 2u);
        EXPECT_EQ(l.batches[0].cost.to_text4(), QStringLiteral("0.0000"));
        EXPECT_EQ(l.batches[1].cost.to_text4(), QStringLiteral("9.0909"));
    }
}

TEST_F(BatchList, ANoStockProductSaysSoAndNeverKeepsTheLastProductsNpBatches) {
    // This NP batch belongs to the fixture's product, not to the empty one listed below, so it
    // must not turn up in any of the results.
    BatchSpec np = batch("OTHER-NP", QDate(2027, 1, 1), 0);
    np.supplier = -1;
    shop.add_batch(product, np);
    const qint64 empty = shop.add_product(QStringLiteral("Empty"), QStringLiteral("1"), 5);
    const BatchListing cash = list_batches(shop.file(), BillKind::Cash, empty, {}, answer(true));
    EXPECT_EQ(cash.outcome.message.text, t::kNoStock);
    EXPECT_EQ(cash.outcome.message.title, QStringLiteral("Quorbel : DATA NOT AVAILABLE"));
    // np_listed together with an empty np_batches says that the list was read and nothing was
    // found, which tells the window to show an empty list instead of leaving the old rows.
    EXPECT_TRUE(cash.np_listed);
    EXPECT_TRUE(cash.np_batches.empty());
    EXPECT_FALSE(cash.total_stock);  // the label keeps its text

    // The credit window puts the question to the user, where the cash window above reported no
    // stock despite a callback that says yes. The counter proves it asks exactly once.
    int asked = 0;
    const BatchListing no =
        list_batches(shop.file(), BillKind::Credit, empty, {}, answer(false, &asked));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(no.outcome.ok);
    // After a no, the total stays unset. After a yes it is a real 0, which is below the product's
    // level of 5, and the focus moves to the NP list.
    EXPECT_FALSE(no.total_stock);
    const BatchListing yes = list_batches(shop.file(), BillKind::Credit, empty, {}, answer(true));
    EXPECT_TRUE(yes.outcome.ok);
    EXPECT_EQ(yes.outcome.focus, Field::NpList);
    EXPECT_EQ(*yes.total_stock, 0);
    EXPECT_TRUE(yes.below_stock_level);

    // No product chosen is a different failure from a product without stock, with its own message
    // and title.
    const BatchListing none =
        list_batches(shop.file(), BillKind::Cash, std::nullopt, {}, answer(true));
    EXPECT_EQ(none.outcome.message.text, t::kPleaseSelectProduct);
    EXPECT_EQ(none.outcome.message.title, QStringLiteral("Quorbel : REQUIRED DATA MISSING"));
}

TEST_F(BatchList, SubstitutesListTheOtherProductsOfTheGroup) {
    // The last argument, 7, puts the three products in one group. The fixture's product is given
    // no group.
    const qint64 a = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("15"), 0, 0, 7);
    const qint64 b = shop.add_product(QStringLiteral("Dolo"), QStringLiteral("10"), 0, 0, 7);
    const qint64 c = shop.add_product(QStringLiteral("Calpol"), QStringLiteral("10"), 0, 0, 7);
    // The composition text is tied to the product through the Type column, which holds the
    // product's id.
    shop.exec(
        QStringLiteral("INSERT INTO compose (Type, Description) VALUES (?, 'Paracetamol 650')"),
        {b});
    shop.add_batch(b, batch("D1", QDate(2027, 1, 1), 4));
    shop.add_batch(b, batch("D2", QDate(2027, 1, 1), 6));
    shop.add_batch(a, batch("C1", QDate(2027, 1, 1), 1));
    BatchListOptions o;
    o.show_substitutes = true;
    const BatchListing l = list_batches(shop.file(), BillKind::Cash, a, o, answer(true));
    ASSERT_TRUE(l.substitutes);
    // Crocin itself is left out of its own substitutes, so three products in the group give two
    // rows.
    ASSERT_EQ(l.substitutes->size(), 2u);
    // The indexes rely on Dolo coming before Calpol, although Calpol is first by name.
    EXPECT_EQ((*l.substitutes)[0].product, QStringLiteral("DOLO>>10"));
    EXPECT_EQ((*l.substitutes)[0].composition, QStringLiteral("Paracetamol 650"));
    // The stock is added up over the product's batches: 4 + 6 = 10. Calpol has no batch, so its
    // stock is unset and not 0.
    EXPECT_EQ(*(*l.substitutes)[0].stock, 10);
    EXPECT_FALSE((*l.substitutes)[1].stock);
    (void)c;
    EXPECT_FALSE(list_batches(shop.file(), BillKind::Cash, product, o, answer(true))
                     .substitutes);  // group 0
}

TEST_F(BatchList, BarCodePicks) {
    BatchSpec coded = batch("X1", QDate(2027, 1, 1), 8);
    coded.bar_code = 123;
    const qint64 x1 = shop.add_batch(product, coded);
    const qint64 other = shop.add_product(QStringLiteral("Other"), QStringLiteral("5"));
    BatchSpec shared = batch("Y1", QDate(2027, 2, 1), 3);
    shared.bar_code = 123;  // carried in from another station
    const qint64 y1 = shop.add_batch(other, shared);
    // Two batches that have a code but can't be sold, one locked and one with no units. The cases
    // below expect a different answer for each.
    BatchSpec locked = batch("L", QDate(2027, 1, 1), 5);
    locked.bar_code = 200;
    locked.locked = true;
    shop.add_batch(product, locked);
    BatchSpec sold = batch("S", QDate(2027, 1, 1), 0);
    sold.bar_code = 300;
    shop.add_batch(product, sold);

    // The typed code is compared as a number, so leading blanks and zeros don't matter and this
    // finds code 123.
    const CodePick p = pick_by_bar_code(shop.file(), BillKind::Cash, QStringLiteral("  00123"));
    ASSERT_TRUE(p.outcome.ok);
    EXPECT_EQ(p.outcome.focus, Field::Quantity);
    ASSERT_EQ(p.batches.size(), 2u);  // every batch of the code, each with its product
    EXPECT_EQ(p.batches[0].counter, x1);
    EXPECT_EQ(p.batches[1].counter, y1);
    EXPECT_EQ(p.batches[1].mcode, other);
    // With several batches found, the box shows the product of the first one, its name in capitals
    // and its packing as stored.
    EXPECT_EQ(p.code_box, QStringLiteral("PARACETAMOL>>10 tabs"));
    EXPECT_EQ(p.total_stock, 13);  // the product's units over all its batches, locked ones too
    EXPECT_TRUE(p.below_stock_level);
    // The credit window counts differently: the units of the batches that share the code, 8 + 3
    // across two products. The cash total of 13 is 8 + 5 for the first product alone.
    EXPECT_EQ(pick_by_bar_code(shop.file(), BillKind::Credit, QStringLiteral("123")).total_stock,
              11);

    // A locked batch's code is answered like an unknown one. Zero, text and a number too long for
    // 64 bits are also wrong codes and not errors of another kind. For a sold-out batch the
    // counter window names the product, while the credit window has one message for sold out and
    // unknown alike.
    struct Case {
        BillKind kind;
        const char* typed;
        QString message;
    } cases[] = {
        {BillKind::Cash, "200", t::kWrongCode},
        {BillKind::Kits, "999", t::kWrongCode},
        {BillKind::Cash, "0", t::kWrongCode},
        {BillKind::Cash, "abc", t::kWrongCode},
        {BillKind::Cash, "99999999999999999999999", t::kWrongCode},
        {BillKind::Counter, "300", t::kNoStockProduct + QStringLiteral("PARACETAMOL > 10 TABS")},
        {BillKind::Credit, "300", t::kNoStock},
        {BillKind::Credit, "999", t::kNoStock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const CodePick r = pick_by_bar_code(shop.file(), c.kind, QString::fromLatin1(c.typed));
        EXPECT_EQ(r.outcome.message.text, c.message);
        EXPECT_EQ(r.outcome.message.title, QStringLiteral("Quorbel : DATA NOT AVAILABLE"));
        // A failed pick puts the focus back in the code box, where a successful one moves it on to
        // the quantity, and it returns no batches.
        EXPECT_EQ(r.outcome.focus, Field::CodeBox);
        EXPECT_TRUE(r.batches.empty());
    }
}

// Searching starts with a star and needs more than one character after it: a star and one letter
// hides the list, and text without a star leaves it as it is. The products are added out of name
// order so that the sorted result shows.
TEST_F(BatchList, ProductSearchBindsTheTypedText) {
    shop.add_product(QStringLiteral("Vitamin C"), QStringLiteral("10"));
    shop.add_product(QStringLiteral("Multivitamin"), QStringLiteral("30"));
    shop.add_product(QStringLiteral("50% Dextrose"), QStringLiteral("1"));
    shop.add_product(QStringLiteral("O'Brien's Tonic"), QStringLiteral("1"));
    using A = ProductSearch::Action;
    EXPECT_EQ(search_products(shop.file(), QStringLiteral("*v")).action, A::Hide);
    EXPECT_EQ(search_products(shop.file(), QStringLiteral("vit")).action, A::Keep);
    // The text may stand anywhere in the name and its case is ignored, so both Vitamin C and
    // Multivitamin match.
    const ProductSearch vit = search_products(shop.file(), QStringLiteral("*vit"));
    EXPECT_EQ(vit.action, A::Fill);
    EXPECT_EQ(vit.rows,
              (QStringList{QStringLiteral("Multivitamin>>30"), QStringLiteral("Vitamin C>>10")}));
    EXPECT_EQ(search_products(shop.file(), QStringLiteral("*0%")).rows,
              QStringList{QStringLiteral("50% Dextrose>>1")});
    // Taken as wildcards, these two characters would match every product name, so an empty result
    // proves they were escaped.
    EXPECT_EQ(search_products(shop.file(), QStringLiteral("*_%")).action, A::Empty);  // literal
    EXPECT_EQ(search_products(shop.file(), QStringLiteral("*'b")).rows,
              QStringList{QStringLiteral("O'Brien's Tonic>>1")});
    // The quote stays part of the searched text. If it ended the string, the OR would match every
    // product instead of none.
    EXPECT_EQ(search_products(shop.file(), QStringLiteral("*x' OR 1=1 --")).action, A::Empty);
    // Each typed star becomes a percent sign and one more is added at the end, while a typed
    // underscore, percent sign or backslash gets a backslash in front so that it matches itself.
    EXPECT_EQ(search_pattern(QStringLiteral("*a_b%c*d\\")), QStringLiteral("%a\\_b\\%c%d\\\\%"));
}

// The MRP is for a pack, so it is divided by the units per pack and then raised by the percentage:
// 100.00 / 10 = 10.00, plus 5 per cent is 10.50. An empty percentage adds nothing. A missing
// product, a zero MRP and a packing without a number share one message, and a product id that
// isn't found has its own. The rate stays empty on each failure.
TEST_F(BatchList, RateFromTheMrp) {
    const qint64 strips = shop.add_product(QStringLiteral("Strips"), QStringLiteral("strip"));
    struct Case {
        std::optional<qint64> product;
        const char* mrp;
        const char* percent;
        QString rate;
        QString message;
    } cases[] = {
        {product, "100.00", "5", QStringLiteral("10.50"), {}},
        {product, "100.00", "", QStringLiteral("10.00"), {}},
        {std::nullopt, "100.00", "5", {}, t::kSelectProductFromList},
        {product, "0.00", "5", {}, t::kSelectProductFromList},
        {strips, "100.00", "5", {}, t::kSelectProductFromList},
        {987654, "100.00", "5", {}, t::kUnableToTrace},
    };
    for (const Case& c : cases) {
        const RateFromMrp r = rate_from_mrp(shop.file(), c.product, QString::fromLatin1(c.mrp),
                                            QString::fromLatin1(c.percent));
        EXPECT_EQ(r.rate, c.rate);
        EXPECT_EQ(r.outcome.message.text, c.message);
    }
}

TEST_F(BatchList, RefreshFillsEachListOnceAndSaysWhatIsMissing) {
    // The missing doctors are reported, but the product list is still filled and returned with the
    // message.
    const WindowLists none = refresh_lists(shop.file(), BillKind::Cash, {});
    EXPECT_EQ(none.outcome.message.text, t::kNoDoctors);
    EXPECT_EQ(none.outcome.message.title, QStringLiteral(" Quorbel : DATA NOT FOUND."));
    EXPECT_EQ(none.products.size(), 1u);
    EXPECT_EQ(none.products[0].text, QStringLiteral("Paracetamol >> 10 tabs"));
    EXPECT_EQ(none.products[0].code, product);

    shop.exec(QStringLiteral("INSERT INTO doctors (doctors) VALUES ('Dr. Rao')"));
    shop.exec(QStringLiteral(
        "INSERT INTO computers (Description, Path) VALUES ('Back office', 'x.qdt')"));
    // A discontinued product must stay out, so the lists below still hold one product.
    shop.exec(QStringLiteral(
        "INSERT INTO medicines (mname, packing, discontinue) VALUES ('Banned', '1', -1)"));
    // Refreshing twice must give the same lists, with nothing appended to what the first call
    // found.
    for (int i = 0; i < 2; ++i) {
        const WindowLists counter = refresh_lists(shop.file(), BillKind::Counter, {});
        EXPECT_TRUE(counter.outcome.ok);
        EXPECT_EQ(counter.products.size(), 1u);
        EXPECT_EQ(counter.stations, QStringList{QStringLiteral("Back office")});
        EXPECT_TRUE(counter.stations_read);
    }
    // The cash window doesn't read the stations even though one now exists, and the flag tells
    // that apart from a list that was read and found empty.
    EXPECT_FALSE(refresh_lists(shop.file(), BillKind::Cash, {}).stations_read);

    // The doctors are in place by now, so the missing customers are what the credit window
    // reports.
    const WindowLists credit = refresh_lists(shop.file(), BillKind::Credit, {});
    EXPECT_EQ(credit.outcome.message.text, t::kNoLedgerAccounts);
    EXPECT_FALSE(credit.customers_read);
    EXPECT_EQ(credit.outcome.focus, Field::Entry);
    // An account counts as a customer through its ledger group, so the new account goes into one
    // of the groups under parent 24.
    const qint64 group =
        shop.value(QStringLiteral("SELECT code FROM ledger_grps WHERE Parent = 24 LIMIT 1"))
            .toLongLong();
    shop.exec(QStringLiteral(
                  "INSERT INTO ledger_acts (code, Name, Type) VALUES (900, 'Apollo Clinic', ?)"),
              {group});
    const WindowLists credit2 = refresh_lists(shop.file(), BillKind::Credit, {});
    EXPECT_TRUE(credit2.outcome.ok);
    ASSERT_EQ(credit2.customers.size(), 1u);
    EXPECT_EQ(credit2.customers[0].code, 900);

    // Doctors and a customer remain, so the lack of products is what gets reported. The credit and
    // kit windows word it differently.
    shop.exec(QStringLiteral("DELETE FROM medicines"));
    EXPECT_EQ(refresh_lists(shop.file(), BillKind::Credit, {}).outcome.message.text,
              t::kNoProducts);
    EXPECT_EQ(refresh_lists(shop.file(), BillKind::Kits, {}).outcome.message.text, t::kNoMedicines);
}
