// Delivery notes and opening stock registered after each batch is compared
// with its grid line; notes reloaded for change or gathered into a purchase
// bill with its voucher; the locks the loads set and who frees them.
#include <gtest/gtest.h>

#include <QProcess>

#include "core/dates.h"
#include "purchases/note_register.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_documents.h"
#include "purchases/stock_grid.h"
#include "register_shop.h"
#include "support/stations.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::journal_balances;
using qb::testing::RegisterShop;
using qb::testing::stock_agrees;

namespace {

// Answers Yes to whatever is asked, for the tests in which the question is not the point.
const Ask yes = [](const msg::Message&) { return true; };

// Keys the lines of a new document of the window (an unsaved entry) and
// answers it as SAVE reads it. Line i is batch "N<i>" of the vitamin or syrup.
NoteSave key_note(RegisterShop& shop, Window w, int lines, const QString& number = "DN-1",
                  qint64 first_line = 1) {
    NoteSave n;
    n.window = w;
    for (int i = 0; i < lines; ++i) {
        // Even lines are the vitamin, odd ones the syrup, counted from the start of this document.
        // first_line only shifts the batch numbers, so that two documents in one shop do not share
        // a batch: two lines from 1 give N1 and N2, three lines from 3 give N3 to N5.
        EntryLine l = shop.line(i % 2 == 0 ? shop.vitamin : shop.syrup);
        l.batch = QStringLiteral("N%1").arg(first_line + i);
        const AddResult r = qb::testing::add(shop, w, n.doc, l);
        EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
        // The entry number returned for a line goes into the document before the next line is
        // added, so that all of them belong to one unsaved entry. Two lines of a fresh shop then
        // both carry srno 1.
        n.doc.entry_srno = r.entry_srno;
        // The cells as the add returned them are what SAVE later compares with the stored batches.
        n.rows.push_back(r.cells);
    }
    n.supplier = shop.supplier;
    n.note_no = number;
    n.note_date = QStringLiteral("20/04/26");
    n.input_date = QStringLiteral("01/05/26");
    return n;
}

// The counter cell holds the key of the line's inventory row, which lets a test reach the stored
// batch behind a grid line.
qint64 counter_of(const QStringList& row) { return row[col::kCounter].toLongLong(); }

// Changes a batch behind the window's back, as another station would between keying and SAVE.
// Money is given in ten-thousandths: 5000 is 0.50.
void set_field(const RegisterShop& shop, qint64 counter, const QString& field, const QVariant& v) {
    // the field names come from the tests' own tables
    shop.open()->exec(QStringLiteral("UPDATE inventory SET %1 = ? WHERE counter = ?").arg(field),
                      {v, counter});
}

// One field of every batch of the file, in key order, as one text.
QString batches_text(const RegisterShop& shop, const QString& field) {
    // The field is pasted in as SQL, so an expression joining several columns works as well as a
    // plain column name.
    QStringList out;
    for (const db::Row& r : shop.open()->query(
             QStringLiteral("SELECT %1 AS f FROM inventory ORDER BY counter").arg(field)))
        out << r.text(QStringLiteral("f"));
    return out.join(u' ');
}

LoadedNote load(const RegisterShop& shop, Window w, qint64 prno, bool grid_has_lines = false,
                int tax_mode = 1) {
    return load_note(shop.file(), w, prno, shop.supplier, grid_has_lines, tax_mode, yes);
}

}  // namespace

// ---------------------------------------------------------------- verification

