/*
 * Puts a Script in scope to stand in for the user at message boxes and input boxes, feeding it
 * answers first and reading back what was asked afterwards.
 */
#include <gtest/gtest.h>

#include "core/messages.h"

using namespace qb::msg;

TEST(Messages, AScriptAnswersInOrderThenFallsBackToTheDefaultButton) {
    Script s;
    s.answer(Answer::Yes);
    EXPECT_TRUE(ask_yes(QStringLiteral("DELETE ?"), title(QStringLiteral("CONFIRMATION"))));
    // The single queued answer is spent, so this question falls to its default button, No.
    EXPECT_FALSE(ask_yes(QStringLiteral("AGAIN ?"), title(QStringLiteral("CONFIRMATION"))));
    EXPECT_EQ(show(QStringLiteral("DONE."), QString(), Buttons::OkCancel), Answer::Ok);
    ASSERT_EQ(s.shown().size(), 3u);
    EXPECT_EQ(s.shown()[0].title, QStringLiteral("Quorbel : CONFIRMATION"));
    EXPECT_EQ(s.shown()[1].default_answer, Answer::No);
    EXPECT_EQ(s.last().text, QStringLiteral("DONE."));
}

TEST(Messages, InputBoxesAreScriptedToo) {
    Script s;
    // A queued std::nullopt comes back as no value, which differs from an empty text.
    s.type(QStringLiteral("secret")).type(std::nullopt);
    EXPECT_EQ(input({QStringLiteral("Password"), QString(), QString(), true}),
              QStringLiteral("secret"));
    EXPECT_EQ(input({QStringLiteral("Again"), QString(), QString(), false}), std::nullopt);
    EXPECT_EQ(s.asked().size(), 2u);
}
