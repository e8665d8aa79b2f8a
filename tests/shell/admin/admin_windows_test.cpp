// The administration windows under the offscreen platform, with scripted boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "admin_fixture.h"
#include "core/messages.h"
#include "shell/admin_text.h"
#include "shell/ui/frmjobs.h"
#include "shell/ui/master.h"
#include "shell/ui/user.h"
#include "shell/ui/usr_mod.h"
#include "ui/window_registry.h"

namespace qb::shell {
namespace {

using testing::AdminCompany;
using testing::kSuperPassword;
namespace t = admin_text;

// Runs the four administration windows against a new company file for each test that needs data,
// calling their public methods or sending keys, then checks widgets, messages and stored rows.
// AdminCompany makes the file and logs in user 1 through the shared module1() settings, so a test
// that wants another user changes user_id after creating it. A msg::Script has to exist before the
// call that shows a box or asks for a password, since its queued replies are used during that
// call. Rows are likewise changed before the window that reads them is built.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Checks with hasFocus() hold only in the active window. A failed ASSERT_TRUE leaves just this
// helper, so the calling test carries on.
void activate(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

QStringList column(QTableWidget* g, int col) {
    QStringList out;
    // A cell without an item yields an empty string, so the result has one entry per row and
    // positions still match.
    for (int r = 0; r < g->rowCount(); ++r)
        out << (g->item(r, col) ? g->item(r, col)->text() : QString());
    return out;
}

TEST(AdminWindowsTest, EveryWindowIsRegisteredUnderItsName) {
    for (const char* name : {"master", "user", "usr_mod", "frmjobs"})
        EXPECT_TRUE(ui::has_window(QString::fromLatin1(name))) << name;
}

TEST(MasterWindowTest, OpensOnlyForTheSuperUser) {
    AdminCompany c;
    module1().user_id = 2;
    EXPECT_EQ(open_master(nullptr), nullptr);
    module1().user_id = 1;
    // The QPointer turns null if the window is destroyed elsewhere, which keeps the delete at the
    // end harmless.
    QPointer<master> w = open_master(nullptr);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isModal());
    delete w.data();
}

TEST(MasterWindowTest, ShowsTheStoredDetailsAndSavesWhatIsTyped) {
    AdminCompany c;
    // The three switches are not all alike, so chk1 cannot be showing either of the other two
    // columns unnoticed. The row must be set before the window is built, because the constructor
    // loads it.
    c.exec(
        "UPDATE super SET co_name = 'Old Name', max_cash_bno = 15, batch_list = 0, "
        "cont_vat = 1, use_mrp = 1");
    master w;
    ASSERT_TRUE(w.loaded());
    activate(&w);
    auto* name = child<QLineEdit>(&w, "Text1");
    EXPECT_EQ(name->text(), QStringLiteral("Old Name"));
    EXPECT_EQ(child<QLineEdit>(&w, "Text13")->text(), QStringLiteral("15"));
    EXPECT_FALSE(child<QCheckBox>(&w, "chk1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&w, "chk2")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&w, "chk3")->isChecked());

    name->setFocus();
    name->clear();
    // The "&" key enters "And " with its own blank, and the blank typed next adds another: "Sen "
    // + "And " + " " + "Sons" gives the two blanks expected here and in the saved row.
    QTest::keyClicks(name, QStringLiteral("Sen & Sons"));
    EXPECT_EQ(name->text(), QStringLiteral("Sen And  Sons"));
    EXPECT_EQ(child<QLabel>(&w, "Label14")->text(),
              QString::fromLatin1(firm_detail_fields()[0].hint));
    auto* batches = child<QCheckBox>(&w, "chk1");
    batches->setChecked(true);
    batches->setFocus();
    QTest::keyClick(batches, Qt::Key_Return);  // moves on without unticking
    EXPECT_TRUE(batches->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&w, "chk2")->hasFocus());
    msg::Script script;
    QTest::keyClick(child<QPushButton>(&w, "Command2"), Qt::Key_Return);
    EXPECT_TRUE(script.shown().empty());  // no message confirms the save
    EXPECT_EQ(c.scalar("SELECT co_name FROM super").toString(), QStringLiteral("Sen And  Sons"));
    // The switch ticked above reaches the running settings with the save, not just the file.
    EXPECT_EQ(module1().batch_list_on, kTrue);
    EXPECT_TRUE(w.isVisible());

    // An empty name is refused. The focus was last seen on chk2, so finding it in the name box
    // afterwards shows that the refusal moved it there.
    name->clear();
    w.save();
    EXPECT_EQ(script.last().text, t::kInvalidData);
    EXPECT_TRUE(name->hasFocus());
}

TEST(MasterWindowTest, ADamagedSettingsRowIsReportedAndTheWindowStaysShut) {
    AdminCompany c;
    // The user is still the super user here, so the null window comes from the missing row and not
    // from the permission check.
    c.exec("DELETE FROM super");
    msg::Script script;
    EXPECT_EQ(open_master(nullptr), nullptr);
    EXPECT_EQ(script.last().text, t::kDatabaseError);
    EXPECT_EQ(script.last().title, t::kCriticalErrorTitle);
}

TEST(UserWindowTest, ListUsersShowsNamesWithoutPasswordsThenClears) {
    AdminCompany c;
    c.add(QStringLiteral("Ravi"), QStringLiteral("ravi-pw"));
    user w;
    auto* list = child<QPushButton>(&w, "Command2");
    auto* grid = child<QTableWidget>(&w, "G1");
    msg::Script script;

    // A wrong password changes neither caption nor grid, and no box reports it: shown() is still
    // empty at the end of the test.
    script.type(QStringLiteral("wrong"));
    w.list_users();
    EXPECT_EQ(list->text(), t::kListUsers);
    EXPECT_TRUE(column(grid, 1).join(QString()).isEmpty());

    script.type(kSuperPassword);
    w.list_users();
    EXPECT_EQ(list->text(), t::kClearList);
    // Column 0 numbers the rows and does not hold user ids: Ravi was added after SUPER, who has id
    // 1, yet stands first in name order with number 1.
    EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("Ravi"), QStringLiteral("SUPER")}));
    for (int col = 0; col < grid->columnCount(); ++col)
        EXPECT_FALSE(column(grid, col).contains(QStringLiteral("ravi-pw")));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Logged In"));

