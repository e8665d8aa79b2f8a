// The bill windows under the offscreen platform: opened from the main window,
// lines keyed into two slots by name and by bar code, the slot totals, and
// the four configurations of the one window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <stdexcept>

#include "billing/billing_text.h"
#include "billing/ui/bill_window.h"
#include "core/currency.h"
#include "core/db/database.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/report_control.h"
#include "shell/ui/MDIForm1.h"
#include "support/temp_dir.h"
#include "ui/window_registry.h"

using namespace qb;
using namespace qb::billing;
namespace t = qb::billing::text;

namespace {

// A program directory as the program lays it out, the super user logged in,
// and a shop with one product in two batches (one with a bar code).
struct BillWindows : ::testing::Test {
    // Members are destroyed in reverse order, so the program directory object outlives the message
    // script and the ids below.
    qb::testing::TempProgramDir dir;
    QString file;
    // Stands in for the person at the message boxes. An answer has to be queued with answer()
    // before the key or click that raises the question; afterwards shown() and last() tell what
    // was put on screen.
    msg::Script script;
    qint64 product = 0;
    qint64 batch = 0;
    qint64 coded = 0;

    // Built afresh for each test, so the numbers in the tests can be absolute: the first bill is
    // number 1 and batch A1 starts at 100 units. Setup failures are thrown because a fatal gtest
    // assertion cannot be used in a constructor; gtest reports the exception as a failure of the
    // test.
    BillWindows() {
        const QString err = lay_out_program_dir(dir.path(), QStringLiteral("secret"),
                                                QStringLiteral(QB_LAYOUTS_DIR));
        if (!err.isEmpty()) throw std::runtime_error(err.toStdString());
        file = dir.file(QStringLiteral("Qorb.qdt"));
        // The windows read the login from this shared object and not from arguments, so it must be
        // filled before a window is built. The tests that reopen a saved bill set
        // may_mod_cash_bill themselves.
        Module1& m = module1();
        m.data_file_path = file;
        m.company_id = 7;
        m.user_id = 1;
        m.user_name = QStringLiteral("SUPER");
        m.may_discount = kTrue;
        // The year is taken wide, from 1 April of last year to 31 March of next year, so that
        // today lies inside it whatever day the tests run. On 15 February 2026 it spans 1 April
        // 2025 to 31 March 2027.
        m.fy_start = QDate(QDate::currentDate().year() - 1, 4, 1);
        m.fy_end = QDate(QDate::currentDate().year() + 1, 3, 31);
        m.max_bill_items = 20;
        // The exclusive connection is local to the constructor, so it is gone before a test opens
        // the file again.
        auto db = db::Database::open(file, db::OpenMode::Exclusive);
        db->exec(QStringLiteral(
            "INSERT INTO medicines (mname, packing, ext2) VALUES ('Paracetamol', '10', 'R4')"));
        // Read before the doctor is inserted, since that insert would replace the last id. The
        // batches below are tied to the product through it.
        product = db->last_insert_id();
        db->exec(QStringLiteral("INSERT INTO doctors (doctors) VALUES ('Dr. Rao')"));
        // The rate is per unit and the MRP per pack of 10, so A1 at 10 gets an MRP of 100. The VAT
        // of 5 percent is what lifts the totals checked later: 3 units at 10 come to 30, and 31.50
        // with tax.
        const auto add_batch = [&](const char* name, double units, double rate, qint64 code) {
            db->exec(QStringLiteral(
                         "INSERT INTO inventory (mcode, batch, exp_dt, a_sqty, unit_rate, mrp, "
                         "ch_vat, sup_code, pur_rate, pur_sqty, packing, bar_code) VALUES "
                         "(?, ?, ?, ?, ?, ?, 5, 1, ?, 10, '10', ?)"),
                     {product, QString::fromLatin1(name), QDate::currentDate().addYears(2), units,
                      QVariant::fromValue(Currency::from_double(rate)),
                      QVariant::fromValue(Currency::from_double(rate * 10)),
                      QVariant::fromValue(Currency::from_units(80)), code});
            return db->last_insert_id();
        };
        // Both batches expire on the same day, so their order in a list does not follow from the
        // expiry; the tests pick A1 by its name.
        batch = add_batch("A1", 100, 10, 0);
        coded = add_batch("C7", 50, 4, 777);
    }

