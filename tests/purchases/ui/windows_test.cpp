// The stock-input window under the offscreen platform: opened as the menu
// opens it, a line keyed with Enter and added, the input date moving on, the
// grid and total, the grid keys, Esc and the closing question, and the import
// of a supplier's bill file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "entry_shop.h"
#include "masters/ledger_codes.h"
#include "purchases/note_register.h"
#include "purchases/purchase_accounts.h"
#include "purchases/purchases_text.h"
#include "purchases/ui/frmshort_sup.h"
#include "purchases/ui/order_rpt.h"
#include "purchases/ui/stock_input_window.h"
#include "supplier_files.h"
#include "support/typist.h"
#include "ui/window_registry.h"

using namespace qb;
using namespace qb::purchases;

namespace {

// Drives the stock-input window, the short-supplies dialog and the order list by keys, clicks and
// direct calls, then compares widgets, grid and stored rows. Each test has its own shop and
// script, but module1() is global: the constructor sets it before a window opens, and the
// permission and VAT switches that a test turns on are put back at its end. Windows open through
// the registry and are found by object name. Answers are queued in script before the action that
// asks, and an empty script.shown() proves that a step raised no message.
struct StockWindowTest : ::testing::Test {
    qb::testing::EntryShop shop;
    msg::Script script;
    StockWindowTest() {
        Module1& m = module1();
        m.data_file_path = shop.file();
        m.tax_mode = 1;
        m.user_id = 3;
        m.fy_start = QDate(2026, 4, 1);
        m.fy_end = QDate(2027, 3, 31);
    }
    // Closes the stock windows a test left open. A window with lines or a half-keyed entry can ask
    // before it closes, so a Yes is queued for each one. This body runs before the members are
    // destroyed, so shop and script still exist while the closing and its pending events are
    // handled.
    ~StockWindowTest() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<StockInputWindow*>(w)) {
                script.answer(msg::Answer::Yes);
                w->close();
            }
        QApplication::processEvents();
    }

    // The registry only reports success, so the window is searched for among the visible top-level
    // widgets. It is made active because the focus checks depend on that. An earlier window of the
    // same name must be closed first, or the search could return that one. A missing window, or
    // one of another type, gives null, which callers check with ASSERT_TRUE.
    StockInputWindow* open(const char* name) {
        EXPECT_TRUE(ui::open_window(QString::fromLatin1(name), nullptr));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QString::fromLatin1(name) && w->isVisible()) {
                QApplication::setActiveWindow(w);
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                return qobject_cast<StockInputWindow*>(w);
            }
        ADD_FAILURE() << name;
        return nullptr;
    }
    template <class W>
    static W* child(QWidget* w, const char* name) {
        W* c = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Returns the object name that tests compare, such as "Combo1", even while the combo box's
    // inner editor holds the focus; without a focus widget the name is empty.
    static QString focused() {
        QWidget* f = QApplication::focusWidget();
        if (f && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
        return f ? f->objectName() : QString();
    }
    // Types into the box that has the focus, then Enter.
    static void type_enter(const char* text) {
        QWidget* f = QApplication::focusWidget();
        if (*text) QTest::keyClicks(f, QString::fromLatin1(text));
        // The focus is read again because typing can move it, as a full date does in tex2; Enter
        // then goes to the new box. With an empty text Enter is the only key sent, which leaves
        // the box as it is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

}  // namespace

TEST_F(StockWindowTest, FourWindowsOpenInTheirConfigurations) {
    for (const char* name : {"purchase", "del", "del_pur", "op_stk"})
        EXPECT_TRUE(ui::has_window(QString::fromLatin1(name)));
    // The windows stay open side by side, so the lookup by name has to find the right one; the
    // differing column counts, 24 here and 20 for opening stock, confirm that each got its own
    // configuration.
    StockInputWindow* conv = open("del_pur");
    ASSERT_TRUE(conv);
    EXPECT_EQ(conv->windowTitle(),
              QStringLiteral("Conversion Of Delivery Notes To Purchase Bills"));
    EXPECT_EQ(child<QTableView>(conv, "G1")->model()->columnCount(), 24);
    // findChild is called directly because the ADD button is meant to be missing here, and child()
    // would record that as a failure.
    EXPECT_EQ(conv->findChild<QPushButton*>(QStringLiteral("Command1(0)")), nullptr);
    EXPECT_EQ(child<QPushButton>(conv, "Command3")->text(), QStringLiteral("&Refresh List"));
    EXPECT_EQ(child<QComboBox>(conv, "Combo5")->currentText(),
              child<QComboBox>(conv, "Combo5")->itemText(0));
    // The conversion's other-charges list stays empty.
    EXPECT_EQ(child<QComboBox>(conv, "Combo13")->count(), 0);
    StockInputWindow* opening = open("op_stk");
    ASSERT_TRUE(opening);
    EXPECT_EQ(child<QTableView>(opening, "G1")->model()->columnCount(), 20);
    EXPECT_EQ(child<QLineEdit>(opening, "tex2")->text(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));
    EXPECT_EQ(child<QLabel>(opening, "Label10")->text(), QStringLiteral("VAT %"));
}

TEST_F(StockWindowTest, F5LineKeyedWithEnterIsAddedToTheGridAndTotal) {
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QComboBox>(w, "Combo1")->view()->isVisible());  // dropped open
    type_enter("VITAMIN C >> 10");
    EXPECT_EQ(focused(), QStringLiteral("Text1"));
    type_enter("B7");
    EXPECT_EQ(focused(), QStringLiteral("MaskEdBox1"));
    // Only the digits are typed; the box puts in the slash itself. Unlike the input date further
    // down, a full expiry does not pass the focus on.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("062028"));
    EXPECT_EQ(focused(), QStringLiteral("MaskEdBox1"));  // the expiry waits for Enter
    type_enter("");
    EXPECT_EQ(focused(), QStringLiteral("MaskEdBox2"));
    type_enter("10");
    type_enter("2");
    type_enter("100");
    EXPECT_EQ(focused(), QStringLiteral("Text10"));
    type_enter("5");
    EXPECT_EQ(child<QLineEdit>(w, "Text17")->text(), QStringLiteral("5"));  // copied for the sale
    type_enter("150");
    type_enter("");  // short supply
    type_enter("10");
    EXPECT_EQ(focused(), QStringLiteral("tex2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("010526"));
    EXPECT_EQ(focused(), QStringLiteral("Text15"));  // the input date moved on by itself
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    // The label adds the 5 % VAT to the unit price: 12 x 1.05 = 12.60. It follows the typing,
    // before the box is left.
    EXPECT_EQ(child<QLabel>(w, "Label18")->text(), QStringLiteral("12.60"));
    child<QComboBox>(w, "Combo15")->setCurrentIndex(1);
    child<QComboBox>(w, "Combo16")->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(w, "Command1(0)"), Qt::LeftButton);
    ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();

    EXPECT_EQ(w->grid().cell(0, col::kMedicine), QStringLiteral("VITAMIN C >> 10"));
    // Ten packs at 100 less 10 % make 900. The VAT also covers the two free packs: 12 x 90 x 5 % =
    // 54, which gives 954.00. VAT on the paid packs alone would give 945.00.
    EXPECT_EQ(w->grid().cell(0, col::kAmount), QStringLiteral("954.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text14(6)")->text(), QStringLiteral("954.00"));
    // Label7 shows the serial number of the entry, taken with its first line.
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(w, "Text13")->text(),
              QStringLiteral("10"));  // kept for the next line
    EXPECT_EQ(focused(), QStringLiteral("Combo1"));
    EXPECT_EQ(shop.count_batches(), 1);

    // F8 to the grid, Enter takes the line back into the entry line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    EXPECT_EQ(focused(), QStringLiteral("G1"));
    // The line taken back fills the entry boxes but stays in the grid and in the table until it is
    // rewritten or deleted. That makes it the open line the closing question below is about.
    QTest::keyClick(child<QTableView>(w, "G1"), Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("B7"));
    EXPECT_EQ(child<QLineEdit>(w, "Text15")->text(), QStringLiteral("12"));
    EXPECT_EQ(focused(), QStringLiteral("Combo1"));

    // Closing with a line open asks; No keeps the window and the line.
    script.answer(msg::Answer::No);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(script.last().text, text::kPartialJob);
    EXPECT_EQ(script.last().title, QStringLiteral("Quorbel :WARNIG : WRONG OPERATION"));

    // Del in the grid, answered Yes, removes the batch and empties the total.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    script.answer(msg::Answer::Yes);
    QTest::keyClick(child<QTableView>(w, "G1"), Qt::Key_Delete);
    EXPECT_EQ(shop.count_batches(), 0);
    EXPECT_EQ(w->grid().line_count(), 0);
    EXPECT_EQ(child<QLineEdit>(w, "Text14(6)")->text(), QStringLiteral("0.00"));
    // An empty document closes without a question.
    const size_t asked = script.shown().size();
    w->close();
    EXPECT_EQ(script.shown().size(), asked);
}

TEST_F(StockWindowTest, EscClosesTheHistoryPanelBeforeTheWindow) {
    // A batch is stored before the window opens, so that the history panel has one purchase to
    // show for the product.
    qb::testing::add(shop, Window::Purchase, Document{}, shop.line(shop.vitamin));
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    type_enter("VITAMIN C >> 10");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    auto* panel = child<QWidget>(w, "Picture1");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(child<QTableWidget>(w, "g2")->rowCount(), 1);
    EXPECT_FALSE(child<QPushButton>(w, "Command9")->isVisible());
    // Item views receive their mouse events on the viewport, so the click goes there, at the
    // centre of row 0, column 2. A click sent to the table itself would not choose the cell.
    QTest::mouseClick(child<QTableWidget>(w, "g2")->viewport(), Qt::LeftButton, {},
                      child<QTableWidget>(w, "g2")
                          ->visualRect(child<QTableWidget>(w, "g2")->model()->index(0, 2))
                          .center());
    // Choosing the old purchase copies its rate into the entry line and puts the focus on the
    // batch box, while the panel stays open for the first Esc to close.
    EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), QStringLiteral("100.00"));
    EXPECT_EQ(focused(), QStringLiteral("Text1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(StockWindowTest, AnNpChoiceHoldsTheWindowUntilAButtonIsPressed) {
    const qint64 np = shop.np_batch(shop.vitamin, 6);
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    type_enter("VITAMIN C >> 10");
    EntryLine l = shop.line(shop.vitamin);
    // The boxes are filled directly, without the key handling. The free packs and the discount are
    // left empty, so the line brings in just the two paid packs.
    child<QLineEdit>(w, "Text1")->setText(l.batch);
    child<QLineEdit>(w, "MaskEdBox1")->setText(l.expiry);
    child<QLineEdit>(w, "MaskEdBox2")->setText(QStringLiteral("2"));
    child<QLineEdit>(w, "Text2")->setText(l.rate);
    child<QLineEdit>(w, "Text10")->setText(l.vat);
    child<QLineEdit>(w, "Text11")->setText(l.mrp);
    child<QLineEdit>(w, "Text15")->setText(l.unit_price);
    child<QLineEdit>(w, "tex2")->setText(l.input_date);
    child<QComboBox>(w, "Combo15")->setCurrentIndex(0);
    child<QComboBox>(w, "Combo16")->setCurrentIndex(0);
    bool held = false;
    // press_add does not return until a choice is made, so the checks have to run from a timer
    // inside its wait. The timer must be set before the call; afterwards it would be too late to
    // press a button and the test would hang.
    QTimer::singleShot(50, w, [&] {
        held = child<QWidget>(w, "Picture1")->isVisible() &&
               !child<QPushButton>(w, "Command1(0)")->isEnabled();
        w->press_add();  // not entered again while the choice is open
        w->close();      // nor closed
        w->escape();     // Esc hides the panel for a moment,
        w->escape();     // but never ends the wait
        // This button settles the choice in favour of the waiting batch and so lets press_add
        // return. The four calls before it must have had no lasting effect.
        child<QPushButton>(w, "Command7")->click();
    });
    w->press_add();
    EXPECT_TRUE(held);
    EXPECT_TRUE(w->isVisible());
    // Still one batch: the line went into the np batch and no second one was created, and the grid
    // row carries that batch's counter.
    EXPECT_EQ(shop.count_batches(), 1);
    EXPECT_EQ(w->grid().cell(0, col::kCounter), QString::number(np));
    // Two packs of 10 bring 20 units, and the 6 that the batch was set up with are taken off: 20 -
    // 6 = 14.
    EXPECT_EQ(shop.batch(np)->real(QStringLiteral("a_sqty")), 14);
    EXPECT_FALSE(child<QTimer>(w, "Timer1")->isActive());  // choosing ended the blinking
}

TEST_F(StockWindowTest, ABillKeyedIsSummarisedCopiedRegisteredAndPrinted) {
    const qint64 supplier = shop.add_supplier(QStringLiteral("MEDI DISTRIBUTORS"));
    shop.copy_layouts();
    module1().program_dir = shop.dir.path();
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    // Fills the entry boxes by setText, without moving the focus, and presses ADD. Only the batch
    // and the VAT rate vary, so the two lines differ in nothing else that the summary reads.
    const auto key_line = [&](const char* batch, const char* vat) {
        child<QComboBox>(w, "Combo1")
            ->setCurrentIndex(
                child<QComboBox>(w, "Combo1")->findText(QStringLiteral("VITAMIN C >> 10")));
        EntryLine l = shop.line(shop.vitamin);
        child<QLineEdit>(w, "Text1")->setText(QString::fromLatin1(batch));
        child<QLineEdit>(w, "MaskEdBox1")->setText(l.expiry);
        child<QLineEdit>(w, "MaskEdBox2")->setText(l.paid);
        child<QLineEdit>(w, "MaskEdBox3")->setText(l.free);
        child<QLineEdit>(w, "Text2")->setText(l.rate);
        child<QLineEdit>(w, "Text10")->setText(QString::fromLatin1(vat));
        child<QLineEdit>(w, "Text11")->setText(l.mrp);
        child<QLineEdit>(w, "Text13")->setText(l.discount);
        child<QLineEdit>(w, "Text15")->setText(l.unit_price);
        child<QLineEdit>(w, "tex2")->setText(l.input_date);
        child<QComboBox>(w, "Combo15")->setCurrentIndex(1);
        child<QComboBox>(w, "Combo16")->setCurrentIndex(0);
        w->press_add();
    };
    key_line("B1", "5");
    key_line("B2", "12");
    ASSERT_EQ(w->grid().line_count(), 2);
    ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();

    // "On MRP" shows the statement; a 12 % line is left out and said so.
    child<QCheckBox>(w, "chk1")->click();
    auto* g4 = child<QTableWidget>(w, "g4");
    EXPECT_TRUE(child<QWidget>(w, "P4")->isVisible());
    // The figures cover the 5 % line alone: 10 packs at 100 are 1000.00, the 10 % discount is
    // -100.00, and 10 packs at the M.R.P. of 150 are 1500.00. Had the 12 % line been counted too,
    // they would be doubled.
    EXPECT_EQ(g4->item(1, 1)->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(g4->item(4, 1)->text(), QStringLiteral("-100.00"));
    EXPECT_EQ(g4->item(1, 3)->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(child<QLabel>(w, "Label23")->text(),
              QStringLiteral("1 LINE(S) AT OTHER VAT RATES ARE NOT IN THIS SUMMARY."));

    // The copy fills the boxes and opens the accounts section on the first box.
    child<QLineEdit>(w, "Text22")->setText(QStringLiteral("-0.40"));
    child<QPushButton>(w, "Label21")->click();
    EXPECT_FALSE(child<QWidget>(w, "P4")->isVisible());
    EXPECT_TRUE(child<QWidget>(w, "p3")->isVisible());
    // 900.00 is 1000.00 less the discount. The VAT of 75.00 is 5 % of the 1500.00 at M.R.P., not
    // of the 900.00, since the statement was opened through "On MRP".
    EXPECT_EQ(child<QLineEdit>(w, "Text20")->text(), QStringLiteral("900.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text12")->text(), QStringLiteral("75.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text28")->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text22")->text(), QStringLiteral("-0.40"));
    EXPECT_EQ(focused(), QStringLiteral("Text20"));
    EXPECT_EQ(child<QLineEdit>(w, "Text25")->text(), QString());  // not until a box is left
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The total adds the two copied amounts and the one typed by hand: 900.00 + 75.00 - 0.40 =
    // 974.60.
    EXPECT_EQ(child<QLineEdit>(w, "Text25")->text(), QStringLiteral("974.60"));

    // SAVE: the voucher date outside the year is refused on the accounts section.
    auto* combo2 = child<QComboBox>(w, "Combo2");
    combo2->setCurrentIndex(combo2->findData(supplier));
    child<QLineEdit>(w, "Text5")->setText(QStringLiteral("MD/9"));
    child<QLineEdit>(w, "tex1")->setText(QStringLiteral("28/04/26"));
    // 2 May 2025 lies before the year's first day, 1 April 2026. The other two dates fall inside
    // the year, so the refusal can only concern this one.
    child<QLineEdit>(w, "tex4")->setText(QStringLiteral("02/05/25"));
    child<QLineEdit>(w, "tex3")->setText(QStringLiteral("01/06/26"));
    child<QLineEdit>(w, "Text1000")->setText(QStringLiteral("FIRST"));
    // The section is hidden so that the test can see SAVE bring it back; a refusal on a box that
    // stays hidden would leave the clerk without a place to correct it.
    child<QWidget>(w, "p3")->hide();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID DATE."));
    EXPECT_TRUE(child<QWidget>(w, "p3")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("tex4"));
    child<QLineEdit>(w, "tex4")->setText(QStringLiteral("02/05/26"));
    script.answer(msg::Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(script.last().text, QStringLiteral("REGISTER PURCHASE BILL?"));
    EXPECT_EQ(w->last_registered().prno, 1);
    EXPECT_EQ(w->last_registered().supplier, supplier);
    // Three postings match the three amounts in the total, 900.00, 75.00 and -0.40. The 1500.00 in
    // Text28 belongs neither to the total nor to the voucher.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM daybok WHERE vouctype = 'PR'")), 3);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE prno = 1")), 2);
    // The window is empty for the next bill; the supplier and the bill date stay.
    EXPECT_EQ(w->grid().line_count(), 0);
    for (const char* box :
         {"Text20", "Text12", "Text22", "Text28", "Text31", "Text25", "Text5", "Text1000"})
        EXPECT_EQ(child<QLineEdit>(w, box)->text(), QString()) << box;
    EXPECT_FALSE(child<QCheckBox>(w, "chk1")->isChecked());
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), QString());
    // A serial of 0 means that no document is open, so the next line keyed starts a new one and
    // does not join the bill just registered.
    EXPECT_EQ(w->entry_srno(), 0);
    EXPECT_EQ(combo2->currentData().toLongLong(), supplier);
    EXPECT_EQ(child<QLineEdit>(w, "tex1")->text(), QStringLiteral("28/04/26"));
    EXPECT_EQ(focused(), QStringLiteral("Combo2"));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));

    // PRINT prints the bill registered, to the screen on No.
    QString printed;
    // The callback refers to the local printed, which is declared first and therefore outlives it.
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        printed = report::to_text(d.document);
        return true;
    });
    script.answer(msg::Answer::No);
    // The window is already empty, so the report has to come from the bill that was remembered at
    // registration and not from the boxes.
    child<QPushButton>(w, "Command11")->click();
    EXPECT_EQ(script.last().text, QStringLiteral("PRINT TO PRINTER?"));
    EXPECT_TRUE(printed.contains(QStringLiteral("MD/9"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("900.00"))) << printed.toStdString();
}

