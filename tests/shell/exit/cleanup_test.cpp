// The clean-up commands as the menu runs them: questions, effects, messages.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "core/db/database.h"
#include "core/messages.h"
#include "core/schema/upgrade.h"
#include "exit_fixture.h"
#include "shell/ui/cleanup_commands.h"
#include "ui/window_registry.h"

namespace qb {
namespace {

using msg::Answer;

// The leading blank belongs to the title, and the comparisons are exact. The same holds for the
// two blanks inside kError.
const QString kRegret = QStringLiteral(" Quorbel : REGRET.");
const QString kError = QStringLiteral("ERROR ENCOUNTERED DURING THE PROCESS.  RETRY.");

// The fixture's two batches and two bill lines each carry a 1, so an untouched file gives 2 + 2 =
// 4. An empty table would make its SUM NULL, and with it the whole result 0.
qint64 locked_rows(const testing::ExitFixture& f) {
    return f
        .value(QStringLiteral("SELECT (SELECT SUM(purchased) FROM inventory) + "
                              "(SELECT SUM(mod) FROM bills)"))
        .toLongLong();
}
// In the fixture's file this is (4 + 1) + (6 + 0) = 11.
double taken_units(const testing::ExitFixture& f) {
    return f.value(QStringLiteral("SELECT SUM(t_sqty + t_fqty) FROM inventory")).toDouble();
}
// The fixture marks users 2 and 3, which makes 2 before any reset.
qint64 logged_users(const testing::ExitFixture& f) {
    return f.value(QStringLiteral("SELECT COUNT(*) FROM users WHERE logged <> 0")).toLongLong();
}
// This count comes from the rights file, the others in this group from the company file.
qint64 rights_rows(const testing::ExitFixture& f) {
    return f.rights_value(QStringLiteral("SELECT COUNT(*) FROM menu")).toLongLong();
}
// The number sits in the password column of super. The fixture sets it to 7, the same value its
// rights rows carry in comid.
QString company_number(const testing::ExitFixture& f) {
    return f.value(QStringLiteral("SELECT password FROM super")).toString();
}

TEST(SetAllDataModifiableTest, ChangesDataOnlyAfterTwoYesAnswers) {
    struct Case {
        std::vector<Answer> answers;
        size_t boxes;
        bool changed;
    };
    // The box counts follow the path taken: two questions and the acknowledgement make 3, a No at
    // the second question stops at 2, and a No at the first stops at 1.
    const Case cases[] = {
        {{Answer::Yes, Answer::Yes}, 3, true},
        {{Answer::Yes, Answer::No}, 2, false},
        {{Answer::No}, 1, false},
    };
    for (const Case& c : cases) {
        testing::ExitFixture f;
        msg::Script s;
        // The command asks while it runs, so the answers have to be queued beforehand.
        for (Answer a : c.answers) s.answer(a);
        shell::run_set_all_data_modifiable();
        ASSERT_EQ(s.shown().size(), c.boxes);
        EXPECT_EQ(s.shown()[0].title, u"Quorbel : WARNING");
        // With No as the default, a box dismissed by its default button changes nothing.
        EXPECT_EQ(s.shown()[0].default_answer, Answer::No);
        EXPECT_EQ(locked_rows(f), c.changed ? 0 : 4);
        if (c.changed) {
            EXPECT_EQ(s.shown()[1].text, u"YOU HAVE SELECTED TO SET DATA.  PROCEED ?");
            EXPECT_EQ(s.last().text, u"OPERATION SUCCESFULL.");
            EXPECT_EQ(s.last().title, u" Quorbel : ACKNOWLEDGEMENT");
        }
    }
}

TEST(SetAllDataModifiableTest, AFailedStepChangesNothingAndSaysSo) {
    testing::ExitFixture f;
    // Without bills the step on that table must fail. The inventory sum still being 2 then shows
    // that the other step is not kept alone. locked_rows cannot serve here, since its query reads
    // bills too.
    f.exec(QStringLiteral("DROP TABLE bills"));
    msg::Script s;
    s.answer(Answer::Yes).answer(Answer::Yes);
    shell::run_set_all_data_modifiable();
    EXPECT_EQ(f.value(QStringLiteral("SELECT SUM(purchased) FROM inventory")).toInt(), 2);
    EXPECT_EQ(s.last().text, kError);
    EXPECT_EQ(s.last().title, kRegret);
}

TEST(RemoveUserPermissionsTest, EmptiesTheRightsAndClearsTheCompanyNumberSilently) {
    testing::ExitFixture f;
    msg::Script s;
    s.answer(Answer::Yes);
    shell::run_remove_user_permissions();
    // The question is the only box, with no acknowledgement after the work. ASSERT also stops the
    // test before shown()[0] is read from an empty list.
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].text, u"THIS WILL REMOVE ALL PERMISSIONS FOR ALL USERS. PROCEED?");
    EXPECT_EQ(s.shown()[0].title, u"Quorbel");
    // One Yes changes two files: the number in the company file goes from 7 to 0, and the rights
    // file loses its two rows.
    EXPECT_EQ(company_number(f), u"0");
    EXPECT_EQ(rights_rows(f), 0);
}

