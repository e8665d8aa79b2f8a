#pragma once
// Whether the logged-in user may open a window, decided in one place for
// every opener: the menu, the short menu, a window's button, a shortcut. The
// main window gives the decision (the right of the window's menu item) when
// it is made; until then every window is refused, so that rights fail closed.

#include <QString>
#include <functional>

namespace qb {

using WindowRight = std::function<bool(const QString& window)>;

// Gives the decision; an empty one refuses every window.
void set_window_rights(WindowRight may_open);
// The decision for a window by its given name.
bool window_right(const QString& window);

}  // namespace qb
