// The debit note window under the offscreen platform: opened as F3 opens it,
// a line keyed by product, ">..", batch and "+", saved with F10 and printed
// with F11; Esc asks before the window closes.
#include "returns/ui/debit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "billing/billing_text.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "returns/debit_note_text.h"
#include "support/books.h"
#include "support/shop.h"
#include "ui/window_registry.h"

using namespace qb;

namespace {

// Plays one sitting at the debit window with synthetic keys, then compares the widgets and the
// company file with the figures expected. The fixture builds the shop file and points the shared
// module1() settings at it before a window exists. A msg::Script stands in for the user at message
// boxes: answers are queued ahead and the boxes shown are recorded. The stages of the test build
// on one another, since the line keyed first is what F10 saves and F11 then prints, so they cannot
// be reordered.
template <class W>
W* child(QWidget* w, const QString& name) {
    W* c = w->findChild<W*>(name);
    // ASSERT_NE would not compile in a function that returns a value, so a missing widget records
    // a failure and the null still goes back to the caller.
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

struct DebitWindowTest : ::testing::Test {
    qb::testing::Shop shop;
    // Members are initialised in declaration order, so shop has to stand above this reference into
    // it.
    const qb::testing::Sample& s = shop.add_sample();
    msg::Script script;
    DebitWindowTest() {
        shop.copy_layouts();
        Module1& m = module1();
        m.data_file_path = shop.file();
        m.program_dir = shop.dir.path();
        m.tax_mode = 1;
        m.user_id = 1;
        m.may_discount = kTrue;
        m.may_mod_credit_bill = kTrue;
        // Spans two financial years so that today falls inside on either side of April: a run in
        // February 2026 gets 1 April 2025 to 31 March 2027.
        m.fy_start = QDate(QDate::currentDate().year() - 1, 4, 1);
        m.fy_end = QDate(QDate::currentDate().year() + 1, 3, 31);
    }
};

}  // namespace

TEST_F(DebitWindowTest, ALineKeyedSavedWithF10AndPrintedWithF11) {
    // Declared before the capture, whose callback holds a reference to it, so it is destroyed
    // after the capture.
    std::vector<QString> printed;
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        printed.push_back(d.layout);
        return true;
    });
    ASSERT_TRUE(ui::open_window(QStringLiteral("debit"), nullptr));
    // open_window() reports only success, so the window is picked out of the top-level widgets by
    // its object name.
    QWidget* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("debit")) w = top;
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label16"))->text(),
              QStringLiteral("D E B I T   N O T E"));
    EXPECT_EQ(child<QPushButton>(w, QStringLiteral("Command7"))->text(),
              QStringLiteral("Auto Fill"));
    EXPECT_EQ(child<QPushButton>(w, QStringLiteral("Command18"))->text(),
              QStringLiteral("Find Note"));
    auto* combo6 = child<QComboBox>(w, QStringLiteral("Combo6"));
    ASSERT_EQ(combo6->count(), 1);  // the suppliers only

    auto* combo3 = child<QComboBox>(w, QStringLiteral("Combo3"));
    combo3->setFocus();
    QTest::keyClicks(combo3, QStringLiteral("dolo"));
    QTest::keyClick(combo3, Qt::Key_Return);
    auto* command3 = child<QPushButton>(w, QStringLiteral("Command3"));
    EXPECT_TRUE(command3->hasFocus());
    QTest::keyClick(command3, Qt::Key_Return);
    auto* combo4 = child<QComboBox>(w, QStringLiteral("Combo4"));
    ASSERT_EQ(combo4->count(), 1);
    EXPECT_EQ(child<QComboBox>(w, QStringLiteral("Combo1"))->count(), 1);  // its N.P. batch
    // Choosing the batch fills the rate in Text5, so this must come before the quantity is added.
    combo4->setCurrentIndex(0);
    // The batch goes back at its cost per unit.
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text5"))->text(), QStringLiteral("1.80"));
    auto* text4 = child<QLineEdit>(w, QStringLiteral("Text4"));
    text4->setFocus();
    QTest::keyClicks(text4, QStringLiteral("5"));
    QTest::keyClick(text4, Qt::Key_Plus);
    // The streamed text is evaluated only on failure, so last() is not called while nothing has
    // been shown.
    EXPECT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    // 5 units at 1.80 make 9.00, and the total stands 0.45 higher, which is 5 per cent of it.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("TOTAL"))->text(), QStringLiteral("9.45"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label26"))->text(), QStringLiteral("1"));
    // Read before F10, so it pins what adding the line alone leaves in the stock row.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT a_sqty FROM inventory WHERE counter = ?"),
                         {s.dolo_bought})
                  .toDouble(),
              70);

    // F10 without a supplier is refused; with one it saves note 1.
    auto* g1 = child<QTableView>(w, QStringLiteral("G1"));
    QTest::keyClick(g1, Qt::Key_F10);
    EXPECT_EQ(script.last().text, billing::text::kInvalidDataStop);
    combo6->setCurrentIndex(0);
    // The question is asked inside keyClick(), which does not return until it is answered, so the
    // answer has to be queued first.
    script.answer(msg::Answer::Yes);
    QTest::keyClick(g1, Qt::Key_F10);
    EXPECT_EQ(script.last().text, returns::debit_text::kSaveDebitNote);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label2"))->text(), QStringLiteral("1"));
    auto* g2 = child<QTableWidget>(w, QStringLiteral("g2"));
    EXPECT_EQ(g2->item(0, 1)->text(), QStringLiteral("MEDI DISTRIBUTORS"));
    EXPECT_EQ(g2->item(0, 2)->text(), QStringLiteral("9.45"));
    EXPECT_EQ(combo6->currentIndex(), -1);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM bills WHERE inv_no_debit = 1 AND "
                                        "srno = 0 AND code = ?"),
                         {s.supplier}),
              1);

    QTest::keyClick(g1, Qt::Key_F11);
    // Comparing the whole vector also proves that F11 delivered a single report.
    EXPECT_EQ(printed, std::vector<QString>{QStringLiteral("s1e_debit.qrb")});
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));

    // Esc asks; No keeps the window.
    auto* text13 = child<QLineEdit>(w, QStringLiteral("Text13"));
    text13->setFocus();
    script.answer(msg::Answer::No);
    QTest::keyClick(text13, Qt::Key_Escape);
    EXPECT_EQ(script.last().text, returns::debit_text::kCloseDebitNote);
    EXPECT_TRUE(w->isVisible());
    // The window is still open after No. It has to go before the fixture removes the shop it works
    // on, and a later search of the top-level widgets must not find it.
    delete w;
}
