// The credit note: a return keyed line by line into stock in units, changed,
// registered under its two numbers, reloaded under a lock and taken over,
// with the stock rule holding throughout and nothing posted to the journal.
#include <gtest/gtest.h>

#include <QProcess>

#include "core/db/event.h"
#include "credit_shop.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_grid.h"
#include "returns/returns_text.h"
#include "support/temp_dir.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::CreditShop;
using qb::testing::stock_agrees;

namespace {

// The line functions of purchases serve several windows and take the window as an argument. This
// value makes them follow the credit note's rules.
constexpr Window kCn = Window::CreditNote;

// Compared before and after a run. A count shows entries added or removed, not entries changed in
// place.
qint64 count_journal(const CreditShop& shop) {
    return shop.count(QStringLiteral("SELECT count(*) FROM daybok"));
}

// Answers Yes to the registration question, so the result depends on the checks and the data
// alone. The test of the No answer calls press_save itself.
returns::NoteRegistration save(const CreditShop& shop, const returns::NoteSave& n) {
    return returns::press_save(shop.file(), n, [](const msg::Message&) { return true; });
}

}  // namespace

// Adding writes the batch to stock at once, before any registration, so the test reads both the
// returned grid cells and the stored row.
TEST(CreditNoteAdd, TakesTheReturnBackInUnitsWithTheSoldBillItRefersTo) {
    CreditShop shop;
    EntryLine l = shop.line(shop.vitamin, QStringLiteral("5"));
    l.sale_bill = QStringLiteral("42");
    l.sale_date = QStringLiteral("10/04/24");
    l.sale_type = QStringLiteral("1");
    const AddResult r = shop.add(Document{}, l);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.entry_srno, 1);
    // A grid row has 19 cells. The blank row in the test of the empty note is built to the same
    // width.
    ASSERT_EQ(r.cells.size(), 19);
    EXPECT_EQ(r.cells[col::kUnitsIn], QStringLiteral("5"));
    EXPECT_EQ(r.cells[col::kUnitsPerPack], QStringLiteral("1"));
    EXPECT_EQ(r.cells[col::kSaleVat], QStringLiteral("5"));
    EXPECT_EQ(r.cells[col::kInputDate], QString());
    // Five units at 10.50 each. The take-over test below gets 21.00 for two units of the same
    // line.
    EXPECT_EQ(r.cells[col::kAmount], QStringLiteral("52.50"));
    const auto b = shop.batch(r.counter);
    // The stock rule in small: quantity times packing less units sold is what is on hand, here 5 x
    // 1 - 0 = 5.
    EXPECT_EQ(b->real(QStringLiteral("pur_sqty")), 5);
    EXPECT_EQ(b->text(QStringLiteral("packing")), QStringLiteral("1"));
    EXPECT_EQ(b->real(QStringLiteral("a_sqty")), 5);
    // op 3 marks a credit note's batch. The numbering and station tests below select or set rows
    // by it.
    EXPECT_EQ(b->integer(QStringLiteral("op")), 3);
    EXPECT_EQ(b->integer(QStringLiteral("ex_long")), 1);
    // A return has no supplier. The customer's name is stored on registration, in cr_name.
    EXPECT_EQ(b->integer(QStringLiteral("sup_code")), 0);
    // Until registration the lines of a note are held together by this entry number.
    EXPECT_EQ(b->integer(QStringLiteral("srno")), 1);
    EXPECT_EQ(b->real(QStringLiteral("ch_vat")), 5);
    // The bill number is keyed as text and stored as a number. The date is read day first, with 24
    // taken as 2024.
    EXPECT_EQ(b->integer(QStringLiteral("sale_bill")), 42);
    EXPECT_EQ(b->date(QStringLiteral("sale_date")), QDate(2024, 4, 10));
    EXPECT_EQ(b->integer(QStringLiteral("sale_type")), 1);

    // Without a referenced bill the kind is a cash bill; the second line joins the note.
    Document doc;
    // An empty Document opens a new note. Carrying the entry number over is what puts the next
    // line into the same one.
    doc.entry_srno = r.entry_srno;
    const AddResult plain = shop.add(doc, shop.line(shop.syrup));
    ASSERT_TRUE(plain.outcome.ok);
    EXPECT_EQ(plain.entry_srno, 1);
    EXPECT_EQ(shop.batch(plain.counter)->integer(QStringLiteral("sale_type")), 0);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// Every case starts from a good line and alters only the field it names, except the two price
