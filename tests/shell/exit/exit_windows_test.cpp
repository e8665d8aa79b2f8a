// The exit window, the About window and the super user's instructions.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/messages.h"
#include "core/module1.h"
#include "exit_fixture.h"
#include "shell/ui/BACK.h"
#include "shell/ui/frmAbout.h"
#include "ui/program_end.h"
#include "shell/ui/s_users.h"

namespace qb {
namespace {

using platform::Drive;
using platform::DriveKind;

// The drive list of the tests: a fixed disk first, then a removable one.
struct Drives {
    // Both drives are writable and differ in kind, so a refusal of the fixed one cannot be blamed
    // on its being read-only. The folders are made because a copy needs an existing root.
    explicit Drives(const testing::ExitFixture& f) {
        fixed.root = f.dir.file(QStringLiteral("fixed"));
        fixed.label = QStringLiteral("fixed");
        fixed.writable = true;
        stick.root = f.dir.file(QStringLiteral("stick"));
        stick.label = QStringLiteral("stick");
        stick.kind = DriveKind::Removable;
        stick.writable = true;
        QDir().mkpath(fixed.root);
        QDir().mkpath(stick.root);
    }
    // The lambda holds its own copy of the drives, so it does not depend on this object's
    // lifetime. The order matters to the tests: index 0 is the fixed disk, index 1 the stick.
    shell::BACK::DriveSource source() const {
        return [d = *this] { return std::vector<Drive>{d.fixed, d.stick}; };
    }
    Drive fixed, stick;
};

// Widgets are found by object name and type; the result is null when no child matches both.
template <typename T>
T* child(QWidget& w, const char* name) {
    return w.findChild<T*>(QString::fromLatin1(name));
}

TEST(BackWindowTest, EveryChoiceButCancelClearsTheLoggedInMark) {
    struct Case {
        const char* what;
        // The fixture is passed along so that a case can prepare the directory before it clicks.
        std::function<void(shell::BACK&, testing::ExitFixture&)> act;
        // The two flags are separate because the mark goes as soon as a backup choice is made,
        // while the program ends only when that choice succeeds. A failed copy is therefore true,
        // false; Cancel is false, false.
        bool cleared, ended;
        const char* message;  // the last message, "" for none
    };
    const Case cases[] = {
        {"hard disk",
         [](shell::BACK& w, testing::ExitFixture& f) {
             f.make_backup_folder();
             child<QPushButton>(w, "Command1")->click();
         },
         true, true, "Backup done."},
        {"hard disk on a fresh directory",
         [](shell::BACK& w, testing::ExitFixture&) { child<QPushButton>(w, "Command1")->click(); },
         true, true, "Backup done."},
        {"hard disk where the backup folder cannot be made",
         [](shell::BACK& w, testing::ExitFixture& f) {
             // The plain file must exist before the click, since it blocks the folder that the
             // backup would make.
             QFile plain(f.dir.file(QStringLiteral("backup")));
             plain.open(QIODevice::WriteOnly);
             plain.close();
             child<QPushButton>(w, "Command1")->click();
         },
         true, false, "Not a directory. Backup not done."},
        {"no backup",
         [](shell::BACK& w, testing::ExitFixture&) { child<QPushButton>(w, "Command2")->click(); },
         true, true, ""},
        {"removable disk",
         [](shell::BACK& w, testing::ExitFixture&) {
             // Command3 opens the drive frame, the list then gets its choice, and ssc1 starts the
             // copy to it.
             child<QPushButton>(w, "Command3")->click();
             child<QComboBox>(w, "Drive1")->setCurrentIndex(1);
             child<QPushButton>(w, "ssc1")->click();
         },
         true, true, "BURN / COPY OPERATION COMPLETE"},
        {"fixed disk chosen",
         [](shell::BACK& w, testing::ExitFixture&) {
             child<QPushButton>(w, "Command3")->click();
             child<QComboBox>(w, "Drive1")->setCurrentIndex(0);
             child<QPushButton>(w, "ssc1")->click();
         },
         true, false, "YOU HAVE NOT SELECTED CD WRITER / REMOVABLE DISK"},
        {"cancel",
         [](shell::BACK& w, testing::ExitFixture&) { child<QPushButton>(w, "Command4")->click(); },
         false, false, ""},
    };
    for (const Case& c : cases) {
        // clerk_logged() reads the mark of user 2, so the window has to run as that user for its
        // choice to show there.
        testing::ExitFixture f(2);
        Drives drives(f);
        shell::BACK w(nullptr, drives.source());
        w.show();
        // The script is in place before the action, so a box raised by the click lands in it
        // instead of waiting for a person.
        msg::Script s;
        c.act(w, f);
        EXPECT_EQ(f.clerk_logged(), !c.cleared) << c.what;
        EXPECT_EQ(ui::program_ended(), c.ended) << c.what;
        EXPECT_EQ(s.last().text, QString::fromLatin1(c.message)) << c.what;
        // A failed copy or a wrong drive leaves the window open for another choice.
        if (!c.ended && c.cleared) {
            EXPECT_TRUE(w.isVisible()) << c.what;
        }
        // These extra checks hang on the text of `what`; a case renamed only in the table would
        // lose them without any failure.
        if (QString::fromLatin1(c.what) == u"fixed disk chosen") {
            EXPECT_EQ(s.last().title, u"Quorbel WRONG SELECTION");
            EXPECT_EQ(s.last().icon, msg::Icon::Critical);
            // The message alone would not prove a refusal, so the drive is also checked for a
            // copy.
            EXPECT_FALSE(QFile::exists(drives.fixed.root + QStringLiteral("/Firm")));
        }
        if (QString::fromLatin1(c.what) == u"removable disk") {
            EXPECT_TRUE(QFile::exists(drives.stick.root + QStringLiteral("/Firm")));
        }
    }
}

TEST(BackWindowTest, LettersPressTheButtonsAndTheDriveListKeepsAllButB) {
    struct Case {
        bool frame_first;    // the drive frame is open before the key
        bool in_drive_list;  // the key is typed in the drive list
        Qt::Key key;
        bool ended;
        bool frame_after;
    };
    // The first and sixth rows both send N: from a button it ends the program, from the drive list
    // it does not. B works from both places once the frame is open.
    const Case cases[] = {
        {false, false, Qt::Key_N, true, false},
        {false, false, Qt::Key_R, false, true},
        {false, false, Qt::Key_B, false, false},  // no drive frame: B does nothing
        {true, false, Qt::Key_B, true, true},     // burns to the chosen removable disk
        {true, true, Qt::Key_B, true, true},
        {true, true, Qt::Key_N, false, true},  // a letter for the drive list
        {true, false, Qt::Key_D, true, true},  // the hard-disk backup
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        testing::ExitFixture f(2);
        Drives drives(f);
        shell::BACK w(nullptr, drives.source());
        w.show();
        msg::Script s;
        if (c.frame_first) {
            child<QPushButton>(w, "Command3")->click();
            // The stick is chosen so that B can succeed; with the fixed disk at index 0 the copy
            // would be refused and the program would not end.
            child<QComboBox>(w, "Drive1")->setCurrentIndex(1);
        }
        // Command4 stands for any place outside the drive list. The casts are needed because the
        // two pointer types have no common type for the conditional operator.
        QWidget* target = c.in_drive_list
                              ? static_cast<QWidget*>(child<QComboBox>(w, "Drive1"))
                              : static_cast<QWidget*>(child<QPushButton>(w, "Command4"));
        QTest::keyClick(target, c.key);
        EXPECT_EQ(ui::program_ended(), c.ended) << n;
        // The window may already be closed when the program has ended, and isVisible() would then
        // be false for the frame in any case. isVisibleTo(&w) asks about the frame's own state
        // within the window.
        EXPECT_EQ(child<QGroupBox>(w, "Frame1")->isVisibleTo(&w), c.frame_after) << n;
    }
}

TEST(BackWindowTest, CKeyCancelsAndKeepsTheMark) {
    testing::ExitFixture f(2);
    shell::BACK w;
    w.show();
    // The key goes to the hard-disk button, not to Cancel, which shows that the letter works for
    // the window and not just for the button holding the focus.
    QTest::keyClick(child<QPushButton>(w, "Command1"), Qt::Key_C);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(f.clerk_logged());
    EXPECT_FALSE(ui::program_ended());
}

TEST(BackWindowTest, TheDriveFrameGrowsTheWindowAndMovesItUp) {
    testing::ExitFixture f;
    Drives drives(f);
    shell::BACK w(nullptr, drives.source());
    // The start position is fixed before the window is shown, so that the upward move can be
    // checked as 400 less kMoveUpBy.
    w.move(40, 400);
    w.show();
    msg::Script s;
    child<QPushButton>(w, "Command3")->click();
    // The height is a lower limit, since the layout may ask for more.
    EXPECT_GE(w.height(), shell::BACK::kExpandedHeight);
    EXPECT_EQ(w.y(), 400 - shell::BACK::kMoveUpBy);
    EXPECT_EQ(child<QComboBox>(w, "Drive1")->count(), 2);
    child<QPushButton>(w, "SSCommand1")->click();
    EXPECT_TRUE(s.last().text.startsWith(u"YOU HAVE TO PREPARE REWITABLE CD"));
}

TEST(AboutWindowTest, NamesTheFirmAndHasNoSystemInformationTool) {
    testing::ExitFixture f;
    shell::frmAbout w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"About Quorbel");
    // The name comes from the company file, where the fixture wrote it; the shared state holds
    // "Firm" instead.
    EXPECT_EQ(child<QLabel>(w, "lblTitle")->text(), u"MEDIPLUS PHARMA");
    msg::Script s;
    child<QPushButton>(w, "cmdSysInfo")->click();
    EXPECT_EQ(s.last().text, u"System Information Is Unavailable At This Time");
    EXPECT_TRUE(w.isVisible());
    child<QPushButton>(w, "cmdOK")->click();
    EXPECT_FALSE(w.isVisible());
}

TEST(AboutWindowTest, AnUnreadableFileLeavesTheTitleEmpty) {
    testing::ExitFixture f;
    // The path is changed before the window is built, and the label is read without show(), so the
    // title is settled in the constructor. The next fixture sets the path anew.
    module1().data_file_path = f.dir.file(QStringLiteral("missing.qdt"));
    shell::frmAbout w;
    EXPECT_TRUE(child<QLabel>(w, "lblTitle")->text().isEmpty());
}

TEST(InstructionsWindowTest, OnlyEscClosesIt) {
    // The window is on the heap because closing may delete it. The QPointer turns null in that
    // case, so both outcomes can be checked below.
    auto* w = new shell::s_users;
    QPointer<shell::s_users> alive(w);
    w->show();
    EXPECT_EQ(w->windowTitle(), u"INSTRUCTIONS TO SUPER USER");
    // Return and Space are included because they commonly press a focused button.
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space, Qt::Key_N}) {
        QTest::keyClick(w, k);
        EXPECT_TRUE(w->isVisible()) << k;
    }
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    // If the window has already deleted itself the pointer is null, and deleting null does
    // nothing.
    delete alive.data();
}

}  // namespace
}  // namespace qb