    // Finds a widget by its object name at any depth. It uses EXPECT because ASSERT can only leave
    // a function that returns void; a wrong name is therefore reported with the name itself and
    // null is returned.
    template <class W>
    static W* child(QWidget* w, const QString& name) {
        W* c = w->findChild<W*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // A line of batch A1 keyed into a bill by ADD, as the window would.
    void key(BillState& s, const QString& quantity) const {
        // The widgets are bypassed: the state gets a batch list of one row, which batch_index 0
        // below points to. The line is really written and the stock really falls, but a window
        // showing this state has to be refreshed or acted on before its labels follow.
        BatchRow b;
        b.counter = batch;
        b.mcode = product;
        s.batch_rows = {b};
        s.units_per_pack = 10;
        LineEntry e;
        e.product = product;
        e.product_name = QStringLiteral("Paracetamol >> 10");
        e.batch_index = 0;
        e.batch_id = batch;
        e.batch_text = QStringLiteral("A1");
        e.expiry = QDate::currentDate().addYears(2).toString(QStringLiteral("MM/yyyy"));
        e.rate = QStringLiteral("10");
        e.quantity = quantity;
        e.bill_date = QDate::currentDate();
        e.mrp = QStringLiteral("100.00");
        e.vat = QStringLiteral("5.00");
        // Messages go to this callback, which agrees to each, and not to the script. A failed
        // ASSERT here leaves key() alone; the calling test runs on with the failure recorded.
        ASSERT_TRUE(billing::add_line(s, e, add_context(), [](const msg::Message&) {
                        return true;
                    }).outcome.ok);
    }
    // Opens its own connection on each call, so it reads the stock as stored in the file and not
    // what a window holds in memory.
    double units(qint64 id) const {
        return db::Database::open(file, db::OpenMode::Shared)
            ->scalar(QStringLiteral("SELECT a_sqty FROM inventory WHERE counter = ?"), {id})
            .toDouble();
    }
};

}  // namespace

// One long session in which each step builds on the one before: slot 1 is filled by name, slot 3
// by bar code, slot 1 is saved, and slot 3's remaining line is what makes the closing question
// appear. Steps cannot be moved without changing the expected totals and row numbers.
TEST_F(BillWindows, F1OpensTheCashBillAndLinesGoIntoSlotsOneAndThree) {
    auto* main = new shell::MDIForm1;
    main->load();
    main->show();
    main->activateWindow();
    // Key events and focus checks depend on the window being active, so the test stops here if
    // activation does not come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_F1);
    auto* w = qobject_cast<BillWindow*>(main->find_window(QStringLiteral("cashbill")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(main->area()->activeSubWindow()->isMaximized());
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label16"))->text(),
              QStringLiteral("C A S H     B  I  L  L"));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text17"))->text(), QStringLiteral("1"));

    // Slot 1, by name: product, ">..", batch, quantity and "+".
    auto* combo3 = child<QComboBox>(w, QStringLiteral("Combo3"));
    ASSERT_EQ(combo3->count(), 1);
    // Part of the name is enough: Enter completes "para" to the one matching product and moves the
    // focus to the button that lists its batches.
    combo3->setFocus();
    QTest::keyClicks(combo3, QStringLiteral("para"));
    QTest::keyClick(combo3, Qt::Key_Return);
    EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("Command3"))->hasFocus());
    QTest::keyClick(child<QPushButton>(w, QStringLiteral("Command3")), Qt::Key_Return);
    auto* combo4 = child<QComboBox>(w, QStringLiteral("Combo4"));
    // Both batches of the product are offered, and the stock label adds them up: 100 of A1 and 50
    // of C7 make 150.
    ASSERT_EQ(combo4->count(), 2);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label19"))->text(),
              QStringLiteral(" Total Stock   150"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label20"))->text(), QString());
    combo4->setCurrentIndex(1);  // A1 expires with C7; either way the one named A1
    if (combo4->currentText() != QStringLiteral("A1")) combo4->setCurrentIndex(0);
    // The purchase rate of 80 for a pack of 10 gives 8.00 a unit.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label40"))->text(), QStringLiteral("8.00"));
    auto* text4 = child<QLineEdit>(w, QStringLiteral("Text4"));
    text4->setFocus();
    QTest::keyClicks(text4, QStringLiteral("3"));
    QTest::keyClick(text4, Qt::Key_Plus);
    // No message may have appeared so far. The streamed text is evaluated only when the check
    // fails, so last() is not called on an empty list.
    EXPECT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    // Stock falls when the line is added, not when the bill is saved: 100 less 3.
    EXPECT_EQ(units(batch), 97);
    // 3 units at 10 are 30, plus 5 percent VAT of 1.50.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("TOTAL"))->text(), QStringLiteral("31.50"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label26"))->text(), QStringLiteral("1"));
    // After a line is added the quantity is cleared and the focus returns to the product box,
    // ready for the next line.
    EXPECT_TRUE(text4->text().isEmpty());
    EXPECT_TRUE(combo3->hasFocus());

    // Slot 3, by bar code.
    auto* text17 = child<QLineEdit>(w, QStringLiteral("Text17"));
    text17->setFocus();
    // The old number is selected so that typing replaces it; otherwise the 3 would be added to the
    // 1 already there. The slot changes on the keystroke itself, without Enter.
    text17->selectAll();
    QTest::keyClicks(text17, QStringLiteral("3"));
    EXPECT_EQ(w->state().current_slot, 3);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("TOTAL"))->text(), QStringLiteral("0.00"));
    combo3->setFocus();
    // The product box is emptied first, so that the full stop is the only character in it. That
    // key swaps the box for the bar-code box.
    combo3->setEditText(QString());
    QTest::keyClick(combo3, '.');
    auto* code = child<QLineEdit>(w, QStringLiteral("Text16"));
    ASSERT_TRUE(code->isVisible());
    EXPECT_FALSE(combo3->isVisible());
    // The leading zero does not matter: 0777 finds the batch stored with code 777. A code names
    // one batch, so the focus goes straight to the quantity and the batch list is skipped.
    QTest::keyClicks(code, QStringLiteral("0777"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(code->text(), QStringLiteral("PARACETAMOL>>10"));
    EXPECT_TRUE(text4->hasFocus());
    QTest::keyClicks(text4, QStringLiteral("5"));
    QTest::keyClick(text4, Qt::Key_Plus);
    EXPECT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    EXPECT_EQ(units(coded), 45);
    // 5 units at 4 are 20, plus 5 percent VAT of 1.00. Slot 1's 31.50 is not part of it.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("TOTAL"))->text(), QStringLiteral("21.00"));

    // Each slot keeps its total; only the shown slot's lines are visible.
    auto* g1 = child<QTableView>(w, QStringLiteral("G1"));
    // One grid holds the lines of the slots together, in the order they were keyed, and hides the
    // rows of the others. Lines start at row 1, so row 1 is slot 1's line and row 2 is slot 3's.
    EXPECT_TRUE(g1->isRowHidden(1));
    EXPECT_FALSE(g1->isRowHidden(2));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label38(1)"))->text(), QStringLiteral("31.50"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label38(3)"))->text(), QStringLiteral("21.00"));
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("Label38(3)"))->font().bold());
    // Clicking a slot's total is the second way to change slot. The bold type moves with the
    // current slot.
    QTest::mouseClick(child<QLabel>(w, QStringLiteral("Label38(1)")), Qt::LeftButton);
    EXPECT_EQ(w->state().current_slot, 1);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("TOTAL"))->text(), QStringLiteral("31.50"));
    EXPECT_FALSE(g1->isRowHidden(1));
    EXPECT_TRUE(g1->isRowHidden(2));
    EXPECT_FALSE(child<QLabel>(w, QStringLiteral("Label38(3)"))->font().bold());

    // Opened shared because it stays open while the window saves the bill below.
    auto db = db::Database::open(file, db::OpenMode::Shared);
    // The two slots share entry serial 1 and are told apart by bill_id, which holds the slot
    // number: 3 units in slot 1 and 5 in slot 3.
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT GROUP_CONCAT(srno || ':' || bill_id || ':' || sqty) "
                                  "FROM bills ORDER BY count"))
            .toString(),
        QStringLiteral("1:1:3.0,1:3:5.0"));

    // F10 saves slot 1: Label2 keeps the number for PRINT, g2 records the
    // bill, slot 3 keeps its line.
    script.answer(msg::Answer::Yes);
    QTest::keyClick(g1, Qt::Key_F10);
    EXPECT_EQ(script.last().text, t::kSaveBill);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label2"))->text(), QStringLiteral("1"));
    // the heading as a saved bill leaves it, spaced otherwise than at opening
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label16"))->text(),
              QStringLiteral("C  A  S  H     B  I  L  L"));
    auto* g2 = child<QTableWidget>(w, QStringLiteral("g2"));
    ASSERT_NE(g2->item(0, 2), nullptr);
    EXPECT_EQ(g2->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(g2->item(0, 2)->text(), QStringLiteral("31.50"));
    // The saved line has left the state while slot 3's is still open, so the entry serial in
    // Label26 stays at 1.
    EXPECT_EQ(w->state().lines.line_rows(), 1);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label26"))->text(), QStringLiteral("1"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT inv_no_cash FROM bills WHERE bill_id = 1")).toInt(),
              1);
    // Slot 3 is shown again so that there is an unsaved line on screen when the window is closed
    // below.
    QTest::mouseClick(child<QLabel>(w, QStringLiteral("Label38(3)")), Qt::LeftButton);

    // One instance: F1 again brings the same window to the front.
    main->activateWindow();
    QTest::keyClick(main, Qt::Key_F1);
    // Windows are counted by object name over the whole MDI area, so a second copy would be found
    // even if it lay behind the first.
    int open = 0;
    for (QMdiSubWindow* s : main->area()->subWindowList())
        if (s->widget() && s->widget()->objectName() == QStringLiteral("cashbill")) ++open;
    EXPECT_EQ(open, 1);

    // Closing with lines on screen asks first; No keeps the window.
    script.answer(msg::Answer::No);
    w->close();
    EXPECT_EQ(script.last().text, t::kQuitUnsaved);
    EXPECT_TRUE(w->isVisible());
    // Cuts the connections made to the main window's signals before it is deleted, so that they do
    // not run while it is being taken apart.
    main->disconnect();
    delete main;
}

