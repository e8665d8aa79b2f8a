/*
 * Sends keystrokes one at a time to the widget that has the focus at that moment, and sets up a
 * main window over a sample shop for tests to type in. The target is looked up again for each key,
 * because the key before it may have moved the focus or opened a list. MainWindowShop fills the
 * shared Module1 before it creates and loads the window, and on destruction closes the child
 * windows before deleting it.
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

namespace {

// What the event loop would have run before the next key arrives runs first.
QWidget* key_target() {
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    // as the application routes keys while a drop-down list is open
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return focus ? focus : QApplication::activeWindow();  // a window with no field in it
}

}  // namespace

void key(int k, Qt::KeyboardModifiers mods) {
    QWidget* to = key_target();
    // A fatal assertion leaves only this helper; the calling test runs on unless it checks for the
    // failure.
    ASSERT_NE(to, nullptr) << "no control has the focus";
    QTest::keyClick(to, static_cast<Qt::Key>(k), mods);
}

void type(const QString& text) {
    for (const QChar c : text) {
        QWidget* to = key_target();
        ASSERT_NE(to, nullptr) << "no control has the focus";
        QTest::keyClicks(to, QString(c));
    }
}

void type_enter(const QString& text) {
    type(text);
    key(Qt::Key_Return);
}

QString focused() {
    QWidget* f = QApplication::focusWidget();
    // An editable combo box gives the focus to its inner line edit, so the name reported is the
    // combo's.
    if (f && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
    return f ? f->objectName() : QString();
}

QMdiSubWindow* frame_of(QWidget* w) {
    // The walk starts at w itself, so a sub-window passed in is its own answer.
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
    // Cuts every connection from the window's signals first, so none of them reaches a receiver
    // during the delete.
    main->disconnect();
    delete main;
}

QWidget* MainWindowShop::active_window() const {
    QMdiSubWindow* s = main->area()->activeSubWindow();
    return s ? s->widget() : nullptr;
}

}  // namespace qb::testing