TEST(BatchVerification, EachCheckAgainstTheStoredBatch) {
    RegisterShop shop;
    const NoteSave note = key_note(shop, Window::DeliveryNote, 1);
    const QStringList keyed = note.rows[0];
    const qint64 counter = counter_of(keyed);
    struct Case {
        const char* name;
        int column;         // the cell changed, -1 for none
        QString cell;       // its text
        const char* field;  // the batch field changed, nullptr for none
        QVariant stored;    // its value
        // The same number that SAVE shows after "ERR NUM CP" when it refuses a line.
        int expected;       // 0: passes
    };
    // The stored rate 125000 is 12.50, and the cell must show those two decimals: "12.5" fails
    // with 5 although its value is equal. The short supply goes by value, so "2.50" passes against
    // 2.5. A unit price is taken to four decimals: 9.52380952380952 becomes 9.5238 and matches
    // 95238, while 9.5239 does not. An expiry month stands for its first day, so the second of May
    // fails.
    const Case cases[] = {
        {"as keyed", -1, {}, nullptr, {}, 0},
        {"rate 12.50 against 12.5", col::kRate, "12.50", "pur_rate", 125000, 0},
        {"rate 12.5 against 12.5", col::kRate, "12.5", "pur_rate", 125000, 5},
        {"expiry 05/2027 on the first", col::kExpiry, "05/2027", "exp_dt", "2027-05-01", 0},
        {"expiry 05/2027 on another day", col::kExpiry, "05/2027", "exp_dt", "2027-05-02", 2},
        {"expiry not a month", col::kExpiry, "5-2027", nullptr, {}, 2},
        {"batch in another case", col::kBatch, "b12", "batch", "B12", 1},
        {"paid quantity", col::kPaid, "11", nullptr, {}, 3},
        {"free quantity changed meanwhile", -1, {}, "pur_fqty", 3, 4},
        {"VAT", col::kVat, "5", nullptr, {}, 6},
        {"MRP", col::kMrp, "151.00", nullptr, {}, 7},
        {"short supply", col::kShortSup, "1", nullptr, {}, 8},
        {"short supply 2.50 against 2.5", col::kShortSup, "2.50", "scheme", "2.5", 0},
        {"short supply 2.50 against 2.4", col::kShortSup, "2.50", "scheme", "2.4", 8},
        {"product", col::kProductCode, "999", nullptr, {}, 10},
        {"unit price of many decimals", col::kUnitRate, "9.52380952380952", "unit_rate", 95238, 0},
        {"unit price", col::kUnitRate, "9.5239", "unit_rate", 95238, 11},
        {"packing", col::kUnitsPerPack, "12", nullptr, {}, 14},
        {"the amount is not compared", col::kAmount, "1.00", nullptr, {}, 0},
        {"nor the available stock", col::kUnitsIn, "0", nullptr, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = shop.open();
        db::Transaction t(*db);  // each case's change is undone with its transaction
        if (c.field)
            db->exec(QStringLiteral("UPDATE inventory SET %1 = ? WHERE counter = ?")
                         .arg(QLatin1String(c.field)),
                     {c.stored, counter});
        // A fresh copy for each case, so a cell changed by one does not reach the next.
        QStringList row = keyed;
        if (c.column >= 0) row[c.column] = c.cell;
        // The batch is read over the connection that made the change; another connection would not
        // see the uncommitted update.
        EXPECT_EQ(verify_batch(row, *db->query_one(QStringLiteral("SELECT * FROM inventory "
                                                                  "WHERE counter = ?"),
                                                   {counter})),
                  c.expected);
    }
}

// ---------------------------------------------------------------- note SAVE

TEST(DeliveryNoteSave, RegistersTheNoteAfterTheQuestionWhateverTheYear) {
    RegisterShop shop;
    NoteSave note = key_note(shop, Window::DeliveryNote, 2);
    note.note_date = QStringLiteral("20/04/24");  // outside the financial year
    // Must show up as mrp_inv = 1 in the registered batches.
    note.on_mrp = true;
    // The question comes before the checks.
    NoteSave empty;
    // One row of 24 empty cells: a grid with nothing keyed in it.
    empty.rows = {QStringList(24, QString())};
    std::vector<QString> asked;
    const Registration no = press_save_note(shop.file(), empty, [&](const msg::Message& m) {
        asked.push_back(m.title + QStringLiteral("|") + m.text);
        return false;
    });
    // Answering No ends the call without an error text from the checks and sends the user back to
    // the product field. The same empty note answered with Yes, below, gets as far as the check
    // and is told there is nothing to save.
    EXPECT_EQ(no.outcome.focus, Field::Product);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringLiteral("Quorbel : CONFIRMATION REUIRED.|SAVE DELIVERY NOTE?"));
    EXPECT_EQ(press_save_note(shop.file(), empty, yes).outcome.message.text, text::kNothingToSave);

    // A batch of another document numbered 41: the note takes 42, whatever the journal holds.
    NoteSave opening = key_note(shop, Window::OpeningStock, 1, "-", 9);
    ASSERT_TRUE(press_save_note(shop.file(), opening, yes).outcome.ok);
    // The condition on prno matters: the lines of the unsaved note are already in inventory with
    // prno 0 and must stay unregistered. Only the opening batch, which got 1, moves to 41.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET prno = 41 WHERE prno = 1"));
    shop.open()->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                                     "payact) VALUES ('JV', 90, '2026-05-02', 10000, 12, ?)"),
                      {shop.supplier});
    const Registration r = press_save_note(shop.file(), note, yes);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    // One above the highest prno in inventory. Had the journal counted, its voucher 90 would have
    // led to 91.
    EXPECT_EQ(r.prno, 42);
    // What registering does to a batch: prno is set, the entry number srno goes back to 0, and the
    // note's number and date are written into it. The date of 2024 is stored as typed, though it
    // lies outside the year.
    EXPECT_EQ(
        shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE op = 4 AND prno = "
                                  "42 AND srno = 0 AND purchased = 0 AND del_note_no = "
                                  "'DN-1' AND pur_bill_dt = ? AND mrp_inv = 1 AND sup_code = ?"),
                   {QDate(2024, 4, 20), shop.supplier}),
        2);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// The short supply is kept in one form, its number, in the grid and in the
