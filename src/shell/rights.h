#pragma once
// The logged-in user's rights row (station/rights.h) applied to the main
// window's guarded items and to the modify flags of the shared state. Rights
// fail closed; the super user has every right.

#include <QHash>
#include <QString>
#include <optional>

#include "core/db/database.h"
#include "core/module1.h"
#include "shell/menu_tree.h"
#include "station/rights.h"

namespace qb::shell {

// Applies the row: sets the fifteen modify flags and may_discount in `m`
// (every flag for the super user) and answers, for every guarded item of the
// menu tree by name, whether the user may use it. Items without a rights
// column are not listed.
QHash<QString, bool> apply_rights(const std::optional<db::Row>& row, bool super_user, Module1& m);

// Whether the user may use an item (by the answers of apply_rights), and
// whether a super-user-only item is his to use.
bool item_allowed(const QHash<QString, bool>& rights, const QString& item, bool super_user);

// Whether the user may use a menu item: its right (every right for the super
// user), and a company-wide command only as the super user.
bool may_use_item(const MenuItem& item, const std::optional<db::Row>& row, bool super_user);

// Whether the user may open a window, by the same right as the menu items
// that open it, however it is opened: a window that an item open to everyone
// opens is open to everyone; one that only guarded items open needs the right
// of one of them; a window that no item opens has no right of its own.
bool may_open_window(const QString& window, const std::optional<db::Row>& row, bool super_user);

// Makes may_open_window, for the user logged in in the shared state, the
// decision that every opener of the program asks.
void install_window_rights();

}  // namespace qb::shell
