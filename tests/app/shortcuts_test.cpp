// The main window's keys: the voucher shortcuts open the voucher windows
// themselves, and the menu bar opens from the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "clerk_keys.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "shell/ui/MDIForm1.h"
#include "support/temp_dir.h"
#include "ui/window_registry.h"

using namespace qb;

TEST(VoucherShortcuts, CtrlJCDUAndSOpenTheirVoucherWindows) {
    qb::testing::TempProgramDir dir;
    // An empty string means the directory was laid out; otherwise the failure prints the text that
    // came back.
    ASSERT_EQ(
        lay_out_program_dir(dir.path(), QStringLiteral("secret"), QStringLiteral(QB_LAYOUTS_DIR)),
        QString());
    Module1& m = module1();
    m.program_dir = dir.path();
    m.data_file_path = dir.file(QStringLiteral("Qorb.qdt"));
    m.company_name = QStringLiteral("Qorb");
    m.company_id = 1;
    m.user_id = 1;
    m.user_name = QStringLiteral("SUPER");
    // From last year's April to next year's March, so today falls inside in whatever month the
    // test runs. In February 2027 the year is 1 April 2026 to 31 March 2028.
    m.fy_start = QDate(QDate::currentDate().year() - 1, 4, 1);
    m.fy_end = QDate(QDate::currentDate().year() + 1, 3, 31);
    msg::Script script;

    auto* main = new shell::MDIForm1;
    main->load();
    main->show();
    main->activateWindow();
    // Qt matches shortcuts against the active window, so keys sent before the activation could be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const std::vector<std::pair<Qt::Key, const char*>> keys{{Qt::Key_J, "jv_couch"},
                                                            {Qt::Key_C, "cn_couch"},
                                                            {Qt::Key_D, "dn_couch"},
                                                            {Qt::Key_U, "pr_couch"},
                                                            {Qt::Key_S, "sr_couch"}};
    for (const auto& [key, window] : keys) {
        SCOPED_TRACE(window);
        // The voucher windows stay open from one key to the next. As their names differ, a key
        // that opens nothing leaves the previous window active and fails the name check.
        QTest::keyClick(main, key, Qt::ControlModifier);
        QMdiSubWindow* sub = main->area()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->widget()->objectName(), QString::fromLatin1(window));
    }
    main->disconnect();
    delete main;
}

// The menu bar from the keyboard: F10 opens its first menu and the arrows go
// along the bar; in a window that keeps F10 for itself, Alt alone opens it.
TEST(MenuBarKeys, F10OrAltAloneOpensTheMenuBar) {
    qb::testing::MainWindowShop s;
    msg::Script script;
    QMenuBar* bar = s.main->menuBar();
    // Hidden, disabled and plain items are left out, so menus[0] and menus[1] are the two that F10
    // and then Right should reach.
    QList<QMenu*> menus;
    for (QAction* a : bar->actions())
        if (a->isVisible() && a->isEnabled() && a->menu()) menus << a->menu();
    ASSERT_GE(menus.size(), 2);
    // Pending events run first, so that a popup just opened or closed is counted as it now stands.
    const auto open_menu = [] {
        QApplication::processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };

    qb::testing::press(Qt::Key_F10);
    EXPECT_EQ(open_menu(), menus[0]);
    qb::testing::press(Qt::Key_Right);
    EXPECT_EQ(open_menu(), menus[1]);
    // The first Esc closes the menu but leaves the bar in its keyboard mode; the second leaves the
    // bar too.
    qb::testing::press(Qt::Key_Escape);
    qb::testing::press(Qt::Key_Escape);
    EXPECT_EQ(open_menu(), nullptr);

    ASSERT_TRUE(ui::open_window(QStringLiteral("ledger_sum"), s.main));
    QApplication::processEvents();
    if (open_menu()) qb::testing::press(Qt::Key_Escape);  // its account list
    ASSERT_EQ(open_menu(), nullptr);
    qb::testing::press(Qt::Key_F10);
    EXPECT_EQ(open_menu(), nullptr) << "the ledger keeps F10";
    qb::testing::press(Qt::Key_Alt);
    EXPECT_EQ(open_menu(), menus[0]);
    qb::testing::press(Qt::Key_Escape);
    qb::testing::press(Qt::Key_Escape);
    // Alt held with another key is that key's, not the bar's.
    QWidget* target = qb::testing::key_target();
    // Pressed and released by hand so that X arrives while Alt is down. The release comes last,
    // because that is where a bar that had missed the X would open.
    QTest::keyPress(target, Qt::Key_Alt);
    QTest::keyClick(target, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(target, Qt::Key_Alt);
    EXPECT_EQ(open_menu(), nullptr);
}