// What differs between the windows, held as data. A null command8 means that the window must not
// have that button at all. The credit bill is the one without slots, and it has its own name for
// the bar-code box.
TEST_F(BillWindows, OneDesignInFourConfigurations) {
    struct Case {
        const char* name;
        const char* heading;
        const char* code_box;
        bool has_slots;
        const char* command8;
    } cases[] = {
        {"cashbill", "C A S H     B  I  L  L", "Text16", true, nullptr},
        {"counter", "C O U N T E R     S A L E S", "Text16", true, "Transfer"},
        {"creditbill", "C R E D I T    B  I  L  L", "Text15", false, "Transfer"},
        {"kits", "R  E A D Y   K I T S", "Text16", true, "CASH BILL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // With no parent given the window comes up as a top-level widget, which is why it is
        // looked up by object name among those and not in an MDI area.
        ASSERT_TRUE(ui::open_window(name, nullptr));
        QWidget* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name) w = top;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label16"))->text(),
                  QString::fromLatin1(c.heading));
        EXPECT_NE(w->findChild<QLineEdit*>(QString::fromLatin1(c.code_box)), nullptr);
        // Presence is compared with the flag, so a slot box that turns up in the credit window
        // fails as surely as one missing elsewhere. The slot total labels reach index 8.
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Text17")) != nullptr, c.has_slots);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label38(8)")) != nullptr, c.has_slots);
        // findChild is called directly because the button may rightly be absent. A missing button
        // and a null expectation both become an empty string and so compare equal.
        auto* command8 = w->findChild<QPushButton*>(QStringLiteral("Command8"));
        EXPECT_EQ(command8 ? command8->text() : QString(),
                  c.command8 ? QString::fromLatin1(c.command8) : QString());
        auto* g1 = child<QTableView>(w, QStringLiteral("G1"));
        EXPECT_EQ(g1->model()->columnCount(), 17);
        EXPECT_EQ(g1->model()->headerData(13, Qt::Horizontal).toString(),
                  name == QStringLiteral("creditbill") ? QStringLiteral("Tax Amt")
                                                       : QStringLiteral("T.R"));
        // Esc asks before closing; No keeps the window open.
        script.answer(msg::Answer::No);
        w->activateWindow();
        QTest::keyClick(child<QLineEdit>(w, QStringLiteral("Text10")), Qt::Key_Escape);
        EXPECT_EQ(script.last().text,
                  name == QStringLiteral("creditbill") ? t::kCloseCreditBill : t::kCloseBilling);
        EXPECT_EQ(script.last().title, QStringLiteral("Quorbel VAT Version"));
        EXPECT_TRUE(w->isVisible());
        // Deleting does not go through close(), so the question just answered with No is not asked
        // again.
        delete w;
    }
}