TEST_F(StockWindowTest, RestrictedVatRatesAreRefusedOnLeavingTheBox) {
    // The switch is on at -1 and off at 0, and has to be set back because module1() outlives this
    // test.
    module1().restrict_vat = -1;
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    auto* vat = child<QLineEdit>(w, "Text10");
    vat->setFocus();
    // 7 is not among the permitted rates. Moving the focus to the next box triggers the check,
    // which sets the rate to 0.00 and calls the focus back.
    vat->setText(QStringLiteral("7"));
    child<QLineEdit>(w, "Text11")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID VAT RATE"));
    EXPECT_EQ(script.last().title, QStringLiteral("Quorbel"));
    EXPECT_EQ(vat->text(), QStringLiteral("0.00"));
    EXPECT_EQ(focused(), QStringLiteral("Text10"));
    // The count is kept because the refusal is still in the script; 12.5 is a permitted rate and
    // must leave the count unchanged.
    const size_t shown = script.shown().size();
    vat->setText(QStringLiteral("12.5"));
    child<QLineEdit>(w, "Text11")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(script.shown().size(), shown);
    module1().restrict_vat = 0;
}

namespace {

// Keys a purchase line into the entry boxes and presses ADD.
void key_purchase_line(StockInputWindow* w, const qb::testing::EntryShop& shop, const char* batch) {
    // The product is chosen by its full list text, name and packing. Everything but the batch
    // comes from shop.line, so two calls give lines of the same amount, 954.00 each. A free
    // function is not part of the fixture, so it looks up the boxes itself.
    auto* products = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
    products->setCurrentIndex(products->findText(QStringLiteral("VITAMIN C >> 10")));
    const EntryLine l = shop.line(shop.vitamin);
    const auto set = [w](const char* box, const QString& t) {
        w->findChild<QLineEdit*>(QString::fromLatin1(box))->setText(t);
    };
    set("Text1", QString::fromLatin1(batch));
    set("MaskEdBox1", l.expiry);
    set("MaskEdBox2", l.paid);
    set("MaskEdBox3", l.free);
    set("Text2", l.rate);
    set("Text10", l.vat);
    set("Text11", l.mrp);
    set("Text13", l.discount);
    set("Text15", l.unit_price);
    set("tex2", l.input_date);
    w->findChild<QComboBox*>(QStringLiteral("Combo15"))->setCurrentIndex(1);
    w->findChild<QComboBox*>(QStringLiteral("Combo16"))->setCurrentIndex(0);
    w->press_add();
}

// The import panel: a supplier's file listed from its folder, Get Data, and its
// lines copied into the entry line and added one after another, giving the
// batches that keying the same lines by hand gives.
TEST_F(StockWindowTest, ImportedLinesAreKeyedOneByOneAsTypedLinesWouldBe) {
    module1().program_dir = shop.dir.path();
    QTemporaryDir drive;  // stands for a removable drive's root
    const QString file = drive.filePath(QStringLiteral("MEDI.MDB"));  // an SQLite file
    {
        qb::testing::SupplierFile f(file);
        // Writes one bill line in the supplier's own column names. Only the product, batch, expiry
        // and packs vary; rate, discount, M.R.P. and VAT stay the same, as they do when the lines
        // are keyed by hand below.
        const auto line = [&f](const char* name, const char* batch, QDate expiry, int paid,
                               int free) {
            f.line({{"prod", QString::fromLatin1(name)},
                    {"inv_no_CASH", 0},
                    {"inv_no_credit", 417},
                    {"inv_date", QDate(2026, 11, 3)},
                    {"batch", QString::fromLatin1(batch)},
                    {"exp_dt", expiry},
                    {"sqty", paid},
                    {"fqty", free},
                    {"rate", 100},
                    {"disc", 10},
                    {"mrp", 150},
                    {"tax_rate", 5},
                    {"mrp_bill", 0}});
        };
        line("VITAMIN-C 500 TAB", "V1", QDate(2028, 6, 1), 10, 2);
        line("COUGH SYRUP 100ML", "S1", QDate(2027, 9, 1), 5, 0);
        line("VITAMIN C DROPS", "V2", QDate(2028, 1, 1), 3, 1);
        // The journal entry supplies the amounts of the bill and its due date: 1500.00 less 100.00
        // is the 1400.00 expected in g6, and 3 December is what tex3 shows.
        f.journal(false, 3, 1500.00, 100.00, QDate(2026, 12, 3));
    }
    // A second file in the folder, of another kind, which the list must leave out.
    QFile(drive.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);

    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    auto* products = child<QComboBox>(w, "Combo1");
    auto* g5 = child<QTableWidget>(w, "g5");
    auto* files = child<QListWidget>(w, "File1");
    // The seventh character tells the lists apart: "Combo15" has a '5' there and is set to entry
    // 1, the other two to entry 0. Imported lines do not bring these choices, so they are made
    // once beforehand.
    for (const char* list : {"Combo14", "Combo15", "Combo16"})
        child<QComboBox>(w, list)->setCurrentIndex(list[6] == '5' ? 1 : 0);

    QTest::mouseClick(child<QPushButton>(w, "Command15"), Qt::LeftButton);
    EXPECT_EQ(focused(), QStringLiteral("Drive1"));
    // Copy with nothing imported, Get Data with nothing chosen
    QTest::mouseClick(child<QPushButton>(w, "Command17"), Qt::LeftButton);
    EXPECT_EQ(script.last().text, text::kInvalidData);
    QTest::mouseClick(child<QPushButton>(w, "Command16"), Qt::LeftButton);
    EXPECT_EQ(script.last().text, text::kInvalidSelectionImport);

    auto* drives = child<QComboBox>(w, "Drive1");
    // The folder is added as if it were one more drive, with its path as the entry's data.
    // Selecting it is what fills the file list, so the item has to be added first.
    drives->addItem(QStringLiteral("test drive"), drive.path());
    drives->setCurrentIndex(drives->count() - 1);
    ASSERT_EQ(files->count(), 1);  // the supplier file, whatever its letter case; no other file
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("MEDI.MDB"));
    files->setCurrentRow(0);
    // Two refusals are already in the script, so the import is judged by whether the count grows.
    const size_t shown = script.shown().size();
    QTest::mouseClick(child<QPushButton>(w, "Command16"), Qt::LeftButton);
    ASSERT_EQ(script.shown().size(), shown) << script.last().text.toStdString();
    ASSERT_EQ(g5->rowCount(), 3);
    // The cash number in the file is 0 and the credit number 417; the bill number comes from the
    // one that is filled.
    EXPECT_EQ(child<QLineEdit>(w, "Text5")->text(), QStringLiteral("417"));
    EXPECT_EQ(child<QLineEdit>(w, "tex1")->text(), QStringLiteral("03/11/26"));
    EXPECT_EQ(child<QLineEdit>(w, "tex3")->text(), QStringLiteral("03/12/26"));
    EXPECT_EQ(child<QTableWidget>(w, "g6")->item(9, 1)->text(), QStringLiteral("1400.00"));

