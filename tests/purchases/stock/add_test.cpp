// ADD writes each line at once as a batch, on sale at once; N.P. batches taken
// up; a failed write leaves nothing.
#include <gtest/gtest.h>

#include "core/dates.h"
#include "core/text_rules.h"
#include "entry_shop.h"
#include "purchases/purchases_text.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::add;
using qb::testing::EntryShop;
using qb::testing::stock_agrees;

// Follows one line from the typed fields to the grid cells and on to the stored batch, then checks
// how serials pass between ADDs. The caller keeps the serial: press_add gives it back and the next
// ADD must be handed it in the Document.
TEST(PurchaseAdd, WritesTheBatchFromItsGridCellsAndKeepsTheSerialForTheDocument) {
    EntryShop shop;
    EntryLine l = shop.line(shop.vitamin);
    // More decimals than the grid shows, so that the test can tell whether the batch takes the
    // typed figure or the cell's.
    l.unit_price = QStringLiteral("9.52380952380952");
    const AddResult first = add(shop, Window::Purchase, Document{}, l);
    ASSERT_TRUE(first.outcome.ok) << first.outcome.message.text.toStdString();
    EXPECT_EQ(first.entry_srno, 1);
    const QStringList& c = first.cells;
    EXPECT_EQ(c[col::kMedicine], QStringLiteral("VITAMIN C >> 10"));
    EXPECT_EQ(c[col::kPaid], QStringLiteral("10"));
    EXPECT_EQ(c[col::kRate], QStringLiteral("100.00"));
    // 10 paid packs at 100 less 10 % make 900.00, and 5 % VAT on all 12 packs at 90 adds 54.00.
    EXPECT_EQ(c[col::kAmount], QStringLiteral("954.00"));
    EXPECT_EQ(c[col::kUnitRate], QStringLiteral("9.5238"));
    // (10 paid + 2 free) packs x 10 units.
    EXPECT_EQ(c[col::kUnitsIn], QStringLiteral("120"));
    EXPECT_EQ(c[col::kUnitsPerPack], QStringLiteral("10"));
    EXPECT_EQ(c[col::kDiscount], QStringLiteral("10.00"));
    EXPECT_EQ(c[col::kInputDate], QStringLiteral("01/05/26"));
    EXPECT_EQ(c[col::kBarCode], QStringLiteral("1"));
    EXPECT_EQ(c[col::kSalePrice], QStringLiteral("10.00"));
    EXPECT_EQ(c[col::kRack], QStringLiteral("R4"));
    // Agrees with a sale price before VAT of 9.5238 a unit over a cost of 900 / 120 = 7.50: 2.0238
    // / 7.50 = 26.98 %.
    EXPECT_EQ(first.margin, QStringLiteral("26.98 %"));

    // The row's counter cell is the batch's key, and it is what ties a grid line to its stock
    // record.
    const auto b = shop.batch(c[col::kCounter].toLongLong());
    // ASSERT, not EXPECT: the lookup gives an optional, and the lines below dereference it.
    ASSERT_TRUE(b);
    // The stored rate equals the rounded cell, 9.5238, not the longer typed number, so a line
    // worked out again from its cells gives the same figures.
    EXPECT_EQ(b->currency(QStringLiteral("unit_rate")), cell_currency(c[col::kUnitRate]));
    EXPECT_EQ(b->currency(QStringLiteral("pur_rate")), Currency::from_units(100));
    EXPECT_EQ(b->currency(QStringLiteral("mrp")), b->currency(QStringLiteral("unit_mrp")));
    EXPECT_EQ(b->real(QStringLiteral("a_sqty")), 120);
    EXPECT_EQ(b->text(QStringLiteral("packing")), QStringLiteral("10"));
    EXPECT_EQ(b->text(QStringLiteral("extra1")), QStringLiteral("10.00"));
    // An expiry is a month and a year; it is stored as the first day of that month.
    EXPECT_EQ(b->date(QStringLiteral("exp_dt")), QDate(2028, 6, 1));
    EXPECT_EQ(b->date(QStringLiteral("vdate")), QDate(2026, 5, 1));
    EXPECT_EQ(b->integer(QStringLiteral("op")), 0);
    // 0 marks a batch of a document not yet saved, which has no supplier so far. An N.P. batch has
    // -1 here instead, which is why the on-sale query below asks for more than -1.
    EXPECT_EQ(b->integer(QStringLiteral("sup_code")), 0);
    EXPECT_EQ(b->integer(QStringLiteral("usercode")), 3);
    EXPECT_EQ(b->integer(QStringLiteral("tax_type2")), 1);
    EXPECT_FALSE(b->yes(QStringLiteral("purchased")));
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT ext2 FROM medicines WHERE mcode = ?"), {shop.vitamin})
            .toString(),
        QStringLiteral("R4"));
    // On sale at once: the bill windows' batch list offers it.
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT count(*) FROM inventory WHERE mcode = ? AND a_sqty > 0 "
                                  "AND purchased = 0 AND sup_code > -1"),
                   {shop.vitamin})
            .toInt(),
        1);

    // Handing the serial back makes the second line join entry 1. The bar code still moves on to
    // 2, as it belongs to the batch and not to the entry.
    Document doc;
    doc.entry_srno = first.entry_srno;
    const AddResult second = add(shop, Window::Purchase, doc, shop.line(shop.syrup));
    ASSERT_TRUE(second.outcome.ok);
    EXPECT_EQ(second.entry_srno, 1);
    EXPECT_EQ(second.cells[col::kBarCode], QStringLiteral("2"));
    // A new document while the first is unsaved takes the next serial.
    EXPECT_EQ(add(shop, Window::Purchase, Document{}, shop.line(shop.syrup)).entry_srno, 2);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// The same 12 typed in two windows means different stock. DeliveryNote takes 12 packs of 10 and
