// Users: adding, listing, renaming, password change and deletion.

#include "shell/users.h"

#include <gtest/gtest.h>

#include <QFile>

#include "admin_fixture.h"
#include "core/password.h"
#include "shell/admin_text.h"

namespace qb::shell {
namespace {

using testing::AdminCompany;
using testing::kSuperPassword;
using Focus = UserFocus;
namespace t = admin_text;

// Answers the accept question with yes, for tests in which the question itself is not the point.
const Confirm yes = [] { return true; };

// Reads the column straight from the file instead of through the user functions, so a test sees
// what was really written.
QString stored_password(const AdminCompany& c, qint64 id) {
    return c.scalar("SELECT password FROM users WHERE userid = ?", {id}).toString();
}

TEST(AddUserTest, StoresTheTrimmedNameAsTypedAndAHashOfThePassword) {
    AdminCompany c;
    // The password and its retype differ only in outer spaces and are still accepted, so they are
    // compared after trimming. The space inside the name has to survive.
    ASSERT_TRUE(add_user(c.file, QStringLiteral("  Ravi Kumar "), QStringLiteral(" s3cret "),
                         QStringLiteral("s3cret"), yes)
                    .ok);
    const auto row = c.open()->query_one(
        QStringLiteral("SELECT userid, password, logged FROM users WHERE \"user\" = 'Ravi Kumar'"));
    ASSERT_TRUE(row);
    // Id 1 belongs to the super user, so a new user must get a higher one.
    EXPECT_GT(row->integer(QStringLiteral("userid")), 1);
    EXPECT_FALSE(row->yes(QStringLiteral("logged")));
    const QString stored = row->text(QStringLiteral("password"));
    EXPECT_TRUE(is_password_hash(stored));
    EXPECT_TRUE(verify_password(stored, QStringLiteral("s3cret")));
    // The hash is made from the trimmed password, so the text with its spaces must not verify
    // against it.
    EXPECT_FALSE(verify_password(stored, QStringLiteral(" s3cret ")));
}

TEST(AddUserTest, RefusesWhatItMayNotStore) {
    // The table fixes which message, title and field to return to belong to each refusal. An empty
    // password is the one case that moves the focus nowhere. Spaces alone count as empty, and the
    // retype is compared with case, so pw and pW differ.
    struct Case {
        const char* what;
        const char* name;
        const char* password;
        const char* retype;
        QString message;
        QString title;
        Focus focus;
    } cases[] = {
        {"empty name", "  ", "pw", "pw", t::kInvalidUserName, t::kInvalidDataTitle, Focus::Name},
        {"empty password", "Asha", "  ", "  ", t::kNullPassword, t::kInvalidDataDotTitle,
         Focus::None},
        {"retype differs", "Asha", "pw", "pW", t::kConfirmAgain, t::kRegretTitle, Focus::Retype},
        {"name in another case", "ravi", "pw", "pw", t::kNameCreated, t::kRegretTitle, Focus::Name},
        {"the super user's name", "super", "pw", "pw", t::kNameCreated, t::kRegretTitle,
         Focus::Name},
    };
    AdminCompany c;
    // Gives the "ravi" case a name to collide with; "super" collides with the user every new
    // company already has.
    c.add(QStringLiteral("Ravi"));
    const int users = c.scalar("SELECT COUNT(*) FROM users").toInt();
    for (const Case& k : cases) {
        // The callback notes that it was called and then says yes. A refusal that came only after
        // the question would therefore show up here, and wrongly accepted data would be stored and
        // change the count below.
        bool asked = false;
        const UserOutcome o =
            add_user(c.file, QString::fromLatin1(k.name), QString::fromLatin1(k.password),
                     QString::fromLatin1(k.retype), [&] { return asked = true; });
        EXPECT_FALSE(o.ok) << k.what;
        EXPECT_EQ(o.message.text, k.message) << k.what;
        EXPECT_EQ(o.message.title, k.title) << k.what;
        EXPECT_EQ(o.focus, k.focus) << k.what;
        EXPECT_FALSE(asked) << k.what;
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM users").toInt(), users);
}

TEST(AddUserTest, NoToAcceptAddsNobody) {
    AdminCompany c;
    const UserOutcome o = add_user(c.file, QStringLiteral("Asha"), QStringLiteral("pw"),
                                   QStringLiteral("pw"), [] { return false; });
    EXPECT_FALSE(o.ok);
    // Declining is the user's own choice, so the outcome is not ok but carries nothing to show.
    EXPECT_FALSE(o.has_message());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM users WHERE \"user\" = 'Asha'").toInt(), 0);
}

TEST(AddUserTest, AsksWithTheFileFreeAndChecksTheNameAgainUnderTheLock) {
    AdminCompany c;
    // While the question is open another station may write: the file is not held.
    const UserOutcome o =
        add_user(c.file, QStringLiteral("Asha"), QStringLiteral("pw"), QStringLiteral("pw"), [&] {
            // This runs inside the accept question. The exclusive open can succeed only if
            // add_user has let go of the file by then, and the row it inserts makes the first
            // check of the name out of date.
            auto other = db::Database::open(c.file, db::OpenMode::Exclusive);
            other->exec(
                QStringLiteral("INSERT INTO users (\"user\", password, logged) "
                               "VALUES ('ASHA', 'x', 0)"));
            return true;
        });
    // The answer was yes, so only a second look at the name can stop the insert. The single row
    // left is the one the other station wrote.
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message.text, t::kNameCreated);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM users WHERE upper(\"user\") = 'ASHA'").toInt(), 1);
}

