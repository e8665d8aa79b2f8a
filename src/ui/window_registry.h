#pragma once
// How the main window reaches the windows of every subsystem without linking
// them: each subsystem registers an opener under the window's given name at
// start-up; a menu item whose window has no opener stays disabled. Every
// opening goes through the user's rights (core/window_rights.h).

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qb::ui {

// Opens the window; `main` is the main window (the MDI parent), may be null.
using WindowOpener = std::function<void(QWidget* main)>;

void register_window(const QString& name, WindowOpener opener);
bool has_window(const QString& name);
// Whether the window is part of the program and the user may open it.
bool may_open_window(const QString& name);
// The names of every registered window, sorted.
QStringList registered_windows();
// Opens it; false when nothing is registered under the name or the user may
// not open it.
bool open_window(const QString& name, QWidget* main);
// Forgets every opener (tests).
void clear_window_registry();

}  // namespace qb::ui

// Registers an opener when the program starts, from the window's own source
// file: QB_REGISTER_WINDOW(led_act, [](QWidget* main) { ... });
// The program links the window libraries whole, so these always run.
#define QB_REGISTER_WINDOW(name, ...)                                  \
    namespace {                                                        \
    const bool qb_registered_##name = [] {                             \
        ::qb::ui::register_window(QStringLiteral(#name), __VA_ARGS__); \
        return true;                                                   \
    }();                                                               \
    }
