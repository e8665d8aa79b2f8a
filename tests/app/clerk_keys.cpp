/*
 * Runs the main window over a sample shop and reports where the focus is. The constructor points
 * the shared module1() state at the shop before it loads the window, and the destructor closes the
 * document windows before it deletes the main one.
 */
#include "clerk_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/ui/MDIForm1.h"

namespace qb::testing {

QString focused() {
    // Focus changes may still wait in the event queue; without this the previous control could be
    // reported.
    QApplication::processEvents();
    if (QWidget* popup = QApplication::activePopupWidget())
        for (QWidget* p = popup; p; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p)) return p->objectName();
    QWidget* f = QApplication::focusWidget();
    if (f && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
    return f ? f->objectName() : QString();
}

QMdiSubWindow* frame_of(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return nullptr;
}

MainWindowShop::MainWindowShop() {
    shop.add_sample();
    shop.copy_layouts();
    Module1& m = module1();
    m.program_dir = shop.dir.path();
    m.data_file_path = shop.file();
    m.company_name = QStringLiteral("Qorb");
    m.company_id = 1;
    m.user_id = 1;
    m.user_name = QStringLiteral("SUPER");
    m.tax_mode = 1;
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    m.voucher_from_list = 0;
    main = new shell::MDIForm1;
    main->load();
    main->resize(1280, 900);
    main->show();
    main->activateWindow();
    // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor does
    // not allow that.
    EXPECT_TRUE(QTest::qWaitForWindowActive(main));
}

MainWindowShop::~MainWindowShop() {
    {
        // the windows left open close without asking
        msg::Script quiet;
        for (int i = 0; i < 4; ++i) quiet.answer(msg::Answer::Yes);
        main->area()->closeAllSubWindows();
        QApplication::processEvents();
    }
    main->disconnect();
    // Deleted here, before the member shop is destroyed, so the window goes while its shop still
    // exists.
    delete main;
}

QWidget* MainWindowShop::active_window() const {
    QMdiSubWindow* s = main->area()->activeSubWindow();
    return s ? s->widget() : nullptr;
}

}  // namespace qb::testing