// batch alike, so that a note keyed with "2.50" or "02" registers.
TEST(DeliveryNoteSave, AShortSupplyRegistersHoweverItIsTyped) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Trailing zeros, leading zeros and spaces disappear, and an empty cell counts as 0.
    const Case cases[] = {{"2.50", "2.5"}, {"02", "2"}, {" 3", "3"}, {"", "0"}, {"1", "1"}};
    for (const Window w : {Window::DeliveryNote, Window::OpeningStock}) {
        // A new shop for each window, so that the list of all batches at the end holds just these
        // five.
        RegisterShop shop;
        NoteSave n;
        n.window = w;
        int i = 0;
        for (const Case& c : cases) {
            EntryLine l = shop.line(shop.vitamin);
            // S1 to S5 in the order of the cases, which is also the key order in which
            // batches_text lists them.
            l.batch = QStringLiteral("S%1").arg(++i);
            l.short_sup = QString::fromLatin1(c.typed);
            const AddResult r = qb::testing::add(shop, w, n.doc, l);
            ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
            n.doc.entry_srno = r.entry_srno;
            n.rows.push_back(r.cells);
            // The tidied text is already in the cell when the line is added, before SAVE is
            // pressed.
            EXPECT_EQ(r.cells[col::kShortSup], QString::fromLatin1(c.kept)) << c.typed;
        }
        n.supplier = shop.supplier;
        // Opening stock has no note number of its own; a dash stands in its place here.
        n.note_no = w == Window::OpeningStock ? QStringLiteral("-") : QStringLiteral("DN-7");
        n.note_date = QStringLiteral("20/04/26");
        n.input_date = QStringLiteral("01/05/26");
        const Registration r = press_save_note(shop.file(), n, yes);
        EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
        EXPECT_EQ(batches_text(shop, QStringLiteral("scheme")), QStringLiteral("2.5 2 3 0 1"));
        EXPECT_TRUE(stock_agrees(shop.file()));
        EXPECT_TRUE(journal_balances(shop.file()));
    }
}