TEST(ListUsersTest, ListsNamesAndLoggedMarksOnlyForTheSuperUsersPassword) {
    AdminCompany c;
    const qint64 ravi = c.add(QStringLiteral("Ravi"));
    c.add(QStringLiteral("asha"));
    c.exec("UPDATE users SET logged = 1 WHERE userid = ?", {ravi});

    // The refusals are silent: the outcome is not ok but has no message. The null string takes the
    // same path as a wrong password.
    for (const QString& wrong : {QStringLiteral("sup3r"), QStringLiteral("Sup3r "), QString()}) {
        const UserOutcome refused = list_users(c.file, wrong).outcome;
        EXPECT_FALSE(refused.ok);
        EXPECT_FALSE(refused.has_message());
    }

    const UserListing l = list_users(c.file, kSuperPassword);
    ASSERT_TRUE(l.outcome.ok);
    // The two added users and the super user. With a plain byte order "Ravi" would come before
    // "asha", because capitals sort first; the lower-case name is there to show that case is
    // ignored.
    ASSERT_EQ(l.users.size(), 3u);
    EXPECT_EQ(l.users[0].name, QStringLiteral("asha"));  // ordered by name, without case
    EXPECT_EQ(l.users[1].name, QStringLiteral("Ravi"));
    EXPECT_TRUE(l.users[1].logged);
    EXPECT_FALSE(l.users[0].logged);
}

TEST(ModifyUserTest, RenamesAndChangesThePasswordAfterTheRightOldOne) {
    AdminCompany c;
    const qint64 id = c.add(QStringLiteral("Ravi"), QStringLiteral("old"));
    // The old password is typed with a leading space and the new one with spaces on both sides.
    // Both must be trimmed, or the old one would not verify and the new one would not match its
    // retype.
    const UserOutcome o =
        modify_user(c.file, id, QStringLiteral(" RAVI K "), QStringLiteral(" old"),
                    QStringLiteral(" new1 "), QStringLiteral("new1"), yes);
    ASSERT_TRUE(o.ok);
    // Success has a message too, with an empty title, so has_message() alone does not tell a
    // failure from a success.
    EXPECT_EQ(o.message.text, t::kChanged);
    EXPECT_TRUE(o.message.title.isEmpty());
    EXPECT_EQ(c.scalar("SELECT \"user\" FROM users WHERE userid = ?", {id}).toString(),
              QStringLiteral("RAVI K"));
    EXPECT_TRUE(verify_password(stored_password(c, id), QStringLiteral("new1")));
    EXPECT_FALSE(verify_password(stored_password(c, id), QStringLiteral("old")));
}

// User 1 may be changed like any other user, although delete_user refuses him. He is known by his
// id and not by the name SUPER, which this test replaces.
TEST(ModifyUserTest, TheSuperUsersNameAndPasswordCanBeChanged) {
    AdminCompany c;
    ASSERT_TRUE(modify_user(c.file, 1, QStringLiteral("Owner"), kSuperPassword,
                            QStringLiteral("n3w"), QStringLiteral("n3w"), yes)
                    .ok);
    EXPECT_EQ(c.scalar("SELECT \"user\" FROM users WHERE userid = 1").toString(),
              QStringLiteral("Owner"));
    EXPECT_TRUE(verify_password(stored_password(c, 1), QStringLiteral("n3w")));
}

