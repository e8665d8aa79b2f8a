#pragma once
// What the criteria windows of the sales and tax reports share beyond the
// window kit: one open window per name, brought to the front when opened
// again.

#include <QPointer>
#include <QString>
#include <functional>
#include <map>

#include "ui/window_kit.h"

namespace qb::sales_reports {

// The open window of the name, brought to the front, or a new one made and
// shown in the main window. A window that is closing counts as gone.
template <typename W>
W* reopen(const QString& name, QWidget* main, const std::function<W*()>& make) {
    static std::map<QString, QPointer<W>> open;
    QPointer<W>& w = open[name];
    if (w && !w->closing()) {
        ui::bring_to_front(w);
        return w;
    }
    w = make();
    ui::show_in_main(w, main);
    return w;
}

}  // namespace qb::sales_reports