// Nothing of a failed registration remains: a line changed meanwhile, a line
// without its batch, a batch of another document, a write refused by the file.
TEST(DeliveryNoteSave, AFailureAnywhereLeavesNothingRegistered) {
    RegisterShop shop;
    const NoteSave note = key_note(shop, Window::DeliveryNote, 2);
    const qint64 second = counter_of(note.rows[1]);
    // The state both lines had before SAVE: no register number, still tied to entry 1, still a
    // delivery note. Both must be found, so a first line that was registered before the second
    // failed would be noticed.
    const auto unregistered = [&] {
        return shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE prno = 0 AND srno "
                                         "= 1 AND op = 4")) == 2;
    };
    // the free quantity of the second line changed meanwhile
    set_field(shop, second, QStringLiteral("pur_fqty"), 3);
    Registration r = press_save_note(shop.file(), note, yes);
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, text::kComparisonFails);
    // The 4 at the end is the code of the free quantity, so the message tells which comparison
    // failed.
    EXPECT_EQ(r.outcome.message.title,
              QStringLiteral(" Quorbel : DATA INTEGRITY FAILURE. ERR NUM CP 4"));
    EXPECT_TRUE(unregistered());
    // Back to the keyed quantity of 2, so that the following attempts can only fail for their own
    // reasons.
    set_field(shop, second, QStringLiteral("pur_fqty"), 2);

    NoteSave gap = note;
    gap.rows.push_back(QStringList(24, QString()));  // a row without a batch
    NoteSave foreign = note;
    foreign.window = Window::OpeningStock;  // batches of another kind of document
    // Both stop with the same title, but the text depends on the window that was saving.
    for (const NoteSave& n : {gap, foreign}) {
        r = press_save_note(shop.file(), n, yes);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, n.window == Window::OpeningStock
                                              ? text::kOpeningNotRegistered
                                              : text::kCannotRegister);
        EXPECT_EQ(r.outcome.message.title, QStringLiteral("Quorbel : DATA NOT TRACED"));
        EXPECT_TRUE(unregistered());
    }
    // the file refuses the write of the second batch
    shop.open()->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF prno ON inventory "
                                     "WHEN NEW.counter = %1 BEGIN SELECT RAISE(ABORT, "
                                     "'refused'); END")
                          .arg(second));
    // The trigger fires on the second batch only, so the first may already have been written by
    // then. Bringing both back takes a rollback of the whole registration.
    r = press_save_note(shop.file(), note, yes);
    EXPECT_FALSE(r.outcome.ok);
    // The wording comes from the refused write, so the test only asks that there is a message.
    EXPECT_TRUE(r.outcome.has_message());
    EXPECT_TRUE(unregistered());
    shop.open()->exec(QStringLiteral("DROP TRIGGER refuse"));
    // The very same note registers once the obstacle is gone: the failed attempts used up neither
    // its entry nor its batches.
    EXPECT_TRUE(press_save_note(shop.file(), note, yes).outcome.ok);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// Opening stock has a register number per batch rather than per document, once it is reopened:
