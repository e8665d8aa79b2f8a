// The sales analyses, revenue, batch-wise sales and cash sales against credit
// notes opened as the program opens them: from their menu items and from the
// short menu's cells, each then run once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/messages.h"
#include "core/module1.h"
#include "main_fixture.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/det_menu.h"

using namespace qb;

namespace {

// A firm with one product of one manufacturer and category, sold on a cash
// bill by a sales man for a doctor in May.
void one_sale(const qb::testing::MainDir& d) {
    // The code 901 ties the five rows together; the sale can be listed by manufacturer, category,
    // sales man or doctor.
    d.exec(QStringLiteral("INSERT INTO manufacturers (man_code, man_name) VALUES (901, 'CIPLA')"));
    d.exec(QStringLiteral("INSERT INTO category (code, Name) VALUES (901, 'TABLETS')"));
    d.exec(QStringLiteral("INSERT INTO employee (code, Name) VALUES (901, 'RAVI')"));
    d.exec(
        QStringLiteral("INSERT INTO medicines (mcode, mname, packing, manufacturer, category) "
                       "VALUES (901, 'ASPIRIN', '10', 901, 901)"));
    // Money is stored in ten-thousandths: rate 20000 is 2.00. Two units make 4.00, and with
    // vat_tax 5 that comes to the 4.20 run_once looks for in sal_cr.
    d.exec(QStringLiteral(
        "INSERT INTO bills (op, inv_no_cash, inv_date, medcode, batch, sqty, rate, mrp, vat_tax, "
        "tax_rate, vat_amt, packing, pc, doctor, sales_boy, cuscode) VALUES (1, 1, '2026-05-02', "
        "901, 'A1', 2, 20000, '0', 5, 0, 250000, 10, 10000, 'DR RAO', 901, 'ANITA')"));
}

// Null when no document window is active, so callers assert on it before they use it.
QWidget* active(shell::MDIForm1& main) {
    QMdiSubWindow* sub = main.area()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

// Runs the window once as the user would, to a PDF where it prints.
void run_once(QWidget* w) {
    // The object name decides how the window is run: sal_cr fills a grid, batch_sales needs a
    // product and then a batch, and the others take two dates and a print option.
    const QString name = w->objectName();
    // A new script for this call, so the count of messages below belongs to this window alone.
    msg::Script script;
    // May encloses the one sale, dated 2 May.
    const auto dates = [&](const char* from, const char* to) {
        w->findChild<QLineEdit*>(QString::fromLatin1(from))->setText(QStringLiteral("01/05/26"));
        w->findChild<QLineEdit*>(QString::fromLatin1(to))->setText(QStringLiteral("31/05/26"));
    };
    // ASSERT_TRUE returns from the lambda and not from run_once: after a missing button the test
    // is marked failed, but the lines after the call still run.
    const auto press = [&](const char* button) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        b->click();
    };
    // This window answers in its grid and shows no message, so it returns before the check for the
    // saved report.
    if (name == QLatin1String("sal_cr")) {
        dates("meb1", "meb2");
        press("Command1");
        auto* grid = w->findChild<QTableWidget*>(QStringLiteral("g1"));
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("4.20"));
        EXPECT_TRUE(script.shown().empty());
        return;
    }
    if (name == QLatin1String("batch_sales")) {
        // The entry reads name >> packing, as one_sale stored them. Combo2 is set after Command1
        // has run for that product, and Command2 then makes the report.
        auto* products = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
        products->setCurrentIndex(products->findText(QStringLiteral("ASPIRIN >> 10")));
        press("Command1");
        w->findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(0);
        press("Command2");
    } else {
        dates("tex", "tex1");
        w->findChild<QRadioButton*>(QStringLiteral("Option7"))->setChecked(true);
        press("Command1");
    }
    // Exactly one message: a refusal or a second box fails here even if the report was saved as
    // well.
    ASSERT_EQ(script.shown().size(), 1u) << name.toStdString();
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("THE REPORT WAS SAVED AS")))
        << name.toStdString() << ": " << script.last().text.toStdString();
}

// One main window serves both halves. The menu items go first and leave their windows open behind
// one another; the short menu's cells follow in an emptied document area.
TEST(SalesAnalysisMenus, MenuItemsAndShortMenuCellsOpenTheWindows) {
    qb::testing::MainDir d;
    Module1& m = module1();
    m.program_dir = d.dir.path();
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    one_sale(d);
    d.log_in(5);
    auto* main = new shell::MDIForm1;
    main->load();

    const struct {
        const char* item;
        const char* window;
    } items[] = {{"mmrsal_doc", "saldocwise"}, {"mmrsal_manf", "salmanfwise"},
                 {"mmrsal_emp", "salempwise"}, {"mmrsal_cat", "saltypewise"},
                 {"mnu_revenue", "revenue"},   {"mmrsal_batch", "batch_sales"},
                 {"mmrsalcr", "sal_cr"}};
    for (const auto& c : items) {
        SCOPED_TRACE(c.item);
        QAction* item = main->item(QString::fromLatin1(c.item));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        QWidget* w = active(*main);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(c.window));
        run_once(w);
    }
    // With the area empty, a cell that opens nothing leaves active() null instead of finding a
    // window from the first half.
    main->area()->closeAllSubWindows();

    // The short menu (Utility > Menu) is modal: the cell is chosen with Enter
    // once it shows, and the window opens when it has closed.
    const struct {
        int row;
        int column;
        const char* window;
    } cells[] = {
        {23, 2, "revenue"}, {13, 3, "salmanfwise"}, {14, 3, "saldocwise"}, {15, 3, "saltypewise"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.window);
        // trigger() on the short menu does not return while the modal menu is up, so the timer has
        // to be running beforehand; it fires inside the menu's own event loop.
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<shell::det_menu*>(QApplication::activeModalWidget());
            if (!menu) return;
            // Stopped before the key is sent, so that a later tick cannot choose a second time.
            chooser.stop();
            menu->grid()->setCurrentCell(c.row, c.column);
            QTest::keyClick(menu->grid(), Qt::Key_Return);
        });
        chooser.start(10);
        main->item(QStringLiteral("mmmenu"))->trigger();
        QWidget* w = active(*main);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(c.window));
        run_once(w);
        // Closed before the next cell for the same reason as above: what active() returns must
        // come from that cell.
        main->area()->closeAllSubWindows();
    }
    // Cuts whatever is connected to the main window's signals, so none of it runs while the window
    // is being destroyed.
    main->disconnect();
    delete main;
}

}  // namespace
