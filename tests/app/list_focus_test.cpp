// The lists that drop open as the focus comes to them, keyed as a clerk keys
// them: Tab into the list opens it, Esc closes it and it stays shut while
// the focus stays, and coming back to it from another control opens it again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "clerk_keys.h"
#include "core/module1.h"
#include "shell/ui/MDIForm1.h"
#include "ui/window_registry.h"

using namespace qb;
using namespace qb::testing;

namespace {

bool list_open() {
    QApplication::processEvents();
    return QApplication::activePopupWidget() != nullptr;
}

// Tabs until the list has the focus (at most once round the window).
bool tab_to(const QString& list) {
    for (int i = 0; i < 60; ++i) {
        if (focused() == list) return true;
        press(Qt::Key_Tab);
    }
    return focused() == list;
}

}  // namespace

TEST(ListsOnFocus, OpenOnEntryCloseWithEscAndStayShutUntilEnteredAgain) {
    struct Case {
        const char* window;
        const char* list;
    } cases[] = {
        {"prod_not_sold", "Combo1"},  // the suppliers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        MainWindowShop s;
        module1().short_sup_mode = 0;  // from the menu, not for a supplier
        ASSERT_TRUE(ui::open_window(QString::fromLatin1(c.window), s.main));
        const QString list = QString::fromLatin1(c.list);
        if (list_open()) press(Qt::Key_Escape);  // a window that opens on its list
        ASSERT_TRUE(tab_to(list)) << focused().toStdString();
        EXPECT_TRUE(list_open()) << "entered, the list drops open";
        press(Qt::Key_Escape);
        EXPECT_FALSE(list_open()) << "Esc closes the list";
        EXPECT_EQ(focused(), list) << "Esc closes the list, not the window";
        EXPECT_FALSE(list_open()) << "the focus its list hands back does not open it again";
        press(Qt::Key_Tab);
        EXPECT_NE(focused(), list);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), list);
        EXPECT_TRUE(list_open()) << "entered again, it drops open again";
        press(Qt::Key_Escape);
        EXPECT_FALSE(list_open());
    }
}