// The N.P. list offers the chosen product's batches only: choosing another
// product, or turning to the bar-code box, empties it.
TEST_F(BillWindows, TheNpListFollowsTheChosenProduct) {
    {
        // A supplier code of -1 marks an N.P. batch. The block closes the exclusive connection
        // before the window opens the file.
        auto db = db::Database::open(file, db::OpenMode::Exclusive);
        db->exec(QStringLiteral("INSERT INTO inventory (mcode, batch, exp_dt, sup_code, unit_rate, "
                                "packing) VALUES (?, 'NP9', ?, -1, ?, '1')"),
                 {product, QDate::currentDate().addYears(1),
                  QVariant::fromValue(Currency::from_units(9))});
        // This product has no batches, so anything left in the N.P. list after it is chosen must
        // come from the product before it.
        db->exec(
            QStringLiteral("INSERT INTO medicines (mname, packing) VALUES ('Zincovit', '15')"));
    }
    ASSERT_TRUE(ui::open_window(QStringLiteral("cashbill"), nullptr));
    BillWindow* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("cashbill")) w = qobject_cast<BillWindow*>(top);
    ASSERT_NE(w, nullptr);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* combo3 = child<QComboBox>(w, QStringLiteral("Combo3"));
    auto* np = child<QComboBox>(w, QStringLiteral("Combo1"));
    // These helpers type into whichever widget has the focus, as a person would, so a step that
    // leaves the focus in the wrong place makes the next one fail.
    const auto type = [](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    // Replaces the text in the product box by selecting it first. Its ASSERT leaves this lambda
    // only, not the test.
    const auto choose = [&](const QString& name) {
        QTest::mouseClick(combo3->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(combo3->lineEdit()->hasFocus());
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
        key(Qt::Key_Return);  // the product; the focus on ">.."
    };
    choose(QStringLiteral("para"));
    key(Qt::Key_Return);  // ">.." lists the batches
    ASSERT_EQ(np->count(), 1);
    EXPECT_EQ(np->itemText(0), QStringLiteral("NP9"));

    // The button that lists batches is not pressed here: choosing the product alone must empty the
    // list. Otherwise NP9, a batch of Paracetamol, could still be picked for Zincovit.
    choose(QStringLiteral("zinc"));  // before its batches are listed
    EXPECT_EQ(np->count(), 0);
    EXPECT_TRUE(np->currentText().isEmpty());
    // The rows behind the list must go as well as the text on screen, since a batch is picked by
    // its index into them.
    EXPECT_TRUE(w->state().np_batch_rows.empty());

    // Fills the list again, so that the turn to the bar-code box has something to empty.
    choose(QStringLiteral("para"));
    key(Qt::Key_Return);
    ASSERT_EQ(np->count(), 1);
    QTest::mouseClick(combo3->lineEdit(), Qt::LeftButton);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    type(QStringLiteral("."));  // the bar-code box
    ASSERT_TRUE(child<QLineEdit>(w, QStringLiteral("Text16"))->hasFocus());
    EXPECT_EQ(np->count(), 0);
    // The code belongs to C7, a batch of the same product as NP9, and even so the N.P. list stays
    // empty.
    type(QStringLiteral("0777"));
    key(Qt::Key_Return);
    EXPECT_EQ(np->count(), 0);
    script.answer(msg::Answer::Yes);
    w->close();
}

// The product has no batch at all, so the window first offers to add stock. The new batch is then
// described in the entry boxes themselves, and adding the line creates it in the inventory.
TEST_F(BillWindows, TheCreditWindowAddsAnOutOfStockProductThroughANewNpBatch) {
    {
        auto db = db::Database::open(file, db::OpenMode::Exclusive);
        db->exec(QStringLiteral(
            "INSERT INTO medicines (mname, packing, stock_Level) VALUES ('Zincovit', '15', 5)"));
    }
    ASSERT_TRUE(ui::open_window(QStringLiteral("creditbill"), nullptr));
    BillWindow* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("creditbill")) w = qobject_cast<BillWindow*>(top);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(script.last().text, t::kNoLedgerAccounts);  // the refresh at load: no customer yet

    auto* combo3 = child<QComboBox>(w, QStringLiteral("Combo3"));
    combo3->setCurrentIndex(combo3->findText(QStringLiteral("Zincovit >> 15")));
    // Queued before the click, because the question about the missing stock is raised inside it.
    script.answer(msg::Answer::Yes);
    child<QPushButton>(w, QStringLiteral("Command3"))->click();
    EXPECT_EQ(script.last().text, t::kNoStockAddToStock);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label19"))->text(),
              QStringLiteral(" Total Stock   0"));
    EXPECT_EQ(child<QComboBox>(w, QStringLiteral("Combo4"))->count(), 0);

    auto* np = child<QComboBox>(w, QStringLiteral("Combo1"));
    // The batch number is typed and not picked, as the list has no such entry. Expiry, rate and
    // quantity follow in Text7, Text5 and Text4.
    np->setEditText(QStringLiteral("ZN-01"));
    child<QLineEdit>(w, QStringLiteral("Text7"))
        ->setText(QDate::currentDate().addYears(1).toString(QStringLiteral("MM/yyyy")));
    child<QLineEdit>(w, QStringLiteral("Text5"))->setText(QStringLiteral("6"));
    child<QLineEdit>(w, QStringLiteral("Text4"))->setText(QStringLiteral("4"));
    // Messages have already been shown in this test, so silence is checked by the count staying
    // the same and not by an empty list.
    const size_t shown = script.shown().size();
    child<QPushButton>(w, QStringLiteral("Command1"))->click();
    EXPECT_EQ(script.shown().size(), shown) << script.last().text.toStdString();
    EXPECT_EQ(w->state().lines.cell(1, col::kNp), QStringLiteral("1"));
    EXPECT_EQ(w->state().lines.colour(1), kNpLineColour);
    // The credit window has no slots, so its lines carry slot 0, and bill_id is stored as 0 below.
    EXPECT_EQ(w->state().lines.cell(1, col::kSlot), QStringLiteral("0"));
    // 4 units at 6, with no tax added to this line.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("TOTAL"))->text(), QStringLiteral("24.00"));
    auto db = db::Database::open(file, db::OpenMode::Shared);
    // For an N.P. batch t_sqty counts the units sold, so it rises to 4 with this line, where
    // a_sqty of an ordinary batch falls.
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT batch || ':' || t_sqty || ':' || sup_code FROM inventory "
                                  "WHERE sup_code = -1"))
            .toString(),
        QStringLiteral("ZN-01:4.0:-1"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT op || ':' || bill_id || ':' || disc FROM bills"))
                  .toString(),
              QStringLiteral("3:0:1"));
    script.answer(msg::Answer::Yes);
    w->close();
}

