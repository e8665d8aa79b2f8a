#pragma once
// The vouchers' windows open once: a window already open under its given name
// is brought to the front as it is, else a new one is made and shown.

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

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

}  // namespace qb::vouchers
