// The credit note window under the offscreen platform: opened as F7 opens it,
// a return keyed with Enter and added, registered with F10 and printed with
// F11; a sold bill referred to and a line copied from it; a registered note
// reloaded and the window closed, which frees it.
#include "returns/ui/cr_note.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "credit_shop.h"
#include "purchases/stock_grid.h"
#include "returns/returns_text.h"
#include "ui/window_registry.h"

using namespace qb;
using qb::purchases::col::kCounter;

namespace {

// Each test gets its own shop, and the window is driven through key presses and scripted answers.
// shop is declared before script, so it is destroyed after it.
struct CreditNoteWindowTest : ::testing::Test {
    qb::testing::CreditShop shop;
    msg::Script script;
    // The window takes its file, user, rights and financial year from the shared Module1, so these
    // must be set before open() is called. They are assigned anew for each test, since a test may
    // not rely on what the last one left there.
    CreditNoteWindowTest() {
        Module1& m = module1();
        m.data_file_path = shop.file();
        m.program_dir = shop.dir.path();
        m.tax_mode = 1;
        m.user_id = 3;
        m.may_mod_credit_note = -1;
        m.fy_start = QDate(2026, 4, 1);
        m.fy_end = QDate(2027, 3, 31);
        shop.copy_layouts();
    }
    // Closes a window left open, also after a failed assertion. It is done in the destructor body
    // because shop and script are still alive there: closing can ask about unsaved lines, and the
    // Yes queued beforehand answers it.
    ~CreditNoteWindowTest() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<returns::cr_note*>(w)) {
                script.answer(msg::Answer::Yes);
                w->close();
            }
        QApplication::processEvents();
    }
    // Opens the window by its registered name and then looks for it among the top-level widgets,
    // as open_window does not hand it over. Hidden ones are passed over, so a window already
    // closed is not picked up. On failure it returns null, which is why callers assert the result.
    returns::cr_note* open() {
        EXPECT_TRUE(ui::open_window(QStringLiteral("cr_note"), nullptr));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* note = qobject_cast<returns::cr_note*>(w); note && w->isVisible()) {
                // The tests send keys to the focus widget, and Qt reports one only while a window
                // of the application is active.
                QApplication::setActiveWindow(w);
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                return note;
            }
        ADD_FAILURE() << "cr_note";
        return nullptr;
    }
    // Finds a widget by type and object name together. Names with brackets, such as "Command1(0)",
    // are whole names and not an index.
    template <class W>
    static W* child(QWidget* w, const char* name) {
        W* c = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QString focused() {
        QWidget* f = QApplication::focusWidget();
        // In an editable combo box the inner line edit holds the focus and its parent is the
        // combo, so the parent's name is reported.
        if (f && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
        return f ? f->objectName() : QString();
    }
    // Types into the focused box and presses Enter. The focus is read again before Enter because
    // typing may already have moved it. An empty text sends Enter alone.
    static void type_enter(const char* text) {
        QWidget* f = QApplication::focusWidget();
        if (*text) QTest::keyClicks(f, QString::fromLatin1(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

}  // namespace

// Follows one note from keying to print. The keys depend on the order in which Enter moves through
// the boxes, so a changed order sends later values to the wrong box; the focus checks in between
// show where it went astray.
TEST_F(CreditNoteWindowTest, F7ReturnKeyedAddedRegisteredWithF10AndPrintedWithF11) {
    returns::cr_note* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("C R E D I T  N O T E"));
    EXPECT_EQ(child<QTableView>(w, "G1")->model()->columnCount(), 19);
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), QStringLiteral("VAT"));
    EXPECT_EQ(child<QLineEdit>(w, "tex1")->text(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));
    EXPECT_FALSE(child<QLineEdit>(w, "MaskEdBox3")->isVisible());
    EXPECT_FALSE(child<QPushButton>(w, "Command13")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Combo2"));  // Load presses "&List" last

    // F11 before any SAVE prints nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    EXPECT_EQ(script.last().text, QStringLiteral("NOTHING TO PRINT"));

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Anita Rao"));
    // The focus is set straight on the product box, skipping the boxes between it and the
    // customer's name.
    child<QComboBox>(w, "Combo1")->setFocus();
    type_enter("VITAMIN C >> 10");
    EXPECT_EQ(focused(), QStringLiteral("Text1"));
    type_enter("R7");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("062028"));
    EXPECT_EQ(focused(), QStringLiteral("MaskEdBox1"));  // an expiry waits for Enter
    type_enter("");
    EXPECT_EQ(focused(), QStringLiteral("MaskEdBox2"));
    type_enter("4");
    EXPECT_EQ(focused(), QStringLiteral("Text2"));
    type_enter("50");
    EXPECT_EQ(focused(), QStringLiteral("Text10"));
    type_enter("5");
    EXPECT_EQ(child<QLineEdit>(w, "Text10")->text(), QStringLiteral("5.00"));
    type_enter("120");
    type_enter("10");
    EXPECT_EQ(focused(), QStringLiteral("Text15"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);  // the unit price from the MRP
    // 120 / 1.05 takes out the VAT and leaves 114.2857; a tenth of that is 11.428, shown as 11.43.
    EXPECT_EQ(child<QLineEdit>(w, "Text15")->text(), QStringLiteral("11.43"));
    child<QPushButton>(w, "Command1(0)")->click();
    // The one message so far is the refused F11, so adding the line raised none.
    ASSERT_TRUE(script.shown().size() == 1) << script.last().text.toStdString();
    EXPECT_EQ(w->grid().line_count(), 1);
    // 4 units at 50 make 200, less 10% is 180, plus 5% VAT is 189.00.
    EXPECT_EQ(child<QLineEdit>(w, "Text14(6)")->text(), QStringLiteral("189.00"));
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), QStringLiteral("1"));
    // every figure the footer shows is filled once a line is in
    for (const char* name : {"Label7", "Label13", "Label18"}) {
        const QLabel* figure = child<QLabel>(w, name);
        // A figure that is hidden may stay empty; only visible ones are checked.
        if (figure->isVisible()) {
            EXPECT_FALSE(figure->text().isEmpty()) << name;
        }
    }

    std::optional<report::Document> printed;
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        printed = d.document;
        return true;
    });
    // The answer is queued before the key press, because the question is asked and answered while
    // F10 is being handled.
    script.answer(msg::Answer::Yes);
    QTest::keyClick(child<QComboBox>(w, "Combo1"), Qt::Key_F10);
    EXPECT_EQ(script.shown()[script.shown().size() - 1].text,
              QStringLiteral("REGISTER CREDIT NOTE?"));
    // The window keeps the number of the note after its grid is emptied, and the F11 further down
    // prints by it.
    EXPECT_EQ(w->registered_last(), 1);
    EXPECT_FALSE(w->grid().has_lines());
    EXPECT_EQ(focused(), QStringLiteral("Combo2"));
    EXPECT_EQ(
        shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE prno = 1 AND srno = 0 "
                                  "AND cr_name = 'Anita Rao' AND pur_bill_no = '1'")),
        1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    ASSERT_TRUE(printed);
    EXPECT_TRUE(report::to_text(*printed).contains(QStringLiteral("189.00")));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// A wrong number is tried first and the same button pressed again, so the refusal must leave the