TEST_F(BillWindows, TheCounterWindowSavesReopensAndTakesLinesBack) {
    module1().may_mod_cash_bill = kTrue;
    auto* w = new BillWindow(BillKind::Counter);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    BillState& s = w->state();
    s.current_slot = 1;
    key(s, QStringLiteral("4"));
    key(s, QStringLiteral("6"));
    // The two lines were keyed into the state behind the window's back, so the grid is brought up
    // to date before a row is clicked.
    w->refresh_slot();
    EXPECT_EQ(units(batch), 90);

    // A double click takes the second line back at once.
    auto* g1 = child<QTableView>(w, QStringLiteral("G1"));
    // Row 2 is the second line, the one of 6 units. Taking it back returns them to stock: 90
    // becomes 96.
    emit g1->doubleClicked(g1->model()->index(2, 0));
    EXPECT_EQ(units(batch), 96);
    EXPECT_EQ(s.lines.line_rows(), 1);

    script.answer(msg::Answer::Yes);
    QTest::keyClick(g1, Qt::Key_F10);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label2"))->text(), QStringLiteral("1"));
    EXPECT_TRUE(s.lines.is_empty());

    // Modify loads it back; its one line cannot be cleared away.
    child<QLineEdit>(w, QStringLiteral("Text13"))->setText(QStringLiteral("1"));
    script.answer(msg::Answer::Yes);
    child<QPushButton>(w, QStringLiteral("Command12"))->click();
    // Reopening fills the state from the saved bill. Modify is disabled until that bill is saved
    // again, so a second bill cannot be loaded over it.
    EXPECT_TRUE(s.modify_mode);
    EXPECT_EQ(s.lines.cell(1, col::kQuantity), QStringLiteral("4"));
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("Command12"))->isEnabled());
    // Yes is queued and the clearing is still refused: a reopened bill must keep at least one
    // product.
    script.answer(msg::Answer::Yes);
    QTest::keyClick(g1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(script.last().text, t::kKeepOneProduct);
    script.answer(msg::Answer::Yes);
    QTest::keyClick(g1, Qt::Key_F10);
    // Saving a reopened bill keeps its number; a new one would have been 2.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label2"))->text(), QStringLiteral("1"));
    EXPECT_FALSE(s.modify_mode);
    EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("Command12"))->isEnabled());
    auto db = db::Database::open(file, db::OpenMode::Shared);
    // A single entry shows two things at once: the line of 6 taken back is gone from the table,
    // and saving twice did not store the line of 4 twice.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT GROUP_CONCAT(inv_no_counter || ':' || sqty) "
                                        "FROM bills"))
                  .toString(),
              QStringLiteral("1:4.0"));
    delete w;
}

TEST_F(BillWindows, TheCashWindowListsAndTakesOverAnUnsavedCounterBill) {
    // A state without a window is enough to leave an unsaved counter bill in the file, which is
    // where the cash window finds it.
    BillState counter(BillKind::Counter);
    counter.current_slot = 4;
    key(counter, QStringLiteral("2"));

    auto* w = new BillWindow(BillKind::Cash);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    child<QPushButton>(w, QStringLiteral("Command10"))->click();
    auto* combo5 = child<QComboBox>(w, QStringLiteral("Combo5"));
    // The list names a bill by its entry serial and its kind, taken here from the state that made
    // it.
    const QString entry = QString::number(counter.entry_srno) + QStringLiteral(" Counter");
    ASSERT_EQ(combo5->count(), 1);
    EXPECT_EQ(combo5->itemText(0), entry);
    script.answer(msg::Answer::Yes);
    QTest::keyClick(combo5, Qt::Key_Return);
    EXPECT_EQ(script.last().text,
              t::extract_question(QStringLiteral("COUNTER"), QStringLiteral("CASH")));
    EXPECT_EQ(w->state().lines.line_rows(), 1);
    // The bill keeps its slot and its entry serial when it changes kind, so the window moves to
    // slot 4 and shows the counter bill's serial instead of taking a new one.
    EXPECT_EQ(w->state().current_slot, 4);
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text17"))->text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label26"))->text(),
              QString::number(counter.entry_srno));
    EXPECT_EQ(combo5->count(), 0);
    // With the bill on screen the list is refused.
    child<QPushButton>(w, QStringLiteral("Command10"))->click();
    EXPECT_EQ(script.last().text, t::kSaveOrClearFirst);
    delete w;
}

