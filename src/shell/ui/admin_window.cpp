#include "shell/ui/admin_window.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "shell/ui/MDIForm1.h"
#include "ui/entry_conventions.h"

namespace qb::shell {

void present_window(QWidget* window, QWidget* main) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* mdi = qobject_cast<MDIForm1*>(main)) {
        QMdiSubWindow* sub = mdi->area()->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    } else {
        window->show();
    }
}

void close_window_frame(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

FieldManners::FieldManners(QWidget* window, QLabel* hint_line)
    : QObject(window), hint_line_(hint_line) {
    for (QWidget* w : window->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            w->installEventFilter(this);
}

bool FieldManners::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    auto* edit = qobject_cast<QLineEdit*>(w);
    auto* button = qobject_cast<QAbstractButton*>(w);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (edit) {
                // After the click that gave the focus has placed the caret.
                QTimer::singleShot(0, edit, [e = QPointer<QLineEdit>(edit)] {
                    if (e && e->hasFocus()) e->selectAll();
                });
            }
            if (button && hint_line_) hint_line_->setText(w->property("hint").toString());
            break;
        case QEvent::FocusOut:
            if (hint_line_) hint_line_->clear();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // Enter presses a push button; a check box keeps its mark and moves on.
                if (qobject_cast<QPushButton*>(button))
                    button->click();
                else
                    ui::focus_next(button);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace qb::shell
