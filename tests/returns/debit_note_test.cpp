// The debit note: goods sent back to a supplier line by line out of stock
// batches, numbered at SAVE, reopened, taken over, changed by the grid's keys,
// filled with a supplier's expiring batches; the stock rule holds throughout
// and nothing is posted to the journal.
#include "returns/debit_note.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <memory>

#include "billing/bill_grid_keys.h"
#include "billing/bill_print.h"
#include "billing/billing_text.h"
#include "core/db/database.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "core/text_rules.h"
#include "credit_shop.h"
#include "returns/debit_note_text.h"
#include "support/books.h"
#include "support/shop.h"
#include "support/stations.h"
#include "support/temp_dir.h"

using namespace qb;
using namespace qb::returns;
using qb::testing::stock_agrees;
namespace col = billing::col;
namespace t = billing::text;
using BField = billing::Field;

namespace {

// Answers Yes to every question, so a refusal in a test that passes it comes from the code under
// test.
bool yes(const msg::Message&) { return true; }

// One shop with sample stock, one note window and a fixed day. `shop` must stay declared before
// `s`, whose initialiser calls it, because members are initialised in the order they are declared.
// The day lies inside the financial year that ctx sets, so lines dated `today` pass the date
// check.
struct DebitNotes : ::testing::Test {
    qb::testing::Shop shop;
    const qb::testing::Sample& s = shop.add_sample();
    BillState note{billing::BillKind::Debit};
    QDate today{2026, 6, 15};

    // `user` decides whose unsaved rows a call may work on, so tests pass 2 to play a second
    // person at the same data file.
    billing::DocumentContext ctx(qint64 user = 1) const {
        billing::DocumentContext c;
        c.data_file = shop.file();
        c.program_dir = shop.dir.path();
        c.user_id = user;
        c.fy_start = QDate(2026, 4, 1);
        c.fy_end = QDate(2027, 3, 31);
        c.now = QDateTime(today, QTime(10, 30));
        c.may_modify = true;
        return c;
    }
    billing::AddContext add_ctx(qint64 user = 1) const {
        billing::AddContext c;
        // The cast makes the assignment fill the BillContext part of `c`, so adding a line and
        // saving the note run with the same user, year and clock.
        static_cast<billing::BillContext&>(c) = ctx(user);
        c.today = today;
        return c;
    }
    NoteHeader header() const {
        return {today, s.supplier, QStringLiteral("Medi Distributors"), QString()};
    }
    // A line on a registered batch.
    billing::LineEntry line(qint64 batch, const QString& qty, const QString& rate = "1.00") const {
        billing::LineEntry e;
        // The product is read from the batch's own row, so line and batch belong together and a
        // test that wants a mismatch has to make one.
        e.product =
            shop.value(QStringLiteral("SELECT mcode FROM inventory WHERE counter = ?"), {batch})
                .toLongLong();
        e.product_name = QStringLiteral("P");
        e.batch_index = 0;
        e.batch_id = batch;
        e.batch_text = QStringLiteral("B1");
        e.expiry = QStringLiteral("06/2030");
        e.rate = rate;
        e.quantity = qty;
        e.discount = QStringLiteral("0");
        e.vat = QStringLiteral("5");
        e.bill_date = today;
        return e;
    }
    // A line on an N.P. batch: listed (`np_id`) or typed in.
    billing::LineEntry np_line(qint64 product, const QString& name, std::optional<qint64> np_id,
                               const QString& qty) const {
        // batch_index and batch_id stay unset here, since a line that names both a registered and
        // an N.P. batch is refused. An empty `np_id` with a name makes ADD create the batch.
        billing::LineEntry e;
        e.product = product;
        e.product_name = QStringLiteral("NP");
        e.np_text = name;
        e.np_id = np_id;
        e.expiry = QStringLiteral("06/2030");
        e.rate = QStringLiteral("2");
        e.quantity = qty;
        e.vat = QStringLiteral("5");
        e.bill_date = today;
        return e;
    }
    billing::AddResult add(const billing::LineEntry& e, qint64 user = 1) {
        return add_note_line(note, e, add_ctx(user), yes);
    }
    double units(qint64 batch, const char* field = "a_sqty") const {
        // The column name is put into the SQL text because a name cannot be bound as a parameter.
        // a_sqty is what a registered batch has left and falls with a return; t_sqty counts the
        // units returned on an N.P. batch and rises.
        return shop
            .value(QStringLiteral("SELECT %1 FROM inventory WHERE counter = ?")
                       .arg(QString::fromLatin1(field)),
                   {batch})
            .toDouble();
    }
    qint64 rows(const QString& where, const db::Params& p = {}) const {
        // `where` becomes part of the statement as it stands, so "1" counts every row of bills;
        // values go through `p`.
        return shop.count(QStringLiteral("SELECT count(*) FROM bills WHERE ") + where, p);
    }
    billing::SaveResult save(BillState& st, qint64 user = 1) {
        // The state is a parameter so that a test can save a window other than `note`; the
        // supplier and date come from header() either way.
        return save_note(st, header(), ctx(user), yes);
    }
};

}  // namespace