TEST(RemoveUserPermissionsTest, NoOrAnUnusableRightsFileLeavesBothFilesAsTheyWere) {
    {
        testing::ExitFixture f;
        msg::Script s;
        s.answer(Answer::No);
        shell::run_remove_user_permissions();
        EXPECT_EQ(company_number(f), u"7");
        EXPECT_EQ(rights_rows(f), 2);
    }
    {
        // A rights file without its table: the company file's change is rolled back.
        testing::ExitFixture f;
        {
            // The inner scope closes this connection before the command opens the file. What
            // remains is a valid database without the table, so opening works and the delete
            // fails.
            auto sec = db::Database::open(f.rights, db::OpenMode::Shared);
            sec->exec(QStringLiteral("DROP TABLE menu"));
        }
        msg::Script s;
        s.answer(Answer::Yes);
        shell::run_remove_user_permissions();
        EXPECT_EQ(company_number(f), u"7");
        EXPECT_EQ(s.last().text, kError);
    }
    {
        // No rights file at all: nothing to delete there.
        testing::ExitFixture f;
        // A missing rights file counts as success, unlike one without its table: the number is
        // still cleared and no error box follows the question.
        QFile::remove(f.rights);
        msg::Script s;
        s.answer(Answer::Yes);
        shell::run_remove_user_permissions();
        EXPECT_EQ(company_number(f), u"0");
        EXPECT_EQ(s.shown().size(), 1u);
    }
}

TEST(TroubleShootingTest, ClearsTheTakenUnitsOnlyForTheMaintenanceCode) {
    struct Case {
        // nullopt stands for a cancelled prompt, which differs from an empty QString, a blank that
        // was accepted.
        std::optional<QString> typed;
        bool cleared;
    };
    // The match is exact in case, and accepting the prefilled 100 unchanged does nothing.
    const Case cases[] = {
        {QStringLiteral("TULIP"), true}, {QStringLiteral("tulip"), false},
        {QStringLiteral("100"), false},  {QString(), false},
        {std::nullopt, false},
    };
    for (const Case& c : cases) {
        testing::ExitFixture f;
        msg::Script s;
        s.type(c.typed);
        shell::run_trouble_shooting();
        ASSERT_EQ(s.asked().size(), 1u);
        EXPECT_EQ(s.asked()[0].prompt, u"Enter Password");
        EXPECT_EQ(s.asked()[0].title, u"Quorbel Trouble shooting");
        EXPECT_EQ(s.asked()[0].default_text, u"100");
        EXPECT_TRUE(s.asked()[0].password);
        // Success and refusal are both silent, so the stock figures are the only sign of which one
        // happened.
        EXPECT_TRUE(s.shown().empty());
        EXPECT_EQ(taken_units(f), c.cleared ? 0.0 : 11.0)
            << c.typed.value_or("(cancel)").toStdString();
    }
}

TEST(TroubleShootingTest, LeavesTheUnitsSoldFromAnNPBatchAlone) {
    testing::ExitFixture f;
    // The new row brings the total from 11 to 16, and only its 5 may remain. It carries both the
    // batch NP and sup_code -1, so this test does not show which of the two spares it.
    f.exec(
        QStringLiteral("INSERT INTO inventory (mcode, batch, packing, a_sqty, t_sqty, t_fqty, "
                       "sup_code, op) VALUES (3, 'NP', '1', 0, 5, 0, -1, 3)"));
    msg::Script s;
    s.type(QStringLiteral("TULIP"));
    shell::run_trouble_shooting();
    EXPECT_EQ(
        f.value(QStringLiteral("SELECT t_sqty FROM inventory WHERE sup_code = -1")).toDouble(),
        5.0);
    EXPECT_EQ(taken_units(f), 5.0);  // every other batch cleared
}

TEST(TroubleShootingTest, TriesOnceAndSaysSoWhenAnotherStationHoldsTheFile) {
    testing::ExitFixture f;
    // The lock lasts until release(), so no amount of waiting could let the command through; it
    // has to give up and report.
    f.hold(QStringLiteral("exclusive"), -1);
    msg::Script s;
    s.type(QStringLiteral("TULIP"));
    shell::run_trouble_shooting();
    // taken_units opens the company file itself, so the lock has to be gone before the check.
    f.release();
    EXPECT_EQ(s.last().text, kError);
    EXPECT_EQ(taken_units(f), 11.0);
}

