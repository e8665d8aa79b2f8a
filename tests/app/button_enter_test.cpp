// Windows where Enter moves the focus on from every control, buttons
// included: Enter on a button passes over it (Space presses it).
#include <gtest/gtest.h>

#include <QApplication>

#include "clerk_keys.h"
#include "core/messages.h"
#include "shell/ui/MDIForm1.h"
#include "ui/window_registry.h"

using namespace qb;
using namespace qb::testing;

TEST(ButtonEnter, EnterOnAButtonMovesOnInTheLedgerWindows) {
    struct Case {
        const char* window;
        const char* button;  // pressed, it would move the focus or open a report
    } cases[] = {{"ledger_sum", "Command2"}, {"trial_bal", "Command1"}, {"clos", "Command1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        MainWindowShop s;
        msg::Script script;
        ASSERT_TRUE(ui::open_window(QString::fromLatin1(c.window), s.main));
        const QString button = QString::fromLatin1(c.button);
        for (int i = 0; i < 40 && focused() != button; ++i) {
            if (QApplication::activePopupWidget()) press(Qt::Key_Escape);
            press(Qt::Key_Tab);
        }
        ASSERT_EQ(focused(), button);
        const QString after_tab = [&] {
            press(Qt::Key_Tab);
            const QString next = focused();
            press(Qt::Key_Tab, Qt::ShiftModifier);
            return next;
        }();
        ASSERT_EQ(focused(), button);
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), after_tab) << "Enter goes where Tab goes";
        EXPECT_TRUE(script.shown().empty()) << "the button was not pressed";
    }
}