TEST_F(DebitNotes, AddTakesUnitsOffTheBatchAndWritesADebitNoteRowValuedAtTheBatchCost) {
    const auto r = add(line(s.dolo_bought, "5", "1.80"));
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_EQ(note.entry_srno, 1);
    // The sample batch holds 75 units and gives up 5 at ADD, before any SAVE.
    EXPECT_EQ(units(s.dolo_bought), 70);
    const auto row = shop.open()->query_one(QStringLiteral("SELECT * FROM bills"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(QStringLiteral("op")), 4);
    // An unsaved row has a serial above 0 and note number 0. SAVE turns this round: the number is
    // set and the serial goes back to 0.
    EXPECT_EQ(row->integer(QStringLiteral("srno")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("inv_no_debit")), 0);
    EXPECT_EQ(row->real(QStringLiteral("sqty")), 5);
    EXPECT_EQ(row->integer(QStringLiteral("invt_ref")), s.dolo_bought);
    // 5 packs of 15 at 30.00 less 10 %: 1.80 a unit
    EXPECT_EQ(row->currency(QStringLiteral("pc")), Currency::from_double(1.8));
    // `disc` is 0 on this registered batch's row and 1 on the N.P. row of the next test, though
    // neither line gives a discount.
    EXPECT_EQ(row->integer(QStringLiteral("disc")), 0);
    // The typed 06/2030 is stored as the first day of that month.
    EXPECT_EQ(row->date(QStringLiteral("exp_dt")), QDate(2030, 6, 1));
    // (1.80 + 5 % VAT) x 5
    EXPECT_EQ(note.lines.cell(r.row, col::kAmount), QStringLiteral("9.45"));
    EXPECT_EQ(note.lines.total(0), Currency::from_double(9.45));
    // The second line of the note keeps its serial.
    ASSERT_TRUE(add(line(s.crocin_bought, "2")).outcome.ok);
    // Both lines share serial 1, which is what holds an unsaved note together in the file.
    EXPECT_EQ(rows(QStringLiteral("srno = 1 AND op = 4")), 2);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM daybok")), 0);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, AddOnNpBatchesCountsTheUnitsAndMakesANewOneInsideTheLine) {
    ASSERT_TRUE(add(np_line(s.dolo, QStringLiteral("NP"), s.dolo_np, "4")).outcome.ok);
    // The count starts at 0 and goes up by the 4 units returned.
    EXPECT_EQ(units(s.dolo_np, "t_sqty"), 4);
    // No id and a name the shop does not have: ADD makes the batch and puts the 3 units on it in
    // the same step.
    const auto r = add(np_line(s.crocin, QStringLiteral("FRESH"), std::nullopt, "3"));
    ASSERT_TRUE(r.outcome.ok);
    const auto made =
        shop.open()->query_one(QStringLiteral("SELECT * FROM inventory WHERE batch = 'FRESH'"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->integer(QStringLiteral("op")), 4);
    // A sup_code of -1 stands for no supplier. Once a purchase puts a supplier there, ADD refuses
    // the batch as converted.
    EXPECT_EQ(made->integer(QStringLiteral("sup_code")), -1);
    EXPECT_EQ(made->text(QStringLiteral("packing")), QStringLiteral("1"));
    EXPECT_EQ(made->real(QStringLiteral("t_sqty")), 3);
    EXPECT_EQ(note.lines.cell(r.row, col::kNp), QStringLiteral("1"));
    // Finding the row by the new batch's counter shows that the line points at the batch just
    // made.
    const auto row = shop.open()->query_one(
        QStringLiteral("SELECT * FROM bills WHERE invt_ref = ?"), {made->integer("counter")});
    EXPECT_EQ(row->integer(QStringLiteral("disc")), 1);
    EXPECT_EQ(row->currency(QStringLiteral("pc")), Currency{});  // an N.P. batch has no cost
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, AddRefusesAndWritesNothing) {
    // `change` spoils a line that would otherwise be accepted; `text` and `focus` are the message
    // and the field the window should go to.
    struct Case {
        const char* what;
        std::function<void(billing::LineEntry&)> change;
        QString text;
        BField focus;
    };
    // Several values sit just past a limit: 31 March 2026 is the day before the year starts, a
    // discount of 101 is one above the whole, and 76 units is one more than the 75 in the batch.
    // 0.00001 is above zero and must still be refused.
    const std::vector<Case> cases{
        {"date outside the year", [](auto& e) { e.bill_date = QDate(2026, 3, 31); },
         t::kInvalidDate, BField::Date},
        {"both batches", [](auto& e) { e.np_text = QStringLiteral("X"); }, t::kBothBatches,
         BField::Entry},
        {"no product", [](auto& e) { e.product.reset(); }, t::kSelectProduct, BField::ProductList},
        {"bar-code mode, new N.P. batch",
         [](auto& e) {
             // The registered batch has to be cleared as well, or the line would name two batches
             // and no longer test the bar-code rule.
             e.code_mode = true;
             e.batch_index.reset();
             e.batch_id.reset();
             e.np_text = QStringLiteral("X");
         },
         t::kSelectProduct, BField::Entry},
        {"expiry", [](auto& e) { e.expiry = QStringLiteral("13/2030"); }, t::kInvalidExpDate,
         BField::Expiry},
        {"quantity", [](auto& e) { e.quantity = QStringLiteral("0"); }, debit_text::kInvalidQty,
         BField::Quantity},
        {"a part of a unit", [](auto& e) { e.quantity = QStringLiteral("0.00001"); },
         debit_text::kInvalidQty, BField::Quantity},
        {"a negative discount", [](auto& e) { e.discount = QStringLiteral("-5"); }, t::kInvalidData,
         BField::Discount},
        {"a discount above the whole", [](auto& e) { e.discount = QStringLiteral("101"); },
         t::kInvalidData, BField::Discount},
        {"no batch",
         [](auto& e) {
             // Index and id are cleared together, leaving neither a registered nor an N.P. batch
             // on the line.
             e.batch_index.reset();
             e.batch_id.reset();
         },
         t::kNoBatch, BField::Entry},
        {"more than the batch holds", [](auto& e) { e.quantity = QStringLiteral("76"); },
         t::short_stock(75), BField::Quantity},
    };
    // All cases run against the same note and shop, so the checks after the loop show that not one
    // of the refusals left a row, a serial or a stock change.
    for (const Case& c : cases) {
        billing::LineEntry e = line(s.dolo_bought, "5");
        c.change(e);
        const auto r = add(e);
        EXPECT_FALSE(r.outcome.ok) << c.what;
        EXPECT_EQ(r.outcome.message.text, c.text) << c.what;
        EXPECT_EQ(r.outcome.focus, c.focus) << c.what;
    }
    EXPECT_EQ(rows(QStringLiteral("1")), 0);
    EXPECT_EQ(note.entry_srno, 0);  // a refused line leaves no serial behind
    EXPECT_EQ(units(s.dolo_bought), 75);
    EXPECT_TRUE(note.lines.is_empty());
    EXPECT_TRUE(stock_agrees(shop.file()));
}

// An N.P. batch still picked for another product is not returned under this
// one: nothing is written and the batch keeps its units.
TEST_F(DebitNotes, AddRefusesAnotherProductsNpBatch) {
    // The id is a real batch of dolo and only the product is wrong, yet the answer is the same as
    // for a line without a batch.
    const auto r = add(np_line(s.crocin, QStringLiteral("NP"), s.dolo_np, "2"));
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, t::kNoBatch);
    EXPECT_EQ(r.outcome.focus, BField::Entry);
    EXPECT_EQ(units(s.dolo_np, "t_sqty"), 0);
    EXPECT_EQ(rows(QStringLiteral("1")), 0);
    EXPECT_TRUE(note.lines.is_empty());
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, AddOnAnNpBatchAPurchaseTookOverIsRefused) {
    // Setting the supplier directly plays a purchase that took the batch over after it was listed
    // in this window.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET sup_code = ? WHERE counter = ?"),
                      {s.supplier, s.dolo_np});
    const auto r = add(np_line(s.dolo, QStringLiteral("NP"), s.dolo_np, "1"));
    EXPECT_EQ(r.outcome.message.text, t::kNpConverted);
    EXPECT_EQ(rows(QStringLiteral("1")), 0);
}

