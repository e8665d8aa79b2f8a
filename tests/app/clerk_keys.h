#pragma once
// The main window over a shop, and keys pressed as the user presses them: to
// the control with the focus, or into the list that is dropped open.

#include <QString>
#include <Qt>

#include "support/shop.h"
#include "support/typist.h"

class QMdiSubWindow;
class QWidget;

namespace qb::shell {
class MDIForm1;
}

namespace qb::testing {

// Keys go through the shared typist (support/typist.h): press, type,
// type_enter. The control with the focus by name; a list's own line edit
// counts as the list, and an open list as its list.
QString focused();
// The window of the document area that holds `w` (nullptr for none).
QMdiSubWindow* frame_of(QWidget* w);

// The shop with its sample, the shared state pointing at it (the super user,
// a year from April 2026) and the main window shown, loaded and active.
struct MainWindowShop {
    MainWindowShop();
    ~MainWindowShop();
    MainWindowShop(const MainWindowShop&) = delete;
    MainWindowShop& operator=(const MainWindowShop&) = delete;
    // The window of the active document frame.
    QWidget* active_window() const;

    Shop shop;
    shell::MDIForm1* main = nullptr;
};

}  // namespace qb::testing