TEST(ModifyUserTest, RefusesWithoutChangingAnything) {
    // Ravi's id is known only once he has been added, so the table holds 0 and the loop puts the
    // real id in. Where message and title are {}, the refusal is silent and only moves the focus:
    // any of the three password fields left empty leads back to the old password.
    struct Case {
        const char* what;
        qint64 id;  // 0: Ravi
        const char* name;
        const char* old_pw;
        const char* new_pw;
        const char* retype;
        QString message;
        QString title;
        Focus focus;
    } cases[] = {
        {"empty name", 0, " ", "old", "n", "n", t::kInvalidUserName, t::kInvalidDataTitle,
         Focus::Name},
        {"old password empty", 0, "Ravi", " ", "n", "n", {}, {}, Focus::OldPassword},
        {"new password empty", 0, "Ravi", "old", "", "n", {}, {}, Focus::OldPassword},
        {"retype empty", 0, "Ravi", "old", "n", "", {}, {}, Focus::OldPassword},
        {"another user's name in another case", 0, "ASHA", "old", "n", "n", t::kNameInUse,
         t::kDuplicateTitle, Focus::Name},
        {"wrong old password", 0, "Ravi", "OLD", "n", "n", t::kInvalidOldPassword, t::kRegretTitle,
         Focus::Name},
        {"retype differs", 0, "Ravi", "old", "n", "m", t::kConfirmAgain, t::kRegretTitle,
         Focus::Retype},
        {"user gone", 999, "Nobody", "old", "n", "n", t::kUserNotTraced, t::kDataMissingTitle,
         Focus::None},
    };
    AdminCompany c;
    const qint64 ravi = c.add(QStringLiteral("Ravi"), QStringLiteral("old"));
    c.add(QStringLiteral("Asha"));
    const QString before = stored_password(c, ravi);
    for (const Case& k : cases) {
        // Several cases pass Ravi's own unchanged name and are refused for another reason, so a
        // user's own name does not count as a duplicate. Every case accepts, so the refusal cannot
        // come from the answer.
        const UserOutcome o = modify_user(
            c.file, k.id ? k.id : ravi, QString::fromLatin1(k.name), QString::fromLatin1(k.old_pw),
            QString::fromLatin1(k.new_pw), QString::fromLatin1(k.retype), yes);
        EXPECT_FALSE(o.ok) << k.what;
        EXPECT_EQ(o.message.text, k.message) << k.what;
        EXPECT_EQ(o.message.title, k.title) << k.what;
        EXPECT_EQ(o.focus, k.focus) << k.what;
    }
    // Checked once after all the cases: a single one that wrote anything would leave a different
    // hash or name behind.
    EXPECT_EQ(stored_password(c, ravi), before);
    EXPECT_EQ(c.scalar("SELECT \"user\" FROM users WHERE userid = ?", {ravi}).toString(),
              QStringLiteral("Ravi"));
}