TEST_F(DebitNotes, SaveNumbersStampsAndKeepsTheNumberWhenTheNoteIsSavedAgain) {
    ASSERT_TRUE(add(line(s.dolo_bought, "5")).outcome.ok);
    auto first = save(note);
    ASSERT_TRUE(first.saved) << first.outcome.message.text.toStdString();
    EXPECT_EQ(first.bill_no, 1);
    // SAVE leaves an empty window with serial 0, so the next ADD starts a new note.
    EXPECT_TRUE(note.lines.is_empty());
    EXPECT_EQ(note.entry_srno, 0);
    const auto row = shop.open()->query_one(QStringLiteral("SELECT * FROM bills"));
    EXPECT_EQ(row->integer(QStringLiteral("inv_no_debit")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("srno")), 0);
    // The supplier is kept twice on the row: the name in cuscode and the id in code.
    EXPECT_EQ(row->text(QStringLiteral("cuscode")), QStringLiteral("Medi Distributors"));
    EXPECT_EQ(row->integer(QStringLiteral("code")), s.supplier);
    EXPECT_EQ(row->text(QStringLiteral("ad1")), QStringLiteral("-"));
    const QString first_ptime = row->text(QStringLiteral("ptime"));

    ASSERT_TRUE(add(line(s.crocin_bought, "2")).outcome.ok);
    // Note 2 is saved first so that note 1, when reopened, is no longer the latest and a newly
    // drawn number would show as 3.
    EXPECT_EQ(save(note).bill_no, 2);

    // Modify note 1, add a line, save: same number, first clock stamp kept.
    shop.open()->exec(QStringLiteral("UPDATE bills SET ptime = '08:01' WHERE inv_no_debit = 1"));
    // The stamp set above, 08:01, differs from the 10:30 that ctx gives, so a row stamped afresh
    // would fail the counts below.
    ASSERT_TRUE(reopen_note(note, QStringLiteral("1"), ctx(), yes).loaded);
    EXPECT_TRUE(note.modify_mode);
    const auto added = add(line(s.crocin_opening, "3"));
    ASSERT_TRUE(added.outcome.ok);
    // A line added to a loaded note belongs to it whole at once.
    EXPECT_EQ(
        rows(QStringLiteral("inv_no_debit = 1 AND code = ? AND ptime = '08:01'"), {s.supplier}), 2);
    auto again = save(note);
    EXPECT_EQ(again.bill_no, 1);
    // Both the old row and the added one must be back at serial 0 under the old number.
    EXPECT_EQ(rows(QStringLiteral("inv_no_debit = 1 AND ptime = '08:01' AND srno = 0")), 2);
    // A null QString compares equal to an empty one, so this fails for a missing stamp and for a
    // blank one.
    EXPECT_NE(first_ptime, QString());
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, SaveRefusesALineThatDiffersFromItsRowAndChangesNothing) {
    // `column` is the grid cell to falsify, `value` what to put there, and `check` the number
    // expected in the title of the refusal.
    struct Case {
        int column;
        QString value;
        int check;
    };
    for (const Case& c : {Case{col::kProductCode, QStringLiteral("999"), 1},
                          Case{col::kQuantity, QStringLiteral("4"), 2},
                          Case{col::kBatchId, QStringLiteral("999"), 3}}) {
        // Every round uses a new window and leaves its two rows unsaved in the file, so the rows
        // are counted by this round's serial. Three rounds take 3 units from each batch.
        BillState st{billing::BillKind::Debit};
        ASSERT_TRUE(
            add_note_line(st, line(s.dolo_bought, "1"), add_ctx(), yes).outcome.ok);
        ASSERT_TRUE(
            add_note_line(st, line(s.crocin_bought, "1"), add_ctx(), yes).outcome.ok);
        // Only the grid changes, not the row in the file. The second line is chosen so that a good
        // line comes before it: had SAVE numbered that one and then stopped, the count of numbered
        // rows would not be 0.
        st.lines.setData(st.lines.index(2, c.column), c.value);
        const auto r = save(st);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.outcome.message.title, debit_text::title_compile(c.check));
        EXPECT_EQ(rows(QStringLiteral("srno = ?"), {st.entry_srno}), 2) << c.check;
        EXPECT_EQ(rows(QStringLiteral("inv_no_debit > 0")), 0);
        // The refused note stays in the window with both lines.
        EXPECT_EQ(st.lines.line_rows(), 2);
    }
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, SaveLeavesOtherUsersAndOtherBillsTheirLines) {
    // A middle line taken over by another user is dropped and left to him.
    ASSERT_TRUE(add(line(s.dolo_bought, "1")).outcome.ok);
    ASSERT_TRUE(add(line(s.crocin_bought, "1")).outcome.ok);
    ASSERT_TRUE(add(line(s.crocin_opening, "1")).outcome.ok);
    // The grid keeps the id of each line's row as text in kLineId, which is how a line is matched
    // to its row in bills.
    const qint64 middle = static_cast<qint64>(val(note.lines.cell(2, col::kLineId)));
    shop.open()->exec(QStringLiteral("UPDATE bills SET userid = 2 WHERE count = ?"), {middle});
    auto r = save(note);
    ASSERT_TRUE(r.saved);
    // The other two lines are saved as note 1; the dropped one does not hold up the note.
    EXPECT_EQ(r.dropped, 1);
    EXPECT_EQ(rows(QStringLiteral("inv_no_debit = 1")), 2);
    // The row given to user 2 keeps its serial and has no number, so it is still an unsaved line
    // for him to take over.
    EXPECT_EQ(rows(QStringLiteral("count = ? AND inv_no_debit = 0 AND srno > 0"), {middle}), 1);

    // The whole note taken over: nothing numbered.
    ASSERT_TRUE(add(line(s.dolo_bought, "1")).outcome.ok);
    // Moves every row of the serial to user 2, so this user has no line left to save.
    shop.open()->exec(QStringLiteral("UPDATE bills SET userid = 2 WHERE srno = ?"),
                      {note.entry_srno});
    r = save(note);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.outcome.message.text, t::kAllTransferred);

    // A line taken into a cash bill leaves the note before the question.
    ASSERT_TRUE(add(line(s.dolo_bought, "1")).outcome.ok);
    ASSERT_TRUE(add(line(s.crocin_bought, "1")).outcome.ok);
    const qint64 taken = static_cast<qint64>(val(note.lines.cell(1, col::kLineId)));
    shop.open()->exec(QStringLiteral("UPDATE bills SET op = 1 WHERE count = ?"), {taken});
    std::vector<QString> asked;
    // Records each question before answering Yes, since the order of the questions matters here.
    r = save_note(note, header(), ctx(), [&](const msg::Message& m) {
        asked.push_back(m.text);
        return true;
    });
    ASSERT_TRUE(r.saved);
    // The size is asserted first because the next line reads element 0. The first question reports
    // the one line taken away; it comes before the second.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], debit_text::fetched_question(1));
    // The number is 2, so the save that failed above used none up. Only the line still belonging
    // to the note carries it.
    EXPECT_EQ(rows(QStringLiteral("inv_no_debit = 2")), 1);
    // The row taken into the cash bill keeps op 1 and gets no debit number.
    EXPECT_EQ(rows(QStringLiteral("count = ? AND op = 1 AND inv_no_debit = 0"), {taken}), 1);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, TakeOverTakesOnlyTheUsersOwnDebitRowsUnderTheSerial) {
    // Added as user 2, so the rows under this serial are his.
    ASSERT_TRUE(add(line(s.dolo_bought, "2"), 2).outcome.ok);
    const qint64 serial = note.entry_srno;
    BillState other{billing::BillKind::Debit};
    // User 1 sees nothing to take over although the file holds an unsaved note.
    EXPECT_EQ(list_unsaved_notes(other, ctx(1)).outcome.message.text, t::kNoUnsavedItems);
    const auto list = list_unsaved_notes(other, ctx(2));
    // An entry is the serial with the words straight after it, such as "1Debit Note", and
    // take_over_note is given this whole text.
    ASSERT_EQ(list.entries, QStringList{QString::number(serial) + QStringLiteral("Debit Note")});
    // Another user finds nothing of his own under the serial.
    auto r = take_over_note(other, list.entries.front(), ctx(1));
    EXPECT_EQ(r.outcome.message.text, t::kRequiredNotAvailable);
    r = take_over_note(other, list.entries.front(), ctx(2));
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(other.entry_srno, serial);
    // The amount is worked out for the loaded line: 1.00 plus 5 % VAT is 1.05, times 2 units is
    // 2.10.
    EXPECT_EQ(other.lines.cell(1, col::kAmount), QStringLiteral("2.10"));
    // A serial now holding a cash bill is never turned into a return.
    shop.open()->exec(QStringLiteral("UPDATE bills SET op = 1 WHERE srno = ?"), {serial});
    // An empty window is needed here: `other` holds a note and would be refused for that reason
    // instead.
    BillState third{billing::BillKind::Debit};
    EXPECT_EQ(
        take_over_note(third, QString::number(serial) + "Debit Note", ctx(2)).outcome.message.text,
        t::kRequiredNotAvailable);
    // The refused attempt must leave the row a cash bill.
    EXPECT_EQ(rows(QStringLiteral("op = 1")), 1);
    // Refused while the window holds a note.
    EXPECT_EQ(take_over_note(other, list.entries.front(), ctx(2)).outcome.message.text,
              t::kFetchOnlyEmpty);
}