// cases, which clear rate and VAT together. What check_line answers can then be put down to that
// change.
TEST(CreditNoteAdd, ChecksTheLineInOrder) {
    CreditShop shop;
    struct Case {
        const char* name;
        std::function<void(EntryLine&)> change;
        bool answer;  // to the price question
        bool ok;
        // Where the cursor goes after a refusal. An accepted line is not checked for it.
        Field focus;
        // Whether the refusal brings a message. Answering No to the price question returns to the
        // VAT field without one, as the user has just answered a box.
        bool message;
    };
    // Rate and VAT both zero is a question: Yes accepts the line, No refuses it. VAT with a zero
    // rate is refused outright, even though the answer on hand is Yes.
    const Case cases[] = {
        {"no product", [](EntryLine& l) { l.product = 0; }, true, false, Field::Product, true},
        {"no batch", [](EntryLine& l) { l.batch = QStringLiteral(" "); }, true, false, Field::Batch,
         true},
        {"no expiry", [](EntryLine& l) { l.expiry = QStringLiteral("__/____"); }, true, false,
         Field::Expiry, true},
        {"no quantity", [](EntryLine& l) { l.paid = QStringLiteral("0"); }, true, false,
         Field::PaidQty, true},
        {"negative", [](EntryLine& l) { l.paid = QStringLiteral("-2"); }, true, false,
         Field::PaidQty, true},
        {"no price, No", [](EntryLine& l) { l.rate = l.vat = QStringLiteral("0"); }, false, false,
         Field::Vat, false},
        {"no price, Yes", [](EntryLine& l) { l.rate = l.vat = QStringLiteral("0"); }, true, true,
         Field::None, false},
        {"VAT without rate", [](EntryLine& l) { l.rate = QStringLiteral("0"); }, true, false,
         Field::Rate, true},
        {"no MRP", [](EntryLine& l) { l.mrp = QString(); }, true, false, Field::Mrp, true},
        {"no unit price", [](EntryLine& l) { l.unit_price = QStringLiteral("0"); }, true, false,
         Field::UnitPrice, true},
    };
    for (const Case& c : cases) {
        EntryLine l = shop.line(shop.vitamin);
        c.change(l);
        const purchases::Outcome o =
            check_line(kCn, l, shop.settings(), [&c](const msg::Message&) { return c.answer; });
        EXPECT_EQ(o.ok, c.ok) << c.name;
        // The accepted case ends here, since focus and message describe a refusal.
        if (c.ok) continue;
        EXPECT_EQ(o.focus, c.focus) << c.name;
        EXPECT_EQ(o.has_message(), c.message) << c.name;
        if (c.message) {
            EXPECT_EQ(o.message.text, QStringLiteral("INVALID DATA")) << c.name;
        }
    }
}