TEST_F(BillWindows, PrintAndReprintSendTheSavedBillToThePrinterInTheWindowsLayouts) {
    std::vector<QString> layouts;
    std::vector<int> destinations;
    // While this object lives, deliveries go to the callback, which notes them and reports
    // success. The two vectors are declared before it because it holds references to them and must
    // be destroyed first.
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        layouts.push_back(d.layout);
        destinations.push_back(d.destination);
        return true;
    });
    auto* w = new BillWindow(BillKind::Counter);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* g1 = child<QTableView>(w, QStringLiteral("G1"));
    auto* g2 = child<QTableWidget>(w, QStringLiteral("g2"));
    // Nothing saved yet: nothing printed, and an empty row reprints nothing.
    QTest::keyClick(g1, Qt::Key_F11);
    emit g2->cellDoubleClicked(0, 0);
    EXPECT_TRUE(layouts.empty());

    BillState& s = w->state();
    s.current_slot = 1;
    key(s, QStringLiteral("4"));
    script.answer(msg::Answer::Yes);
    QTest::keyClick(g1, Qt::Key_F10);
    ASSERT_EQ(child<QLabel>(w, QStringLiteral("Label2"))->text(), QStringLiteral("1"));
    QTest::keyClick(g1, Qt::Key_F11);
    emit g2->cellDoubleClicked(0, 0);
    // The order tells the two apart: F11 used the counter layout, and the double click on the
    // saved bill's row used the plain one.
    EXPECT_EQ(layouts,
              (std::vector<QString>{QStringLiteral("s1e_COUNTER.qrb"), QStringLiteral("s1e.qrb")}));
    EXPECT_EQ(destinations, (std::vector<int>{report::kToPrinter, report::kToPrinter}));
    delete w;

    // A kit saved as a kit is not printed, from the button or the grid.
    auto* kits = new BillWindow(BillKind::Kits);
    kits->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kits));
    // No kit has been saved in this window, so the refusal comes from the kind of bill and not
    // from a particular one. The button and the grid each have their own message.
    child<QPushButton>(kits, QStringLiteral("Command5"))->click();
    EXPECT_EQ(script.last().text, t::kCanNotBePrinted);
    emit child<QTableWidget>(kits, QStringLiteral("g2"))->cellDoubleClicked(0, 0);
    EXPECT_EQ(script.last().text, t::kBillCanNotBePrinted);
    // Still the two deliveries of the counter bill: the refused kit sent nothing.
    EXPECT_EQ(layouts.size(), 2u);
    delete kits;
}