// lines of several registrations may stand in one grid and be saved together.
TEST(OpeningStockSave, NumbersNewStockAndKeepsTheNumbersOfReopenedStock) {
    RegisterShop shop;
    // An empty table gives 1; the checks in the window's own words.
    NoteSave first = key_note(shop, Window::OpeningStock, 2);
    NoteSave dateless = first;
    // Well formed, but no day of the calendar, so the check has to reject the date itself and not
    // just its shape.
    dateless.input_date = QStringLiteral("31/02/26");
    Registration r = press_save_note(shop.file(), dateless, yes);
    EXPECT_EQ(r.outcome.message.text, text::kInvalidData);
    EXPECT_EQ(r.outcome.focus, Field::InputDate);
    NoteSave changed = first;
    // Differs from the stored VAT, which is comparison 6. This window words its title and text
    // differently from the delivery note.
    changed.rows[0][col::kVat] = QStringLiteral("6.00");
    r = press_save_note(shop.file(), changed, yes);
    EXPECT_EQ(r.outcome.message.title,
              QStringLiteral(" Quorbel : DATA INTEGRITY FAILS. ERR NUM CP 6"));
    EXPECT_EQ(r.outcome.message.text, text::kOpeningComparisonFails);
    r = press_save_note(shop.file(), first, yes);
    ASSERT_TRUE(r.outcome.ok);
    EXPECT_EQ(r.prno, 1);
    // Batch N3, a single line and therefore the vitamin again, registered under number 2.
    NoteSave second = key_note(shop, Window::OpeningStock, 1, "-", 3);
    EXPECT_EQ(press_save_note(shop.file(), second, yes).prno, 2);

    // The vitamin's stock of both registrations reopened, a line added: each
    // batch keeps its number, the new line takes one new number.
    const LoadedLines l = load_opening_stock(shop.file(), true, shop.vitamin, 1);
    ASSERT_TRUE(l.outcome.ok);
    // N1 from registration 1 and N3 from registration 2. N2 is the syrup and is not loaded.
    ASSERT_EQ(l.rows.size(), 2u);
    NoteSave reopened;
    reopened.window = Window::OpeningStock;
    reopened.input_date = QStringLiteral("01/05/26");
    reopened.rows = l.rows;
    reopened.doc.modify_mode = true;
    // The counters the load returned tell SAVE which batches this window holds.
    reopened.doc.locked = l.counters;
    const AddResult added =
        qb::testing::add(shop, Window::OpeningStock, reopened.doc, shop.line(shop.vitamin));
    ASSERT_TRUE(added.outcome.ok);
    // The added line joins the list as well, so it covers all three rows handed to SAVE.
    reopened.doc.locked.push_back(added.counter);
    reopened.rows.push_back(added.cells);
    r = press_save_note(shop.file(), reopened, yes);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    // In key order N1, N2, N3 and the added line. N1 and N3 keep 1 and 2, the new one takes 3, and
    // N2 is untouched. The zeros show that neither an entry number nor a lock is left.
    EXPECT_EQ(batches_text(shop, QStringLiteral("prno || '/' || srno || '/' || purchased")),
              QStringLiteral("1/0/0 1/0/0 2/0/0 3/0/0"));
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// ---------------------------------------------------------------- loads and locks

TEST(DeliveryNoteLoad, ReloadedNoteIsChangedAndKeepsItsNumber) {
    RegisterShop shop;
    NoteSave note = key_note(shop, Window::DeliveryNote, 2, "DN-17");
    ASSERT_TRUE(press_save_note(shop.file(), note, yes).outcome.ok);
    set_field(shop, counter_of(note.rows[0]), QStringLiteral("pur_rate"), 5000);  // 0.50
    // One paid pack at 0.50, an amount below 1 that shows how each load writes it: ".50" here in
    // the delivery note window with tax mode 3, "0.50" in the conversion with mode 1 at the end.
    set_field(shop, counter_of(note.rows[0]), QStringLiteral("pur_sqty"), 1);
    set_field(shop, counter_of(note.rows[0]), QStringLiteral("a_sqty"), 30);

    // With lines already on the screen this window refuses to load, and the refusal leaves no
    // lock: the next call loads the same note.
    EXPECT_EQ(load(shop, Window::DeliveryNote, 1, true).outcome.message.text, text::kLinesOnScreen);
    const LoadedNote n = load(shop, Window::DeliveryNote, 1, false, 3);
    ASSERT_TRUE(n.outcome.ok);
    ASSERT_EQ(n.rows.size(), 2u);
    EXPECT_EQ(n.rows[0][col::kAmount], QStringLiteral(".50"));
    EXPECT_EQ(n.note_no, QStringLiteral("DN-17"));
    EXPECT_EQ(n.note_dt, QDate(2026, 4, 20));
    EXPECT_EQ(n.input_dt, QDate(2026, 5, 1));
    // The load itself marks both batches by setting purchased to something other than 0, which
    // other windows take as a lock.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")), 2);
    // locked: listed nowhere, loaded nowhere else
    EXPECT_TRUE(
        previous_documents(shop.file(), Window::Conversion, true, shop.supplier).items.empty());
    EXPECT_EQ(load(shop, Window::Conversion, 1).outcome.message.text, text::kOpenElsewhere);

    // changed and saved again: the same number, the lock gone
    NoteSave again;
    again.window = Window::DeliveryNote;
    // The rows come from the load, not from key_note, because the batches were changed after
    // keying and SAVE compares the rows with the batches as they now are.
    again.rows = n.rows;
    again.supplier = shop.supplier;
    again.note_no = QStringLiteral("DN-17A");
    again.note_date = QStringLiteral("21/04/26");
    again.doc.modify_mode = true;
    // The number of the loaded note goes along, so SAVE writes the batches back under 1 and takes
    // no new number.
    again.doc.loaded_prno = n.prno;
    again.doc.locked = n.counters;
    const Registration r = press_save_note(shop.file(), again, yes);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.prno, 1);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE prno = 1 AND "
                                        "purchased = 0 AND del_note_no = 'DN-17A'")),
              2);
    // The load that was turned away as open elsewhere now succeeds, since the SAVE released the
    // batches.
    EXPECT_EQ(load(shop, Window::Conversion, 1).rows[0][col::kAmount], QStringLiteral("0.50"));
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// The conversion's lock: a loaded note leaves both lists, Del frees its batch,
// closing frees the rest.
TEST(ConversionLoad, LocksUntilDelOrTheWindowFreesThem) {
    RegisterShop shop;
    ASSERT_TRUE(
        press_save_note(shop.file(), key_note(shop, Window::DeliveryNote, 2), yes).outcome.ok);
    ASSERT_TRUE(
        press_save_note(shop.file(), key_note(shop, Window::DeliveryNote, 3, "DN-2", 3), yes)
            .outcome.ok);
    const DocumentList listed =
        previous_documents(shop.file(), Window::Conversion, true, shop.supplier);
    // The conversion's list begins with a heading row, so the notes start at index 1.
    ASSERT_EQ(listed.items.size(), 3u);  // the heading and two notes
    EXPECT_EQ(listed.items[0].text, text::kListOfNotes);
    EXPECT_EQ(listed.items[1].text, QStringLiteral("DN-1: 20/04/26"));

    // no note chosen: the question, Yes to the bill number, No back to the list
    for (const bool answer : {true, false}) {
        // An empty optional stands for "no note chosen". The answer decides only where the focus
        // goes.
        const LoadedNote none = load_note(shop.file(), Window::Conversion, std::nullopt,
                                          shop.supplier, false, 1, [&](const msg::Message& m) {
                                              EXPECT_EQ(m.text, text::kSelectionInvalid);
                                              return answer;
                                          });
        EXPECT_EQ(none.outcome.focus, answer ? Field::BillNo : Field::Documents);
    }
    StockGrid grid(Window::Conversion);
    for (qint64 prno : {1, 2}) {
        // The second note is loaded while the grid already has lines, and it succeeds: the
        // conversion gathers several notes, where the delivery note window would refuse.
        const LoadedNote n = load(shop, Window::Conversion, prno, grid.has_lines());
        ASSERT_TRUE(n.outcome.ok);
        // place_line gives the row for the next line, so the second note lands below the first.
        for (const QStringList& row : n.rows) grid.set_row(grid.place_line(), row);
    }
    ASSERT_EQ(grid.line_count(), 5);
    // Row 4 is the last line of the second note. In the conversion this column carries the note's
    // number, so a line can be traced to its note.
    EXPECT_EQ(grid.cell(4, col::kInputDate), QStringLiteral("DN-2"));
    EXPECT_TRUE(
        previous_documents(shop.file(), Window::DeliveryNote, true, shop.supplier).items.empty());

    // Del frees its batch: the first note is listed again
    ASSERT_TRUE(delete_line(shop.file(), grid, 0, true, yes).ok);
    // Only the first line's batch was freed and the note's other batch is still locked, so one
    // free batch is enough to list a note. The second note stays hidden.
    EXPECT_EQ(
        previous_documents(shop.file(), Window::DeliveryNote, true, shop.supplier).items.size(),
        1u);
    // closing frees the rest
    std::vector<qint64> rest;
    // Reads each row of the grid, not just the filled ones; an empty counter cell would turn into
    // 0 here.
    for (int r = 0; r < grid.rowCount(); ++r)
        rest.push_back(grid.cell(r, col::kCounter).toLongLong());
    ASSERT_TRUE(release_locks(rest, shop.file()).ok);
    // No batch in the whole file is locked any more, so both notes are free again.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")), 0);
}

