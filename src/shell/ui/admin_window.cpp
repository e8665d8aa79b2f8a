/*
 * Gives the line edits and buttons of one window shared focus and key behaviour through an event
 * filter. The constructor installs the filter on the widgets and fits the hint line, and from then
 * on eventFilter reacts to focus changes and Enter.
 */
#include "shell/ui/admin_window.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "ui/entry_conventions.h"

namespace qb::shell {

FieldManners::FieldManners(QWidget* window, QLabel* hint_line)
    : QObject(window), hint_line_(hint_line) {
    // The search sees just the children that exist now; a field created after this object gets
    // none of this behaviour.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            w->installEventFilter(this);
    ui::fit_hint_line(hint_line, window);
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
                    // The focus may have moved on before the timer fires, and then the text is
                    // left unselected.
                    if (e && e->hasFocus()) e->selectAll();
                });
            }
            if (button && hint_line_) hint_line_->setText(w->property("hint").toString());
            break;
        case QEvent::FocusOut:
            // Qt sends FocusOut to the old widget before FocusIn to the new one, so this cannot
            // wipe the next button's hint.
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
