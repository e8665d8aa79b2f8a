// MODIFY rewrites the batch that Enter took back, in place: units gone out of it
// stay gone, the product stays once units have gone, and the batch keeps its
// key, its bar code and the document it belongs to.
#include <gtest/gtest.h>

#include "core/text_rules.h"
#include "entry_shop.h"
#include "purchases/purchases_text.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::add;
using qb::testing::EntryShop;
using qb::testing::stock_agrees;

namespace {

// One line keyed into a new purchase document: its grid row and document.
struct Keyed {
    QStringList row;
    Document doc;
    // Key of the batch being changed; 0 means that no line was taken back from the grid.
    qint64 counter = 0;
};

Keyed key(const EntryShop& shop, qint64 product, Window w = Window::Purchase) {
    const AddResult r = add(shop, w, Document{}, shop.line(product));
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    Keyed k;
    k.row = r.cells;
    // MODIFY must name the same document, so the entry number that ADD gave out is carried along.
    k.doc.entry_srno = r.entry_srno;
    k.counter = r.counter;
    return k;
}

// Presses MODIFY on the batch in k with every question answered Yes. k is left as it was, so after
// a success its row still holds the cells from ADD while its counter stays valid for a further
// call.
ModifyResult modify(const EntryShop& shop, const Keyed& k, const EntryLine& l,
                    Window w = Window::Purchase, qint64 user = 3, int tax_mode = 1) {
    Settings s = shop.settings(tax_mode);
    s.user_id = user;
    return modify_line(shop.file(), w, k.doc, l, k.counter, k.row, s,
                       [](const msg::Message&) { return true; });
}

}  // namespace