TEST_F(DebitNotes, GridKeysMoveTheLineAndItsBatchTogether) {
    const auto q = [&](int row) { return note.lines.cell(row, col::kQuantity); };
    ASSERT_TRUE(add(line(s.crocin_bought, "5")).outcome.ok);
    ASSERT_TRUE(add(line(s.crocin_opening, "1")).outcome.ok);
    ASSERT_TRUE(add(line(s.dolo_bought, "3")).outcome.ok);
    // Every line is divided by 2 and rounded down: 5 gives 2 and 3 gives 1. The line of 1 would
    // fall to 0, so it stays and causes the single beep.
    auto r = billing::divide_quantities(note, 2, ctx());
    EXPECT_EQ(q(1), QStringLiteral("2"));
    EXPECT_EQ(q(2), QStringLiteral("1"));
    EXPECT_EQ(q(3), QStringLiteral("1"));
    EXPECT_EQ(r.beeps, 1);
    // The units cut from the lines are back in stock: crocin has 110 less 2, dolo 75 less 1.
    EXPECT_EQ(units(s.crocin_bought), 108);
    EXPECT_EQ(units(s.dolo_bought), 74);
    // 4 into 3 units leaves 3.
    ASSERT_TRUE(add(line(s.dolo_bought, "3")).outcome.ok);
    // The divisor applies to the whole note, but 2, 1, 1 and 3 are all below 4, so no quantity
    // changes.
    billing::divide_quantities(note, 4, ctx());
    EXPECT_EQ(q(4), QStringLiteral("3"));
    // - on one unit beeps; + on a batch with nothing left beeps; + on N.P. always adds.
    EXPECT_EQ(billing::change_quantity(note, 2, billing::QuantityKey::Minus, ctx()).beeps, 1);
    // The opening batch had 1 unit only, now on the note.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET a_sqty = 0, pur_sqty = 1, pur_fqty = 0 "
                                     "WHERE counter = ?"),
                      {s.crocin_opening});
    EXPECT_EQ(billing::change_quantity(note, 2, billing::QuantityKey::Plus, ctx()).beeps, 1);
    ASSERT_TRUE(add(np_line(s.dolo, QStringLiteral("NP"), s.dolo_np, "1")).outcome.ok);
    billing::change_quantity(note, 5, billing::QuantityKey::Plus, ctx());
    EXPECT_EQ(q(5), QStringLiteral("2"));
    EXPECT_EQ(units(s.dolo_np, "t_sqty"), 2);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, DeleteAndClearAllGiveTheStoredUnitsBack) {
    ASSERT_TRUE(add(line(s.dolo_bought, "5")).outcome.ok);
    ASSERT_TRUE(add(line(s.crocin_bought, "4")).outcome.ok);
    ASSERT_TRUE(add(np_line(s.dolo, QStringLiteral("NP"), s.dolo_np, "2")).outcome.ok);
    // The file holds 6 units where the grid shows 5: the stored units go back.
    shop.open()->exec(QStringLiteral("UPDATE bills SET sqty = 6 WHERE invt_ref = ?"),
                      {s.dolo_bought});
    // 75 less the 6 units now on the row is 69. Giving back 6 restores 75, while giving back the 5
    // in the grid would end at 74.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET a_sqty = 69 WHERE counter = ?"),
                      {s.dolo_bought});
    ASSERT_TRUE(remove_note_line(note, 1, ctx()).removed);
    EXPECT_EQ(units(s.dolo_bought), 75);
    // A vanished batch gets nothing back, but its line's row goes.
    shop.open()->exec(QStringLiteral("DELETE FROM inventory WHERE counter = ?"), {s.crocin_bought});
    const auto gone = remove_note_line(note, 1, ctx());
    EXPECT_TRUE(gone.removed);
    // The line is removed and a message still comes back, so callers cannot take a message to mean
    // that nothing was done.
    EXPECT_EQ(gone.outcome.message.text, t::kBatchNotTraced);
    EXPECT_EQ(rows(QStringLiteral("invt_ref = ?"), {s.crocin_bought}), 0);
    // Leaves one registered and one N.P. line on the note, so that clearing has to give units back
    // in both ways.
    ASSERT_TRUE(add(line(s.dolo_bought, "1")).outcome.ok);
    const auto c = clear_note(note, ctx(), yes);
    EXPECT_TRUE(c.cleared);
    EXPECT_TRUE(note.lines.is_empty());
    EXPECT_EQ(note.entry_srno, 0);
    EXPECT_EQ(rows(QStringLiteral("1")), 0);
    // For an N.P. batch giving back means counting down: the 2 returned units come off again.
    EXPECT_EQ(units(s.dolo_np, "t_sqty"), 0);
    EXPECT_EQ(units(s.dolo_bought), 75);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, AutoFillReturnsTheSuppliersBatchesExpiringBeforeTheDay) {
    // `b` is a template changed between calls, so each batch inherits whatever was set before it;
    // mind the order when adding one.
    qb::testing::BatchRow b;
    b.product = s.crocin;
    b.packing = QStringLiteral("10");
    // Two packs of 10 at 20.00 a pack: 20 units at 2.00 each.
    b.paid = 2;
    b.pur_rate = Currency::from_double(20);
    b.supplier = s.supplier;
    b.purchase_vat = 5;
    b.expiry = QDate(2026, 9, 1);
    const qint64 september = shop.add_batch(b);
    b.expiry = QDate(2026, 8, 1);
    const qint64 august = shop.add_batch(b);
    // This batch and the next two also expire in August, so it is the stock, the supplier or the
    // lock that keeps each of them out, not the date.
    b.paid = 0;  // nothing left in it
    const qint64 empty = shop.add_batch(b);
    b.paid = 2;
    b.supplier = s.supplier + 1000;  // another supplier
    const qint64 other = shop.add_batch(b);
    b.supplier = s.supplier;
    const qint64 locked = shop.add_batch(b);
    // A batch with purchased at -1 is locked, and the fill passes it over even though it has 20
    // units.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET purchased = -1 WHERE counter = ?"),
                      {locked});
    // The first of September takes only August; a later day takes September too.
    auto r = auto_fill(note, header(), QStringLiteral("01/09/26"), ctx());
    // September's batch expires on 1 September, which is not before the day given, so one line is
    // expected.
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(units(august), 0);
    EXPECT_EQ(units(september), 20);
    EXPECT_EQ(note.lines.cell(1, col::kQuantity), QStringLiteral("20"));
    EXPECT_EQ(note.lines.cell(1, col::kRate), QStringLiteral("2"));
    // 2.00 plus 5 % VAT is 2.10, times the 20 units is 42.00.
    EXPECT_EQ(note.lines.cell(1, col::kAmount), QStringLiteral("42.00"));
    // August's batch is empty by now, so the second fill finds only September's.
    r = auto_fill(note, header(), QStringLiteral("02/09/26"), ctx());
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(units(september), 0);
    EXPECT_EQ(units(other), 20);
    EXPECT_EQ(units(locked), 20);
    EXPECT_EQ(units(empty), 0);
    // A fill into a note that has lines adds to it under the same serial.
    EXPECT_EQ(rows(QStringLiteral("srno = ?"), {note.entry_srno}), 2);
    // With both batches used up, the same day finds nothing and the fill says so.
    r = auto_fill(note, header(), QStringLiteral("02/09/26"), ctx());
    EXPECT_EQ(r.outcome.message.text, debit_text::kNoExpiryProducts);
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, AFailureMidFillLeavesNoneOfTheFill) {
    qb::testing::BatchRow b;
    b.product = s.crocin;
    b.paid = 1;
    b.supplier = s.supplier;
    b.pur_rate = Currency::from_double(10);
    b.expiry = QDate(2026, 7, 1);
    shop.add_batch(b);
    b.expiry = QDate(2026, 8, 1);
    const qint64 bad = shop.add_batch(b);
    // A packing that is not a number makes the fill fail on this batch, while the July batch
    // beside it is in order.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET packing = 'x' WHERE counter = ?"),
                      {bad});
    const auto r = auto_fill(note, header(), QStringLiteral("01/10/26"), ctx());
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, t::kUnknownError);
    // No row may remain for the good batch either: a fill is kept whole or not at all.
    EXPECT_EQ(rows(QStringLiteral("1")), 0);
    // The serial and the grid go back with the rows; otherwise the window would show a note that
    // the file does not hold.
    EXPECT_EQ(note.entry_srno, 0);
    EXPECT_TRUE(note.lines.is_empty());
    // The packing is made a number again so that the stock check can work with this batch.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET packing = '10' WHERE counter = ?"),
                      {bad});
    EXPECT_TRUE(stock_agrees(shop.file()));
}