TEST(TroubleShootingTest, AnUpgradedOlderFileGetsTheMaintenanceCode) {
    testing::ExitFixture f;
    // Dropping the column gives the file the shape of an older one, which the upgrade then has to
    // complete.
    f.exec(QStringLiteral("ALTER TABLE super DROP COLUMN tshoot_code"));
    {
        // The scope ends the exclusive connection before value() and the command open the file
        // again.
        auto db = db::Database::open(f.company, db::OpenMode::Exclusive);
        const auto r = schema::upgrade_company_file(*db);
        EXPECT_TRUE(r.added.contains(QStringLiteral("super.tshoot_code")));
    }
    // The column does not hold the code as readable text, yet the typed code is accepted below, so
    // the two cannot be compared as plain strings.
    EXPECT_FALSE(
        f.value(QStringLiteral("SELECT tshoot_code FROM super")).toString().contains(u"TULIP"));
    msg::Script s;
    s.type(QStringLiteral("TULIP"));
    shell::run_trouble_shooting();
    EXPECT_EQ(taken_units(f), 0.0);
}

TEST(ResetAllUsersTest, ClearsEveryMarkAndSaysDone) {
    testing::ExitFixture f;
    msg::Script s;
    // No answer is queued, unlike for the commands that ask first. Both marks go, so the count
    // falls from 2 to 0.
    shell::run_reset_all_users();
    EXPECT_EQ(logged_users(f), 0);
    EXPECT_EQ(s.last().text, u"Done");
}

TEST(CleanupCommandsTest, AreTheSuperUsersAlone) {
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"set all data modifiable", shell::run_set_all_data_modifiable},
        {"remove user permissions", shell::run_remove_user_permissions},
        {"trouble shooting", shell::run_trouble_shooting},
        {"reset all users", shell::run_reset_all_users},
    };
    for (const auto& [name, run] : commands) {
        // User 2 is the clerk. The commands take the user from the shared state that the fixture
        // fills, not from an argument.
        testing::ExitFixture f(2);
        msg::Script s;
        // Everything a command could ask for is supplied, so one that wrongly ran for the clerk
        // would go through to the end and show up in the checks below.
        s.answer(Answer::Yes).answer(Answer::Yes).type(QStringLiteral("TULIP"));
        run();
        // The clerk is turned away without any box, not even a refusal.
        EXPECT_TRUE(s.shown().empty() && s.asked().empty()) << name;
        EXPECT_EQ(locked_rows(f), 4) << name;
        EXPECT_EQ(taken_units(f), 11.0) << name;
        EXPECT_EQ(logged_users(f), 2) << name;
        EXPECT_EQ(company_number(f), u"7") << name;
        EXPECT_EQ(rights_rows(f), 2) << name;
    }
}

// The three runs share one fixture and depend on their order: No first, then Yes with a plain file
// in the way, then Yes after that file is removed.
TEST(BackupCommandTest, CopiesAfterYesAndSaysWhetherItWorked) {
    testing::ExitFixture f;
    const QString copy = f.dir.file(QStringLiteral("backup/Firm"));
    {
        msg::Script s;
        s.answer(Answer::No);
        shell::run_backup_command();
        EXPECT_EQ(s.shown()[0].text, u"SELECT YES TO TAKE BACKUP. NO FOR NO BACKUP TO BE DONE.");
        EXPECT_EQ(s.shown()[0].title, u"Quorbel BACKUP REMINDER.");
        EXPECT_EQ(s.shown().size(), 1u);
    }
    // A plain file in the folder's place: the copy fails with the system's words.
    QFile plain(f.dir.file(QStringLiteral("backup")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    {
        msg::Script s;
        s.answer(Answer::Yes);
        shell::run_backup_command();
        EXPECT_EQ(s.last().text, u"Not a directory. Backup not done.");
    }
    plain.remove();  // a fresh directory: the folder is made
    {
        msg::Script s;
        s.answer(Answer::Yes);
        shell::run_backup_command();
        EXPECT_EQ(s.last().text, u"Backup done.");
        EXPECT_TRUE(QFile::exists(copy));
    }
}

TEST(CleanupCommandsTest, AreReachedThroughTheirMenuItemsNames) {
    // The menu finds its targets by these strings, so a name changed in the registry alone would
    // leave its menu item without a target.
    for (const char* name :
         {"mmsetdata", "mmremove", "mmtrouble", "mmall", "mmbackup", "BACK", "frmAbout", "s_users"})
        EXPECT_TRUE(ui::has_window(QString::fromLatin1(name))) << name;
    // The default user is 1, which the command requires; as the clerk the marks would stay.
    testing::ExitFixture f;
    msg::Script s;
    ASSERT_TRUE(ui::open_window(QStringLiteral("mmall"), nullptr));
    EXPECT_EQ(logged_users(f), 0);
}

}  // namespace
}  // namespace qb
