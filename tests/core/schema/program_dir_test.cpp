// Laying out a program directory, rights rows and the scratch databases.

#include "core/program_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

#include "core/db/database.h"
#include "core/password.h"
#include "core/schema/schema.h"
#include "core/schema/template.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

using db::Database;
using db::OpenMode;

// An empty string from lay_out_program_dir means success and any other text is the error, which is
// why the results are compared with QString() throughout these tests.
TEST(ProgramDirTest, LaysOutADirectoryFromNothing) {
    testing::TempProgramDir tmp;
    QDir layouts(tmp.file(QStringLiteral("layouts")));
    QDir().mkpath(layouts.path());
    QFile f(layouts.filePath(QStringLiteral("s1e.qrb")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("layout");
    // Closing writes out the buffered bytes, so the stub is complete on disk before the layout is
    // copied. Its content does not matter, as only the name is looked for in the new directory.
    f.close();

    const QString office = tmp.file(QStringLiteral("office"));
    ASSERT_EQ(lay_out_program_dir(office, QStringLiteral("Boss 1"), layouts.path()), QString());
    for (const char* name : {"Qorb.qdt", "report.sec", "emit.mdb", "com.mus", "s1e.qrb", "backup"})
        EXPECT_TRUE(QFileInfo::exists(QDir(office).filePath(QString::fromLatin1(name)))) << name;

    // The password given to the layout must end up in the template as a hash for user 1. The
    // second check changes only the case of one letter, so it fails if passwords are ever compared
    // without case.
    auto qdt =
        Database::open(QDir(office).filePath(schema::kTemplateFileName), OpenMode::SharedReadOnly);
    const QString stored =
        qdt->scalar(QStringLiteral("SELECT password FROM users WHERE userid = 1")).toString();
    EXPECT_TRUE(verify_password(stored, QStringLiteral("Boss 1")));
    EXPECT_FALSE(verify_password(stored, QStringLiteral("boss 1")));
    auto sec = Database::open(QDir(office).filePath(kRightsFileName), OpenMode::SharedReadOnly);
    // The table has one column per declared right and two more. The grant test below finds its
    // rows by user and comid.
    EXPECT_EQ(sec->columns(QStringLiteral("menu")).size(), 2 + schema::rights_columns().size());
    auto clock = Database::open(QDir(office).filePath(kClockFileName), OpenMode::SharedReadOnly);
    EXPECT_EQ(clock->scalar(QStringLiteral("SELECT jkl FROM emit")).toString(), u"00:00");

    // A RIFF file starts with its tag and a four-byte size, so the WAVE tag sits at offset 8. The
    // usual header takes 44 bytes, and 44100 bytes of sound follow it, 44144 in all.
    const QByteArray wave = splash_wave();
    EXPECT_TRUE(wave.startsWith("RIFF") && wave.mid(8, 4) == "WAVE");
    EXPECT_EQ(wave.size(), 44 + 22050 * 2);
}

// A setup killed at any step leaves the directory as it is at that moment: it
// never holds a template (least of all one whose super user has no password),
// and a later setup lays it out whole.
TEST(ProgramDirTest, AnInterruptedSetupLeavesNothingThatLooksLaidOut) {
    testing::TempProgramDir tmp;
    const QString office = tmp.file(QStringLiteral("office"));
    QStringList steps;
    // True as soon as the directory holds anything at all. Listing a directory that does not exist
    // gives an empty list, so one that has not been made yet counts as not laid out.
    auto looks_laid_out = [&] {
        return QFileInfo::exists(QDir(office).filePath(schema::kTemplateFileName)) ||
               !QDir(office).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
    };
    ASSERT_EQ(lay_out_program_dir(office, QStringLiteral("pw"), QString(),
                                  [&](const QString& made) {
                                      // The callback runs once per finished step, and at each call
                                      // the target must still be empty or absent. This holds only
                                      // if the files are made elsewhere and put in place after the
                                      // last call.
                                      steps << made;
                                      EXPECT_FALSE(looks_laid_out()) << made.toStdString();
                                  }),
              QString());
    // The count also fixes the second stop below: with five steps the stops are 0 and 4, the first
    // and the last call.
    EXPECT_EQ(steps.size(), 5);
    EXPECT_TRUE(looks_laid_out());

    // Stopped at its first or its last step: nothing in place, nothing left beside it.
    for (int stop : {0, int(steps.size()) - 1}) {
        // A new directory for each stop keeps what one interrupted run might leave from hiding in
        // the next.
        testing::TempProgramDir other;
        const QString dir = other.file(QStringLiteral("office"));
        int step = 0;
        const QString error =
            lay_out_program_dir(dir, QStringLiteral("pw"), QString(), [&](const QString&) {
                // The counter is compared before it goes up, so stop 0 throws in the first call
                // and stop 4 in the fifth.
                if (step++ == stop) throw std::runtime_error("stopped");
            });
        // The exception does not escape from the layout; its text comes back as the error, like
        // any other failure.
        EXPECT_EQ(error, u"stopped");
        // The parent is listed, not the office directory, so that a work directory left beside the
        // target is found. Hidden entries are included because such a directory could have a name
        // that starts with a dot.
        EXPECT_TRUE(QDir(other.path())
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                        .isEmpty())
            << stop;
        // The same path is used again without any tidying up, so an interrupted run must not block
        // the next one.
        EXPECT_EQ(lay_out_program_dir(dir, QStringLiteral("pw"), QString()), QString());
    }
}

// The first layout goes into the temporary directory itself, so a directory that exists but is
// empty is accepted. It is the files of the first layout that make the second call fail.
TEST(ProgramDirTest, RefusesToOverwriteAnExistingDirectory) {
    testing::TempProgramDir tmp;
    ASSERT_EQ(lay_out_program_dir(tmp.path(), QStringLiteral("a"), QString()), QString());
    const QString qdt = tmp.file(schema::kTemplateFileName);
    // The lambda's file is closed when it returns, so no handle is open on the template during the
    // second call.
    const QByteArray before = [&] {
        QFile f(qdt);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_NE(lay_out_program_dir(tmp.path(), QStringLiteral("b"), QString()), QString());
    QFile f(qdt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file is compared, not just the password, so any rewrite of the template with the
    // password of the second call would show.
    EXPECT_EQ(f.readAll(), before);
    // Nor does it lay out anything without a password.
    testing::TempProgramDir other;
    EXPECT_NE(lay_out_program_dir(other.path(), QString(), QString()), QString());
    EXPECT_FALSE(QFileInfo::exists(other.file(schema::kTemplateFileName)));
}

// User 2 is granted rights twice for company 7 and user 3 once, with an unknown right tried in
// between. The rows are read only at the end, so they show the outcome of all four calls together.
TEST(ProgramDirTest, GrantWritesOneRightsRowPerUserAndCompany) {
    testing::TempProgramDir tmp;
    ASSERT_EQ(lay_out_program_dir(tmp.path(), QStringLiteral("a"), QString()), QString());
    // The right is spelled sal_cb here and Sal_cb further down, and both calls succeed: names of
    // rights are matched without regard to case.
    EXPECT_EQ(
        grant_rights(tmp.path(), 2, 7, {QStringLiteral("sal_cb"), QStringLiteral("ACC_cemod")}),
        QString());
    // Without a list of rights the user gets every one of them, which the loop at the end checks
    // column by column.
    EXPECT_EQ(grant_rights(tmp.path(), 3, 7), QString());
    EXPECT_NE(grant_rights(tmp.path(), 2, 7, {QStringLiteral("no_such_right")}), QString());
    EXPECT_EQ(grant_rights(tmp.path(), 2, 7, {QStringLiteral("Sal_cb")}), QString());  // replaces

    auto sec = Database::open(tmp.file(kRightsFileName), OpenMode::SharedReadOnly);
    const auto two =
        sec->query(QStringLiteral("SELECT * FROM menu WHERE \"user\" = 2 AND comid = 7"));
    // One row after two successful grants means the second took the place of the first. ACC_cemod,
    // given only the first time, must be off again: a grant sets the whole list and does not add
    // to it.
    ASSERT_EQ(two.size(), 1u);
    EXPECT_TRUE(two[0].yes(QStringLiteral("Sal_cb")));
    EXPECT_FALSE(two[0].yes(QStringLiteral("ACC_cemod")));
    auto three = sec->query_one(QStringLiteral("SELECT * FROM menu WHERE \"user\" = 3"));
    ASSERT_TRUE(three);
    for (const QString& right : schema::rights_columns())
        EXPECT_TRUE(three->yes(right)) << right.toStdString();
}

// Asking for the path is what makes the file, so each database can be opened and its tables
// checked without a separate step to create it.
TEST(ProgramDirTest, ScratchDatabasesArePrivateAndMadeOnFirstUse) {
    testing::TempProgramDir tmp;
    struct Case {
        ScratchDb which;
        const char* file;
        QStringList tables;
    };
    const Case cases[] = {
        {ScratchDb::Temp, "temp.mdb", {"bills", "inventory", "stk_rpt"}},
        {ScratchDb::Report, "report.mdb", {"led_sum"}},
        {ScratchDb::Orders, "orders.mdb", {"orders"}},
        {ScratchDb::LedgerView, "ledger_view.mdb", {"led_sum"}},
    };
    for (const Case& c : cases) {
        const QString path = scratch_db_path(tmp.path(), c.which);
        EXPECT_EQ(QFileInfo(path).fileName(), QLatin1String(c.file));
        // Together these two checks place the file under the scratch directory and not directly in
        // the program directory, where the shared files are.
        EXPECT_TRUE(path.startsWith(scratch_dir(tmp.path())));
        EXPECT_NE(QFileInfo(path).absolutePath(), QDir(tmp.path()).absolutePath());
        auto db = Database::open(path, OpenMode::Exclusive);
        for (const QString& t : c.tables) EXPECT_TRUE(db->has_table(t)) << c.file;
        // The delete shows that the file can be written to. The connection closes at the end of
        // each round, before the file is opened again below.
        db->exec(QStringLiteral("DELETE FROM ") + c.tables.first());
    }
    // A second call finds the file and keeps its rows.
    const QString temp = scratch_db_path(tmp.path(), ScratchDb::Temp);
    // The connection is a temporary that closes at the end of this statement, so the row is stored
    // before the path is asked for again. If that call made the file anew, the count would be 0.
    Database::open(temp, OpenMode::Shared)
        ->exec(QStringLiteral("INSERT INTO stk_rpt (ref) VALUES (5)"));
    auto again = Database::open(scratch_db_path(tmp.path(), ScratchDb::Temp), OpenMode::Shared);
    EXPECT_EQ(again->scalar(QStringLiteral("SELECT COUNT(*) FROM stk_rpt")).toInt(), 1);
}

TEST(SetupCommandTest, LaysOutAndGrantsFromTheCommandLine) {
    const QString exe = testing::helper_path(QStringLiteral("quorbel-setup"));
    ASSERT_TRUE(QFileInfo::exists(exe)) << exe.toStdString();
    testing::TempProgramDir tmp;
    const QString office = tmp.file(QStringLiteral("office"));
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    // The password comes from the environment, so the program has no need to prompt for it and the
    // test cannot hang on input.
    env.insert(QStringLiteral("QUORBEL_SUPER_PASSWORD"), QStringLiteral("Boss1"));
    // No directory of this name is made here. The exit code of 0 below shows that setup works
    // without any layouts to copy.
    env.insert(QStringLiteral("QUORBEL_LAYOUTS_DIR"), tmp.file(QStringLiteral("none")));
    p.setProcessEnvironment(env);
    p.start(exe, {office});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    auto qdt =
        Database::open(QDir(office).filePath(schema::kTemplateFileName), OpenMode::SharedReadOnly);
    EXPECT_TRUE(verify_password(
        qdt->scalar(QStringLiteral("SELECT password FROM users WHERE userid = 1")).toString(),
        QStringLiteral("Boss1")));

    // One QProcess serves all the runs; each has to be waited for before the next start, and its
    // environment stays set.
    p.start(exe, {office});  // a second layout is refused
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_NE(p.exitCode(), 0);

    // Rights are granted for a company by its name or number, never for one that is not there.
    ASSERT_TRUE(QFile::copy(QDir(office).filePath(schema::kTemplateFileName),
                            QDir(office).filePath(QStringLiteral("Apex.qdt"))));
    p.start(exe, {office, QStringLiteral("companies")});
    ASSERT_TRUE(p.waitForFinished());
    // The copied template counts as a company and is listed under its base name with a number, a
    // tab between them. The template itself does not appear.
    EXPECT_EQ(p.readAllStandardOutput(), "1\tApex\n");
    // The first argument after grant is the user and the next one the company. The file is
    // Apex.qdt, so the lower-case name shows that case does not matter.
    for (const char* company : {"apex", "1"}) {
        p.start(exe, {office, QStringLiteral("grant"), QStringLiteral("2"),
                      QString::fromLatin1(company), QStringLiteral("Sal_cb")});
        ASSERT_TRUE(p.waitForFinished());
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // Only company 1 exists, so the number 2 must fail just as an unknown name does.
    for (const char* company : {"Nobody", "2"}) {
        p.start(exe, {office, QStringLiteral("grant"), QStringLiteral("2"),
                      QString::fromLatin1(company)});
        ASSERT_TRUE(p.waitForFinished());
        EXPECT_NE(p.exitCode(), 0) << company;
    }
    auto sec = Database::open(QDir(office).filePath(kRightsFileName), OpenMode::SharedReadOnly);
    // Four grants were tried and a single row is left: the second good one replaced the first, and
    // the two failures wrote nothing. A stray row would give a list such as 1,1 or 1,2.
    EXPECT_EQ(sec->scalar(QStringLiteral("SELECT group_concat(comid) FROM menu")).toString(), u"1");
}

// Checks that options are not taken for a directory name. The program runs inside the temporary
// directory, so a folder called --help or -x would turn up there and fail the last check of the
// loop.
TEST(SetupCommandTest, HelpPrintsTheUsageAndAsksForNothing) {
    const QString exe = testing::helper_path(QStringLiteral("quorbel-setup"));
    testing::TempProgramDir tmp;
    QProcess p;
    p.setWorkingDirectory(tmp.path());
    auto env = QProcessEnvironment::systemEnvironment();
    // The variable may be set on the machine that runs the tests. Without it, a wrongly started
    // setup has to ask for a password and is found out.
    env.remove(QStringLiteral("QUORBEL_SUPER_PASSWORD"));
    p.setProcessEnvironment(env);
    for (const char* option : {"--help", "-h", "-x"}) {
        p.start(exe, {QString::fromLatin1(option)});
        p.closeWriteChannel();  // a password prompt would read an empty line and fail
        ASSERT_TRUE(p.waitForFinished());
        // Help that was asked for goes to standard output with code 0; an unknown option gives the
        // same usage on standard error with code 2.
        const bool help = QByteArray(option) != "-x";
        EXPECT_EQ(p.exitCode(), help ? 0 : 2) << option;
        const QByteArray out = help ? p.readAllStandardOutput() : p.readAllStandardError();
        EXPECT_TRUE(out.startsWith("usage: quorbel-setup DIR")) << option << out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(tmp.file(QString::fromLatin1(option)))) << option;
    }
}

}  // namespace
}  // namespace qb
