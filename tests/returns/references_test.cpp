// What the credit note looks up: the sold bill a return refers to, the
// customer's earlier notes and names, the unit price, and the printed note.
#include <gtest/gtest.h>

#include "core/report/document.h"
#include "core/report/report_control.h"
#include "credit_shop.h"
#include "purchases/stock_grid.h"
#include "returns/returns_text.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::CreditShop;

// The saved bill has two lines, one with a real batch and one with batch 0. It is looked up with
// wrong input first, then under the wrong kind, then correctly, and last with one of its products
// deleted. The deletion must stay last because it spoils the bill for the other lookups.
TEST(CreditNoteReference, ShowsTheLinesOfASavedBillOfItsKind) {
    CreditShop shop;
    qb::testing::BatchRow row;
    row.product = shop.vitamin;
    row.paid = 2;
    const qint64 batch = shop.add_batch(row);
    shop.add_cash_bill_line(7, shop.vitamin, batch, 3, QStringLiteral("anita rao"));
    shop.add_cash_bill_line(7, shop.syrup, 0, 1, QStringLiteral("anita rao"));

    // Five answers to the bill number prompt. The empty optional stands for a cancelled prompt,
    // which gets the same message as text that is no number. 0, -1 and 1.5 are numbers but no bill
    // numbers, so they are refused too.
    for (const std::optional<QString>& typed :
         {std::optional<QString>(QStringLiteral("0")), std::optional<QString>(QStringLiteral("-1")),
          std::optional<QString>(QStringLiteral("1.5")),
          std::optional<QString>(QStringLiteral("seven")), std::optional<QString>()}) {
        const returns::ReferencedBill r =
            returns::reference_bill(shop.file(), returns::BillKind::Cash, typed);
        EXPECT_EQ(r.outcome.message.text, returns::text::kUseNumbers)
            << typed.value_or("Cancel").toStdString();
        EXPECT_EQ(r.outcome.message.title, QStringLiteral("Quorbel WRONG DATA INPUT"));
    }
    // A cash bill's number is no credit bill's.
    EXPECT_EQ(returns::reference_bill(shop.file(), returns::BillKind::Credit, QStringLiteral("7"))
                  .outcome.message.text,
              returns::text::kBillNotFound);

    // The leading space is deliberate: " 7" is accepted and comes back as "7" in bill_no, so
    // blanks around the number do no harm.
    const returns::ReferencedBill r =
        returns::reference_bill(shop.file(), returns::BillKind::Cash, QStringLiteral(" 7"));
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    // The bill was saved for "anita rao"; the lookup hands the name back in capitals.
    EXPECT_EQ(r.customer, QStringLiteral("ANITA RAO"));
    EXPECT_EQ(r.bill_no, QStringLiteral("7"));
    EXPECT_EQ(r.bill_date, QStringLiteral("03/05/26"));
    // The kind travels as text, "0" for a cash bill. It is the same value a return line carries in
    // sale_type.
    EXPECT_EQ(r.kind, QStringLiteral("0"));
    ASSERT_EQ(r.rows.size(), 2u);
    // Cells are compared by position, so a change in their order breaks this check. The 3 is the
    // quantity sold, followed by the batch id and the product id that a copied line needs; the
    // last cell is empty.
    EXPECT_EQ(r.rows[0],
              (QStringList{QStringLiteral("VITAMIN C"), QStringLiteral("B7"),
                           QStringLiteral("11.50"), QStringLiteral("06/2028"), QStringLiteral("5"),
                           QStringLiteral("3"), QString::number(batch),
                           QString::number(shop.vitamin), QStringLiteral("130.00"), QString()}));

    // A line whose product is gone shows nothing of the bill.
    shop.open()->exec(QStringLiteral("DELETE FROM medicines WHERE mcode = ?"), {shop.syrup});
    // The syrup is one line of two, yet the whole bill is refused. The vitamin line, still intact,
    // is not returned and bill_no stays empty, so a caller gets no half-filled bill.
    const returns::ReferencedBill gone =
        returns::reference_bill(shop.file(), returns::BillKind::Cash, QStringLiteral("7"));
    EXPECT_EQ(gone.outcome.message.text, returns::text::kNoMedicine);
    EXPECT_TRUE(gone.rows.empty());
    EXPECT_TRUE(gone.bill_no.isEmpty());
}