    // Copy: the first line in the entry line, its name cut, the row in bold.
    QTest::mouseClick(child<QPushButton>(w, "Command17"), Qt::LeftButton);
    EXPECT_TRUE(g5->item(0, 0)->font().bold());
    EXPECT_EQ(products->currentText(), QStringLiteral("VITAMIN"));  // "VITAMIN-C" chose nothing
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("V1"));
    // The expiry, stored as a full date of 1 June 2028, becomes month and year. The sale's VAT of
    // 5 is filled in as well, as leaving the VAT box does for a typed line.
    EXPECT_EQ(child<QLineEdit>(w, "MaskEdBox1")->text(), QStringLiteral("06/2028"));
    EXPECT_EQ(child<QLineEdit>(w, "Text17")->text(), QStringLiteral("5"));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yy"));
    EXPECT_EQ(child<QLineEdit>(w, "tex2")->text(), today);

    // The clerk picks the product; Enter goes to U Price and F12 adds the line.
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    // The dropped list would take the keys, so it is closed before the product is set. The
    // imported values are already in place, so Enter skips straight to the unit price, and F12
    // there adds the line and brings up the next one.
    const auto pick_and_add = [&](const char* product) {
        products->hidePopup();
        products->setFocus();
        products->setCurrentIndex(products->findText(QString::fromLatin1(product)));
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), QStringLiteral("Text15"));
        key(Qt::Key_F12);
    };
    pick_and_add("VITAMIN C >> 10");
    EXPECT_EQ(w->grid().line_count(), 1);
    // Bold marks the row now in the entry line, so after the first add it must have moved from row
    // 0 to row 1.
    EXPECT_FALSE(g5->item(0, 0)->font().bold());
    EXPECT_TRUE(g5->item(1, 0)->font().bold());
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("S1"));  // copied on
    pick_and_add("COUGH SYRUP >> 1");
    pick_and_add("VITAMIN C >> 10");
    ASSERT_EQ(w->grid().line_count(), 3) << script.last().text.toStdString();
    EXPECT_EQ(focused(), QStringLiteral("Combo1"));  // the last row returns to the product list

    // The same lines keyed by hand, with import mode ended by "Close".
    QTest::mouseClick(child<QPushButton>(w, "Label22"), Qt::LeftButton);
    const QString day = QDate::currentDate().toString(QStringLiteral("ddMMyy"));
    // Types one line box by box, in the order the focus takes. Rate, VAT, M.R.P. and discount are
    // fixed at the values in the supplier's file; otherwise the batches could not be compared.
    const auto type_line = [&](const char* product, const char* batch, const char* expiry,
                               const char* paid, const char* free) {
        products->setFocus();
        type_enter(product);
        type_enter(batch);
        type_enter(expiry);
        type_enter(paid);
        type_enter(free);
        type_enter("100");
        type_enter("5");
        type_enter("150");
        type_enter("");
        // The discount and the input date stay in their boxes after a line is added, so both are
        // emptied first; new digits would be keyed into what is left there.
        child<QLineEdit>(w, "Text13")->clear();
        child<QLineEdit>(w, "tex2")->clear();  // keyed into an empty box, it moves on
        type_enter("10");
        QTest::keyClicks(QApplication::focusWidget(), day);
        EXPECT_EQ(focused(), QStringLiteral("Text15"));
        key(Qt::Key_F12);
        QTest::mouseClick(child<QPushButton>(w, "Command1(0)"), Qt::LeftButton);
    };
    // The same three lines in the same order as the import, which gives six batches: 0 to 2
    // imported, 3 to 5 typed.
    type_line("VITAMIN C >> 10", "V1", "062028", "10", "2");
    type_line("COUGH SYRUP >> 1", "S1", "092027", "5", "0");
    type_line("VITAMIN C >> 10", "V2", "012028", "3", "1");
    ASSERT_EQ(w->grid().line_count(), 6) << script.last().text.toStdString();

    std::vector<QStringList> all;  // the fields keying decides, batch by batch
    // A second connection, opened for shared reading, looks at the stored rows while the window is
    // still open. Counter, serial and bar code are left out of the columns because they differ
    // from batch to batch.
    auto db = db::Database::open(shop.file(), db::OpenMode::SharedReadOnly);
    for (const db::Row& r : db->query(QStringLiteral(
             "SELECT mcode, batch, exp_dt, pur_sqty, pur_fqty, pur_rate, extra1, sale_rate, "
             "ch_vat, mrp, unit_mrp, unit_rate, a_sqty, packing, vdate, tax_type1, tax_type2, "
             "tax_type3, op, sup_code FROM inventory ORDER BY counter"))) {
        QStringList cells;
        for (int i = 0; i < r.size(); ++i) cells << r.at(i).toString();
        all.push_back(cells);
    }
    ASSERT_EQ(all.size(), 6U);
    // One row is compared with fixed values, so that two equally wrong sets could not pass. The
    // expiry comes back as the first day of its month.
    EXPECT_EQ(all[1].mid(0, 3), QStringList({QString::number(shop.syrup), QStringLiteral("S1"),
                                             QStringLiteral("2027-09-01")}));
    // Row i was imported and row i + 3 typed, so 0 is compared with 3, 1 with 4 and 2 with 5.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(all[i], all[i + 3]) << i;
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(StockWindowTest, ShortSuppliesShowAtOnceForTheCallersSupplierAndWaitFromTheMenu) {
    const qint64 supplier = shop.add_supplier(QStringLiteral("Medi Distributors"));
    qb::testing::BatchRow b;
    b.product = shop.vitamin;
    b.paid = 10;
    b.supplier = supplier;
    const qint64 counter = shop.add_batch(b);
    // A scheme of 2 makes the batch short by two packs and so puts it on the list.
    shop.open()->exec(QStringLiteral("UPDATE inventory SET scheme = '2' WHERE counter = ?"),
                      {counter});

    // From the purchase window: the chosen supplier's list, without a key pressed.
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    auto* suppliers = child<QComboBox>(w, "Combo2");
    suppliers->setCurrentIndex(suppliers->findText(QStringLiteral("Medi Distributors")));
    // -1 stays if the timer finds no dialog, which keeps that case apart from a dialog with an
    // empty list.
    int listed = -1;
    // The dialog is modal, so the click below returns only after it has closed. Reading the rows
    // and closing therefore happen in this timer, and the Yes is queued before close() asks its
    // question.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<frmshort_sup*>(QApplication::activeModalWidget());
        if (!dialog) return;
        listed = child<QTableWidget>(dialog, "G1")->rowCount();
        script.answer(msg::Answer::Yes);
        dialog->close();
    });
    QTest::mouseClick(child<QPushButton>(w, "Command13"), Qt::LeftButton);
    EXPECT_EQ(listed, 1);
    // The mode used to hand the supplier over is back at 0, so a later opening is not taken for a
    // call from the purchase window.
    EXPECT_EQ(module1().short_sup_mode, 0);
    EXPECT_EQ(script.last().text, text::kCloseShortSupplies);

    // From the menu: nothing shown until Show; No to the closing question keeps it.
    frmshort_sup menu(std::nullopt);
    menu.show();
    QTest::qWait(50);
    auto* grid = child<QTableWidget>(&menu, "G1");
    EXPECT_EQ(grid->rowCount(), 0);
    auto* list = child<QComboBox>(&menu, "Combo1");
    // The dropped list is shut before a supplier is set by code. This list holds the names in
    // capitals, unlike the purchase window's.
    list->hidePopup();
    list->setCurrentIndex(list->findText(QStringLiteral("MEDI DISTRIBUTORS")));
    menu.press_show();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("2"));
    script.answer(msg::Answer::No);
    menu.close();
    EXPECT_TRUE(menu.isVisible());
    script.answer(msg::Answer::Yes);
    menu.close();
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(StockWindowTest, TheOrderListIsRefilledAndPrintedThroughItsLayout) {
    shop.copy_layouts();
    module1().program_dir = shop.dir.path();
    qb::testing::BatchRow b;
    b.product = shop.vitamin;
    // 120 packs of 10 are 1200 units. With 300 left after 60 days, 900 have gone out, which is the
    // 15 a day the order is worked out from.
    b.paid = 120;
    b.units_on_hand = 300;
    b.input_date = QDate::currentDate().addDays(-60);
    shop.add_batch(b);  // 15 units a day: 150 to order

    std::optional<report::Document> shown;
    // Keeps the delivered document itself and not its text, because it may also be written as a
    // PDF below.
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        shown = d.document;
        return true;
    });
    order_rpt list(false);
    EXPECT_EQ(child<QComboBox>(&list, "Combo1")->currentText(), QStringLiteral("ALL"));
    list.press_show();
    ASSERT_TRUE(shown) << script.last().text.toStdString();
    const QString printed = report::to_text(*shown);
    for (const char* expected : {"Order Report", "VITAMIN C", "150", "300"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                     << printed.toStdString();
    // The syrup has no stock movement to base an order on, so it must not appear.
    EXPECT_FALSE(printed.contains(QStringLiteral("COUGH SYRUP")));

    // Both layouts as PDFs under QB_ORDER_PDF_DIR, for a look: the screen
    // version, then the printed one.
    const QString pdf_dir = QString::fromLocal8Bit(qgetenv("QB_ORDER_PDF_DIR"));
    if (!pdf_dir.isEmpty()) report::write_pdf(*shown, pdf_dir + QStringLiteral("/orders_v.pdf"));
    child<QRadioButton>(&list, "Option7")->setChecked(true);
    // Without this reset the document of the first run would satisfy the next check even if the
    // second run delivered nothing.
    shown.reset();
    list.press_show();
    ASSERT_TRUE(shown);
    if (!pdf_dir.isEmpty()) report::write_pdf(*shown, pdf_dir + QStringLiteral("/orders.pdf"));
}

}  // namespace

