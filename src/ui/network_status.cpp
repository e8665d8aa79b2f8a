#include "ui/network_status.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace qb::ui {

db::RetryPolicy status_line_retry(QLabel* status, StatusTexts texts, int max_tries) {
    QPointer<QLabel> line(status);
    db::RetryPolicy p;
    p.max_tries = max_tries;
    p.on_busy = [line, busy = texts.busy](int attempt) {
        if (line && attempt == 1) line->setText(busy);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    p.on_cleared = [line, cleared = texts.cleared] {
        if (line) line->setText(cleared);
    };
    return p;
}

}  // namespace qb::ui