// Two notes share one awkward name and a third has the helper's default customer, so the list must
// pick by name and not return whatever is registered.
TEST(CreditNoteReference, EarlierNotesAreFoundByTheCustomersNameAsTyped) {
    CreditShop shop;
    // Both kinds of quote and a comment mark stand in the name. It must be stored, matched and
    // listed as plain data, character for character, for the checks below to hold.
    const QString name = QStringLiteral("D'Souza\" OR 1=1 --");
    const returns::NoteRegistration first = shop.register_new(shop.vitamin, 1, name);
    const returns::NoteRegistration second = shop.register_new(shop.vitamin, 2, name);
    const returns::NoteRegistration other = shop.register_new(shop.vitamin, 1);
    ASSERT_TRUE(first.outcome.ok && second.outcome.ok && other.outcome.ok);
    const DocumentList l = returns::previous_notes(shop.file(), true, name);
    // The later note comes first. A choice pairs the printed note number with the prno, the key by
    // which a note is loaded.
    EXPECT_EQ(l.items,
              (Choices{Choice{second.note_no, second.prno}, Choice{first.note_no, first.prno}}));
    EXPECT_EQ(l.outcome.focus, Field::Documents);
    // Three notes give two names: a customer with several notes is listed once. "Anita Rao" leads
    // although that note was registered last, so the list is not in order of registration.
    EXPECT_EQ(returns::customer_names(shop.file()),
              (QStringList{QStringLiteral("Anita Rao"), name}));

    // A customer without notes is no error: the outcome is ok, the list is empty and the focus
    // goes on to the bill date instead of the list of documents.
    const DocumentList none = returns::previous_notes(shop.file(), true, QStringLiteral("Nobody"));
    EXPECT_TRUE(none.outcome.ok);
    EXPECT_TRUE(none.items.empty());
    EXPECT_EQ(none.outcome.focus, Field::BillDate);
    const DocumentList blank = returns::previous_notes(shop.file(), true, QStringLiteral("  "));
    EXPECT_EQ(blank.outcome.message.text, returns::text::kTypeName);
    EXPECT_EQ(blank.outcome.message.title, QStringLiteral(" Quorbel : INVALID DATA"));
    // The second argument is the user's right. Without it the call gives no message and no items,
    // even though this name has two notes, and entry simply moves on to the bill date.
    const DocumentList no_right = returns::previous_notes(shop.file(), false, name);
    EXPECT_FALSE(no_right.outcome.has_message());
    EXPECT_EQ(no_right.outcome.focus, Field::BillDate);
    EXPECT_TRUE(no_right.items.empty());
}

TEST(CreditNoteUnitPrice, FromTheMrpPerUnit) {
    CreditShop shop;
    const qint64 three = shop.add_product(QStringLiteral("THREE PACK"), QStringLiteral("3"));
    const qint64 ten = shop.add_product(QStringLiteral("TEN PACK"), QStringLiteral("10 TAB"));
    const qint64 none = shop.add_product(QStringLiteral("LOOSE"), QStringLiteral("0"));
    // One row is one key press on an entry line. The texts are what the boxes hold, and box is the
    // unit price box itself, which is read as a percentage when unit_calc is on.
    struct Case {
        returns::PriceKey key;
        int tax_mode;
        bool unit_calc;
        qint64 product;
        const char* mrp;
        const char* rate;
        const char* vat;
        const char* box;
        const char* price;  // empty: refused
    };
    using K = returns::PriceKey;
    // By row: 20 / 3 = 6.666 gives 6.66; 10 / 3 gives 3.33; 25 / 10 = 2.50; 50 plus 20% is 60, and
    // 60 / 10 = 6.00. F12 in tax mode 1 takes the VAT out first: 112.5 / 1.125 = 100, then / 10 =
    // 10.00. In tax mode 3 it does not, so 20 / 3 is 6.66 again despite the 5% VAT.
    const Case cases[] = {
        {K::KeypadMinus, 1, false, three, "20", "", "", "", "6.66"},  // cut, not rounded
        {K::KeypadMinus, 1, false, three, "10", "", "", "", "3.33"},
        {K::KeypadMinus, 1, false, ten, "25", "", "", "", "2.50"},
        {K::KeypadMinus, 1, true, ten, "0", "50", "", "20", "6.00"},  // rate plus the box's %
        {K::F12, 1, false, ten, "112.5", "", "12.5", "", "10.00"},
        {K::F12, 3, false, three, "20", "5", "5", "", "6.66"},
        {K::KeypadMinus, 1, false, none, "20", "", "", "", ""},  // no units per pack
        {K::F12, 1, false, none, "20", "", "5", "", ""},
    };
    for (const Case& c : cases) {
        EntryLine l;
        l.product = c.product;
        l.mrp = QLatin1String(c.mrp);
        l.rate = QLatin1String(c.rate);
        l.vat = QLatin1String(c.vat);
        l.unit_price = QLatin1String(c.box);
        const UnitPriceResult r =
            returns::unit_price(shop.file(), c.key, l, c.tax_mode, c.unit_calc);
        // A refused row has no price to compare, so the loop checks the message and goes on. The
        // refusal guards the division, as a pack of "0" gives no units to divide by.
        if (QLatin1String(c.price).isEmpty()) {
            EXPECT_EQ(r.outcome.message.text, returns::text::kNoPacking) << c.mrp;
            continue;
        }
        EXPECT_TRUE(r.outcome.ok) << c.mrp;
        EXPECT_EQ(r.text, QLatin1String(c.price)) << c.mrp << " " << c.vat;
    }
    // With no product chosen the two keys answer differently: F12 asks for a product, while the
    // keypad minus reports the missing packing.
    EntryLine nothing;
    EXPECT_EQ(returns::unit_price(shop.file(), K::F12, nothing, 1, false).outcome.message.text,
              returns::text::kSelectProduct);
    EXPECT_EQ(
        returns::unit_price(shop.file(), K::KeypadMinus, nothing, 1, false).outcome.message.text,
        returns::text::kNoPacking);
}