// ---------------------------------------------------------------- conversion

namespace {

// Two registered notes of the supplier (two and three lines) loaded for
// conversion, answered as the conversion's SAVE reads them.
struct Converting {
    PurchaseBill bill;
    // The batches locked by both loads. Registering refuses a bill with a batch that is not among
    // them.
    std::vector<qint64> locked;
};
Converting load_two_notes(RegisterShop& shop) {
    Converting c;
    const qint64 first =
        press_save_note(shop.file(), key_note(shop, Window::DeliveryNote, 2), yes).prno;
    const qint64 second =
        press_save_note(shop.file(), key_note(shop, Window::DeliveryNote, 3, "DN-2", 3), yes).prno;
    for (qint64 prno : {first, second}) {
        // Both loads say the grid is empty; the lines are gathered in the bill directly, without a
        // grid.
        const LoadedNote n = load(shop, Window::Conversion, prno);
        EXPECT_TRUE(n.outcome.ok);
        for (const QStringList& row : n.rows) {
            // Batch and counter lists run in parallel: the nth entries of both belong to the same
            // line, so they have to be filled together.
            c.bill.batch_cells.push_back(row[col::kBatch]);
            c.bill.counter_cells.push_back(row[col::kCounter]);
        }
        c.locked.insert(c.locked.end(), n.counters.begin(), n.counters.end());
    }
    c.bill.supplier = shop.supplier;
    c.bill.bill_no = QStringLiteral("MD/901");
    c.bill.bill_date = QStringLiteral("28/04/26");
    c.bill.voucher_date = QStringLiteral("02/05/26");
    c.bill.due_date = QStringLiteral("01/06/26");
    const auto& boxes = posting_boxes();
    // Each box starts with the account it is laid out for. The account of Text27 is cleared only
    // afterwards, as this loop would set it again.
    for (size_t i = 0; i < boxes.size(); ++i) c.bill.accounts.accounts[i] = boxes[i].account;
    c.bill.accounts.accounts[static_cast<size_t>(posting_box_index("Text27"))] = 0;
    // Amounts are passed as typed text, the way the window's boxes hold them, and one of them is
    // negative.
    for (const auto& [box, amount] :
         std::vector<std::pair<const char*, const char*>>{{"Text20", "2500.00"},
                                                          {"Text29", "100.00"},
                                                          {"Text21", "300.00"},
                                                          {"Text30", "4.00"},
                                                          {"Text23", "40.50"},
                                                          {"Text24", "60.00"},
                                                          {"Text12", "125.00"},
                                                          {"Text18", "15.00"},
                                                          {"Text19", "10.00"},
                                                          {"Text22", "-0.20"},
                                                          {"Text27", "50.00"}})
        qb::testing::set_box(c.bill, box, QString::fromLatin1(amount));
    c.bill.accounts.mrp_total_5 = QStringLiteral("3000.00");
    c.bill.accounts.mrp_total_4 = QStringLiteral("130.00");
    return c;
}

}  // namespace

