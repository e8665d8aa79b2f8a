/*
 * Maps window names to openers in one shared table, where a later registration under a name
 * replaces the earlier, and asks the user's rights at each opening.
 */
#include "ui/window_registry.h"

#include <QHash>

#include "core/window_rights.h"

namespace qb::ui {

namespace {
QHash<QString, WindowOpener>& registry() {
    // Built on first use, so registrations made while other source files' statics are being
    // initialised find it ready.
    static QHash<QString, WindowOpener> r;
    return r;
}
}  // namespace

void register_window(const QString& name, WindowOpener opener) {
    registry().insert(name, std::move(opener));
}

bool has_window(const QString& name) { return registry().contains(name); }

bool may_open_window(const QString& name) { return has_window(name) && window_right(name); }

QStringList registered_windows() {
    QStringList names = registry().keys();
    names.sort();
    return names;
}

bool open_window(const QString& name, QWidget* main) {
    const auto it = registry().constFind(name);
    // An empty opener counts as none, since calling it would throw.
    if (it == registry().constEnd() || !*it || !window_right(name)) return false;
    (*it)(main);
    return true;
}

void clear_window_registry() { registry().clear(); }

}  // namespace qb::ui
