#pragma once
// Keys as a clerk presses them: each goes to whatever has the focus, or to
// the list that is open, and the events it starts are handled before the
// next key. Tests that walk a window with these never set a widget's state.
#include <QString>
#include <Qt>

class QWidget;

namespace qb::testing {

// Where the next key goes: the open popup's focus (a dropped list) or the
// application's focus widget.
QWidget* key_target();
// Presses one key (with modifiers) on the key target.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Presses the key `times` times.
void press_times(int key, int times);
// Types the text one character at a time on the key target.
void type(const QString& text);
// Types the text, then Enter.
void type_enter(const QString& text);
// The object name of the key target, or "(none)" ("Combo4 popup" for an open list).
QString focus_name();

}  // namespace qb::testing
