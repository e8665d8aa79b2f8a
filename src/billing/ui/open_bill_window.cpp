/*
 * Brings forward a bill window that is already open under the given object name, or creates and
 * shows a new one. It looks among the MDI subwindows when the main window has such an area,
 * otherwise among the visible top-level windows.
 */
#include "billing/ui/open_bill_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "billing/ui/bill_window.h"
#include "ui/window_kit.h"

namespace qb::billing {

void open_bill_window(const QString& name, QWidget* main,
                      const std::function<BillWindow*()>& make) {
    if (QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr) {
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->widget() && s->widget()->objectName() == name) {
                area->setActiveSubWindow(s);
                return;
            }
    } else {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) {
                w->raise();
                w->activateWindow();
                return;
            }
    }
    // make() runs only after the search found nothing, so no spare window is built.
    ui::show_in_main(make(), main, true);
}

}  // namespace qb::billing
