#include "masters/ui/ledger_window_support.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "core/db/database.h"
#include "core/messages.h"
#include "core/module1.h"
#include "masters/ledger_text.h"

namespace qb::masters::ledger_ui {

QString data_file() { return module1().data_file_path; }

bool show_outcome(const LedgerOutcome& o) {
    if (o.ok) return true;
    msg::show(o.message);
    return false;
}

bool guarded_read(const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const db::DbError& e) {
        msg::show(ledger_text::kReadFailed + e.message(), ledger_text::kTitleRegret,
                  msg::Buttons::Ok, msg::Icon::Critical);
        return false;
    }
}

void show_window(QWidget* window, QWidget* main, bool maximised) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr) {
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, sub, &QWidget::close);
        maximised ? sub->showMaximized() : sub->show();
        area->setActiveSubWindow(sub);
        return;
    }
    maximised ? window->showMaximized() : window->show();
}

}  // namespace qb::masters::ledger_ui