TEST(CreditNotePrint, PrintsTheNoteRegisteredLast) {
    CreditShop shop;
    shop.copy_layouts();
    report::ReportControl control;
    std::optional<report::Document> shown;
    // Catches the delivery in place of a printer and keeps a copy of the document. Returning true
    // reports the delivery as done. shown is declared before capture because the callback writes
    // to it by reference.
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        shown = d.document;
        EXPECT_EQ(d.destination, report::kToPrinter);
        return true;
    });
    // A prno of 0 means that no note has been registered yet. The refusal comes before any
    // delivery, so shown stays empty.
    const purchases::Outcome nothing =
        returns::print_note(control, 0, shop.file(), shop.dir.path());
    EXPECT_EQ(nothing.message.text, QStringLiteral("NOTHING TO PRINT"));
    EXPECT_EQ(nothing.message.title, QStringLiteral("Quorbel : INVALID OPERATION."));
    EXPECT_FALSE(shown);

    // A note of two returns against cash bill 7, and another note that is not printed.
    Document doc;
    std::vector<QStringList> rows;
    for (const char* units : {"4", "2"}) {
        EntryLine l = shop.line(shop.vitamin, QLatin1String(units));
        l.rate = QStringLiteral("50");
        l.discount = QStringLiteral("10");
        l.sale_bill = QStringLiteral("7");
        l.sale_date = QStringLiteral("03/05/26");
        l.sale_type = QStringLiteral("0");
        const AddResult r = shop.add(doc, l);
        ASSERT_TRUE(r.outcome.ok);
        // Carrying entry_srno over to the next add keeps both returns in one entry; the first add
        // starts from the default Document.
        doc.entry_srno = r.entry_srno;
        rows.push_back(r.cells);
    }
    // The same cells go into a grid like the window's and into the registered note, so the printed
    // total can be held against the one the user saw.
    StockGrid grid(Window::CreditNote);
    for (const QStringList& r : rows) grid.set_row(grid.place_line(), r);
    const returns::NoteRegistration reg =
        returns::register_note(shop.file(), shop.note(rows, doc, QStringLiteral("ANITA RAO")));
    ASSERT_TRUE(reg.outcome.ok);
    // A second note in the same table shows that printing goes by the prno passed in: its syrup
    // must not turn up in the text.
    ASSERT_TRUE(shop.register_new(shop.syrup, 1, QStringLiteral("Other")).outcome.ok);

    EXPECT_TRUE(returns::print_note(control, reg.prno, shop.file(), shop.dir.path()).ok);
    // Both conditions are needed: prno picks the note and op=3 keeps the selection to credit
    // notes.
    EXPECT_EQ(control.selection_formula, QStringLiteral("{inventory.prno}=1 and {inventory.op}=3"));
    ASSERT_TRUE(shown) << control.last_error().toStdString();
    const QString text = report::to_text(*shown);
    // The note's total is the window's.
    EXPECT_EQ(grid.total_text(), QStringLiteral("283.50"));
    EXPECT_TRUE(text.contains(QStringLiteral("Note Total"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("283.50"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("COUGH SYRUP"))) << text.toStdString();
    qb::testing::expect_golden_text(QStringLiteral("credit_note.txt"), text);
    QString error;
    EXPECT_TRUE(report::write_pdf(*shown, shop.dir.file(QStringLiteral("credit_note.pdf")), &error))
        << error.toStdString();
}