TEST_F(StockWindowTest, ModifyRewritesTheLineEnterTookBackWhereverTheCurrentRowMoved) {
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    // The two lines are equal except for the batch, so a rewrite of the wrong row shows up at once
    // in the packs and the amounts.
    key_purchase_line(w, shop, "B1");
    key_purchase_line(w, shop, "B2");
    ASSERT_EQ(w->grid().line_count(), 2);
    auto* g1 = child<QTableView>(w, "G1");
    // Without a line taken back there is nothing to rewrite.
    w->press_modify();
    EXPECT_EQ(script.last().text, text::kInvalidSelection);

    // Enter takes back row 0, and the current row is then moved to row 1 before Modify is clicked.
    // The change must reach the line taken back; going by the current row would overwrite B2 with
    // B1's data.
    g1->setFocus();
    g1->setCurrentIndex(w->grid().index(0, 0));
    QTest::keyClick(g1, Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("B1"));
    child<QLineEdit>(w, "MaskEdBox2")->setText(QStringLiteral("20"));
    g1->setCurrentIndex(w->grid().index(1, 0));
    QTest::mouseClick(child<QPushButton>(w, "Command5"), Qt::LeftButton);
    // The one message is the earlier refusal, so the rewrite itself raised none.
    ASSERT_EQ(script.shown().size(), 1u) << script.last().text.toStdString();

    const StockGrid& grid = w->grid();
    EXPECT_EQ(grid.cell(0, col::kPaid), QStringLiteral("20"));
    EXPECT_EQ(grid.cell(1, col::kPaid), QStringLiteral("10"));
    // Each grid row is compared with the batch its counter points to, so a grid that looks right
    // over wrongly stored data would fail as well.
    for (int row : {0, 1}) {
        const auto b = shop.batch(grid.cell(row, col::kCounter).toLongLong());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(QStringLiteral("batch")), grid.cell(row, col::kBatch));
        EXPECT_EQ(b->real(QStringLiteral("pur_sqty")), grid.cell(row, col::kPaid).toDouble());
        EXPECT_EQ(b->real(QStringLiteral("a_sqty")), grid.cell(row, col::kUnitsIn).toDouble());
        EXPECT_EQ(b->integer(QStringLiteral("bar_code")),
                  grid.cell(row, col::kBarCode).toLongLong());
    }
    // Twenty packs less 10 % are 1800, and the VAT on 22 packs at 90 is 99, which makes 1899.00.
    // With the untouched line's 954.00 the total is 2853.00.
    EXPECT_EQ(grid.cell(0, col::kAmount), QStringLiteral("1899.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text14(6)")->text(), QStringLiteral("2853.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QString());
    EXPECT_EQ(focused(), QStringLiteral("Combo1"));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(StockWindowTest, AReopenedBillIsShownForChangeAndClosingTheWindowFreesIt) {
    const qint64 supplier = shop.add_supplier(QStringLiteral("MEDI DISTRIBUTORS"));
    PurchaseBill bill;
    // The first add returns the serial it took. Passing it on through doc makes the second line
    // part of the same document; without it each line would start its own.
    Document doc;
    for (const char* batch : {"B1", "B2"}) {
        EntryLine l = shop.line(shop.vitamin);
        l.batch = QString::fromLatin1(batch);
        const AddResult r = qb::testing::add(shop, Window::Purchase, doc, l);
        doc.entry_srno = r.entry_srno;
        bill.batch_cells.push_back(l.batch);
        bill.counter_cells.push_back(QString::number(r.counter));
    }
    bill.supplier = supplier;
    bill.bill_no = QStringLiteral("MD/9");
    bill.bill_date = bill.voucher_date = bill.due_date = QStringLiteral("02/05/26");
    // Every posting box gets its own account, but only the first one an amount: 1908, the two
    // lines at 954.00 each.
    for (size_t i = 0; i < posting_boxes().size(); ++i)
        bill.accounts.accounts[i] = posting_boxes()[i].account;
    bill.accounts.amounts[0] = QStringLiteral("1908");
    ASSERT_TRUE(register_bill(shop.file(), bill).outcome.ok);
    // Changing a registered bill needs this permission, which is given before the window opens and
    // withdrawn at the end.
    module1().may_mod_purchase = -1;

    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    auto* suppliers = child<QComboBox>(w, "Combo2");
    suppliers->setCurrentIndex(suppliers->findData(supplier));
    // The button fills the list of the supplier's bills, so the supplier has to be chosen first.
    // Enter on a bill then loads it.
    QTest::mouseClick(child<QPushButton>(w, "Command8"), Qt::LeftButton);
    auto* bills = child<QComboBox>(w, "Combo3");
    ASSERT_EQ(bills->count(), 1);
    EXPECT_EQ(focused(), QStringLiteral("Combo3"));
    bills->setCurrentIndex(0);
    QTest::keyClick(bills, Qt::Key_Return);
    ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    EXPECT_EQ(w->grid().line_count(), 2);
    EXPECT_EQ(child<QLabel>(w, "Label16")->text(), text::kPurchaseModifyBanner);
    // While a bill is open for change, another cannot be picked: the list and its button are
    // disabled.
    EXPECT_FALSE(bills->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "Command8")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, "Text20")->text(), QStringLiteral("1908.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text25")->text(), QStringLiteral("1908.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text5")->text(), QStringLiteral("MD/9"));
    // A value other than 0 in purchased marks a batch as held by a window. Both lines are held
    // from loading until the window closes, and closing without saving must release them.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")), 2);

    script.answer(msg::Answer::Yes);
    w->close();
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0")), 0);
    module1().may_mod_purchase = 0;
}