// The grid's keypad keys change the line and the total at once; the
// underlined hint line opens the quick batch edit, whose Modify lists the
// window's batches again with the new values.
TEST_F(BillWindows, GridKeysChangeTheLineAndTheHintLineEditsTheBatch) {
    ASSERT_TRUE(ui::open_window(QStringLiteral("cashbill"), nullptr));
    BillWindow* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("cashbill")) w = qobject_cast<BillWindow*>(top);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->state().current_slot = 1;
    // 7 units leave 93 in stock, the starting point for the figures below.
    key(w->state(), QStringLiteral("7"));
    auto* g1 = child<QTableView>(w, QStringLiteral("G1"));
    g1->setFocus();
    g1->selectRow(1);
    // The keypad modifier makes this the grid's add-one key. The quantity goes from 7 to 8, stock
    // to 92, and the total to 80 plus 4 of VAT.
    QTest::keyClick(g1, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(units(batch), 92);
    EXPECT_EQ(w->state().lines.cell(1, col::kQuantity), QStringLiteral("8"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("TOTAL"))->text(), QStringLiteral("84.00"));
    // Queues the text for the input box that the division opens. 8 divided by 2 leaves 4 on the
    // line, and the other 4 go back to stock: 92 becomes 96.
    script.type(QStringLiteral("2"));
    QTest::keyClick(g1, Qt::Key_Slash, Qt::KeypadModifier);
    ASSERT_FALSE(script.asked().empty());
    EXPECT_EQ(script.asked().back().title, t::kTitleDivide);
    EXPECT_EQ(w->state().lines.cell(1, col::kQuantity), QStringLiteral("4"));
    EXPECT_EQ(units(batch), 96);
    // Three presses take the quantity from 4 to 1. The fourth is refused with a beep, because a
    // line cannot go below one unit, so stock ends at 99 and not at 100.
    QTest::keyClick(g1, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(g1, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(g1, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(g1, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(w->beeps(), 1);
    EXPECT_EQ(units(batch), 99);
    QTest::keyClick(g1, Qt::Key_F4);
    EXPECT_EQ(script.last().title, t::kTitleAtYourResponsibility);

    // The hint line is live only after the expiry or the rate box had the focus.
    auto* combo3 = child<QComboBox>(w, QStringLiteral("Combo3"));
    combo3->setCurrentIndex(0);
    child<QPushButton>(w, QStringLiteral("Command3"))->click();
    auto* combo4 = child<QComboBox>(w, QStringLiteral("Combo4"));
    combo4->setCurrentIndex(combo4->findText(QStringLiteral("A1")));
    auto* label35 = child<QLabel>(w, QStringLiteral("Label35"));
    // The batch is chosen but the expiry box has not had the focus yet, so this click must open
    // nothing.
    QTest::mouseClick(label35, Qt::LeftButton);
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("express_inv")), nullptr);
    // Giving the expiry box the focus makes the hint line live, and the underline shows it.
    child<QLineEdit>(w, QStringLiteral("Text7"))->setFocus();
    EXPECT_TRUE(label35->font().underline());
    combo4->setCurrentIndex(combo4->findText(QStringLiteral("A1")));
    QTest::mouseClick(label35, Qt::LeftButton);
    auto* edit = w->findChild<QWidget*>(QStringLiteral("express_inv"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(module1().express_caller, QStringLiteral("cbill"));
    EXPECT_EQ(child<QLineEdit>(edit, QStringLiteral("Text2"))->text(), QStringLiteral("10.00"));
    child<QLineEdit>(edit, QStringLiteral("Text1"))->setText(QStringLiteral("A1X"));
    child<QPushButton>(edit, QStringLiteral("Command1"))->click();
    // The edit window is removed by a deferred delete, which waits for the event loop. The test
    // does not return to the loop here, so the delete is forced; without this findChild would
    // still find the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("express_inv")), nullptr);
    // The new name is in the list without the batch button being pressed again, so the edit itself
    // had the window reload it.
    EXPECT_NE(combo4->findText(QStringLiteral("A1X")), -1);

    // Esc leaves the edit as Cancel does: nothing written.
    child<QLineEdit>(w, QStringLiteral("Text7"))->setFocus();
    combo4->setCurrentIndex(combo4->findText(QStringLiteral("A1X")));
    QTest::mouseClick(label35, Qt::LeftButton);
    // The pointer is fetched anew, because the first edit window has been deleted.
    edit = w->findChild<QWidget*>(QStringLiteral("express_inv"));
    ASSERT_NE(edit, nullptr);
    auto* text1 = child<QLineEdit>(edit, QStringLiteral("Text1"));
    text1->setText(QStringLiteral("A1Y"));
    QTest::keyClick(text1, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("express_inv")), nullptr);
    EXPECT_EQ(combo4->findText(QStringLiteral("A1Y")), -1);
    EXPECT_NE(combo4->findText(QStringLiteral("A1X")), -1);
    delete w;
}

// A kit is saved, reopened and then turned into a cash bill by Command8. The kit and the new cash
// bill each leave a row in g2, and the printing rule is checked against both.
TEST_F(BillWindows, AReopenedKitBecomesACashBillThatPrintAndTheReprintPrint) {
    module1().may_mod_cash_bill = kTrue;
    std::vector<QString> layouts;
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        layouts.push_back(d.layout);
        return true;
    });
    auto* w = new BillWindow(BillKind::Kits);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    BillState& s = w->state();
    s.current_slot = 1;
    key(s, QStringLiteral("4"));
    key(s, QStringLiteral("2"));
    w->refresh_slot();
    auto* g1 = child<QTableView>(w, QStringLiteral("G1"));
    auto* g2 = child<QTableWidget>(w, QStringLiteral("g2"));
    auto* command5 = child<QPushButton>(w, QStringLiteral("Command5"));
    auto* command8 = child<QPushButton>(w, QStringLiteral("Command8"));
    script.answer(msg::Answer::Yes);
    QTest::keyClick(g1, Qt::Key_F10);  // kit 1
    // The kit is saved but not open in the window, so there is nothing to convert yet.
    command8->click();
    EXPECT_EQ(script.last().text, t::kNoKitFound);

    child<QLineEdit>(w, QStringLiteral("Text13"))->setText(QStringLiteral("1"));
    script.answer(msg::Answer::Yes);
    child<QPushButton>(w, QStringLiteral("Command12"))->click();
    ASSERT_TRUE(s.modify_mode);
    command5->click();  // a reopened kit is not printed
    EXPECT_EQ(script.last().text, t::kCanNotBePrinted);

    script.answer(msg::Answer::Yes);
    command8->click();
    EXPECT_EQ(script.last().text, t::kSaveBill);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label2"))->text(), QStringLiteral("1"));
    EXPECT_FALSE(s.modify_mode);
    EXPECT_TRUE(s.lines.is_empty());
    // Row 0 belongs to the kit saved first; the cash bill is recorded below it in row 1.
    ASSERT_NE(g2->item(1, 3), nullptr);
    EXPECT_EQ(g2->item(1, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(g2->item(1, 3)->text(), QStringLiteral("1"));
    // Both lines must have moved to cash bill 1 and lost their kit number. A count of 1 would mean
    // a bill split between the two kinds.
    EXPECT_EQ(db::Database::open(file, db::OpenMode::Shared)
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM bills WHERE inv_no_cash = 1 AND "
                                          "op = 1 AND inv_no_kit = 0"))
                  .toInt(),
              2);

    // PRINT and the reprint of the grid's row print the new cash bill; the
    // kit's own row still refuses.
    const int shown = static_cast<int>(script.shown().size());
    command5->click();
    emit g2->cellDoubleClicked(1, 0);
    EXPECT_EQ(static_cast<int>(script.shown().size()), shown) << script.last().text.toStdString();
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_TRUE(layouts[0].startsWith(QStringLiteral("s1e")));
    emit g2->cellDoubleClicked(0, 0);
    EXPECT_EQ(script.last().text, t::kBillCanNotBePrinted);
    delete w;
}

TEST_F(BillWindows, TheTransferButtonSendsACounterBillToTheChosenStation) {
    {
        auto db = db::Database::open(file, db::OpenMode::Exclusive);
        db->exec(
            QStringLiteral("INSERT INTO manufacturers (man_name, shortname) VALUES "
                           "('Cipla', 'CIP')"));
        // The product is given a manufacturer before the file is copied, so that the branch file
        // starts out with the same product and manufacturer as this one.
        db->exec(QStringLiteral("UPDATE medicines SET manufacturer = ?"), {db->last_insert_id()});
    }
    const QString branch = dir.file(QStringLiteral("branch.qdt"));
    // Copied after the exclusive connection of the block above has closed. The copy is the other
    // station's data file, still with the full opening stock.
    ASSERT_TRUE(QFile::copy(file, branch));
    auto* w = new BillWindow(BillKind::Counter);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The station is entered after the window has listed the stations.
    db::Database::open(file, db::OpenMode::Exclusive)
        ->exec(QStringLiteral("INSERT INTO computers (Description, Path) VALUES ('Branch', ?)"),
               {branch});
    BillState& s = w->state();
    s.current_slot = 1;
    key(s, QStringLiteral("3"));
    script.answer(msg::Answer::Yes);
    QTest::keyClick(child<QTableView>(w, QStringLiteral("G1")), Qt::Key_F10);

    auto* command8 = child<QPushButton>(w, QStringLiteral("Command8"));
    EXPECT_EQ(command8->text(), QStringLiteral("Transfer"));
    // Without a station the transfer stops with a message and moves the focus to the station list;
    // the button's text does not change.
    command8->click();  // no station chosen yet
    EXPECT_EQ(script.last().text, t::kInvalidComputerName);
    EXPECT_TRUE(child<QComboBox>(w, QStringLiteral("Combo7"))->hasFocus());
    EXPECT_EQ(command8->text(), QStringLiteral("Transfer"));

    // The window read the stations when it was built, so the one added since appears only after
    // this refresh.
    child<QPushButton>(w, QStringLiteral("Command6"))->click();  // "&Refresh List"
    ASSERT_EQ(child<QComboBox>(w, QStringLiteral("Combo7"))->currentText(),
              QStringLiteral("Branch"));
    child<QLineEdit>(w, QStringLiteral("Text18"))->setText(QStringLiteral("1"));
    script.answer(msg::Answer::Yes);
    command8->click();
    EXPECT_EQ(script.last().text, t::kStockTransferred);
    // The caption after a transfer differs from the one at opening by the ampersand, which Qt
    // shows as an underlined T with Alt+T as its shortcut. The comparison is with the raw text, so
    // it must be written out.
    EXPECT_EQ(command8->text(), QStringLiteral("&Transfer"));
    // The copied batches are still in the branch file with their own stock, so the sum is limited
    // to transfer 1: the 3 units of the counter bill.
    EXPECT_EQ(db::Database::open(branch, db::OpenMode::Shared)
                  ->scalar(QStringLiteral("SELECT SUM(a_sqty) FROM inventory WHERE tr_no = 1"))
                  .toDouble(),
              3);
    delete w;
}

TEST_F(BillWindows, ConvertSalesListsTheDayAndConvertsTheChosenCounterBills) {
    // A new state on each round, so that the lines are saved as two separate counter bills. They
    // are dated today because the window lists the bills of one day and opens with today's date.
    for (int i = 0; i < 2; ++i) {
        BillState s(BillKind::Counter);
        s.current_slot = 1;
        key(s, QStringLiteral("2"));
        BillHeader h;
        h.date = QDate::currentDate();
        ASSERT_TRUE(save_bill(s, h, document_context(BillKind::Counter), [](const msg::Message&) {
                        return true;
                    }).saved);
    }
    ASSERT_TRUE(ui::open_window(QStringLiteral("convertsales"), nullptr));
    QWidget* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("convertsales") && top->isVisible()) w = top;
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Convert To Cash Sales"));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("tex"))->text(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));

    child<QPushButton>(w, QStringLiteral("Command1"))->click();
    auto* g1 = child<QTableWidget>(w, QStringLiteral("G1"));
    ASSERT_EQ(g1->rowCount(), 3);
    EXPECT_EQ(g1->item(0, 0)->text(), QStringLiteral("Counter Bill No"));
    // 2 units at 10 on each of the two bills come to 40, without the 5 percent VAT.
    EXPECT_EQ(g1->item(2, 2)->text(), QStringLiteral("40.00"));
    EXPECT_TRUE(g1->hasFocus());  // Show ends as F8 does
    EXPECT_EQ(g1->currentRow(), 1);
    auto* text1 = child<QLineEdit>(w, QStringLiteral("Text1"));
    // F8 works both ways between the grid and the number boxes: Show left the focus in the grid,
    // and the key now takes it to Text1.
    QTest::keyClick(g1, Qt::Key_F8);
    EXPECT_TRUE(text1->hasFocus());
    QTest::keyClicks(text1, QStringLiteral("'"));  // the typed-character rule
    EXPECT_EQ(text1->text(), QStringLiteral("`"));
    // Set directly, so the rule for typed characters does not apply. The minus signs do not stop
    // the conversion, and Text3 and Text4 end as 1 and 2.
    text1->setText(QStringLiteral("-1"));
    child<QLineEdit>(w, QStringLiteral("Text2"))->setText(QStringLiteral("-2"));
    script.answer(msg::Answer::Yes);
    child<QPushButton>(w, QStringLiteral("Command2"))->click();
    EXPECT_EQ(script.last().text, t::kConvertedSuccessfully);
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text3"))->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text4"))->text(), QStringLiteral("2"));

    // Esc asks before closing; No keeps the window.
    script.answer(msg::Answer::No);
    QTest::keyClick(text1, Qt::Key_Escape);
    EXPECT_EQ(script.last().text, t::kCloseConvert);
    EXPECT_TRUE(w->isVisible());
    script.answer(msg::Answer::Yes);
    w->close();
    EXPECT_FALSE(w->isVisible());
}