TEST(ConversionSave, TwoNotesBecomeOnePostedPurchaseBill) {
    RegisterShop shop;
    // numbers taken before: opening stock at 52, a journal voucher at 40
    const NoteSave opening = key_note(shop, Window::OpeningStock, 1, "-", 9);
    ASSERT_TRUE(press_save_note(shop.file(), opening, yes).outcome.ok);
    // No condition is needed, since the opening batch is the only row so far. With 50 taken, the
    // two notes become 51 and 52.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET prno = 50"));
    shop.open()->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                                     "payact) VALUES ('JV', 40, '2026-05-02', 10000, 12, ?)"),
                      {shop.supplier});
    Converting c = load_two_notes(shop);  // notes 51 and 52
    std::vector<QString> asked;
    const Registration r = press_save_conversion(
        shop.file(), c.bill, c.locked, shop.year(), [&](const msg::Message& m) {
            asked.push_back(m.title + QStringLiteral("|") + m.text);
            return true;
        });
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    // The bill takes a number of its own, one above the notes it absorbs. The voucher numbered 40
    // in the journal has no part in it.
    EXPECT_EQ(r.prno, 53);
    // Exactly one question, although two notes are turned into the bill.
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral(
                         "Quorbel : CONFIRMATION REUIRED.|REGISTER PURCHASE BILL?")});
    QString batches;
    // One text line for each batch whose op is not 1, sorted by key so that the comparison does
    // not depend on the order in which SQLite returns rows.
    for (const db::Row& b : shop.open()->query(
             QStringLiteral("SELECT * FROM inventory WHERE op <> 1 ORDER BY counter")))
        batches += QStringLiteral(
                       "batch %1 op %2 prno %3 note %4 bill %5 %6 srno %7 purchased "
                       "%8 ex_long %9\n")
                       .arg(b.text("batch"))
                       .arg(b.integer("op"))
                       .arg(b.integer("prno"))
                       .arg(b.text("del_note_no"), b.text("pur_bill_no"),
                            format_dmy4(b.date("pur_bill_dt")))
                       .arg(b.integer("srno"))
                       .arg(b.integer("purchased"))
                       .arg(b.integer("ex_long"));
    // Batches and voucher rows are compared in one text, so a change in either the stock or the
    // posting shows up as a difference.
    qb::testing::expect_golden(QStringLiteral("converted_notes.txt"),
                               batches + shop.pr_rows_text());
    // converted batches sell
    const qint64 sold = shop.sell(c.locked[0], 5);
    EXPECT_GT(sold, 0);
    // Checked after the sale, so stock and journal must agree with the converted batches and with
    // what was sold from them.
    EXPECT_TRUE(stock_agrees(shop.file()));
    EXPECT_TRUE(journal_balances(shop.file()));
}

