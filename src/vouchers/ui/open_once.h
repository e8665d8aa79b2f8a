#pragma once
// What the vouchers' windows share: they open once (a window already open
// under its given name is brought to the front as it is, else a new one is
// made and shown), and the report windows' keys.

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

#include "ui/entry_conventions.h"
#include "ui/window_kit.h"

namespace qb::vouchers {

template <typename Window, typename Make>
Window* open_once(const QString& name, QWidget* main, Make make, bool maximised = false) {
    if (QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr) {
        for (QMdiSubWindow* s : area->subWindowList())
            if (auto* w = qobject_cast<Window*>(s->widget()); w && w->objectName() == name) {
                area->setActiveSubWindow(s);
                return w;
            }
    } else {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<Window*>(top); w && w->objectName() == name) {
                w->raise();
                w->activateWindow();
                return w;
            }
    }
    Window* w = make();
    ui::show_in_main(w, main, maximised);
    return w;
}

// The report windows' keys, in any of their controls: Esc closes the window,
// Enter moves on as Tab does. True when the key was taken.
inline bool report_window_key(QWidget* window, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        ui::close_window_frame(window);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (QWidget* at = QApplication::focusWidget()) ui::focus_next(at);
        return true;
    }
    return false;
}

}  // namespace qb::vouchers