// An N.P. batch already has sales against it before any goods were entered. The return must fill
// that row instead of making a second one.
TEST(CreditNoteAdd, TakesUpAnNpBatchLessTheUnitsSoldFromIt) {
    CreditShop shop;
    const qint64 np = shop.np_batch(shop.vitamin, 3);
    const AddResult r = shop.add(Document{}, shop.line(shop.vitamin, QStringLiteral("5")), 1, np);
    ASSERT_TRUE(r.outcome.ok);
    // The same counter comes back, so the bills that sold from the batch still point at it.
    EXPECT_EQ(r.counter, np);
    const auto b = shop.batch(np);
    // 5 units returned less the 3 already sold leave 2 on hand, and the units cell below shows 2
    // as well, not the 5 that were keyed.
    EXPECT_EQ(b->real(QStringLiteral("a_sqty")), 2);
    EXPECT_EQ(b->real(QStringLiteral("t_sqty")), 0);
    EXPECT_EQ(b->integer(QStringLiteral("op")), 3);
    EXPECT_EQ(b->integer(QStringLiteral("ex_long")), 1);
    EXPECT_EQ(b->integer(QStringLiteral("sup_code")), 0);
    EXPECT_EQ(r.cells[col::kUnitsIn], QStringLiteral("2"));
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// The amount comes from the keyed texts and the tax mode alone, so no shop is needed.
TEST(CreditNoteAmounts, FollowTheTaxMode) {
    struct Case {
        int tax_mode;
        const char* rate;
        const char* vat;
        const char* disc;
        const char* paid;
        const char* free;
        const char* amount;
    };
    // Rate 50 x 4 is 200, less 10% is 180, plus 5% VAT is 189.00. With one free unit at rate 100,
    // mode 1 adds VAT on that unit too: 5% of 90 is 4.50, giving 193.50, while mode 0 stays at
    // 189.00. In the mode 3 case, 12 x 5 is 60, and 10% of 10 x 5 takes off 5, which leaves 55.00.
    for (const Case& c :
         {Case{1, "50", "5", "10", "4", "", "189.00"}, Case{2, "50", "5", "10", "4", "", "189.00"},
          Case{0, "100", "5", "10", "2", "", "189.00"},
          Case{1, "100", "5", "10", "2", "1", "193.50"},
          Case{0, "100", "5", "10", "2", "1", "189.00"},
          // tax mode 3: the VAT box holds the rate
          Case{3, "10", "12", "10", "5", "", "55.00"}}) {
        EntryLine l;
        l.rate = QLatin1String(c.rate);
        l.vat = QLatin1String(c.vat);
        l.discount = QLatin1String(c.disc);
        l.paid = QLatin1String(c.paid);
        l.free = QLatin1String(c.free);
        EXPECT_EQ(line_amount_text(kCn, c.tax_mode, l), QLatin1String(c.amount))
            << c.tax_mode << " " << c.rate << " " << c.free;
    }
}

// Four of ten units are sold first. The refusals are tried before the one accepted change, so each
// works against the same stored batch.
TEST(CreditNoteModify, KeepsTheUnitsGoneOutAndTheBatchsReferences) {
    CreditShop shop;
    EntryLine l = shop.line(shop.vitamin, QStringLiteral("10"));
    l.sale_bill = QStringLiteral("42");
    l.sale_type = QStringLiteral("1");
    const AddResult r = shop.add(Document{}, l);
    ASSERT_TRUE(r.outcome.ok);
    Document doc;
    doc.entry_srno = r.entry_srno;
    shop.sell(r.counter, 4);
    const auto ask_yes = [](const msg::Message&) { return true; };
    // Counter 0 stands for the line added above, so a real 0 cannot be sent through this helper.
    // The test of the missing selection calls modify_line directly for that reason.
    const auto modify = [&](const EntryLine& e, qint64 counter = 0) {
        return modify_line(shop.file(), kCn, doc, e, counter ? counter : r.counter, r.cells,
                           shop.settings(), ask_yes);
    };
    // 3 units returned with 4 already sold would leave -1 on hand.
    EntryLine change = shop.line(shop.vitamin, QStringLiteral("3"));
    ModifyResult m = modify(change);
    EXPECT_FALSE(m.outcome.ok);
    EXPECT_EQ(m.outcome.message.text, text::kModifyNegative);
    EXPECT_EQ(m.outcome.message.title, QStringLiteral(" Quorbel : REGRET"));
    // Ten units would cover the four sold, but those were sold as vitamin, so the product itself
    // may no longer change.
    change = shop.line(shop.syrup, QStringLiteral("10"));
    EXPECT_EQ(modify(change).outcome.message.text, text::kSoldProductChange);
    // Four units are enough for what was sold, so the refusal here comes from the cleared VAT.
    change = shop.line(shop.vitamin, QStringLiteral("4"));
    change.vat = QStringLiteral("0");
    m = modify(change);
    EXPECT_EQ(m.outcome.focus, Field::Vat);
    EXPECT_EQ(m.outcome.message.text, QStringLiteral("INVALID DATA"));
    // Only the line Enter took back is rewritten.
    EXPECT_EQ(
        modify_line(shop.file(), kCn, doc, shop.line(shop.vitamin), 0, {}, shop.settings(), ask_yes)
            .outcome.message.text,
        QStringLiteral("INVALID SELECTION"));
    // Read before the accepted change, to show below that rewriting the row keeps its bar code.
    const qint64 bar = shop.batch(r.counter)->integer(QStringLiteral("bar_code"));

    // Four is the smallest quantity that can pass, as it equals the units sold.
    change = shop.line(shop.vitamin, QStringLiteral("4"));
    change.rate = QStringLiteral("50");
    change.discount = QStringLiteral("10");
    m = modify(change);
    ASSERT_TRUE(m.outcome.ok) << m.outcome.message.text.toStdString();
    // 50 x 4 less 10% is 180.00, and 5% VAT makes 189.00.
    EXPECT_EQ(m.cells[col::kAmount], QStringLiteral("189.00"));
    // This cell holds what is left on hand, 4 - 4 = 0, not the quantity keyed.
    EXPECT_EQ(m.cells[col::kUnitsIn], QStringLiteral("0"));
    const auto b = shop.batch(r.counter);
    EXPECT_EQ(b->real(QStringLiteral("a_sqty")), 0);
    EXPECT_EQ(b->integer(QStringLiteral("srno")), r.entry_srno);
    // The changed line names no bill, so 42 and the kind below can only come from the stored
    // batch.
    EXPECT_EQ(b->integer(QStringLiteral("sale_bill")), 42);
    EXPECT_EQ(b->integer(QStringLiteral("sale_type")), 1);
    EXPECT_EQ(b->integer(QStringLiteral("ex_long")), 1);
    EXPECT_EQ(b->integer(QStringLiteral("bar_code")), bar);
    EXPECT_EQ(b->text(QStringLiteral("packing")), QStringLiteral("1"));
    // purchased is the lock flag. A line of an unregistered note must not be left locked by the
    // change.
    EXPECT_FALSE(b->yes(QStringLiteral("purchased")));
    // The modified line still passes the registration's comparison.
    EXPECT_TRUE(returns::register_note(shop.file(), shop.note({m.cells}, doc)).outcome.ok);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// A note gets two numbers from two series: the note number counts credit notes only, the register
// number counts every kind of document.
TEST(CreditNoteSave, NumbersTheNoteAndTheRegister) {
    struct Case {
        const char* name;
        std::function<void(CreditShop&)> before;
        const char* note_no;
        qint64 prno;
    };
    // Returns a step that puts an earlier document into the shop. It captures by value because it
    // runs after this call has returned. Passing another op makes the row something other than a
    // credit note.
    const auto earlier = [](const char* number, qint64 prno, int op = 3) {
        return [=](CreditShop& shop) {
            qb::testing::BatchRow row;
            row.product = shop.syrup;
            row.packing = QStringLiteral("1");
            row.paid = 1;
            row.op = op;
            row.register_no = prno;
            const qint64 c = shop.add_batch(row);
            shop.open()->exec(
                QStringLiteral("UPDATE inventory SET pur_bill_no = ? WHERE counter = ?"),
                {QLatin1String(number), c});
        };
    };
    // Both numbers are the highest found plus one, each in its own series. A note number counts by
    // its leading digits, so 7A gives 8, and "-" counts as nothing and gives 1.
    const Case cases[] = {
        {"first", [](CreditShop&) {}, "1", 1},
        {"after 15", earlier("15", 3), "16", 4},
        {"7A counts 7", earlier("7A", 2), "8", 3},
        {"no leading number", earlier("-", 5), "1", 6},
        {"register numbers of every kind",
         [&](CreditShop& shop) {
             // The note number goes on from 4 to 5 and passes over 900, while the register number
             // goes on from 88, the highest of any kind, to 89.
             earlier("4", 30)(shop);
             earlier("900", 88, 0)(shop);  // a purchase's bill number does not count
         },
         "5", 89},
    };
    for (const Case& c : cases) {
        CreditShop shop;
        c.before(shop);
        const returns::NoteRegistration r = shop.register_new(shop.vitamin, 2);
        ASSERT_TRUE(r.outcome.ok) << c.name << r.outcome.message.text.toStdString();
        EXPECT_EQ(r.note_no, QLatin1String(c.note_no)) << c.name;
        EXPECT_EQ(r.prno, c.prno) << c.name;
        // Registration must reach both lines of the note: each gets the two numbers, the customer
        // and the dates, its entry number goes back to 0 and it is left unlocked.
        EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE prno = ? AND "
                                            "pur_bill_no = ? AND srno = 0 AND cr_name = "
                                            "'Anita Rao' AND vdate = '2026-05-12' AND "
                                            "pur_bill_dt = '2026-05-12' AND purchased = 0"),
                             {r.prno, r.note_no}),
                  2)
            << c.name;
    }
}