TEST(DeleteUserTest, RefusesTheSuperUserAndUsersWithEntries) {
    // Each case puts an entry in one table only, so each check has to work without the others. The
    // message names the place where the entry was found.
    struct Case {
        const char* what;
        const char* insert;  // an entry of the user (bound to his id), or none
        QString message;
        QString title;
    } cases[] = {
        {"day book", "INSERT INTO daybok (vouctype, userid) VALUES ('REC', ?)", t::kInDayBook,
         t::kRegretTitle},
        {"stock batches only", "INSERT INTO inventory (mcode, usercode) VALUES (1, ?)",
         t::kInPurchases, t::kRegretTitle},
        {"bill lines", "INSERT INTO bills (op, userid) VALUES (1, ?)", t::kInBookings,
         t::kRegretTitle},
    };
    AdminCompany c;
    // The super user has no entries at this point, so the refusal rests on his id alone.
    const UserOutcome super = delete_user(c.file, 1);
    EXPECT_EQ(super.message.text, t::kSuperOnlyModified);
    EXPECT_EQ(super.message.title, t::kInvalidOperationTitle);
    for (const Case& k : cases) {
        // A new user for each case keeps the entries of earlier cases from causing the refusal.
        const qint64 id = c.add(QString::fromLatin1(k.what));
        c.exec(k.insert, {id});
        const UserOutcome o = delete_user(c.file, id);
        EXPECT_FALSE(o.ok) << k.what;
        EXPECT_EQ(o.message.text, k.message) << k.what;
        EXPECT_EQ(o.message.title, k.title) << k.what;
        EXPECT_EQ(o.focus, Focus::List) << k.what;
        // The refusal must leave the user in place as well as report it.
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM users WHERE userid = ?", {id}).toInt(), 1)
            << k.what;
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM users WHERE userid = 1").toInt(), 1);
}

TEST(DeleteUserTest, DeletesAUserWithoutEntries) {
    AdminCompany c;
    const qint64 id = c.add(QStringLiteral("Temp"));
    // The bills table is not empty, so the check has to look for this user's entries and not for
    // entries in general.
    c.exec("INSERT INTO bills (op, userid) VALUES (1, 1)");  // another user's line
    const UserOutcome o = delete_user(c.file, id);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.message.text, t::kDeleted);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM users WHERE userid = ?", {id}).toInt(), 0);

    // Deleting an id that is already gone is reported as missing data, not taken as a second
    // success.
    const UserOutcome again = delete_user(c.file, id);
    EXPECT_EQ(again.message.text, t::kDataNotTraced);
    EXPECT_EQ(again.message.title, t::kDataMissingTitle);
}

TEST(UserListTest, RefreshListsUsersByNameAndChooseReadsOne) {
    AdminCompany c;
    const qint64 ravi = c.add(QStringLiteral("Ravi"));
    const UserList l = refresh_users(c.file);
    ASSERT_TRUE(l.outcome.ok);
    // Ravi and the super user. Ravi has the higher id but comes first, which shows the order is by
    // name.
    ASSERT_EQ(l.users.size(), 2u);
    EXPECT_EQ(l.users[0].name, QStringLiteral("Ravi"));
    EXPECT_EQ(l.users[0].id, ravi);
    EXPECT_EQ(l.users[1].id, 1);

    EXPECT_EQ(choose_user(c.file, ravi).name, QStringLiteral("Ravi"));
    // An id can vanish between listing and choosing; the answer is a message and a return to the
    // list.
    const ChosenUser gone = choose_user(c.file, 999);
    EXPECT_EQ(gone.outcome.message.text, t::kRequiredNotTraced);
    EXPECT_EQ(gone.outcome.focus, Focus::List);

    // Removes the super user too, the only way to an empty list. The focus then goes to the name
    // field and not to the list.
    c.exec("DELETE FROM users");
    const UserList none = refresh_users(c.file);
    EXPECT_EQ(none.outcome.message.text, t::kNoUsers);
    EXPECT_EQ(none.outcome.focus, Focus::Name);
}

TEST(UserPasswordsTest, NoPasswordEverReachesTheDataFileInClear) {
    AdminCompany c;
    // The first is Asha's password, the second replaces it, and the third becomes the super
    // user's. They are long and unusual so that a match in the file cannot be chance.
    const QString secrets[] = {QStringLiteral("ClearOne77"), QStringLiteral("ClearTwo88"),
                               QStringLiteral("ClearSup99")};
    ASSERT_TRUE(add_user(c.file, QStringLiteral("Asha"), secrets[0], secrets[0], yes).ok);
    const qint64 asha = c.scalar("SELECT userid FROM users WHERE \"user\" = 'Asha'").toLongLong();
    ASSERT_TRUE(
        modify_user(c.file, asha, QStringLiteral("Asha"), secrets[0], secrets[1], secrets[1], yes)
            .ok);
    ASSERT_TRUE(
        modify_user(c.file, 1, QStringLiteral("SUPER"), kSuperPassword, secrets[2], secrets[2], yes)
            .ok);
    QFile f(c.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Raw bytes are searched instead of the table because SQLite can leave old content in freed
    // space, where a replaced password would no longer show up in a query.
    const QByteArray bytes = f.readAll();
    for (const QString& s : secrets) EXPECT_FALSE(bytes.contains(s.toUtf8())) << s.toStdString();
    // Every stored password is a hash.
    for (const db::Row& r : c.open()->query(QStringLiteral("SELECT password FROM users")))
        EXPECT_TRUE(is_password_hash(r.text(QStringLiteral("password"))));
}

}  // namespace
}  // namespace qb::shell