// stores 120 units with op 4; OpeningStock takes 12 loose units with a packing of 1 and op 1.
TEST(StockInputAdd, EachWindowWritesItsKindOfBatch) {
    EntryShop shop;
    EntryLine l = shop.line(shop.vitamin);
    l.paid = QStringLiteral("12");
    l.free = QStringLiteral("0");
    const AddResult note = add(shop, Window::DeliveryNote, Document{}, l);
    ASSERT_TRUE(note.outcome.ok);
    auto b = shop.batch(note.counter);
    EXPECT_EQ(b->integer(QStringLiteral("op")), 4);
    EXPECT_EQ(b->real(QStringLiteral("a_sqty")), 120);
    // A delivery note line has no sale price cell filled, unlike the purchase line tested above.
    EXPECT_EQ(note.cells[col::kSalePrice], QString());

    const AddResult opening = add(shop, Window::OpeningStock, Document{}, l);
    ASSERT_TRUE(opening.outcome.ok);
    b = shop.batch(opening.counter);
    EXPECT_EQ(b->integer(QStringLiteral("op")), 1);
    EXPECT_EQ(b->text(QStringLiteral("packing")), QStringLiteral("1"));
    EXPECT_EQ(b->real(QStringLiteral("a_sqty")), 12);
    EXPECT_EQ(b->date(QStringLiteral("vdate")), QDate(2026, 5, 1));
    // An opening stock row is 20 cells wide, so tax type 1 sits in the last one, index 19. Code
    // that reads columns beyond that must look at the window first.
    EXPECT_EQ(opening.cells.size(), 20);
    EXPECT_EQ(opening.cells[19], QStringLiteral("0"));  // tax type 1
    EXPECT_EQ(opening.cells[col::kUnitsIn], QStringLiteral("12"));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// A line added while a registered document is open has to look like its other lines at once: it
// takes over supplier, bill number, bill date and register number from the Document.
TEST(StockInputAdd, ALineOfALoadedRegisteredDocumentBelongsToItLockedAndWithoutSerial) {
    EntryShop shop;
    const qint64 supplier = shop.add_supplier(QStringLiteral("ACME"));
    Document doc;
    // This flag marks the document as loaded for change; the loaded_ fields below carry the
    // identity the new batch must receive.
    doc.modify_mode = true;
    doc.loaded_sup_code = supplier;
    doc.loaded_bill_no = QStringLiteral("INV-9");
    doc.loaded_bill_dt = QDate(2026, 6, 2);
    doc.loaded_prno = 41;
    const AddResult r = add(shop, Window::Purchase, doc, shop.line(shop.vitamin));
    ASSERT_TRUE(r.outcome.ok);
    // The register number already ties the line to its document, so no unsaved-entry serial is
    // taken, and the batch's srno stays 0 as well.
    EXPECT_EQ(r.entry_srno, 0);
    const auto b = shop.batch(r.counter);
    EXPECT_EQ(b->integer(QStringLiteral("sup_code")), supplier);
    EXPECT_EQ(b->text(QStringLiteral("pur_bill_no")), QStringLiteral("INV-9"));
    EXPECT_EQ(b->date(QStringLiteral("pur_bill_dt")), QDate(2026, 6, 2));
    EXPECT_EQ(b->integer(QStringLiteral("prno")), 41);
    EXPECT_EQ(b->integer(QStringLiteral("srno")), 0);
    EXPECT_TRUE(b->yes(QStringLiteral("purchased")));
    // stored as the older files' SQL tests it
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased = -1")).toInt(),
        1);
}