// The same note is used for every refusal but the empty one and is registered at the end, so a
// refusal that changed the stored line would show there.
TEST(CreditNoteSave, AsksFirstAndRefusesAnEmptyNoteOrCustomer) {
    CreditShop shop;
    const AddResult r = shop.add(Document{}, shop.line(shop.vitamin));
    Document doc;
    doc.entry_srno = r.entry_srno;
    returns::NoteSave n = shop.note({r.cells}, doc);
    // The callback checks the question itself, including Yes as the default button, and then
    // declines. That is no error, so there is no message and the cursor goes to the product.
    const returns::NoteRegistration no =
        returns::press_save(shop.file(), n, [](const msg::Message& m) {
            EXPECT_EQ(m.text, QStringLiteral("REGISTER CREDIT NOTE?"));
            EXPECT_EQ(m.default_answer, msg::Answer::Yes);
            return false;
        });
    EXPECT_EQ(no.outcome.focus, Field::Product);
    EXPECT_FALSE(no.outcome.has_message());
    // Spaces alone count as no customer.
    n.customer = QStringLiteral("   ");
    EXPECT_EQ(save(shop, n).outcome.message.text, QStringLiteral("INVALID SELECTION"));
    n.customer = QStringLiteral("Ravi");
    // The customer is filled in first, so the day that does not exist is the only thing left to
    // refuse.
    n.note_date = QStringLiteral("31/02/26");
    EXPECT_EQ(save(shop, n).outcome.focus, Field::BillDate);
    // A grid with one blank row still has a row. It must be counted as having no lines.
    returns::NoteSave empty = shop.note({QStringList(19, QString())}, Document{});
    EXPECT_EQ(save(shop, empty).outcome.message.text, QStringLiteral("NOTHING TO SAVE"));
    // A date outside the financial year is taken.
    n.note_date = QStringLiteral("01/01/20");
    EXPECT_TRUE(save(shop, n).outcome.ok);
    EXPECT_EQ(shop.batch(r.counter)->date(QStringLiteral("vdate")), QDate(2020, 1, 1));
}

