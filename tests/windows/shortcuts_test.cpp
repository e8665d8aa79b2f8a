// The main window's voucher shortcuts open the voucher windows themselves.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "shell/ui/MDIForm1.h"
#include "support/temp_dir.h"

using namespace qb;

TEST(VoucherShortcuts, CtrlJCDUAndSOpenTheirVoucherWindows) {
    qb::testing::TempProgramDir dir;
    // An empty string is the success result here; with any other text the test stops before a
    // window is built.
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
    // The year runs from April of last year to March of next year, so today falls inside it on
    // whatever day the test runs. In February 2026 it is 1 April 2025 to 31 March 2027.
    m.fy_start = QDate(QDate::currentDate().year() - 1, 4, 1);
    m.fy_end = QDate(QDate::currentDate().year() + 1, 3, 31);
    msg::Script script;

    auto* main = new shell::MDIForm1;
    main->load();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const std::vector<std::pair<Qt::Key, const char*>> keys{{Qt::Key_J, "jv_couch"},
                                                            {Qt::Key_C, "cn_couch"},
                                                            {Qt::Key_D, "dn_couch"},
                                                            {Qt::Key_U, "pr_couch"},
                                                            {Qt::Key_S, "sr_couch"}};
    for (const auto& [key, window] : keys) {
        SCOPED_TRACE(window);
        // Windows opened by earlier keys stay open. A shortcut that did nothing would leave the
        // previous window active, and the name check below would fail on it.
        QTest::keyClick(main, key, Qt::ControlModifier);
        QMdiSubWindow* sub = main->area()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->widget()->objectName(), QString::fromLatin1(window));
    }
    main->disconnect();
    delete main;
}