// Stock is kept in whole units, and a pack of 2.5 would put a fraction into it. The second part
// removes the product between choosing it and pressing ADD.
TEST(StockInputAdd, RefusesAProductWhosePackingIsNotWholeUnitsOrThatIsGone) {
    EntryShop shop;
    const qint64 half = shop.add_product(QStringLiteral("GAUZE"), QStringLiteral("2.5"));
    const AddResult r = add(shop, Window::Purchase, Document{}, shop.line(half));
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, text::kPackingNotWhole);
    // Opening stock counts units: its packing does not matter.
    EXPECT_TRUE(add(shop, Window::OpeningStock, Document{}, shop.line(half)).outcome.ok);

    shop.open()->exec(QStringLiteral("DELETE FROM medicines WHERE mcode = ?"), {shop.syrup});
    const AddResult gone = add(shop, Window::Purchase, Document{}, shop.line(shop.syrup));
    EXPECT_EQ(gone.outcome.message.text, text::kDataNotTraced);
    EXPECT_EQ(gone.outcome.message.title, QStringLiteral("Quorbel : DATA NOT TRACED"));
    // The one batch is the opening stock line; neither refused purchase left anything behind.
    EXPECT_EQ(shop.count_batches(), 1);
}

// The batch, the rack and the serial belong to one write: if the batch can't be stored, the other
// two must not stay changed.
TEST(StockInputAdd, AWriteThatFailsLeavesNoBatchNoRackAndNoSerial) {
    EntryShop shop;
    // The trigger makes SQLite itself abort the insert, so the failure comes in the middle of the
    // write and not from one of the checks before it.
    shop.open()->exec(
        QStringLiteral("CREATE TRIGGER no_batches BEFORE INSERT ON inventory "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const AddResult r = add(shop, Window::Purchase, Document{}, shop.line(shop.vitamin));
    EXPECT_FALSE(r.outcome.ok);
    // Just the start is compared, which leaves the message free to go on with the database's own
    // reason.
    EXPECT_TRUE(r.outcome.message.text.startsWith(outcome_texts::write_failed()));
    EXPECT_EQ(r.entry_srno, 0);
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT ext2 FROM medicines WHERE mcode = ?"), {shop.vitamin})
            .toString(),
        QStringLiteral("-"));
    // With the trigger gone the same line gets serial 1, which shows that the failed try used none
    // up.
    shop.open()->exec(QStringLiteral("DROP TRIGGER no_batches"));
    EXPECT_EQ(add(shop, Window::Purchase, Document{}, shop.line(shop.vitamin)).entry_srno, 1);
}

// An N.P. batch has been sold from before its purchase was entered. Taking it up keeps its key and
// fills in the purchase, with the units already sold deducted.
TEST(NpAdjustment, TakesUpTheBatchUnderItsKeyOrRefusesWhenTheStockWouldGoNegative) {
    EntryShop shop;
    // Sold 6 units before it was bought; 2 packs of 10 come in.
    const qint64 np = shop.np_batch(shop.vitamin, 6);
    EntryLine l = shop.line(shop.vitamin);
    l.paid = QStringLiteral("2");
    l.free = QString();
    std::vector<NpBatch> offered;
    const AddResult r = press_add(
        shop.file(), Window::Purchase, Document{}, l, shop.settings(),
        [](const msg::Message&) { return true; },
        [&](const std::vector<NpBatch>& list) {
            // The list is copied so it can be checked after the call; the counter returned is the
            // batch to take up.
            offered = list;
            return list.front().counter;
        });
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front().sold, 6);
    EXPECT_EQ(offered.front().expiry, QStringLiteral("01/2027"));
    EXPECT_EQ(r.counter, np);
    auto b = shop.batch(np);
    // 2 packs x 10 units = 20 bought, less the 6 already sold.
    EXPECT_EQ(b->real(QStringLiteral("a_sqty")), 14);
    // While a batch is N.P., t_sqty holds the units sold; once it is taken up they are accounted
    // for in a_sqty, and leaving them here would count them twice.
    EXPECT_EQ(b->real(QStringLiteral("t_sqty")), 0);
    EXPECT_EQ(b->integer(QStringLiteral("op")), 0);
    EXPECT_EQ(b->integer(QStringLiteral("sup_code")), 0);
    EXPECT_EQ(b->text(QStringLiteral("packing")), QStringLiteral("10"));
    EXPECT_EQ(b->integer(QStringLiteral("bar_code")), 1);
    EXPECT_EQ(b->text(QStringLiteral("pur_bill_no")),
              QStringLiteral("X7"));  // kept outside modify mode
    // Still one batch: the existing row was changed and no second one added.
    EXPECT_EQ(shop.count_batches(), 1);

    // Opening stock of 12 units for an N.P. batch that sold 15: refused, nothing written.
    const qint64 np15 = shop.np_batch(shop.syrup, 15);
    EntryLine o = shop.line(shop.syrup);
    o.paid = QStringLiteral("12");
    o.free = QString();
    // The last argument is the batch to take up. 12 units against 15 sold would leave -3, so the
    // ADD is refused, and the checks below find the batch still N.P. with its 15 units.
    const AddResult refused = add(shop, Window::OpeningStock, Document{}, o, 1, np15);
    EXPECT_FALSE(refused.outcome.ok);
    EXPECT_EQ(refused.outcome.message.text, text::kNegativeStock);
    EXPECT_EQ(refused.outcome.message.title, QStringLiteral("Quorbel : REGRET"));
    EXPECT_EQ(refused.entry_srno, 0);
    b = shop.batch(np15);
    EXPECT_EQ(b->integer(QStringLiteral("sup_code")), -1);
    EXPECT_EQ(b->real(QStringLiteral("t_sqty")), 15);
    EXPECT_EQ(shop.count_batches(), 2);

    // Cancelling the choice adds a new batch and leaves the N.P. batch alone.
    const AddResult fresh = add(shop, Window::OpeningStock, Document{}, o, 1, 0);
    // The same 12 units are accepted as a batch of their own, since no earlier sale is set against
    // them.
    ASSERT_TRUE(fresh.outcome.ok);
    EXPECT_NE(fresh.counter, np15);
    EXPECT_EQ(shop.batch(np15)->integer(QStringLiteral("sup_code")), -1);

    EXPECT_TRUE(stock_agrees(shop.file()));
}