// Registration is all or nothing. The second of two lines is the one spoiled, so anything already
// written for the good first line has to be undone.
TEST(CreditNoteSave, AFailureLeavesNothingOfTheNote) {
    struct Case {
        const char* name;
        // Takes the shop, the rows and the document by reference, so a case can alter the stored
        // data or what the window is about to send.
        std::function<void(CreditShop&, std::vector<QStringList>&, Document&)> spoil;
        QString message;
        QString title;
    };
    const Case cases[] = {
        {"a batch gone",
         [](CreditShop& shop, std::vector<QStringList>& rows, Document&) {
             shop.open()->exec(QStringLiteral("DELETE FROM inventory WHERE counter = ?"),
                               {rows[1][col::kCounter]});
         },
         returns::text::kCannotRegister, QStringLiteral("Quorbel : DATA NOT TRACED")},
        {"a row that differs from its batch",
         [](CreditShop&, std::vector<QStringList>& rows, Document&) {
             // Only the grid's text is altered and the batch stays as it was, which brings the
             // comparison's message and not the one for missing data.
             rows[1][col::kMrp] = QStringLiteral("99.00");
         },
         returns::text::kComparisonFails,
         QStringLiteral(" Quorbel : DATA INTEGRITY FAILURE. ERR NUM CP 7")},
        {"a batch of another note",
         [](CreditShop& shop, std::vector<QStringList>& rows, Document&) {
             // The empty Document opens a note of its own, so this row matches its batch and only
             // its entry number is the wrong one.
             const AddResult other = shop.add(Document{}, shop.line(shop.syrup));
             rows[1] = other.cells;
         },
         returns::text::kCannotRegister, QStringLiteral("Quorbel : DATA NOT TRACED")},
        {"a batch of another kind",
         [](CreditShop& shop, std::vector<QStringList>& rows, Document&) {
             shop.open()->exec(QStringLiteral("UPDATE inventory SET op = 1 WHERE counter = ?"),
                               {rows[1][col::kCounter]});
         },
         returns::text::kCannotRegister, QStringLiteral("Quorbel : DATA NOT TRACED")},
    };
    for (const Case& c : cases) {
        CreditShop shop;
        Document doc;
        std::vector<QStringList> rows;
        // The entry number is passed on from the first line, which makes the two lines one note.
        for (const char* units : {"2", "3"}) {
            const AddResult r = shop.add(doc, shop.line(shop.vitamin, QLatin1String(units)));
            doc.entry_srno = r.entry_srno;
            rows.push_back(r.cells);
        }
        c.spoil(shop, rows, doc);
        const returns::NoteRegistration r = save(shop, shop.note(rows, doc));
        EXPECT_FALSE(r.outcome.ok) << c.name;
        EXPECT_EQ(r.outcome.message.text, c.message) << c.name;
        EXPECT_EQ(r.outcome.message.title, c.title) << c.name;
        EXPECT_EQ(r.prno, 0) << c.name;
        // AND binds tighter than OR in SQL: a row counts if it has a register number, or a
        // customer name other than empty or "-". None may, not even the first line.
        EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE prno <> 0 OR "
                                            "cr_name IS NOT NULL AND cr_name <> '' AND cr_name "
                                            "<> '-'")),
                  0)
            << c.name;
        // The lines stay under their entry number and can be registered later. The name is
        // compared as std::string because comparing two char pointers would compare addresses.
        EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE srno = ?"),
                             {doc.entry_srno}),
                  c.name == std::string("a batch gone") ? 1 : 2)
            << c.name;
    }
}