    // The caption tells which way the button works. After a successful listing the next press
    // clears, leaving one blank row.
    script.type(kSuperPassword);
    w.list_users();
    EXPECT_EQ(list->text(), t::kListUsers);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(script.asked().size(), 3u);  // every press asks again
    EXPECT_TRUE(script.asked().back().password);
    EXPECT_TRUE(script.shown().empty());
}

TEST(UserWindowTest, ListUsersIsRefusedToOtherUsersWithoutAsking) {
    AdminCompany c;
    module1().user_id = 2;
    user w;
    msg::Script script;
    w.list_users();
    EXPECT_EQ(script.last().text, t::kSuperOnly);
    EXPECT_EQ(script.last().title, t::kPermissionDeniedTitle);
    // No password was asked for, so the user check comes before the prompt.
    EXPECT_TRUE(script.asked().empty());
}

TEST(UserWindowTest, SaveAsksToAcceptAndEmptiesTheBoxes) {
    AdminCompany c;
    user w;
    child<QLineEdit>(&w, "Text1")->setText(QStringLiteral("Asha"));
    child<QLineEdit>(&w, "Text2")->setText(QStringLiteral("pw"));
    child<QLineEdit>(&w, "Text3")->setText(QStringLiteral("pw"));
    msg::Script script;
    script.answer(msg::Answer::Yes);
    w.save();
    // The single box is the question itself; a successful save adds no message of its own.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().text, t::kAccept);
    EXPECT_EQ(script.last().title, t::kConfirmationTitle);
    EXPECT_EQ(script.last().default_answer, msg::Answer::Yes);
    EXPECT_TRUE(child<QLineEdit>(&w, "Text1")->text().isEmpty());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM users WHERE \"user\" = 'Asha'").toInt(), 1);
    for (const char* box : {"Text2", "Text3"})
        EXPECT_EQ(child<QLineEdit>(&w, box)->maxLength(), t::kPasswordLength);
}

TEST(UserModifyWindowTest, EnterInTheListChoosesAndSaveChangesThePassword) {
    AdminCompany c;
    const qint64 ravi = c.add(QStringLiteral("Ravi"), QStringLiteral("old"));
    usr_mod w;
    activate(&w);
    auto* list = child<QComboBox>(&w, "Combo1");
    ASSERT_EQ(list->count(), 2);
    list->setFocus();
    // The entries carry the user id as item data, so a user is found without relying on list
    // order.
    list->setCurrentIndex(list->findData(ravi));
    QTest::keyClick(list, Qt::Key_Return);
    auto* name = child<QLineEdit>(&w, "Text1");
    EXPECT_EQ(name->text(), QStringLiteral("Ravi"));
    EXPECT_TRUE(name->hasFocus());

    child<QLineEdit>(&w, "Text2")->setText(QStringLiteral("old"));
    child<QLineEdit>(&w, "Text3")->setText(QStringLiteral("new"));
    child<QLineEdit>(&w, "Text4")->setText(QStringLiteral("new"));
    msg::Script script;
    // Replies are used in order: Yes for the question, then Ok for the box saying the password was
    // changed.
    script.answer(msg::Answer::Yes).answer(msg::Answer::Ok);
    w.save();
    EXPECT_EQ(script.last().text, t::kChanged);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->count(), 2);

    // The super user cannot be deleted.
    list->setCurrentIndex(list->findData(1));
    // Works from the entry selected in the list, without Return having copied the name into Text1
    // first.
    w.remove();
    EXPECT_EQ(script.last().text, t::kSuperOnlyModified);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM users").toInt(), 2);
}

TEST(UnfinishedEntriesWindowTest, ShowsTheEntriesOrSaysThereAreNone) {
    AdminCompany c;
    msg::Script script;
    {
        // The constructor looks for entries and shows the message itself, so the script must
        // already exist.
        frmjobs empty;
        EXPECT_EQ(script.last().text, t::kNoUnfinished);
        EXPECT_EQ(script.last().title, t::kDataNotFoundTitle);
        EXPECT_EQ(child<QTableWidget>(&empty, "g1")->rowCount(), 0);
    }
    c.exec("INSERT INTO bills (srno, userid, op) VALUES (4, 1, 5), (2, 1, 2)");
    c.exec("INSERT INTO inventory (srno, usercode, op) VALUES (3, 1, 0)");
    script.clear();
    frmjobs w;
    EXPECT_TRUE(script.shown().empty());
    auto* g = child<QTableWidget>(&w, "g1");
    // Bills come before inventory, with srno 2 ahead of 4 although 4 was inserted first. The
    // numbering in column 0 starts again at 1 for the inventory row.
    EXPECT_EQ(column(g, 0), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(column(g, 2), (QStringList{"Counter Sales", "Kit Bill", "Purchase"}));
    EXPECT_EQ(column(g, 3), (QStringList{"2", "4", "3"}));

    // Sorting by a column merges its equal neighbours.
    emit g->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(g->rowSpan(0, 0), 2);
    EXPECT_EQ(column(g, 3).first(), QStringLiteral("2"));
}

}  // namespace
}  // namespace qb::shell
