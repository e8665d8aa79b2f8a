/*
 * Applies the typing and focus rules of the ledger windows through one event filter. The
 * constructor watches the boxes already in the window; name_box, number_box and pass_through then
 * mark those with special rules. A key press is tested for pass-through, Enter, Escape, number
 * boxes and finally the typing rule, and the first that applies decides whether the box receives
 * it.
 */
#include "masters/ui/ledger_keys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ui/entry_conventions.h"

namespace qb::masters::ledger_ui {

namespace {

QLineEdit* edit_of(QObject* o) {
    if (auto* e = qobject_cast<QLineEdit*>(o)) return e;
    if (auto* c = qobject_cast<QComboBox*>(o)) return c->isEditable() ? c->lineEdit() : nullptr;
    return nullptr;
}

}  // namespace

void capitalise_box(QLineEdit* box) {
    const QString text = box->text();
    const QString out =
        capitalise_words(text.toLower(), QStringLiteral(" "), QStringLiteral("."), text);
    // setText fires textChanged, which calls this again for a name box; stopping when nothing
    // changes ends that loop.
    if (out == text) return;
    const int caret = box->cursorPosition();
    box->setText(out);
    // setText moves the caret to the end, which would disturb typing in the middle of a word.
    box->setCursorPosition(caret);
}

LedgerKeys::LedgerKeys(QWidget* window, QLabel* hint_line, TypedRule rule, QColor check_back)
    : QObject(window),
      window_(window),
      hint_line_(hint_line),
      rule_(rule),
      check_back_(check_back) {
    for (QWidget* w : window->findChildren<QWidget*>()) watch(w);
    ui::fit_hint_line(hint_line, window);
}

void LedgerKeys::watch(QWidget* w) {
    // The inner edit of an editable combo is skipped because the combo itself is watched.
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) return;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QAbstractButton*>(w))
        w->installEventFilter(this);
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setAutoFillBackground(true);
        QPalette p = c->palette();
        p.setColor(QPalette::Window, check_back_);
        c->setPalette(p);
    }
}

void LedgerKeys::name_box(QLineEdit* box, bool ampersand) {
    if (ampersand) ampersand_boxes_.insert(box);
    connect(box, &QLineEdit::textChanged, box, [box] { capitalise_box(box); });
}

void LedgerKeys::number_box(QLineEdit* box) { number_boxes_.insert(box); }

void LedgerKeys::pass_through(QWidget* w) { passed_.insert(w); }

// Answering true swallows the event; false lets the box handle it as usual.
bool LedgerKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    auto* button = qobject_cast<QAbstractButton*>(w);
    auto* check = qobject_cast<QCheckBox*>(w);
    switch (event->type()) {
        case QEvent::FocusIn:
            // Check boxes are buttons too, so they also show their hint here.
            if (button && hint_line_) hint_line_->setText(w->property("hint").toString());
            if (check) {
                QPalette p = check->palette();
                p.setColor(QPalette::Window, qb::ui::kFocusBack);
                p.setColor(QPalette::WindowText, Qt::white);
                check->setPalette(p);
            }
            break;
        case QEvent::FocusOut:
            if (hint_line_) hint_line_->clear();
            if (check) {
                QPalette p = check->palette();
                p.setColor(QPalette::Window, check_back_);
                p.setColor(QPalette::WindowText, Qt::black);
                check->setPalette(p);
            }
            break;
        case QEvent::KeyPress: {
            // Comes before the Enter and Escape handling, so a passed box gets those keys too; its
            // focus changes are still handled above.
            if (passed_.contains(w)) return false;
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (button && !check) {
                    button->click();
                    return true;
                }
                // Enter moves on from a check box without changing the tick.
                if (check) {
                    qb::ui::focus_next(w);
                    return true;
                }
                return false;
            }
            if (k->key() == Qt::Key_Escape && (button || check)) {
                window_->close();
                return true;
            }
            const QString text = k->text();
            // Arrows, Backspace and other keys without a single printable character go straight to
            // the box.
            if (text.size() != 1 || !text.at(0).isPrint()) return false;
            const QChar c = text.at(0);
            QLineEdit* edit = edit_of(w);
            // Digits pass, and so does the first point: after "12.5" another point is swallowed,
            // as are letters and signs.
            if (number_boxes_.contains(w)) {
                if (c.isDigit()) return false;
                if (c == u'.' && edit && !edit->text().contains(u'.')) return false;
                return true;
            }
            QString replaced = typed_character(rule_, c);
            // Overrides the general rule's answer for boxes registered with the ampersand option.
            if (c == u'&' && ampersand_boxes_.contains(w)) replaced = kAmpersandReplacement;
            // An unchanged character is left to the box. A different one is inserted at the caret
            // in its place, and an empty replacement drops the key altogether.
            if (replaced == QString(c)) return false;
            if (!replaced.isEmpty() && edit) edit->insert(replaced);
            return true;
        }
        default:
            break;
    }
    return false;
}

}  // namespace qb::masters::ledger_ui
