// The order windows under the offscreen platform: the order typed into the
// grid, processed and printed; the product input view on screen, printed and
// handed to the quick edit; the trial order run and its print; the ten days
// of sales; and the products still short after an order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "entry_shop.h"
#include "purchases/purchases_text.h"
#include "purchases/ui/Stock_Pur.h"
#include "purchases/ui/oms1.h"
#include "purchases/ui/ord_magic.h"
#include "purchases/ui/order_rpt.h"
#include "purchases/ui/orders.h"
#include "ui/window_registry.h"

using namespace qb;
using namespace qb::purchases;

namespace {

// Builds the order windows directly, calls their press functions and reads the outcome from child
// widgets, the shop's tables or the captured print. The constructor points the global module1() at
// this shop's file and folder and signs in user 1, so it has to run before a window is built. A
// delivered report lands in printed, where text() reads it. Questions are answered from script,
// which also records the messages shown.
struct OrderWindowTest : ::testing::Test {
    qb::testing::EntryShop shop;
    msg::Script script;
    std::optional<report::Document> printed;
    // The callback writes to printed through this, so capture is declared after printed and is
    // destroyed before it. Returning true reports the delivery as done.
    report::ScopedDestination capture{[this](const report::Delivery& d, QString*) {
        printed = d.document;
        return true;
    }};
    qint64 medi = 0;
    OrderWindowTest() {
        shop.copy_layouts();
        Module1& m = module1();
        m.data_file_path = shop.file();
        m.program_dir = shop.dir.path();
        m.user_id = 1;
        medi = shop.add_supplier(QStringLiteral("Medi Distributors"));
    }
    // ASSERT needs a function that returns void, so a name that is not found is recorded by EXPECT
    // and null is returned.
    template <class W>
    static W* child(QWidget* w, const char* name) {
        W* c = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text() const { return printed ? report::to_text(*printed) : QString(); }
    // Writes the print as a PDF under QB_ORDER_PDF_DIR, for a look.
    void keep_pdf(const char* name) const {
        const QByteArray dir = qgetenv("QB_ORDER_PDF_DIR");
        // Without the variable, or before a report was delivered, nothing is written, so an
        // ordinary run leaves no PDF.
        if (dir.isEmpty() || !printed) return;
        report::write_pdf(*printed, QString::fromLocal8Bit(dir) + u'/' + QLatin1String(name));
    }
};

TEST_F(OrderWindowTest, AnOrderTypedIntoTheGridIsProcessedAndPrinted) {
    // There is no WHERE, so both products get this supplier and a minimum of 50. The syrup has no
    // batch and stands at 0, which is why it is listed beside the vitamin.
    shop.open()->exec(QStringLiteral("UPDATE medicines SET sup1 = ?, stock_Level = 50"), {medi});
    qb::testing::BatchRow b;
    b.product = shop.vitamin;
    b.supplier = medi;
    b.paid = 2;
    b.pur_rate = Currency::from_units(25);
    shop.add_batch(b);  // 20 units, below 50

    orders w;
    w.show();
    auto* suppliers = child<QComboBox>(&w, "Combo1");
    // A name typed into the box that matches no supplier is refused with a message; the same
    // button then accepts the real choice.
    suppliers->setEditText(QStringLiteral("Nobody"));
    w.press_show();
    EXPECT_EQ(script.last().text, text::kInvalidSelection);
    suppliers->setCurrentIndex(suppliers->findText(QStringLiteral("Medi Distributors")));
    child<QCheckBox>(&w, "Check3")->setChecked(false);  // the products' own suppliers
    w.press_show();
    auto* grid = child<QTableWidget>(&w, "G1");
    ASSERT_EQ(grid->rowCount(), 2);  // both products are below their minimum
    EXPECT_FALSE(suppliers->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&w, "Command1")->isEnabled());
    auto* editor = child<QLineEdit>(&w, "Text1");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(grid->currentColumn(), 5);
    // The order of the two rows is not assumed: the vitamin's row is found by its name, and 1 -
    // vitamin is then the syrup's.
    const int vitamin = grid->item(0, 0)->text() == QStringLiteral("VITAMIN C") ? 0 : 1;
    grid->setCurrentCell(vitamin, 5);
    editor->setText(QStringLiteral("4"));
    QTest::keyClick(editor, Qt::Key_Right);  // committed, on to Ord2
    EXPECT_EQ(grid->item(vitamin, 5)->text(), QStringLiteral("4"));
    // Four packs at the last purchase rate of 25 give 100.00.
    EXPECT_EQ(grid->item(vitamin, 14)->text(), QStringLiteral("100.00"));
    // The editor jumps from column 5 to 7 and from there to 9, passing over the columns between.
    EXPECT_EQ(grid->currentColumn(), 7);
    editor->setText(QStringLiteral("9"));
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right);  // the last column: nothing committed
    EXPECT_EQ(grid->currentColumn(), 9);