TEST_F(StockWindowTest, TheNpListTogglesAndAnUnsavedEntryIsTakenOverWithItsSerial) {
    StockInputWindow* w = open("op_stk");
    ASSERT_TRUE(w);
    auto* npb = child<QPushButton>(w, "Command10");
    auto* g3 = child<QTableWidget>(w, "G3");
    // With nothing to list, the click brings a message and leaves the button's text as it was, so
    // the next click shows the list and does not hide it.
    QTest::mouseClick(npb, Qt::LeftButton);
    EXPECT_EQ(script.last().text, text::kNoNpProducts);
    EXPECT_EQ(npb->text(), text::kShowNpb);
    shop.np_batch(shop.syrup, 2);
    QTest::mouseClick(npb, Qt::LeftButton);
    EXPECT_EQ(npb->text(), text::kHideNpb);
    EXPECT_TRUE(g3->isVisible());
    ASSERT_EQ(g3->rowCount(), 2);  // an empty line, then the batch
    // The cell joins the product's name and its packing of 1 without a space.
    EXPECT_EQ(g3->item(1, 0)->text(), QStringLiteral("COUGH SYRUP1"));
    EXPECT_EQ(g3->item(1, 1)->text(), QStringLiteral("2"));
    QTest::mouseClick(npb, Qt::LeftButton);
    EXPECT_EQ(npb->text(), text::kNpbHidden);
    EXPECT_FALSE(g3->isVisible());

    // an opening-stock entry of this user, left unsaved by another window
    EntryLine l = shop.line(shop.vitamin);
    l.paid = QStringLiteral("2");
    l.free = QStringLiteral("1");
    // The line is added behind the window's back and has a serial but no registered document,
    // which is what the unsaved entries' list looks for.
    const AddResult keyed = qb::testing::add(shop, Window::OpeningStock, Document{}, l);
    ASSERT_TRUE(keyed.outcome.ok);
    // The message about the empty list is dropped here, so that the check after loading sees new
    // messages only.
    script.clear();
    QTest::mouseClick(child<QPushButton>(w, "Command12"), Qt::LeftButton);
    auto* serials = child<QComboBox>(w, "Combo4");
    ASSERT_EQ(serials->count(), 1);
    serials->setCurrentIndex(0);
    QTest::keyClick(serials, Qt::Key_Return);
    ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    EXPECT_EQ(w->grid().line_count(), 1);
    // The window continues under the serial the entry already had, so further lines join it.
    EXPECT_EQ(w->entry_srno(), keyed.entry_srno);
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), QString::number(keyed.entry_srno));
    // Two packs less 10 % are 180, and the VAT on three packs, one of them free, is 3 x 90 x 5 % =
    // 13.50, together 193.50.
    EXPECT_EQ(child<QLineEdit>(w, "Text14(6)")->text(), QStringLiteral("193.50"));
    EXPECT_EQ(serials->count(), 0);
    EXPECT_EQ(focused(), QStringLiteral("Combo1"));
}

