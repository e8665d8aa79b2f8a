#include "ui/date_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "core/dates.h"
#include "core/module1.h"
#include "core/text_rules.h"

namespace qb::ui {

int legacy_key_code(int qt_key) {
    switch (qt_key) {
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        default:
            return qt_key & 0xffff;
    }
}

void mask_caret_step(QLineEdit* box, int caret, int key_code) {
    if (!box) return;
    const auto target = mask_caret_target(box->cursorPosition(), caret, key_code);
    const int pos = target ? *target : box->cursorPosition();
    if (pos < 0) return;
    box->setSelection(pos, 1);
}

QSize DateBox::minimumSizeHint() const {
    const QSize base = QLineEdit::minimumSizeHint();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QMargins m = textMargins() + contentsMargins();
    // The line edit keeps a small margin each side of its text.
    const QSize text(fontMetrics().horizontalAdvance(displayText()) + 4 + m.left() + m.right(),
                     base.height());
    const QSize need = style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, this);
    return {std::max(base.width(), need.width()), base.height()};
}

DateBox::DateBox(QWidget* parent, Kind kind) : QLineEdit(parent), kind_(kind) {
    setInputMask(kind == Kind::Date ? QStringLiteral("99/99/99;_") : QStringLiteral("99/9999;_"));
}

QDate DateBox::date() const {
    return kind_ == Kind::Date ? parse_dmy(text()) : parse_expiry(text());
}

void DateBox::set_date(const QDate& d) {
    setText(kind_ == Kind::Date ? format_dmy(d) : format_expiry(d));
}

void DateBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    pressed_key_ = 0;
    switch (e->reason()) {
        case Qt::MouseFocusReason:
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            // Reached from the keyboard: typing starts at the first place.
            setSelection(0, 1);
            break;
        default:
            // Given back, as after a refused date: the next typing replaces it.
            selectAll();
            break;
    }
}

void DateBox::focusOutEvent(QFocusEvent* e) {
    // A list dropped open or a menu is no leaving.
    if (pads_on_leaving_ && kind_ == Kind::Date && e->reason() != Qt::PopupFocusReason)
        setText(pad_date_parts(displayText()));
    QLineEdit::focusOutEvent(e);
}

void DateBox::keyPressEvent(QKeyEvent* e) {
    pressed_key_ = e->key();
    // The move to the next field is on only while the text before the caret
    // reads "??/??/?", that is while the last digit of a day, month and year is
    // being typed. An expiry's "MM/yyyy" never reads so: it stays put.
    // The caret is where the typing goes: the start of the one character kept
    // selected, so a complete date typed over digit by digit moves on too.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString left = displayText().left(caret);
    auto_move_ = moves_on_ && left.size() == 7 && left[2] == u'/' && left[5] == u'/';
    QLineEdit::keyPressEvent(e);
    if (auto_move_ && !e->text().isEmpty() && e->text()[0].isDigit() &&
        cursorPosition() >= static_cast<int>(text().size()))
        focusNextChild();
}

void DateBox::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    // The release of a key pressed in another field (the Enter that moved the
    // focus here) is not a key of this box.
    if (!hasFocus() || !caret_step_ || e->key() != pressed_key_) return;
    const int caret = cursorPosition();
    module1().mask_key_code = static_cast<std::int16_t>(legacy_key_code(e->key()));
    mask_caret_step(this, caret, module1().mask_key_code);
}

}  // namespace qb::ui