    child<QCheckBox>(&w, "Check4")->setChecked(true);  // 100 is above the stock of 20
    EXPECT_FALSE(grid->isRowHidden(vitamin));
    EXPECT_TRUE(grid->isRowHidden(1 - vitamin));
    EXPECT_EQ(child<QCheckBox>(&w, "Check4")->text(), text::kShowAll);

    w.press_process();
    EXPECT_FALSE(child<QPushButton>(&w, "Command3")->isEnabled());
    // The stored quantity is the 4 keyed in column 5, and 1 is the order number that the print has
    // to be given below.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM o WHERE ono = 1 AND qty = 4")), 1);

    // A prompt left without a value, an empty answer and a word instead of a number must each end
    // without a print.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(QString()),
          std::optional<QString>(QStringLiteral("one"))}) {
        script.type(answer);
        w.press_print();
        EXPECT_FALSE(printed);
    }
    script.type(QStringLiteral("1"));
    w.press_print();
    ASSERT_TRUE(printed) << script.last().text.toStdString();
    keep_pdf("sup_orders.pdf");
    for (const char* expected : {"PURCHASE ORDER", "Order No. 1", "Medi Distributors", "VITAMIN C"})
        EXPECT_TRUE(text().contains(QLatin1String(expected))) << expected << "\n"
                                                              << text().toStdString();
    EXPECT_FALSE(text().contains(QStringLiteral("COUGH SYRUP")));

    // A new order unlocks the supplier list that showing the grid had disabled, and the old lines
    // leave the grid.
    w.press_new_order();
    EXPECT_TRUE(suppliers->isEnabled());
    EXPECT_EQ(grid->rowCount(), 1);
}

TEST_F(OrderWindowTest, TheProductInputViewListsPrintsAndHandsABatchToTheQuickEdit) {
    qb::testing::BatchRow b;
    b.product = shop.vitamin;
    b.op = 1;  // opening stock
    b.paid = 30;
    b.sale_vat = 12.5;
    const qint64 counter = shop.add_batch(b);
    shop.open()->exec(
        QStringLiteral(
            "UPDATE inventory SET pur_bill_no = 'OS', pur_bill_dt = ? WHERE counter = ?"),
        {QDate(2026, 4, 1), counter});

    Stock_Pur w;
    w.show();
    auto* products = child<QComboBox>(&w, "Combo1");
    products->setCurrentIndex(products->findText(QStringLiteral("VITAMIN C >> 10")));
    child<QRadioButton>(&w, "Option3")->setChecked(true);
    w.press_show();
    auto* grid = child<QTableWidget>(&w, "G1");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), QString());  // no supplier on screen
    EXPECT_EQ(grid->item(0, 10)->text(), QString::number(counter));

    // Option7 turns the same press_show from a list on screen into a print, so the report must
    // show the batch just listed.
    child<QRadioButton>(&w, "Option7")->setChecked(true);
    w.press_show();
    ASSERT_TRUE(printed) << script.last().text.toStdString();
    keep_pdf("prod_pur.pdf");
    for (const char* expected : {"Product Input Details", "VITAMIN C >> 10", "Op Stk", "OS"})
        EXPECT_TRUE(text().contains(QLatin1String(expected))) << expected << "\n"
                                                              << text().toStdString();

    child<QRadioButton>(&w, "Option6")->setChecked(true);  // a print empties the list
    w.press_show();
    w.press_modify();
    // press_modify does not hand back the window it opens, so it is looked up among the top-level
    // widgets by object name; the visibility check passes over one that is already closed.
    QWidget* edit = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QStringLiteral("express_inv") && t->isVisible()) edit = t;
    ASSERT_TRUE(edit);
    // The batch's sale VAT of 12.5 arrives with two decimals, which shows that the edit window
    // loaded this batch.
    EXPECT_EQ(child<QLineEdit>(edit, "Text4")->text(), QStringLiteral("12.50"));
    EXPECT_EQ(child<QLabel>(edit, "Label4")->text(),
              QStringLiteral("TRY USING EXPRESS EDIT FROM BILLS !"));
    EXPECT_EQ(module1().express_caller, QStringLiteral("stkpur"));
    edit->close();

    // The user is switched before the second window is built, because its button is already
    // expected to be disabled straight after construction.
    module1().user_id = 2;
    Stock_Pur other;
    EXPECT_FALSE(child<QPushButton>(&other, "Command2")->isEnabled());
    other.press_modify();  // the handler refuses too
    EXPECT_EQ(script.last().text, text::kNotPermitted);
}