TEST(CreditNoteLoad, LocksTheNoteAndShowsItsLines) {
    // Both modes are run because they differ on the free unit's VAT, which the second line brings
    // in.
    for (const int tax_mode : {0, 1}) {
        CreditShop shop;
        Document doc;
        std::vector<QStringList> rows;
        for (const char* free : {"", "1"}) {
            EntryLine l = shop.line(shop.vitamin, QStringLiteral("2"));
            l.rate = QStringLiteral("100");
            l.discount = QStringLiteral("10");
            l.free = QLatin1String(free);
            const AddResult r = shop.add(doc, l, tax_mode);
            ASSERT_TRUE(r.outcome.ok);
            doc.entry_srno = r.entry_srno;
            rows.push_back(r.cells);
        }
        const returns::NoteRegistration reg = save(shop, shop.note(rows, doc));
        ASSERT_TRUE(reg.outcome.ok);

        // Nothing chosen, or lines on screen: nothing is loaded.
        EXPECT_EQ(returns::load_note(shop.file(), std::nullopt, false, tax_mode).outcome.focus,
                  Field::BillDate);
        EXPECT_EQ(returns::load_note(shop.file(), reg.prno, true, tax_mode).outcome.message.text,
                  returns::text::kLinesOnScreen);
        EXPECT_EQ(returns::load_note(shop.file(), 999, false, tax_mode).outcome.message.text,
                  returns::text::kCannotAccess);

        const returns::LoadedNote n = returns::load_note(shop.file(), reg.prno, false, tax_mode);
        ASSERT_TRUE(n.outcome.ok) << n.outcome.message.text.toStdString();
        ASSERT_EQ(n.rows.size(), 2u);
        // 100 x 2 less 10% is 180.00, plus 5% VAT is 189.00. In mode 1 the second line adds 4.50,
        // the VAT on its free unit.
        EXPECT_EQ(n.rows[0][col::kAmount], QStringLiteral("189.00"));
        EXPECT_EQ(n.rows[1][col::kAmount],
                  tax_mode == 0 ? QStringLiteral("189.00") : QStringLiteral("193.50"));
        EXPECT_EQ(n.rows[0][col::kMedicine], QStringLiteral("VITAMIN C >> 1"));
        EXPECT_EQ(n.note_no, reg.note_no);
        EXPECT_EQ(n.note_dt, QDate(2026, 5, 12));
        EXPECT_EQ(n.input_dt, QDate(2026, 5, 12));
        // Modify mode and the loaded register number tell a later save that this note already has
        // its numbers.
        EXPECT_TRUE(n.doc.modify_mode);
        EXPECT_EQ(n.doc.loaded_prno, reg.prno);
        // The document lists the batches it has locked, and the file carries the flag on the rows
        // themselves. Both must agree, since the list is what gets released.
        EXPECT_EQ(n.doc.locked.size(), 2u);
        EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")),
                  2);
        // Locked: not offered again, not loaded twice.
        EXPECT_TRUE(
            returns::previous_notes(shop.file(), true, QStringLiteral("Anita Rao")).items.empty());
        EXPECT_EQ(returns::load_note(shop.file(), reg.prno, false, tax_mode).outcome.message.text,
                  returns::text::kOpenElsewhere);
        // Closing the window frees them.
        EXPECT_TRUE(release_locks(n.doc.locked, shop.file()).ok);
        // Once freed, the note is offered again, shown by its note number and carrying its
        // register number as the key.
        EXPECT_EQ(returns::previous_notes(shop.file(), true, QStringLiteral("Anita Rao")).items,
                  (Choices{Choice{reg.note_no, reg.prno}}));
    }
}

// The other station is a real second process, so the lock has to work through the file and not
// through memory shared inside this program.
TEST(CreditNoteLoad, ASecondStationCannotLoadANoteOpenHere) {
    CreditShop shop;
    const returns::NoteRegistration reg = shop.register_new(shop.vitamin, 1);
    ASSERT_TRUE(reg.outcome.ok);
    const auto station_load = [&] {
        QProcess p;
        p.start(qb::testing::helper_path(QStringLiteral("note_station")),
                {QStringLiteral("load"), shop.file(), QString::number(reg.prno)});
        // EXPECT is used because this lambda returns a value, which rules out ASSERT.
        EXPECT_TRUE(p.waitForFinished(60000));
        return p.exitCode();
    };
    const returns::LoadedNote here = returns::load_note(shop.file(), reg.prno, false, 1);
    ASSERT_TRUE(here.outcome.ok);
    // The helper must exit with 3 while the note is held here and with 0 after the release, so the
    // same call is seen both refused and accepted.
    EXPECT_EQ(station_load(), 3);
    ASSERT_TRUE(release_locks(here.doc.locked, shop.file()).ok);
    EXPECT_EQ(station_load(), 0);
}

