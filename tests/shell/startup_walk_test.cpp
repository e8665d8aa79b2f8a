// The road every person takes: splash, chooser, Create New, login, main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/db/database.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/password.h"
#include "shell/ui/Company.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/frmLogin.h"
#include "shell/ui/start.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"
#include "support/typist.h"
#include "ui/program_end.h"

using namespace qb;

namespace {
// Finds an open window by object name and type. Hidden windows are passed over, so a null result
// also serves to show that a window has closed.
template <typename T>
T* top_level(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

// The program directory a walk starts in, with the template unless told
// otherwise: the current folder while the test runs, the program not ended,
// the message boxes answered by the script.
struct StartDir {
    qb::testing::TempProgramDir dir;
    msg::Script script;

    explicit StartDir(bool with_template = true) {
        if (with_template) qb::testing::make_template(dir);
        QDir::setCurrent(dir.path());
        ui::reset_program_ended();
    }
    // Runs before the members are destroyed, so the current folder has moved away by the time dir
    // goes; Windows cannot delete a folder that is in use as the current one.
    ~StartDir() { QDir::setCurrent(was_); }

  private:
    // Initialised before the constructor's body runs, so it holds the folder from before
    // setCurrent.
    const QString was_ = QDir::currentPath();
};
}  // namespace

TEST(StartupWalk, SplashChooserCreateNewLoginMainWindow) {
    StartDir start;
    auto& dir = start.dir;
    auto& script = start.script;

    auto* splash = new shell::start();
    splash->show();
    // The test assigns no program_dir; by now it must match the folder StartDir made current.
    EXPECT_EQ(module1().program_dir, dir.path());
    // Esc cuts the splash's wait short and leads to the chooser.
    QTest::keyClick(splash, Qt::Key_Escape);
    QApplication::processEvents();
    auto* chooser = top_level<shell::Company>(QStringLiteral("Company"));
    ASSERT_NE(chooser, nullptr);
    // but1 is the select button; with only the template there, no company can be chosen.
    EXPECT_FALSE(chooser->findChild<QPushButton*>(QStringLiteral("but1"))->isEnabled());

    auto* create = chooser->findChild<QPushButton*>(QStringLiteral("but2"));
    create->click();  // the first press opens the name box
    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(name->isVisible());
    name->setFocus();
    // Sent as key presses; the box rewrites what is typed, turning & into And and evening out the
    // capitals.
    QTest::keyClicks(name, QStringLiteral("APEX &CO"));
    EXPECT_EQ(name->text(), QStringLiteral("Apex And Co"));

    // The super user's password as the setup gives it.
    create->click();
    // The second press creates the company file, and the login window follows.
    QApplication::processEvents();
    const QString file = dir.file(QStringLiteral("Apex And Co.qdt"));
    ASSERT_TRUE(QFile::exists(file));
    {
        // Gives user 1 a known password, stored as a hash; the block ends the use of the file
        // before the login is confirmed.
        auto db = db::open_with_retry(file, db::OpenMode::Exclusive);
        db->exec(QStringLiteral("UPDATE users SET password = ? WHERE userid = 1"),
                 {hash_password(QStringLiteral("pw"))});
    }
    auto* login = top_level<shell::frmLogin>(QStringLiteral("frmLogin"));
    ASSERT_NE(login, nullptr);
    auto* users = login->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_GE(users->count(), 1);
    EXPECT_EQ(users->currentRow(), 0);
    login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("pw"));
    // Attached before the click, so that finished cannot be missed.
    QSignalSpy done(login, &shell::frmLogin::finished);
    login->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    // wait() counts only signals that arrive while it runs, so finished has to come from the event
    // loop and not from within click().
    ASSERT_TRUE(done.wait(5000));
    QApplication::processEvents();

    auto* main = top_level<shell::MDIForm1>(QStringLiteral("MDIForm1"));
    // On failure the text of the last message box shown is printed, to help tell why no main
    // window came.
    ASSERT_NE(main, nullptr) << (script.shown().empty() ? std::string()
                                                        : script.last().text.toStdString());
    EXPECT_TRUE(
        main->windowTitle().startsWith(QStringLiteral("Zandrik running for Apex And Co. USER :")));
    EXPECT_EQ(module1().user_id, 1);
    EXPECT_FALSE(ui::program_ended());
    delete main;  // closing it would ask for the backup
    QApplication::processEvents();
}