TEST_F(DebitNotes, PrintSendsTheSavedNoteWithItsSupplierDiscountAndVatToThePrinter) {
    shop.copy_layouts();
    shop.open()->exec(QStringLiteral("UPDATE medicines SET mname = upper(mname)"));
    billing::LineEntry a = line(s.dolo_bought, "3", "2.00");
    a.discount = QStringLiteral("10");
    ASSERT_TRUE(add(a).outcome.ok);
    ASSERT_TRUE(add(line(s.crocin_bought, "4", "0.91")).outcome.ok);
    // Taken before SAVE, which empties the window and its total.
    const Currency shown = note.lines.total(0);
    ASSERT_EQ(save(note).bill_no, 1);
    std::vector<QString> texts;
    // Receives the print as a document and turns it into text. `capture` has to be alive while
    // print_bill runs, or `texts` would stay empty.
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        texts.push_back(report::to_text(d.document));
        EXPECT_EQ(d.layout, QStringLiteral("s1e_debit.qrb"));
        EXPECT_EQ(d.destination, report::kToPrinter);
        // Kept for a look: QB_DEBIT_PDF_DIR=folder writes the print as PDF.
        if (const QString dir = qEnvironmentVariable("QB_DEBIT_PDF_DIR"); !dir.isEmpty())
            report::write_pdf(d.document, QDir(dir).filePath(QStringLiteral("s1e_debit.pdf")));
        return true;
    });
    // The print is asked for by note number, so it comes from the saved rows and not from the
    // window, which is empty.
    const auto choice =
        billing::bill_print_of(billing::BillKind::Debit, billing::PrintRun::Print, 1, 0);
    ASSERT_TRUE(choice.print);
    report::ReportControl crpt1;
    const auto o = billing::print_bill(*choice.print, 1, ctx(), crpt1);
    ASSERT_TRUE(o.ok) << crpt1.last_error().toStdString();
    ASSERT_EQ(texts.size(), 1u);
    // (2.00 - 10 % + 5 % VAT) x 3 and (0.91 + 5 %) x 4: the window's total.
    EXPECT_EQ(format_mask(shown, QStringLiteral("#######0.00")), QStringLiteral("9.49"));
    // 1.89 x 3 is 5.67 and 0.9555 x 4 is 3.822, together 9.492, printed as 9.49. The 95 spaces fix
    // the column of the amount too.
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Note Total") + QString(95, ' ') + "9.49"))
        << texts[0].toStdString();
    qb::testing::expect_golden_text(QStringLiteral("s1e_debit.txt"), texts[0]);
}