TEST(ConversionSave, AFailureAnywhereLeavesTheNotesLoaded) {
    RegisterShop shop;
    Converting c = load_two_notes(shop);
    // All five batches of the two notes still of kind 4 and still locked, and not one row in the
    // journal. Losing the locks would also count as damage, because the window still shows the
    // lines.
    const auto untouched = [&] {
        return shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE op = 4 AND "
                                         "purchased <> 0")) == 5 &&
               shop.count(QStringLiteral("SELECT count(*) FROM daybok")) == 0;
    };
    // a batch this window did not load
    std::vector<qint64> fewer(c.locked.begin() + 1, c.locked.end());
    // register_conversion is called directly, so no question is asked. The first batch is missing
    // from the list of locks while the bill still names it.
    Registration r = register_conversion(shop.file(), c.bill, fewer);
    EXPECT_EQ(r.outcome.message.text, text::kCannotRegister);
    EXPECT_TRUE(untouched());
    // the round-off row refused by the file after every other step
    shop.open()->exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON daybok WHEN "
                       "NEW.payact = 8 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    r = register_conversion(shop.file(), c.bill, c.locked);
    // By then the batches have been converted and other voucher rows written, so stock and journal
    // have to be undone together.
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_TRUE(untouched());
    shop.open()->exec(QStringLiteral("DROP TRIGGER refuse"));
    // The same bill with the same locks goes through afterwards, which a partly applied attempt
    // would have prevented.
    EXPECT_TRUE(register_conversion(shop.file(), c.bill, c.locked).outcome.ok);
    EXPECT_TRUE(stock_agrees(shop.file()));
    EXPECT_TRUE(journal_balances(shop.file()));
}

// Stations registering notes, opening stock and purchase bills at once never
// share a register number.
TEST(NoteNumbers, StationsAtOnceNeverShareANumber) {
    RegisterShop shop;
    constexpr int kEach = 12;
    // Held by pointer, because a QProcess can be neither copied nor moved.
    std::vector<std::unique_ptr<QProcess>> stations;
    // Separate processes, not threads, so each station has its own connection and they meet only
    // in the file. Two of them register notes at once.
    for (const char* mode : {"purchase", "note", "opening", "note"}) {
        auto p = std::make_unique<QProcess>();
        p->start(qb::testing::helper_path(QStringLiteral("purchase_registrar")),
                 {QString::fromLatin1(mode), shop.file(), QString::number(shop.vitamin),
                  QString::number(shop.supplier), QString::number(kEach)});
        // Waits only for the start; the wait for the end is in a loop of its own. Waiting for both
        // here would run the stations one after another and test nothing.
        ASSERT_TRUE(p->waitForStarted(5000));
        stations.push_back(std::move(p));
    }
    for (auto& p : stations) {
        ASSERT_TRUE(p->waitForFinished(120000));
        // A station that failed shows its own error output in the test's message.
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // 4 stations with 12 registrations each must give 48 different numbers. If two documents had
    // shared one, the count would be lower.
    EXPECT_EQ(
        shop.count(QStringLiteral("SELECT count(DISTINCT prno) FROM inventory WHERE prno > 0")),
        4 * kEach);
    // No line is still tied to an open entry, so each document that was keyed was also registered.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE srno <> 0")), 0);
    EXPECT_TRUE(stock_agrees(shop.file()));
    EXPECT_TRUE(journal_balances(shop.file()));
}