// The list the user picks from can be out of date by the time the choice is made, so the state of
// the batch must be checked again when writing.
TEST(NpAdjustment, IsRefusedWhenTheBatchWasAdjustedWhileTheChoiceWasOnScreen) {
    EntryShop shop;
    const qint64 np = shop.np_batch(shop.vitamin, 3);
    // The update runs inside the choice callback, that is after the list was read and before
    // press_add writes. It leaves the batch as a one-pack purchase would: 10 - 3 sold = 7 units.
    const AddResult r = press_add(
        shop.file(), Window::Purchase, Document{}, shop.line(shop.vitamin), shop.settings(),
        [](const msg::Message&) { return true; },
        [&](const std::vector<NpBatch>& list) {
            // Another station takes it up meanwhile.
            shop.open()->exec(
                QStringLiteral("UPDATE inventory SET sup_code = 0, op = 0, a_sqty = 7, "
                               "t_sqty = 0, pur_sqty = 1 WHERE counter = ?"),
                {np});
            return list.front().counter;
        });
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, text::kNpAdjustedMeanwhile);
    EXPECT_EQ(r.entry_srno, 0);
    EXPECT_EQ(shop.count_batches(), 1);
    // The other station's 7 units stand; taking up this line of 12 packs would have made it 117.
    EXPECT_EQ(shop.batch(np)->real(QStringLiteral("a_sqty")), 7);
}

// Mixes the operations that move stock, then asks stock_agrees for the whole file, so an error
// that shows only after several steps is found as well.
TEST(StockRule, HoldsAfterAMixedRunOfAddsBillLinesAndDeletes) {
    EntryShop shop;
    const qint64 np = shop.np_batch(shop.vitamin, 4);
    Document doc;
    AddResult a = add(shop, Window::Purchase, doc, shop.line(shop.syrup));
    ASSERT_TRUE(a.outcome.ok);
    doc.entry_srno = a.entry_srno;
    AddResult b = add(shop, Window::Purchase, doc, shop.line(shop.vitamin), 1, np);
    ASSERT_TRUE(b.outcome.ok);
    AddResult c = add(shop, Window::DeliveryNote, Document{}, shop.line(shop.vitamin));
    ASSERT_TRUE(c.outcome.ok);
    const qint64 sold1 = shop.sell(a.counter, 5);
    shop.sell(b.counter, 9);
    const qint64 sold3 = shop.sell(c.counter, 1);
    // Returns the sales on batches a and c in full, while the 9 units sold from b stay out.
    shop.give_back(sold1);
    shop.give_back(sold3);

    StockGrid grid(Window::Purchase);
    // The purchase lands in row 0 and the delivery note in row 1, so the delete below is aimed at
    // c. Batch b isn't put in the grid.
    for (const AddResult* r : {&a, &c}) grid.set_row(grid.place_line(), r->cells);
    const auto yes = [](const msg::Message&) { return true; };
    EXPECT_TRUE(delete_line(shop.file(), grid, 1, false, yes).ok);  // every unit back: it may go
    EXPECT_EQ(shop.batch(c.counter), std::nullopt);

    EXPECT_TRUE(stock_agrees(shop.file()));
    // 12 packs of 10 units, less the 4 sold while the batch was N.P. and the 9 sold afterwards:
    // 107.
    EXPECT_EQ(shop.batch(b.counter)->real(QStringLiteral("a_sqty")), 120 - 4 - 9);
}
