#include "support/typist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>

namespace qb::testing {

namespace {
void settle() {
    // Zero-time timers (a list dropping open, the focus moving on) run now.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}
}  // namespace

QWidget* key_target() {
    // What the event loop would have run before the next key runs first.
    QApplication::processEvents();
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : QApplication::activeWindow();  // a window with no field in it
}

void press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = key_target();
    if (!target) return;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    settle();
}

void press_times(int key, int times) {
    for (int i = 0; i < times; ++i) press(key);
}

void type(const QString& text) {
    for (const QChar ch : text) {
        QWidget* target = key_target();
        if (!target) return;
        QTest::keyClicks(target, QString(ch));
        settle();
    }
}

void type_enter(const QString& text) {
    type(text);
    press(Qt::Key_Return);
}

QString focus_name() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        for (QWidget* w = popup; w; w = w->parentWidget())
            if (auto* c = qobject_cast<QComboBox*>(w))
                return c->objectName() + QStringLiteral(" popup");
        if (auto* c = qobject_cast<QComboBox*>(QApplication::focusWidget()))
            return c->objectName() + QStringLiteral(" popup");
        return QStringLiteral("popup");
    }
    QWidget* f = QApplication::focusWidget();
    if (!f) return QStringLiteral("(none)");
    // The line edit of an editable list answers for its list.
    if (f->objectName().isEmpty() && f->parentWidget() &&
        qobject_cast<QComboBox*>(f->parentWidget()))
        return f->parentWidget()->objectName();
    return f->objectName();
}

}  // namespace qb::testing