TEST_F(DebitNotes, TwoStationsReturningFromOneBatchNeverTakeAUnitTwice) {
    qb::testing::BatchRow b;
    b.product = s.crocin;
    b.paid = 1;  // 10 units
    b.pur_rate = Currency::from_double(10);
    const qint64 batch = shop.add_batch(b);
    const QString helper = qb::testing::helper_path(QStringLiteral("note_station"));
    // Starts the helper as a process of its own, so the two stations share nothing but the data
    // file. The process is returned running and the caller must keep the pointer until it has
    // finished.
    const auto station = [&](const char* user, int notes) {
        auto p = std::make_unique<QProcess>();
        p->start(helper,
                 {QStringLiteral("debit"), shop.file(), QString::number(batch),
                  QString::number(s.dolo_np), QString::number(notes), QString::fromLatin1(user)});
        return p;
    };
    // Both are started before either is waited for, so their work overlaps. Eighteen notes are
    // asked of a batch of 10 units, so at a unit or more a note it runs out.
    auto one = station("2", 9);
    auto two = station("3", 9);
    for (QProcess* p : {one.get(), two.get()}) {
        // Two minutes is the limit for a station stuck waiting on the other; the exit code is read
        // only after the process has ended.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // Every unit of the batch is on a saved note or still in it, never below 0.
    const double on_notes =
        shop.value(QStringLiteral("SELECT coalesce(sum(sqty), 0) FROM bills WHERE invt_ref = ?"),
                   {batch})
            .toDouble();
    EXPECT_EQ(units(batch) + on_notes, 10);
    // Needed beside the sum: 11 units on notes and -1 in the batch would also add up to 10.
    EXPECT_GE(units(batch), 0);
    EXPECT_EQ(rows(QStringLiteral("srno > 0")), 0);  // saved or cleared, nothing half done
    // Notes are numbered 1, 2, ... without a gap or a repeat.
    const qint64 notes =
        shop.count(QStringLiteral("SELECT count(DISTINCT inv_no_debit) FROM bills "
                                  "WHERE inv_no_debit > 0"));
    // With a gap the highest number passes the count: notes 1, 2 and 4 give 4 against 3.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT max(inv_no_debit) FROM bills")).toLongLong(),
              notes);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM daybok")), 0);
    EXPECT_TRUE(stock_agrees(shop.file()));

    // A station that dies in the middle of its work leaves whole lines only.
    auto dying = station("4", 60);
    // Sixty notes keep the station busy long enough to be killed at work, after its second line of
    // output.
    qb::testing::kill_after_lines(*dying, 2);
    // This holds only if a line's row and its batch's units reach the file together; a kill
    // between two separate writes would leave them apart.
    EXPECT_TRUE(stock_agrees(shop.file()));
}