// window usable. The bill is for "ravi", and the window shows the name in capitals.
TEST_F(CreditNoteWindowTest, ASoldBillIsReferredToAndALineCopiedFromIt) {
    shop.add_cash_bill_line(7, shop.vitamin, 0, 3, QStringLiteral("ravi"));
    returns::cr_note* w = open();
    ASSERT_TRUE(w);
    // Queues the text for the prompt that the next click opens.
    script.type(QStringLiteral("abc"));
    child<QPushButton>(w, "Command14")->click();
    EXPECT_EQ(script.last().text, returns::text::kUseNumbers);
    EXPECT_EQ(script.asked().back().prompt, QStringLiteral("ENTER CASH BILL NO"));
    script.type(QStringLiteral("7"));
    child<QPushButton>(w, "Command14")->click();
    auto* g4 = child<QTableWidget>(w, "g4");
    ASSERT_TRUE(g4->isVisible());
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("RAVI"));
    EXPECT_EQ(child<QLineEdit>(w, "Text16")->text(), QStringLiteral("7"));
    // The signal is emitted directly, so no mouse position is needed. Row 0 is the bill's single
    // line, and it fills the product, quantity, rate and MRP.
    emit g4->cellClicked(0, 0);
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("VITAMIN C >> 10"));
    EXPECT_EQ(child<QLineEdit>(w, "MaskEdBox2")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), QStringLiteral("11.50"));
    EXPECT_EQ(child<QLineEdit>(w, "Text11")->text(), QStringLiteral("130.00"));
    child<QPushButton>(w, "Command1(0)")->click();
    // The bill number and kind were not keyed with the line; they come from the bill referred to
    // and are stored with the return.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE op = 3 AND "
                                        "sale_bill = 7 AND sale_type = 0")),
              1);
    // Esc hides the bill's lines first.
    QTest::keyClick(child<QLineEdit>(w, "Text1"), Qt::Key_Escape);
    EXPECT_FALSE(g4->isVisible());
}

// Loading marks the note's rows through purchased, and closing must clear the marks even when the
// note is not saved. The count is taken before and after the close to show both.
TEST_F(CreditNoteWindowTest, ARegisteredNoteReloadedIsFreedWhenTheWindowCloses) {
    const returns::NoteRegistration reg = shop.register_new(shop.vitamin, 2);
    ASSERT_TRUE(reg.outcome.ok);
    returns::cr_note* w = open();
    ASSERT_TRUE(w);
    auto* customer = child<QComboBox>(w, "Combo2");
    customer->setEditText(QStringLiteral("Anita Rao"));
    child<QPushButton>(w, "Command8")->click();
    auto* notes = child<QComboBox>(w, "Combo3");
    ASSERT_EQ(notes->count(), 1);
    EXPECT_EQ(focused(), QStringLiteral("Combo3"));
    notes->setCurrentIndex(0);
    // Choosing the entry does not load it; Enter on the list does.
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(w->grid().line_count(), 2);
    // The list button is off while a note is loaded, and Label16 changes colour to show that
    // state.
    EXPECT_FALSE(child<QPushButton>(w, "Command8")->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "Label16")->palette().color(QPalette::Window), QColor(255, 40, 88));
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")), 2);
    script.answer(msg::Answer::Yes);  // leave the note unsaved
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")), 0);
}
