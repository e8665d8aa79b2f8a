// Damaged and foreign files offered as a company: through the login's logic
// and through the chooser and the login window, each ends in the repair
// window or in "NO USER LIST FOUND.", and not one byte of the file changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include "core/db/database.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/password.h"
#include "shell/login.h"
#include "shell/messages.h"
#include "shell/repair.h"
#include "shell/ui/Company.h"
#include "shell/ui/frmtroub.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"
#include "support/typist.h"
#include "ui/program_end.h"

using namespace qb;
using namespace qb::shell;
using qb::testing::bytes_of;

namespace {

// Replaces the whole content. The QFile closes on return, so the bytes are on disk before anything
// reads the file back.
void write_bytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Where opening the file must lead: to the repair window without a message, or to a message and
// the end of the program.
enum class Ends { Repair, NoUserList };

struct Damaged {
    const char* name;
    Ends ends;
};
// Foreign is the only one that is a sound database; it merely has no users table, so there is
// nothing to repair. The names also pick the branch in make_damaged, where any name not listed
// there gives the foreign file.
const Damaged kDamaged[] = {
    {"Empty", Ends::Repair},      {"Random", Ends::Repair},      {"Truncated", Ends::Repair},
    {"Bad Schema", Ends::Repair}, {"Foreign", Ends::NoUserList},
};

// Makes the damaged file of that name in the program directory.
QString make_damaged(const qb::testing::TempProgramDir& dir, const QString& name) {
    const QString file = dir.file(name + QStringLiteral(".qdt"));
    if (name == QStringLiteral("Empty")) {
        // SQLite itself opens a file of no bytes as a new, empty database, so this case does not
        // fail by itself the way the random bytes do.
        write_bytes(file, {});
    } else if (name == QStringLiteral("Random")) {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator gen(54321);
        QByteArray data(8192, '\0');
        for (char& c : data) c = static_cast<char>(gen.bounded(256));
        write_bytes(file, data);
    } else if (name == QStringLiteral("Truncated")) {
        const QByteArray whole = bytes_of(qb::testing::template_file());
        // The first third keeps the proper start of a database, so the damage lies in the pages
        // that are missing.
        write_bytes(file, whole.left(whole.size() / 3));
    } else if (name == QStringLiteral("Bad Schema")) {
        qb::testing::make_company(dir, name);
        auto db = db::Database::open(file, db::OpenMode::Shared);
        // SQLite refuses changes to sqlite_master unless this is on. The text written next breaks
        // off after the bracket and cannot be parsed, which shows only when a later connection
        // reads the schema.
        db->exec_script(QStringLiteral("PRAGMA writable_schema = ON"));
        db->exec(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = 'users'"),
                 {QStringLiteral("CREATE TABLE users (")});
    } else {
        auto db = db::Database::create(file);
        db->exec(QStringLiteral("CREATE TABLE notes (line TEXT)"));
        db->exec(QStringLiteral("INSERT INTO notes (line) VALUES (?)"), {QStringLiteral("mine")});
    }
    return file;
}

}  // namespace