TEST_F(OrderWindowTest, TheTrialOrderRunsForTheSuperUserAndPrints) {
    shop.open()->exec(QStringLiteral("INSERT INTO bills (op, medcode, sqty, inv_date, userid) "
                                     "VALUES (1, ?, 100, ?, 1)"),
                      {shop.vitamin, QDate::currentDate().addDays(-3)});
    oms1 w;
    // The reply is queued first, since the question comes up and is answered while press_process
    // is still running.
    script.answer(msg::Answer::Yes);
    w.press_process();
    EXPECT_EQ(script.last().text, text::kOver);
    w.press_print();
    ASSERT_TRUE(printed) << script.last().text.toStdString();
    keep_pdf("oms.pdf");
    EXPECT_TRUE(text().contains(QStringLiteral("VITAMIN C"))) << text().toStdString();
    EXPECT_TRUE(text().contains(QStringLiteral("25"))) << text().toStdString();
    EXPECT_FALSE(text().contains(QStringLiteral("COUGH SYRUP")));

    module1().user_id = 2;
    // Emptying the script makes the count below exact: one message, the refusal, and no question
    // before it.
    script.clear();
    w.press_process();  // no question: refused at once
    ASSERT_EQ(script.shown().size(), 1U);
    EXPECT_EQ(script.last().text, text::kNotPermitted);
}

TEST_F(OrderWindowTest, EnterMovesToTheNextFieldAndEscClosesTheWindow) {
    struct Case {
        std::function<QWidget*()> make;
        const char* first;
        const char* next;
    };
    const Case cases[] = {
        {[] { return new orders; }, "Combo1", "Command1"},  // from the supplier list
        {[] { return new oms1; }, "Command1", "Command2"},  // past a button, not pressing it
        {[] { return new order_rpt(false); }, "Combo1", "Command2"},
    };
    // In an editable combo box the inner line edit holds the focus, so the name of the combo box
    // around it is reported instead.
    const auto focused = [] {
        QWidget* f = QApplication::focusWidget();
        if (f && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
        return f ? f->objectName() : QString();
    };
    for (const Case& c : cases) {
        // A window may delete itself on closing. QPointer turns null when that happens, so the
        // check and the delete below work in both cases; deleting null does nothing.
        QPointer<QWidget> w = c.make();
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget* first = child<QWidget>(w, c.first);
        first->setFocus();
        // The key goes to the focus widget and not to first, which may have passed the focus to
        // its inner editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focused(), QLatin1String(c.next)) << c.first;
        EXPECT_TRUE(script.shown().empty()) << c.first;
        first->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Deferred deletions wait for control to return to an event loop, so they are sent here by
        // hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull() || !w->isVisible()) << c.first;
        delete w;
    }
}

TEST_F(OrderWindowTest, TheTenDaysOfSalesFillTheGridAndTheHiddenWindowsAreRegistered) {
    const QDate day = QDate::currentDate();
    shop.open()->exec(QStringLiteral("INSERT INTO bills (op, medcode, sqty, inv_date, userid) "
                                     "VALUES (1, ?, 6, ?, 1)"),
                      {shop.vitamin, day.addDays(-1)});
    ord_magic w;
    w.press_create();
    auto* grid = child<QTableWidget>(&w, "G1");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("VITAMIN C"));
    // A sale dated yesterday falls in the last of the ten days, so the span ends on the day before
    // today.
    EXPECT_EQ(grid->item(0, 12)->text(), QStringLiteral("6"));  // D10, the day before
    // The text has the right shape but names a day that February lacks, so the check must look at
    // the calendar and not just the pattern.
    child<QLineEdit>(&w, "Text1")->setText(QStringLiteral("31/02/26"));
    w.press_create();
    EXPECT_EQ(script.last().text, text::kInvalidDateNoDot);
    for (const char* name : {"ord_magic", "frmunsupplied", "orders", "oms1", "Stock_Pur"})
        EXPECT_TRUE(ui::has_window(QString::fromLatin1(name))) << name;
}

}  // namespace
