#include "ui/entry_conventions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace qb::ui {

namespace {
bool is_field(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) ||
           qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o) ||
           qobject_cast<QAbstractSpinBox*>(o);
}
// The focus given back by the window (after a refused value, or when the
// window is active again) comes with the text selected, so the next typing
// replaces it. Tab, Enter and the mouse keep their own caret.
void select_on_return(QWidget* w, Qt::FocusReason reason) {
    if (reason != Qt::OtherFocusReason && reason != Qt::ActiveWindowFocusReason) return;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->lineEdit()) combo->lineEdit()->selectAll();
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
        box->selectAll();
    }
}

}  // namespace

void focus_next(QWidget* from) {
    if (!from) return;
    // A field's own parts (an editable combo's line edit) hand the focus back
    // to the field; the next field is past them.
    auto part_of_from = [from](QWidget* w) {
        while (w->focusProxy()) w = w->focusProxy();
        return w == from || from->isAncestorOf(w);
    };
    // A part that hands its focus to a field taken out of the tab order (an
    // optional list's line edit) is out of it as well.
    auto takes_tab = [](QWidget* w) {
        while (w->focusProxy()) w = w->focusProxy();
        return (w->focusPolicy() & Qt::TabFocus) != 0;
    };
    QWidget* next = from->nextInFocusChain();
    while (next && next != from &&
           (!(next->focusPolicy() & Qt::TabFocus) || !takes_tab(next) || !next->isVisible() ||
            !next->isEnabled() || part_of_from(next)))
        next = next->nextInFocusChain();
    if (next && next != from) next->setFocus(Qt::TabFocusReason);
}

bool enter_moves_on(QObject* watched, const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (auto* b = qobject_cast<QAbstractButton*>(watched)) {
        b->click();
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(watched)) focus_next(w);
    return true;
}

void paint_focus(QWidget* field, bool focused, const QColor& back, const QColor& text) {
    QPalette p = field->palette();
    p.setColor(QPalette::Base, focused ? back : QColor(Qt::white));
    p.setColor(QPalette::Text, focused ? text : QColor(Qt::black));
    field->setPalette(p);
}

void set_hint(QWidget* field, const QString& hint) { field->setProperty("hint", hint); }

void fit_hint_line(QLabel* line, const QWidget* window) {
    if (!line || !window) return;
    const QString shown = line->text();
    int widest = line->minimumWidth();
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QString hint = w->property("hint").toString();
        if (hint.isEmpty()) continue;
        line->setText(hint);
        widest = std::max(widest, line->sizeHint().width());
    }
    line->setText(shown);
    line->setMinimumWidth(widest);
}

EntryConventions::EntryConventions(QWidget* window, QLabel* hint_line,
                                   std::function<bool()> confirm_close)
    : QObject(window),
      window_(window),
      hint_line_(hint_line),
      confirm_close_(std::move(confirm_close)) {
    for (QWidget* w : window->findChildren<QWidget*>()) apply_to(w);
    window->installEventFilter(this);
    fit_hint_line(hint_line, window);
}

void EntryConventions::apply_to(QWidget* field) {
    if (!field) return;
    if (!field->property("hint").toString().isEmpty()) fit_hint_line(hint_line_, window_);
    if (is_field(field) || qobject_cast<QAbstractButton*>(field)) field->installEventFilter(this);
    // The keys typed into an editable combo reach its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

void EntryConventions::set_focus_colours(const QColor& back, const QColor& text) {
    back_ = back;
    text_ = text;
}

bool EntryConventions::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // An editable combo's line edit answers as the combo.
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget());
        combo && qobject_cast<QLineEdit*>(w) && combo->lineEdit() == w)
        w = combo;
    const bool field = is_field(w);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (field) {
                select_on_return(w, static_cast<QFocusEvent*>(event)->reason());
                paint_focus(w, true, back_, text_);
                if (hint_line_) hint_line_->setText(w->property("hint").toString());
            } else if (hint_line_ && qobject_cast<QAbstractButton*>(w)) {
                // a button says what it does; one with nothing to say leaves the line
                if (const QString hint = w->property("hint").toString(); !hint.isEmpty())
                    hint_line_->setText(hint);
            }
            break;
        case QEvent::FocusOut:
            if (field) paint_focus(w, false);
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape) {
                if (auto* combo = qobject_cast<QComboBox*>(w);
                    combo && combo->view() && combo->view()->isVisible())
                    return false;  // Esc closes the open list first
                if (!confirm_close_ || confirm_close_()) window_->close();
                return true;
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && field &&
                !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w)) {
                if (auto* combo = qobject_cast<QComboBox*>(w);
                    combo && combo->view() && combo->view()->isVisible())
                    return false;
                focus_next(w);
                return true;
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && enter_everywhere_) {
                if (qobject_cast<QAbstractButton*>(w)) {
                    focus_next(w);
                    return true;
                }
                if (w == window_) {  // left to the window by the control with the focus
                    focus_next(window_->focusWidget());
                    return true;
                }
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace qb::ui
