// The window side of an outcome: its box is shown, and the code of a list's
// current entry.

#include "ui/outcome_box.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../core/event_steps.h"
#include "core/db/database.h"

namespace qb {
namespace {

namespace steps = qb::testing::event_steps;

// The trigger refuses the insert into table c, so the zero count in table a shows that the failed
// event left no part of itself behind. The box must carry the trigger's own text after the general
// one.
TEST(OutcomeBoxTest, AFailedEventShowsItsBoxAndAnswersNotDone) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("event.qdt"));
    {
        auto db = db::Database::create(file);
        steps::make_tables(*db);
        db->exec_script(
            QStringLiteral("CREATE TRIGGER refuse_c BEFORE INSERT ON c BEGIN "
                           "SELECT RAISE(ABORT, 'no room'); END"));
    }
    // The script stands in for the real boxes and collects them, so it has to exist before an
    // outcome is shown.
    msg::Script script;
    EXPECT_FALSE(ui::show_outcome(steps::record(file, QStringLiteral("A"), 1)));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().text, outcome_texts::write_failed() + QStringLiteral("no room"));
    EXPECT_EQ(script.last().title, msg::title(QStringLiteral("REGRET")));
    EXPECT_EQ(db::Database::open(file, db::OpenMode::Shared)
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM a"))
                  .toInt(),
              0);

    // Done without a box shows nothing; done with an acknowledgement shows it.
    script.clear();
    EXPECT_TRUE(ui::show_outcome(Outcome::done()));
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(ui::show_outcome(Outcome::done_saying(
        msg::Message{QStringLiteral("SAVED"), QString(), msg::Buttons::Ok, msg::Icon::None, {}})));
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST(OutcomeBoxTest, ChosenCodeIsTheCurrentEntrysUnlessTheTypedTextLeftIt) {
    QComboBox list;
    list.addItem(QStringLiteral("ASPIRIN"), 7);
    list.addItem(QStringLiteral("BRUFEN"), 9);
    list.addItem(QStringLiteral("NO CODE"));
    // Adding the first entry to an empty QComboBox makes it current, so the test must clear the
    // choice itself.
    list.setCurrentIndex(-1);
    EXPECT_FALSE(ui::chosen_code(&list));
    list.setCurrentIndex(1);
    EXPECT_EQ(ui::chosen_code(&list), 9);
    // An entry added without data gives no code, rather than a code of 0.
    list.setCurrentIndex(2);
    EXPECT_FALSE(ui::chosen_code(&list));
    list.setEditable(true);
    list.setCurrentIndex(0);
    EXPECT_EQ(ui::chosen_code(&list), 7);
    // Editing the text leaves currentIndex at 0, so the index alone would still answer 7; the text
    // has to match the entry too.
    list.setEditText(QStringLiteral("ASPIR"));
    EXPECT_FALSE(ui::chosen_code(&list));
    EXPECT_FALSE(ui::chosen_code(nullptr));
}

}  // namespace
}  // namespace qb