// A registered delivery note reloaded in "del" and saved again, then loaded in
// "del_pur" with a line taken out: SAVE and closing leave no lock behind.
TEST_F(StockWindowTest, NotesReloadedAndConvertedLeaveNoLockBehind) {
    const qint64 supplier = shop.add_supplier(QStringLiteral("MEDI DISTRIBUTORS"));
    NoteSave note;
    for (const char* batch : {"N1", "N2", "N3"}) {
        EntryLine l = shop.line(shop.vitamin);
        l.batch = QString::fromLatin1(batch);
        // The first line takes a serial and the next two are added under it, so the three form one
        // note. Their grid cells are collected because register_note is given the rows as well as
        // the document.
        const AddResult r = qb::testing::add(shop, Window::DeliveryNote, note.doc, l);
        note.doc.entry_srno = r.entry_srno;
        note.rows.push_back(r.cells);
    }
    note.supplier = supplier;
    note.note_no = QStringLiteral("DN-5");
    note.note_date = QStringLiteral("20/04/26");
    ASSERT_TRUE(register_note(shop.file(), note).outcome.ok);
    module1().may_mod_delivery_note = -1;
    module1().may_mod_dn_conversion = -1;
    // Counts the batches held by a window. It reads the table anew on each call, so it can be used
    // before and after every step.
    const auto locks = [this] {
        return shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE purchased <> 0"));
    };

    StockInputWindow* w = open("del");
    ASSERT_TRUE(w);
    auto* suppliers = child<QComboBox>(w, "Combo2");
    suppliers->setCurrentIndex(suppliers->findData(supplier));
    QTest::mouseClick(child<QPushButton>(w, "Command8"), Qt::LeftButton);
    auto* notes = child<QComboBox>(w, "Combo3");
    ASSERT_EQ(notes->count(), 1);
    notes->setCurrentIndex(0);
    QTest::keyClick(notes, Qt::Key_Return);
    ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    EXPECT_EQ(w->grid().line_count(), 3);
    EXPECT_EQ(child<QLineEdit>(w, "Text5")->text(), QStringLiteral("DN-5"));
    EXPECT_FALSE(notes->isEnabled());
    EXPECT_TRUE(w->document().modify_mode);
    // Loading holds all three batches, so another station cannot change them while the note is
    // open.
    EXPECT_EQ(locks(), 3);
    script.answer(msg::Answer::Yes);
    w->press_save();
    EXPECT_EQ(script.last().text, text::kSaveNoteQuestion);
    EXPECT_EQ(w->grid().line_count(), 0);
    EXPECT_EQ(child<QLabel>(w, "Label16")->text(), text::kDeliveryNotesBanner);
    EXPECT_TRUE(child<QPushButton>(w, "Command8")->isEnabled());
    EXPECT_FALSE(w->document().modify_mode);
    // The save has to end the hold in two places: the window's own list of locked batches and the
    // marks in the table. A list left filled would refer to batches that are free again.
    EXPECT_TRUE(w->document().locked.empty());
    EXPECT_EQ(w->entry_srno(), 0);
    EXPECT_EQ(locks(), 0);
    // The note keeps its number 1 and its three lines when it is saved a second time.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE prno = 1")), 3);
    w->close();

    StockInputWindow* c = open("del_pur");
    ASSERT_TRUE(c);
    EXPECT_TRUE(child<QLineEdit>(c, "Text27")->isReadOnly());
    // suppliers and notes still point into the first window, so both are looked up again in the
    // new one.
    suppliers = child<QComboBox>(c, "Combo2");
    suppliers->setCurrentIndex(suppliers->findData(supplier));
    QTest::mouseClick(child<QPushButton>(c, "Command8"), Qt::LeftButton);
    notes = child<QComboBox>(c, "Combo3");
    ASSERT_EQ(notes->count(), 2);  // the heading and the note
    notes->setCurrentIndex(1);
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(c->grid().line_count(), 3);
    // The loaded note leaves the list, so it cannot be loaded twice; the heading stays.
    EXPECT_EQ(notes->count(), 1);
    EXPECT_EQ(locks(), 3);
    // Del takes a line out and frees its batch; closing frees the rest
    c->findChild<QTableView*>(QStringLiteral("G1"))->setCurrentIndex(c->grid().index(0, 0));
    script.answer(msg::Answer::Yes);
    c->delete_row();
    // Taking a line out must shorten the grid, the locks in the table and the window's locked list
    // together. If the list kept the batch, closing would go on to free one it no longer holds.
    EXPECT_EQ(c->grid().line_count(), 2);
    EXPECT_EQ(locks(), 2);
    EXPECT_EQ(c->document().locked.size(), 2u);
    script.answer(msg::Answer::Yes);
    c->close();
    EXPECT_EQ(locks(), 0);
    module1().may_mod_delivery_note = 0;
    module1().may_mod_dn_conversion = 0;
}