TEST(CreditNoteUnsaved, OnlyTheUsersOwnNoteIsTakenOver) {
    CreditShop shop;
    const AddResult r = shop.add(Document{}, shop.line(shop.vitamin, QStringLiteral("2")));
    ASSERT_TRUE(r.outcome.ok);
    // The line belongs to user 3, and its entry number is listed as text. User 5 finds nothing.
    EXPECT_EQ(unsaved_entries(shop.file(), kCn, 3).serials, QStringList{QStringLiteral("1")});
    EXPECT_EQ(unsaved_entries(shop.file(), kCn, 5).outcome.message.text,
              QStringLiteral("NO UNREGISTERED PURCHASES FOUND."));
    // None of the other windows lists it.
    EXPECT_TRUE(unsaved_entries(shop.file(), Window::Purchase, 3).serials.isEmpty());

    // A copy of the settings with only the user changed, so the refusal is due to who is asking.
    Settings other = shop.settings();
    other.user_id = 5;
    EXPECT_FALSE(
        take_over(shop.file(), kCn, QStringLiteral("1"), Document{}, false, other).outcome.ok);
    // A window that has a registered note loaded may not take over another one.
    Document loaded;
    loaded.modify_mode = true;
    EXPECT_FALSE(take_over(shop.file(), kCn, QStringLiteral("1"), loaded, false, shop.settings())
                     .outcome.ok);
    // Lines of another note on screen: that note is saved or cleared first.
    const TakenOver busy =
        take_over(shop.file(), kCn, QStringLiteral("1"), Document{}, true, shop.settings());
    EXPECT_FALSE(busy.outcome.ok);
    EXPECT_EQ(busy.outcome.message.text, qb::purchases::text::kSaveOrClearFirst);
    EXPECT_TRUE(busy.rows.empty());
    const TakenOver t =
        take_over(shop.file(), kCn, QStringLiteral("1"), Document{}, false, shop.settings());
    ASSERT_TRUE(t.outcome.ok) << t.outcome.message.text.toStdString();
    EXPECT_EQ(t.srno, 1);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].size(), 19);
    EXPECT_EQ(t.rows[0][col::kMedicine], QStringLiteral("VITAMIN C >> 10"));
    // Two units at 10.50. The take-over works the amount out again from the stored batch.
    EXPECT_EQ(t.rows[0][col::kAmount], QStringLiteral("21.00"));
    EXPECT_EQ(t.outcome.focus, Field::Supplier);
    // The taken-over rows register as they are.
    Document doc;
    // Without the entry number the registration would not know which unsaved lines the rows belong
    // to.
    doc.entry_srno = t.srno;
    EXPECT_TRUE(save(shop, shop.note(t.rows, doc)).outcome.ok);
}