TEST(PurchaseModify, UnitsGoneBoundTheNewQuantityAndFixTheProduct) {
    // 10 + 2 packs of 10 bought, 35 units sold: the new total may not fall below 35.
    struct Case {
        const char* what;
        const char* paid;
        const char* free;
        bool other_product;
        bool ok;
        const char* title;
        double a_sqty;
    };
    // With packs of 10, 3.5 packs make 35 units and leave 0, 3.4 make 34 and are refused, and 20
    // make 200 and leave 165. The last case has 120 units, enough for the 35 sold, so only the
    // change of product can refuse it.
    const Case cases[] = {
        {"new total equal to the units gone", "3", "0.5", false, true, "", 0},
        {"one unit below them", "3", "0.4", false, false, " Quorbel : REGRET", 0},
        {"more than before", "20", "0", false, true, "", 165},
        {"another product with as many units", "10", "2", true, false, " Quorbel : REGRET", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A shop for each case, since an accepted MODIFY changes the batch the next case would
        // start from.
        EntryShop shop;
        const qint64 tablet = shop.add_product(QStringLiteral("ZINC"), QStringLiteral("10"));
        const Keyed k = key(shop, shop.vitamin);
        shop.sell(k.counter, 35);
        EntryLine l = shop.line(c.other_product ? tablet : shop.vitamin);
        l.paid = QLatin1String(c.paid);
        l.free = QLatin1String(c.free);
        const ModifyResult r = modify(shop, k, l);
        EXPECT_EQ(r.outcome.ok, c.ok);
        const auto b = shop.batch(k.counter);
        if (c.ok) {
            EXPECT_EQ(b->real(QStringLiteral("a_sqty")), c.a_sqty);
            // The units cell shows what is left, 165 and not the 200 bought.
            EXPECT_EQ(r.cells[col::kUnitsIn], number_text(c.a_sqty));
        } else {
            EXPECT_EQ(r.outcome.message.title, QLatin1String(c.title));
            EXPECT_EQ(r.outcome.message.text,
                      c.other_product ? text::kSoldProductChange : text::kModifyNegative);
            EXPECT_EQ(b->real(QStringLiteral("pur_sqty")), 10);  // the batch as it was
        }
        EXPECT_TRUE(stock_agrees(shop.file()));
    }
}

TEST(PurchaseModify, AnUntouchedBatchTakesTheNewProductAndItsPacking) {
    EntryShop shop;
    const Keyed k = key(shop, shop.vitamin);
    // Read before the change, to prove afterwards that the bar code is kept.
    const qint64 bar = shop.batch(k.counter)->integer(QStringLiteral("bar_code"));
    EntryLine l = shop.line(shop.syrup);  // packing 1
    l.batch = QStringLiteral("S9");
    const ModifyResult r = modify(shop, k, l, Window::Purchase, 8);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    const auto b = shop.batch(k.counter);
    EXPECT_EQ(b->integer(QStringLiteral("mcode")), shop.syrup);
    EXPECT_EQ(b->text(QStringLiteral("packing")), QStringLiteral("1"));
    EXPECT_EQ(b->real(QStringLiteral("a_sqty")), 12);
    EXPECT_EQ(b->text(QStringLiteral("batch")), QStringLiteral("S9"));
    EXPECT_EQ(b->integer(QStringLiteral("bar_code")), bar);
    EXPECT_EQ(b->integer(QStringLiteral("usercode")), 8);
    // The batch is rewritten and not replaced: same entry number, and still one batch in the file.
    EXPECT_EQ(b->integer(QStringLiteral("srno")), k.doc.entry_srno);
    EXPECT_EQ(shop.count_batches(), 1);
    EXPECT_EQ(r.cells[col::kCounter], QString::number(k.counter));
    EXPECT_EQ(r.cells[col::kBarCode], k.row[col::kBarCode]);
    EXPECT_EQ(r.cells[col::kUnitsPerPack], QStringLiteral("1"));
    EXPECT_EQ(r.cells[col::kAmount], QStringLiteral("954.00"));
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST(PurchaseModify, UnitsGoneCountWithTheStoredPackingTheNewTotalWithTheMasters) {
    EntryShop shop;
    const Keyed k = key(shop, shop.vitamin);  // 12 packs of 10
    shop.sell(k.counter, 100);
    // The master changes after the sale, so the batch still holds 10 while the product says 15.
    // Units gone are 12 x 10 - 20 = 100; reckoned with 15 they would be 12 x 15 - 20 = 160, and
    // the 105 units below would be refused.
    shop.open()->exec(QStringLiteral("UPDATE medicines SET packing = '15' WHERE mcode = ?"),
                      {shop.vitamin});
    EntryLine l = shop.line(shop.vitamin);
    l.paid = QStringLiteral("6");
    l.free = QStringLiteral("1");  // 7 x 15 = 105 units, 100 of them gone
    const ModifyResult r = modify(shop, k, l);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    const auto b = shop.batch(k.counter);
    EXPECT_EQ(b->text(QStringLiteral("packing")), QStringLiteral("15"));
    EXPECT_EQ(b->real(QStringLiteral("a_sqty")), 5);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST(PurchaseModify, ABatchMadeFromAnNpBatchCountsItsSoldUnitsAsGone) {
    EntryShop shop;
    const qint64 np = shop.np_batch(shop.vitamin, 30);
    // The purchase takes up the N.P. batch, so the 30 units sold early count against it. key()
    // cannot be used here, because it passes no N.P. choice.
    const AddResult a = add(shop, Window::Purchase, Document{}, shop.line(shop.vitamin), 1, np);
    ASSERT_TRUE(a.outcome.ok);
    Keyed k;
    k.row = a.cells;
    k.doc.entry_srno = a.entry_srno;
    k.counter = a.counter;
    EntryLine l = shop.line(shop.vitamin);
    l.paid = QStringLiteral("2");
    l.free = QStringLiteral("0");  // 20 units, 30 sold before it was bought
    EXPECT_EQ(modify(shop, k, l).outcome.message.title, QStringLiteral(" Quorbel : REGRET"));
    l.paid = QStringLiteral("4");
    ASSERT_TRUE(modify(shop, k, l).outcome.ok);
    // 4 packs make 40 units and leave 10 after the 30. The batch can be read under np because the
    // purchase kept the key of the N.P. batch.
    EXPECT_EQ(shop.batch(np)->real(QStringLiteral("a_sqty")), 10);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST(PurchaseModify, RefusesWithoutALineTakenBackAGoneBatchAndNegativeQuantities) {
    EntryShop shop;
    Keyed k = key(shop, shop.vitamin);
    EntryLine negative = shop.line(shop.vitamin);
    // The batch exists and nothing has been sold from it, so the quantity alone causes the
    // refusal.
    negative.paid = QStringLiteral("-2");
    const ModifyResult neg = modify(shop, k, negative);
    EXPECT_EQ(neg.outcome.message.text, text::kInvalidData);
    EXPECT_EQ(neg.outcome.focus, Field::PaidQty);

    Keyed none = k;
    none.counter = 0;
    const ModifyResult r = modify(shop, none, shop.line(shop.vitamin));
    EXPECT_EQ(r.outcome.message.text, text::kInvalidSelection);
    EXPECT_EQ(r.outcome.focus, Field::Grid);

    // The batch disappears after it was taken back, so k holds a key that no longer finds a row;
    // MODIFY must say so and not insert a new batch.
    shop.open()->exec(QStringLiteral("DELETE FROM inventory"));
    const ModifyResult gone = modify(shop, k, shop.line(shop.vitamin));
    EXPECT_EQ(gone.outcome.message.text, text::kDataNotTraced);
    EXPECT_EQ(gone.outcome.message.title, QStringLiteral("Quorbel : DATA  NOT TRACED"));
    EXPECT_EQ(shop.count_batches(), 0);
}

TEST(PurchaseModify, TheWindowsCheckTheirOwnFields) {
    // MODIFY asks no unit price in any window; opening stock wants a rate.
    struct Case {
        Window w;
        void (*change)(EntryLine&);
        bool ok;
        Field focus;
    };
    // The cases show where the windows differ: a bad input date stops a delivery note but not a
    // conversion, and opening stock accepts a tax type of -1 where the purchase refuses one.
    const Case cases[] = {
        {Window::Purchase, [](EntryLine& l) { l.unit_price.clear(); }, true, Field::None},
        {Window::Purchase, [](EntryLine& l) { l.tax_type3 = -1; }, false, Field::TaxType3},
        {Window::DeliveryNote, [](EntryLine& l) { l.input_date = QStringLiteral("x"); }, false,
         Field::InputDate},
        {Window::Conversion, [](EntryLine& l) { l.input_date = QStringLiteral("x"); }, true,
         Field::None},
        {Window::OpeningStock, [](EntryLine& l) { l.rate = QStringLiteral("0"); }, false,
         Field::Rate},
        {Window::OpeningStock, [](EntryLine& l) { l.tax_type2 = -1; }, true, Field::None},
    };
    EntryShop shop;
    for (const Case& c : cases) {
        EntryLine l = shop.line(shop.vitamin);
        c.change(l);
        // check_modify() takes no file, so the fields are judged without a batch; the shop serves
        // only to build the line.
        const purchases::Outcome o =
            check_modify(c.w, l, Settings{1, {}, {}, 1}, [](const msg::Message&) { return true; });
        EXPECT_EQ(o.ok, c.ok) << config(c.w).name.toStdString();
        if (!c.ok) {
            EXPECT_EQ(o.focus, c.focus);
        }
    }
}

TEST(PurchaseModify, EachWindowKeepsTheDocumentItsBatchBelongsTo) {
    EntryShop shop;
    const qint64 supplier = shop.add_supplier(QStringLiteral("MEDI"));
    // a registered purchase open for change, a note batch being converted and
    // opening stock open for change
    struct Case {
        Window w;
        int op;
        qint64 prno;
    };
    for (const Case& c : {Case{Window::Purchase, 0, 41}, Case{Window::Conversion, 4, 42},
                          Case{Window::OpeningStock, 1, 43}}) {
        SCOPED_TRACE(config(c.w).name.toStdString());
        qb::testing::BatchRow row;
        row.product = shop.vitamin;
        row.paid = 5;
        row.op = c.op;
        row.supplier = c.w == Window::OpeningStock ? 0 : supplier;
        row.register_no = c.prno;
        row.packing = c.w == Window::OpeningStock ? QStringLiteral("1") : QStringLiteral("10");
        const qint64 counter = shop.add_batch(row);
        // The purchase mark and bill details are written by hand, so that the checks below can
        // tell a kept value from a cleared one.
        shop.open()->exec(QStringLiteral("UPDATE inventory SET purchased = -1, pur_bill_no = "
                                         "'N/7', pur_bill_dt = '2026-04-20' WHERE counter = ?"),
                          {counter});
        Keyed k;
        k.counter = counter;
        // The line did not come from ADD, so an empty row with the window's number of columns
        // takes the place of its cells.
        k.row = QStringList(config(c.w).grid_columns, QString());
        k.doc.modify_mode = c.w != Window::Conversion;
        // Only the purchase carries its document's details in doc. In the other two windows the
        // register number, bill and supplier must survive from the batch itself.
        if (c.w == Window::Purchase) {
            k.doc.loaded_prno = c.prno;
            k.doc.loaded_sup_code = supplier;
            k.doc.loaded_bill_no = QStringLiteral("N/7");
            k.doc.loaded_bill_dt = QDate(2026, 4, 20);
        }
        const ModifyResult r = modify(shop, k, shop.line(shop.vitamin), c.w);
        ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
        const auto b = shop.batch(counter);
        EXPECT_TRUE(b->yes(QStringLiteral("purchased")));
        EXPECT_EQ(b->integer(QStringLiteral("prno")), c.prno);
        EXPECT_EQ(b->integer(QStringLiteral("op")), c.op);
        EXPECT_EQ(b->integer(QStringLiteral("sup_code")), row.supplier);
        EXPECT_EQ(b->text(QStringLiteral("pur_bill_no")), QStringLiteral("N/7"));
        EXPECT_EQ(b->date(QStringLiteral("pur_bill_dt")), QDate(2026, 4, 20));
        EXPECT_EQ(b->integer(QStringLiteral("srno")), 0);
    }
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST(PurchaseModify, TheStockRuleHoldsThroughARunOfModifiesAndBillLines) {
    EntryShop shop;
    const Keyed k = key(shop, shop.vitamin);  // 120 units
    // Each round sells 13 units and then sets a new total. Units gone run 13, 26, 39, 39, 52
    // against totals of 80, 30, 150, 10 and 60, so only the fourth MODIFY is refused.
    const char* quantities[] = {"8", "3", "15", "1", "6"};
    std::vector<qint64> lines;
    for (int i = 0; i < 5; ++i) {
        // sell() does not look at the balance: the third sale takes the 4 units left to -9, and
        // the MODIFY to 150 then leaves 111.
        lines.push_back(shop.sell(k.counter, 13));
        if (i == 3) shop.give_back(lines[1]);
        EntryLine l = shop.line(shop.vitamin);
        l.paid = QLatin1String(quantities[i]);
        l.free = QStringLiteral("0");
        // From the fourth round on, the 13 units given back come off the units gone: at i = 3 that
        // is 13 x 4 - 13 = 39.
        const bool fits = val(l.paid) * 10 >= 13.0 * (i + 1) - (i >= 3 ? 13 : 0);
        EXPECT_EQ(modify(shop, k, l).outcome.ok, fits) << i;
        EXPECT_TRUE(stock_agrees(shop.file())) << i;
    }
}