// A purchase bill keyed as a clerk keys it, every key sent where the focus is
// (or into the list that is dropped open): the supplier frame, two lines each
// ended by ADD, the accounts section typed from the paper bill, and SAVE. The
// rows written are the two lots, the bill's voucher and its postings.
TEST_F(StockWindowTest, AClerkKeysABillFromTheSupplierToSave) {
    const qint64 supplier = shop.add_supplier(QStringLiteral("MEDI DISTRIBUTORS"));
    Module1& m = module1();
    const QDate today = QDate::currentDate();
    // The dates typed below are today's, so the financial year is laid around today; with the
    // fixture's fixed year the bill would be refused once that year is over.
    m.fy_start = today.addMonths(-6);
    m.fy_end = today.addMonths(6);
    const QString day = today.toString(QStringLiteral("ddMMyy"));
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    auto* products = child<QComboBox>(w, "Combo1");

    // Keys go into the list that is dropped open, else to the field with the focus.
    using qb::testing::press;
    using qb::testing::type;
    // Types a value and ends it with Enter; an empty text is Enter alone, for a box that keeps
    // what it holds.
    const auto field = [&](const QString& text) {
        if (!text.isEmpty()) type(text);
        press(Qt::Key_Return);
    };
    const auto list_open = [&] { return products->view()->isVisible(); };

    // The window opens on the product list, dropped open; Esc closes the list only.
    EXPECT_TRUE(list_open());
    press(Qt::Key_Escape);
    EXPECT_FALSE(list_open());
    EXPECT_EQ(focused(), QStringLiteral("Combo1"));  // given back, the list stays shut
    EXPECT_TRUE(w->isVisible());

    // The supplier frame: supplier, bill number, and the bill date, which moves
    // on by itself to the previous bills; Tab passes them and the bill type.
    press(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(focused(), QStringLiteral("Combo2"));
    field(QStringLiteral("MEDI DISTRIBUTORS"));
    EXPECT_EQ(focused(), QStringLiteral("Text5"));
    field(QStringLiteral("MD/41"));
    EXPECT_EQ(focused(), QStringLiteral("tex1"));
    type(day);
    EXPECT_EQ(focused(), QStringLiteral("Combo3"));
    // Three Tabs pass the previous bills, their button and the bill type, and arrive at the
    // product list, which key_line expects to find open.
    for (int i = 0; i < 3; ++i) press(Qt::Key_Tab);

    // Keys one line and checks the focus after each box, so a wrong jump is reported where it
    // happens. An ASSERT in here leaves only the lambda, not the test, so the caller checks the
    // messages and the line count after each call.
    const auto key_line = [&](const QString& product, const QString& batch, const QString& expiry,
                              const QString& paid, const QString& free, const QString& rate,
                              const QString& mrp, const QString& unit_price) {
        SCOPED_TRACE(batch.toStdString());
        ASSERT_TRUE(list_open());  // entered from another field, the list drops open
        // A clerk's pace: the list's search starts afresh with each product.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        field(product);  // one Enter chooses the product and goes on to the batch
        EXPECT_FALSE(list_open());
        EXPECT_EQ(products->currentText(), product);
        ASSERT_EQ(focused(), QStringLiteral("Text1"));
        field(batch);
        EXPECT_EQ(focused(), QStringLiteral("MaskEdBox1"));
        type(expiry);
        EXPECT_EQ(focused(), QStringLiteral("MaskEdBox1"));  // the expiry waits for Enter
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), QStringLiteral("MaskEdBox2"));
        field(paid);
        EXPECT_EQ(focused(), QStringLiteral("MaskEdBox3"));
        field(free);
        EXPECT_EQ(focused(), QStringLiteral("Text2"));
        field(rate);
        EXPECT_EQ(focused(), QStringLiteral("Text10"));
        field(QStringLiteral("5"));
        EXPECT_EQ(focused(), QStringLiteral("Text11"));
        field(mrp);
        field(QString());  // no short supply
        EXPECT_EQ(focused(), QStringLiteral("Text13"));
        field(QString());  // no discount
        EXPECT_EQ(focused(), QStringLiteral("tex2"));
        type(day);  // the input date moves on by itself, the first time and the next
        EXPECT_EQ(focused(), QStringLiteral("Text15"));
        field(unit_price);
        EXPECT_EQ(focused(), QStringLiteral("Text17"));
        field(QString());  // the sale's VAT % came with the line's
        EXPECT_EQ(focused(), QStringLiteral("Combo14"));
        field(QString());  // "Inclusive", chosen when the window opened
        EXPECT_EQ(focused(), QStringLiteral("Combo15"));
        // Nothing is chosen yet in this list, so the first Down selects entry 0 and the second
        // entry 1. One Down is enough for the list after it.
        press(Qt::Key_Down);
        press(Qt::Key_Down);  // "On Full MRP"
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), QStringLiteral("Combo16"));
        press(Qt::Key_Down);  // "On P Qty"
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), QStringLiteral("Command1(0)"));
        press(Qt::Key_Return);  // ADD, back to the product list
        EXPECT_EQ(products->currentText(), QString());
    };
    key_line(QStringLiteral("VITAMIN C >> 10"), QStringLiteral("V1"), QStringLiteral("062028"),
             QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("100"),
             QStringLiteral("150"), QStringLiteral("12"));
    ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    ASSERT_EQ(w->grid().line_count(), 1);
    key_line(QStringLiteral("COUGH SYRUP >> 1"), QStringLiteral("S1"), QStringLiteral("092027"),
             QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("40"), QStringLiteral("60"),
             QStringLiteral("45"));
    ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    ASSERT_EQ(w->grid().line_count(), 2);
    // Without a discount the ten packs cost 1000, and the VAT on 12 packs is 60: 1060.00. The
    // syrup has no free packs, so 5 x 40 = 200 and 10 VAT make 210.00.
    EXPECT_EQ(w->grid().cell(0, col::kAmount), QStringLiteral("1060.00"));
    EXPECT_EQ(w->grid().cell(1, col::kAmount), QStringLiteral("210.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text14(6)")->text(), QStringLiteral("1270.00"));

    // The accounts section, typed from the paper bill: the 5 % purchases and
    // their VAT.
    press(Qt::Key_Escape);              // the product list closes
    press(Qt::Key_C, Qt::AltModifier);  // a button's access key clicks it a moment later
    ASSERT_TRUE(QTest::qWaitFor([&] { return child<QWidget>(w, "p3")->isVisible(); }));
    EXPECT_EQ(focused(), QStringLiteral("Text20"));
    // An amount with a thousands comma is no amount: refused, never read as 1.
    field(QStringLiteral("1,234.50"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !script.shown().empty(); }));
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID DATA"));
    EXPECT_EQ(focused(), QStringLiteral("Text20"));
    EXPECT_EQ(child<QLineEdit>(w, "Text20")->text(), QStringLiteral("1,234.50"));
    script.clear();
    // The number is typed without clearing the box, and must replace the refused text completely.
    field(QStringLiteral("1200"));
    EXPECT_EQ(child<QLineEdit>(w, "Text20")->text(), QStringLiteral("1200.00"));
    // The clerk passes the boxes for other rates with Enter. The list gives the exact order, and a
    // box left out or added would fail on its name.
    for (const char* next :
         {"Text29", "Combo6", "Text21", "Combo7", "Text23", "Combo8", "Text24", "Combo9"}) {
        ASSERT_EQ(focused(), QString::fromLatin1(next));
        press(Qt::Key_Return);
    }
    ASSERT_EQ(focused(), QStringLiteral("Text12"));
    field(QStringLiteral("70"));
    // 1200 for the goods and 70 VAT make 1270.00, the same as the grid's total, where 1000 + 200
    // and 60 + 10 lead to it.
    EXPECT_EQ(child<QLineEdit>(w, "Text25")->text(), QStringLiteral("1270.00"));

    // SAVE registers the bill and goes back to the supplier for the next one.
    script.answer(msg::Answer::Yes);
    press(Qt::Key_S, Qt::AltModifier);
    // The access key acts a moment later, so the question is waited for. One message in all means
    // that the bill was registered without a complaint.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !script.shown().empty(); }));
    EXPECT_EQ(script.last().text, QStringLiteral("REGISTER PURCHASE BILL?"));
    EXPECT_EQ(script.shown().size(), 1u);
    const qint64 prno = w->last_registered().prno;
    ASSERT_GT(prno, 0);
    EXPECT_EQ(w->grid().line_count(), 0);
    EXPECT_EQ(focused(), QStringLiteral("Combo2"));

    auto db = shop.open();
    const db::Rows lots = db->query(
        QStringLiteral("SELECT * FROM inventory WHERE prno = ? ORDER BY counter"), {prno});
    ASSERT_EQ(lots.size(), 2u);
    struct Lot {
        qint64 product;
        const char* batch;
        QDate expiry;
        double paid, free, units;
    };
    // Units are paid and free packs times the packing: (10 + 2) x 10 = 120 for the vitamin and 5 x
    // 1 = 5 for the syrup.
    const Lot expected[] = {{shop.vitamin, "V1", QDate(2028, 6, 1), 10, 2, 120},
                            {shop.syrup, "S1", QDate(2027, 9, 1), 5, 0, 5}};
    for (size_t i = 0; i < 2; ++i) {
        const db::Row& r = lots[i];
        const Lot& e = expected[i];
        SCOPED_TRACE(e.batch);
        EXPECT_EQ(r.integer(QStringLiteral("mcode")), e.product);
        EXPECT_EQ(r.text(QStringLiteral("batch")), QString::fromLatin1(e.batch));
        EXPECT_EQ(r.date(QStringLiteral("exp_dt")), e.expiry);
        EXPECT_EQ(r.real(QStringLiteral("pur_sqty")), e.paid);
        EXPECT_EQ(r.real(QStringLiteral("pur_fqty")), e.free);
        EXPECT_EQ(r.real(QStringLiteral("a_sqty")), e.units);
        EXPECT_EQ(r.integer(QStringLiteral("sup_code")), supplier);
        EXPECT_EQ(r.text(QStringLiteral("pur_bill_no")), QStringLiteral("MD/41"));
        EXPECT_EQ(r.date(QStringLiteral("pur_bill_dt")), today);
        EXPECT_EQ(r.date(QStringLiteral("vdate")), today);
    }
    // The voucher: the supplier credited with each amount typed, on the bill's day.
    const db::Rows postings = db->query(
        QStringLiteral("SELECT * FROM daybok WHERE vouctype = 'PR' AND vno = ? ORDER BY recact"),
        {prno});
    ASSERT_EQ(postings.size(), 2u);
    // The rows are read in the order of their debit account, so the VAT posting is expected before
    // the purchases although it was typed last.
    const std::pair<qint64, Currency> debits[] = {
        {masters::acct_input_vat_low, Currency::from_units(70)},
        {masters::acct_vat_purchases_low, Currency::from_units(1200)}};
    for (size_t i = 0; i < 2; ++i) {
        const db::Row& r = postings[i];
        EXPECT_EQ(r.integer(QStringLiteral("recact")), debits[i].first);
        EXPECT_EQ(r.integer(QStringLiteral("payact")), supplier);
        EXPECT_EQ(r.currency(QStringLiteral("amount")), debits[i].second);
        EXPECT_EQ(r.text(QStringLiteral("billno")), QStringLiteral("MD/41"));
        EXPECT_EQ(r.date(QStringLiteral("Date")), today);
    }
    // The connection is given up before the two helpers, which are handed the path, read the file
    // for themselves.
    db.reset();
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
}