// One long run in which each step works on what the last one left, to catch a step that is right
// alone but upsets the stock, the locks or the numbers for the next.
TEST(CreditNoteStock, HoldsThroughAMixedRun) {
    CreditShop shop;
    const auto yes = [](const msg::Message&) { return true; };
    const qint64 np = shop.np_batch(shop.vitamin, 3);
    // Taken before the first line of the note, so the comparison at the end covers every step of
    // the run.
    const qint64 journal = count_journal(shop);
    Document doc;
    std::vector<QStringList> rows;
    // rows plays the part of the window's grid and must follow each change. An ASSERT in here
    // leaves only the lambda, not the test.
    const auto keep = [&](const AddResult& r) {
        ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
        doc.entry_srno = r.entry_srno;
        rows.push_back(r.cells);
    };
    keep(
        shop.add(doc, shop.line(shop.vitamin, QStringLiteral("5")), 1, np));  // onto the N.P. batch
    keep(shop.add(doc, shop.line(shop.vitamin, QStringLiteral("10"))));
    keep(shop.add(doc, shop.line(shop.syrup, QStringLiteral("6"))));
    // A bill sells from the returned goods at once.
    shop.sell(rows[1][col::kCounter].toLongLong(), 4);
    const qint64 sold_syrup = shop.sell(rows[2][col::kCounter].toLongLong(), 1);
    // MODIFY 10 to 4 (taken) and to 3 (refused: 4 sold).
    ModifyResult m =
        modify_line(shop.file(), kCn, doc, shop.line(shop.vitamin, QStringLiteral("3")),
                    rows[1][col::kCounter].toLongLong(), rows[1], shop.settings(), yes);
    EXPECT_FALSE(m.outcome.ok);
    m = modify_line(shop.file(), kCn, doc, shop.line(shop.vitamin, QStringLiteral("4")),
                    rows[1][col::kCounter].toLongLong(), rows[1], shop.settings(), yes);
    ASSERT_TRUE(m.outcome.ok);
    // The row must take the new cells, or the registration would compare old figures with the
    // changed batch and refuse.
    rows[1] = m.cells;
    // Del: refused while sold from, done once the sale is taken back.
    StockGrid grid(kCn);
    // Deleting works on a grid, so the rows are placed into one. Row 2 is the syrup, which has one
    // unit sold.
    for (const QStringList& r : rows) grid.set_row(grid.place_line(), r);
    EXPECT_EQ(delete_line(shop.file(), grid, 2, false, yes).message.text, text::kUnitsBilled);
    shop.give_back(sold_syrup);
    EXPECT_TRUE(delete_line(shop.file(), grid, 2, false, yes).ok);
    // The syrup's batch is gone from the file, so its row must go too before the note is saved.
    rows.pop_back();
    EXPECT_TRUE(stock_agrees(shop.file()));

    const returns::NoteRegistration reg = save(shop, shop.note(rows, doc));
    ASSERT_TRUE(reg.outcome.ok) << reg.outcome.message.text.toStdString();
    // The total of the two lines left. Loading the note again has to give the same sum.
    Currency total;
    for (const QStringList& r : rows) total = total + *Currency::parse(r[col::kAmount]);

    // Reloaded, a line added and the note registered again under its numbers.
    returns::LoadedNote n = returns::load_note(shop.file(), reg.prno, false, 1);
    ASSERT_TRUE(n.outcome.ok);
    Currency loaded;
    for (const QStringList& r : n.rows) loaded = loaded + *Currency::parse(r[col::kAmount]);
    EXPECT_EQ(loaded, total);
    // A line added to a loaded note takes the note's register number at once and is locked like
    // the others, whereas a line of a new note waits for registration.
    const AddResult more = shop.add(n.doc, shop.line(shop.syrup, QStringLiteral("2")));
    ASSERT_TRUE(more.outcome.ok);
    EXPECT_EQ(shop.batch(more.counter)->integer(QStringLiteral("prno")), reg.prno);
    EXPECT_TRUE(shop.batch(more.counter)->yes(QStringLiteral("purchased")));
    // The test does what the window would do: the added batch joins the lock list and its cells
    // join the rows, so the next save covers it.
    n.doc.locked.push_back(more.counter);
    n.rows.push_back(more.cells);
    returns::NoteSave again = shop.note(n.rows, n.doc);
    const returns::NoteRegistration reg2 = save(shop, again);
    ASSERT_TRUE(reg2.outcome.ok) << reg2.outcome.message.text.toStdString();
    // Registering again must keep both numbers and not draw new ones.
    EXPECT_EQ(reg2.prno, reg.prno);
    EXPECT_EQ(reg2.note_no, reg.note_no);

    // An unsaved note of another line, taken over.
    const AddResult unsaved = shop.add(Document{}, shop.line(shop.syrup, QStringLiteral("1")));
    ASSERT_TRUE(unsaved.outcome.ok);
    EXPECT_TRUE(take_over(shop.file(), kCn, QString::number(unsaved.entry_srno), Document{}, false,
                          shop.settings())
                    .outcome.ok);

    // No lock may be left over: the second save has to free the added line as well as the loaded
    // ones.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")), 0);
    EXPECT_EQ(count_journal(shop), journal);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// Credit and delivery notes draw register numbers from one series, so stations working at the same
// time compete for the same next number.
TEST(CreditNoteStations, CreditAndDeliveryNotesNeverShareARegisterNumber) {
    CreditShop shop;
    constexpr int kEach = 12;
    // Held by pointer because a QProcess can be neither copied nor moved.
    std::vector<std::unique_ptr<QProcess>> stations;
    for (const char* mode : {"credit", "delivery", "credit"}) {
        auto p = std::make_unique<QProcess>();
        p->start(qb::testing::helper_path(QStringLiteral("note_station")),
                 {QString::fromLatin1(mode), shop.file(), QString::number(shop.vitamin),
                  QString::number(kEach)});
        ASSERT_TRUE(p->waitForStarted(5000));
        stations.push_back(std::move(p));
    }
    // Waiting starts only after all three are running. Waiting inside the first loop would run
    // them one after another and test nothing.
    for (auto& p : stations) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // 3 stations x 12 notes make 36 different numbers. Two notes sharing one would bring the count
    // below that.
    EXPECT_EQ(
        shop.count(QStringLiteral("SELECT count(DISTINCT prno) FROM inventory WHERE prno > 0")),
        3 * kEach);
    // Note numbers belong to credit notes alone, so just the two credit stations count here: 24.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(DISTINCT pur_bill_no) FROM inventory "
                                        "WHERE op = 3")),
              2 * kEach);
    // 24 different numbers with 24 as the highest means the series runs on without a gap.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT max(CAST(pur_bill_no AS INTEGER)) FROM inventory "
                                        "WHERE op = 3")),
              2 * kEach);
    EXPECT_TRUE(stock_agrees(shop.file()));
}