TEST(DamagedCompanyFile, TheLoginReadsItOnlyAndSaysWhereItGoes) {
    qb::testing::TempProgramDir dir;
    db::RetryPolicy few;
    // Limits the tries so that a file that never opens does not hold up the test.
    few.max_tries = 3;
    for (const Damaged& d : kDamaged) {
        SCOPED_TRACE(d.name);
        const QString file = make_damaged(dir, QString::fromLatin1(d.name));
        const QByteArray before = bytes_of(file);
        const LoginLoad load = load_login(file, few);
        CheckedUser user;
        // Called although load_login has already failed, because the check must refuse such a file
        // by itself. The name and password do not matter here.
        const LoginOutcome ok =
            check_user(file, QStringLiteral("SUPER"), QStringLiteral("x"), user, few);
        for (const LoginOutcome& o : {load.outcome, ok}) {
            EXPECT_FALSE(o.ok);
            if (d.ends == Ends::Repair) {
                EXPECT_EQ(o.focus, LoginFocus::Repair);
                // The repair window is the answer, so the outcome only points to it and shows
                // nothing first.
                EXPECT_FALSE(o.has_message());
            } else {
                EXPECT_EQ(o.focus, LoginFocus::EndProgram);
                EXPECT_EQ(o.message.text, text::kNoUserList);
                EXPECT_EQ(o.message.title, text::kFailureToStart);
            }
        }
        EXPECT_TRUE(load.users.empty());
        EXPECT_EQ(bytes_of(file), before);
        // SQLite keeps its rollback journal under this name; one left here would mean that a write
        // had been started.
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    }
    // Nothing to repair in a file that is no database: it stays as it is.
    const QString empty = dir.file(QStringLiteral("Empty.qdt"));
    const Repair r = repair_company_file(dir.path(), empty);
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_TRUE(r.outcome.message.text.startsWith(text::kRepairFailed));
    EXPECT_EQ(bytes_of(empty), QByteArray());
}

TEST(DamagedCompanyFile, ChosenAtTheChooserItEndsInTheRepairWindowOrTheMessage) {
    for (const Damaged& d : kDamaged) {
        SCOPED_TRACE(d.name);
        // Each case gets its own directory, so the chooser has exactly one company and a single
        // key press is enough to take it.
        qb::testing::TempProgramDir dir;
        // The chooser is given no directory, so the shared one is set before it is made.
        module1().program_dir = dir.path();
        const QString file = make_damaged(dir, QString::fromLatin1(d.name));
        const QByteArray before = bytes_of(file);
        ui::reset_program_ended();
        msg::Script script;

        // The chooser may be deleted while the login goes on. The QPointer then turns null, which
        // the clean-up below relies on.
        QPointer<Company> chooser = new Company();
        chooser->show();
        chooser->activateWindow();
        // Key presses go to the widget with the focus, and there is none to rely on until the
        // window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
        ASSERT_EQ(qb::testing::focus_name(), QStringLiteral("Combo1"));
        qb::testing::press(Qt::Key_Space);  // takes the one company
        qb::testing::press(Qt::Key_Tab);
        ASSERT_EQ(qb::testing::focus_name(), QStringLiteral("but1"));
        qb::testing::press(Qt::Key_Space);  // Select
        // Several rounds, because handling one event can queue the next before the following
        // window is up.
        for (int i = 0; i < 20; ++i) QApplication::processEvents();

        frmtroub* repair = nullptr;
        // Nothing hands back the window that was opened, so it is looked for among the visible
        // top-level ones by its object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QStringLiteral("frmtroub"))
                repair = qobject_cast<frmtroub*>(w);
        bool no_user_list = false;
        for (const msg::Message& m : script.shown())
            no_user_list = no_user_list || m.text == text::kNoUserList;
        if (d.ends == Ends::Repair) {
            EXPECT_NE(repair, nullptr);
            EXPECT_FALSE(no_user_list);
            // The repair window has to leave the program running, while the missing user list ends
            // it.
            EXPECT_FALSE(ui::program_ended());
        } else {
            EXPECT_EQ(repair, nullptr);
            EXPECT_TRUE(no_user_list);
            EXPECT_TRUE(ui::program_ended());
        }
        EXPECT_EQ(bytes_of(file), before);
        // Both are closed only after the file has been compared, so the comparison covers the time
        // the windows were open.
        if (repair) repair->close();
        if (chooser) chooser->unload_after_login();
        QApplication::closeAllWindows();
        QApplication::processEvents();
        if (ui::program_ended()) {
            // The ended program told the event loop to quit; a run of the
            // application's loop takes that back for the tests after this one.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
        // Comes last because the block above still needs the flag to know whether the event loop
        // was told to quit.
        ui::reset_program_ended();
    }
}