TEST_F(StockWindowTest, NumbersBeyondTheBooksAreRefusedOnTheBoxAndTheWindowGoesOn) {
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    using qb::testing::press;
    using qb::testing::type;
    const auto field = [&](const QString& text) {
        if (!text.isEmpty()) type(text);
        press(Qt::Key_Return);
    };
    // A line with a P T R of twenty digits, keyed box by box up to ADD.
    field(QStringLiteral("VITAMIN C >> 10"));
    ASSERT_EQ(focused(), QStringLiteral("Text1"));
    field(QStringLiteral("B1"));
    type(QStringLiteral("062028"));
    press(Qt::Key_Return);
    field(QStringLiteral("10"));
    field(QStringLiteral("2"));
    ASSERT_EQ(focused(), QStringLiteral("Text2"));
    // The box lets the number pass on Enter; the refusal comes with ADD, which must name no other
    // box than this one and write nothing.
    field(QStringLiteral("12345678901234567890"));
    // These are the VAT, the M.R.P., the short supply and the discount. The last two are left
    // empty.
    for (const char* typed : {"5", "150", "", ""}) field(QString::fromLatin1(typed));
    ASSERT_EQ(focused(), QStringLiteral("tex2"));
    type(QStringLiteral("010526"));
    ASSERT_EQ(focused(), QStringLiteral("Text15"));
    for (const char* typed : {"12", "", ""}) field(QString::fromLatin1(typed));
    ASSERT_EQ(focused(), QStringLiteral("Combo15"));
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return})
        press(key);
    ASSERT_EQ(focused(), QStringLiteral("Command1(0)"));
    press(Qt::Key_Return);  // ADD
    ASSERT_TRUE(QTest::qWaitFor([&] { return !script.shown().empty(); }));
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID DATA"));
    EXPECT_EQ(focused(), QStringLiteral("Text2"));
    EXPECT_EQ(shop.count_batches(), 0);
    EXPECT_EQ(w->grid().line_count(), 0);

    // The posting boxes refuse, on leaving, amounts the supplier's balance could not sum.
    press(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return child<QWidget>(w, "p3")->isVisible(); }));
    ASSERT_EQ(focused(), QStringLiteral("Text20"));
    // The three amounts come closer to the limit step by step. 1000000000000 is still refused and
    // 999999999999.99 further down is accepted, so the limit lies between them.
    for (const char* typed : {"12345678901234567890", "922337203685477", "1000000000000"}) {
        script.clear();
        type(QString::fromLatin1(typed));
        press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !script.shown().empty(); })) << typed;
        EXPECT_EQ(script.last().text, QStringLiteral("INVALID DATA")) << typed;
        EXPECT_EQ(focused(), QStringLiteral("Text20")) << typed;
    }
    script.clear();
    type(QStringLiteral("999999999999.99"));
    press(Qt::Key_Tab);
    // A refusal may arrive after the key is handled, so a short wait comes before the check that
    // there was none.
    QTest::qWait(20);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(child<QLineEdit>(w, "Text20")->text(), QStringLiteral("999999999999.99"));
    EXPECT_TRUE(w->isVisible());
}

// An expiry that is no month of a year (half typed as "77/" or "06/20", month
// 13, month 00) is let past on Enter, as every entry box is, and refused by
// ADD with the focus back on the expiry; nothing is written.
TEST_F(StockWindowTest, AnExpiryThatIsNoMonthIsRefusedByAddOnTheExpiryBox) {
    using qb::testing::press;
    using qb::testing::type;
    const auto field = [&](const QString& text) {
        if (!text.isEmpty()) type(text);
        press(Qt::Key_Return);
    };
    // Each expiry gets a newly opened window, so nothing from a refused line is carried over. The
    // script is emptied first, or the wait after ADD would end on the message of the round before.
    for (const char* expiry : {"77/", "132028", "002028", "06/", "0620"}) {
        SCOPED_TRACE(expiry);
        script.clear();
        StockInputWindow* w = open("purchase");
        ASSERT_TRUE(w);
        field(QStringLiteral("VITAMIN C >> 10"));
        field(QStringLiteral("B1"));
        ASSERT_EQ(focused(), QStringLiteral("MaskEdBox1"));
        field(QString::fromLatin1(expiry));
        // The focus moves on despite the wrong month, which proves that the refusal further down
        // comes from ADD and not from leaving the box.
        EXPECT_EQ(focused(), QStringLiteral("MaskEdBox2"));
        for (const char* typed : {"10", "2", "100", "5", "150", "", ""})
            field(QString::fromLatin1(typed));
        ASSERT_EQ(focused(), QStringLiteral("tex2"));
        type(QStringLiteral("010526"));
        for (const char* typed : {"12", "", ""}) field(QString::fromLatin1(typed));
        for (int key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return}) press(key);
        ASSERT_EQ(focused(), QStringLiteral("Command1(0)"));
        press(Qt::Key_Return);  // ADD
        ASSERT_TRUE(QTest::qWaitFor([&] { return !script.shown().empty(); }));
        EXPECT_EQ(script.last().text, QStringLiteral("INVALID DATA"));
        EXPECT_EQ(focused(), QStringLiteral("MaskEdBox1"));
        EXPECT_EQ(w->grid().line_count(), 0);
        EXPECT_EQ(shop.count_batches(), 0);
        w->close();
        // Pending events are handled before the next round, so the closed window is out of the way
        // when another of the same name is opened.
        QApplication::processEvents();
    }
}

// The first Esc shuts the dropped product list and nothing else; an Esc in the
// shut list is the window's, and an empty window closes at once.
TEST_F(StockWindowTest, EscShutsTheProductListThenClosesTheWindow) {
    using qb::testing::press;
    StockInputWindow* w = open("purchase");
    ASSERT_TRUE(w);
    auto* products = child<QComboBox>(w, "Combo1");
    ASSERT_TRUE(products->view()->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(products->view()->isVisible());
    EXPECT_TRUE(w->isVisible());
    // Closing the popup can shift the focus a little later, so the check waits briefly before it
    // expects the product list to hold it.
    QTest::qWait(10);
    EXPECT_EQ(focused(), QStringLiteral("Combo1"));
    press(Qt::Key_Escape);
    // The window may close after the key press has returned, so up to two seconds are allowed; no
    // question may have been asked by then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
    EXPECT_TRUE(script.shown().empty());
}