// The chooser's list is always shown: Down chooses the first company; in the
// login, Enter in the password box logs in at once (OK is the default there).
TEST(StartupWalk, DownChoosesACompanyAndEnterInThePasswordLogsIn) {
    StartDir start;
    auto& dir = start.dir;
    auto& script = start.script;
    // The template becomes the one company under a new name, so the list holds Apex alone.
    ASSERT_TRUE(
        QFile::rename(dir.file(QStringLiteral("Qorb.qdt")), dir.file(QStringLiteral("Apex.qdt"))));
    {
        auto db =
            db::open_with_retry(dir.file(QStringLiteral("Apex.qdt")), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("UPDATE users SET password = ? WHERE userid = 1"),
                 {hash_password(QStringLiteral("pw"))});
    }
    // No splash runs here, so the program directory is set by hand.
    module1().program_dir = dir.path();
    auto* chooser = new shell::Company;
    chooser->show();
    QApplication::setActiveWindow(chooser);
    // press() names no widget, so the keys depend on which window is active and has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    qb::testing::press(Qt::Key_Down);
    auto* list = chooser->findChild<QListWidget*>(QStringLiteral("Combo1"));
    // Current and selected are separate states in a QListWidget; Down must set both.
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_TRUE(list->currentItem()->isSelected());
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Apex"));
    qb::testing::press(Qt::Key_Return);  // to Select
    // Space clicks the focused button, which opens the login.
    qb::testing::press(Qt::Key_Space);
    auto* login = top_level<shell::frmLogin>(QStringLiteral("frmLogin"));
    ASSERT_NE(login, nullptr);
    QApplication::setActiveWindow(login);
    ASSERT_TRUE(QTest::qWaitForWindowActive(login));
    QSignalSpy done(login, &shell::frmLogin::finished);
    qb::testing::press(Qt::Key_Return);  // from the user list to the password
    EXPECT_EQ(qb::testing::focus_name(), QStringLiteral("txtPassword"));
    qb::testing::type(QStringLiteral("pw"));
    qb::testing::press(Qt::Key_Return);
    // The key press may already have delivered finished, and wait() sees only later signals, hence
    // the count first.
    ASSERT_TRUE(done.count() > 0 || done.wait(5000))
        << (script.shown().empty() ? std::string() : script.last().text.toStdString());
    QApplication::processEvents();
    auto* main = top_level<shell::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_NE(main, nullptr);
    // The chooser that opened the login closes once the main window is up,
    // without ending the program.
    EXPECT_EQ(top_level<shell::Company>(QStringLiteral("Company")), nullptr);
    EXPECT_FALSE(ui::program_ended());
    delete main;
    QApplication::processEvents();
}

TEST(StartupWalk, TheSplashWaitsSixSecondsAndEscOnTheChooserEndsTheProgram) {
    // Starts without the template, so the list has no company to offer.
    StartDir start(false);
    auto* splash = new shell::start();
    auto* timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 6000);
    EXPECT_TRUE(timer->isActive());
    // Moves on directly, so the test need not sit through the six seconds.
    splash->close_step();
    QApplication::processEvents();
    auto* chooser = top_level<shell::Company>(QStringLiteral("Company"));
    ASSERT_NE(chooser, nullptr);
    // Only the template would be there: nothing to select, Create New works.
    EXPECT_FALSE(chooser->findChild<QListWidget*>(QStringLiteral("Combo1"))->isEnabled());
    QTest::keyClick(chooser->findChild<QPushButton*>(QStringLiteral("but2")), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(ui::program_ended());
    // The flag is shared by the whole program and would carry over into later tests.
    ui::reset_program_ended();
}

TEST(StartupWalk, ADuplicateNameReturnsToTheNameBoxWithTheListUsable) {
    qb::testing::TempProgramDir dir;
    qb::testing::make_template(dir);
    qb::testing::make_company(dir, QStringLiteral("Apex"));
    module1().program_dir = dir.path();
    ui::reset_program_ended();
    msg::Script script;
    // Queued before the click that brings up the message, so the box is answered without a person.
    script.answer(msg::Answer::Ok);
    auto* chooser = new shell::Company();
    chooser->show();
    auto* list = chooser->findChild<QListWidget*>(QStringLiteral("Combo1"));
    auto* select = chooser->findChild<QPushButton*>(QStringLiteral("but1"));
    auto* create = chooser->findChild<QPushButton*>(QStringLiteral("but2"));
    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("Text1"));
    create->click();
    // Differs from Apex by a leading blank and by case, and must still count as the same name.
    name->setText(QStringLiteral(" APEX"));
    create->click();
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.last().text, QStringLiteral("Duplicate Company name!"));
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(select->isEnabled());
    EXPECT_TRUE(create->isEnabled());
    // The template and Apex; a third file would mean the duplicate had been created.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.qdt")}).size(), 2);
    select->click();  // the list comes back, ready for a choice
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(ui::program_ended());
    chooser->unload_after_login();
    QApplication::processEvents();
}
