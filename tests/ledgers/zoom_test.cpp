// The ledger window offscreen: Show fills the grid, Enter on a receipt line
// opens it loaded in its modification window, and without the right nothing
// opens and nothing is said; the jump labels light under the mouse and the
// date boxes take the focus colours.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/module1.h"
#include "ledgers/ui/ledger_sum.h"
#include "support/shop.h"
#include "ui/window_registry.h"
#include "vouchers/ui/VoucherWindow.h"

namespace qb::ledgers {
namespace {

// Drives the ledger window through Qt events and reads the outcome from the widget tree, the grid
// model and the shared Module1 record. Both tests build a Shop, name a plain QWidget MDIForm1,
// open ledger_sum through the window registry and find its child widgets by object name. The zoom
// test depends on its order: the refused key press comes first, while no voucher window exists
// yet, and voucher_from_list then goes from 0 to -1 when the receipt opens and back to 0 when the
// ledger is activated.
TEST(LedgerZoom, EnterOnAReceiptOpensItLoadedAndWithoutTheRightNothingOpens) {
    testing::Shop shop;
    const qint64 party = shop.add_account(QStringLiteral("Party"), 24);
    {
        auto db = shop.open();
        // The date falls inside the year set below, 1 April 2026 to 31 March 2027. The amount is
        // bound as a Currency of 250 units, which the grid later shows as 250.00.
        db->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                                "billno, chqno, narration) VALUES ('RV', 7, '2026-05-02', ?, 1, ?, "
                                "'-', '-', '-')"),
                 {QVariant::fromValue(Currency::from_units(250)), party});
    }
    // A reference, so that the right can be changed while the window is already open.
    Module1& m = module1();
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    m.may_mod_receipt = -1;
    QWidget main;
    auto* area = new QMdiArea(&main);
    main.setObjectName(QStringLiteral("MDIForm1"));
    main.resize(1200, 900);
    area->resize(1200, 900);
    main.show();
    ASSERT_TRUE(ui::open_window(QStringLiteral("ledger_sum"), &main));
    auto* w = main.findChild<ledger_sum*>();
    ASSERT_NE(w, nullptr);
    auto* combo = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
    // The account is picked by its code, held as the item data, not by its visible text.
    combo->setCurrentIndex(combo->findData(party));
    w->show_ledger();
    ASSERT_EQ(w->model().rowCount(), 2);
    EXPECT_EQ(w->model().cell(1, 3), QStringLiteral("250.00"));
    auto* grid = w->findChild<QTableView*>(QStringLiteral("G1"));

    m.may_mod_receipt = 0;
    grid->setFocus();
    // Enter acts on the current row. Row 1 is the receipt, and this one setting serves both key
    // presses.
    grid->setCurrentIndex(w->model().index(1, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(main.findChild<vouchers::VoucherWindow*>(), nullptr);

    m.may_mod_receipt = -1;
    // Cleared first, so that the -1 checked below is known to come from this key press.
    m.voucher_from_list = 0;
    QTest::keyClick(grid, Qt::Key_Return);
    auto* mod = main.findChild<vouchers::VoucherWindow*>();
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(mod->objectName(), QStringLiteral("rec_couch_mod"));
    EXPECT_EQ(mod->state().lines.count(), 1);
    EXPECT_EQ(m.voucher_from_list, -1);
    // Coming back refreshes the ledger once.
    w->activated();
    EXPECT_EQ(m.voucher_from_list, 0);
    // Still two rows: the refresh replaces the lines and does not append them again.
    EXPECT_EQ(w->model().rowCount(), 2);
}

TEST(LedgerZoom, AJumpLabelLightsUnderTheMouseAndTheDateBoxesTakeTheFocusColours) {
    testing::Shop shop;
    QWidget main;
    auto* area = new QMdiArea(&main);
    main.setObjectName(QStringLiteral("MDIForm1"));
    area->resize(1200, 900);
    main.show();
    ASSERT_TRUE(ui::open_window(QStringLiteral("ledger_sum"), &main));
    auto* w = main.findChild<ledger_sum*>();
    ASSERT_NE(w, nullptr);
    const auto colour = [w](int label) {
        return w->findChild<QLabel*>(QStringLiteral("Label4_%1").arg(label))
            ->palette()
            .color(QPalette::WindowText);
    };
    auto* march = w->findChild<QLabel*>(QStringLiteral("Label4_3"));
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(march, &enter);
    EXPECT_EQ(colour(3), QColor(255, 255, 128));
    // Label4_0 stays black while Label4_3 is lit, so the highlight belongs to one label and not to
    // the whole row.
    EXPECT_EQ(colour(0), QColor(Qt::black));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(march, &leave);
    EXPECT_EQ(colour(3), QColor(Qt::black));

    auto* from = w->findChild<QWidget*>(QStringLiteral("meb1"));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(from, &in);
    EXPECT_EQ(from->palette().color(QPalette::Base), QColor(67, 151, 197));
    EXPECT_EQ(from->palette().color(QPalette::Text), QColor(Qt::white));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(from, &out);
    EXPECT_EQ(from->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(from->palette().color(QPalette::Text), QColor(Qt::black));
}

}  // namespace
}  // namespace qb::ledgers
