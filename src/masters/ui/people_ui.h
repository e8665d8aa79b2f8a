#pragma once
// Small pieces the customer, customer-type, care, doctor and employee windows
// share: building boxes with their names and hints, showing an outcome, and
// placing a window inside the main window.

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "masters/people_outcome.h"

class QLabel;
class QPushButton;
class QWidget;

namespace qb::ui {
class DateBox;
}

namespace qb::masters::people {

// Shows the window as a child of the main window's document area when there is
// one, else as a window of its own; a window closed by Esc takes its frame with it.
void show_in_main(QWidget* window, QWidget* main);

// Shows the outcome's message, when it has one, and answers outcome.done.
bool show_outcome(const Outcome& o);

// Runs a read; a data file that cannot be read is said so (the read answers
// false) rather than shown as an empty result.
bool read_or_say(const std::function<void()>& read);

QLineEdit* make_box(QWidget* parent, const QString& name, int max_length, const QString& hint);
QComboBox* make_list(QWidget* parent, const QString& name, bool editable, const QString& hint);
QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint = {});
ui::DateBox* make_date_box(QWidget* parent, const QString& name);
QLabel* make_hint_line(QWidget* parent, const QString& name);

// The item data of the list's current choice; nullopt when nothing is chosen.
std::optional<qint64> chosen_code(const QComboBox* list);
// The item whose text equals the list's text (without case): for lists in which
// a name can also be typed.
std::optional<qint64> typed_or_chosen_code(const QComboBox* list);

// Selects a text box's whole text when it takes the focus.
void select_all_on_focus(QLineEdit* box);

// The hint line shows the hint of any field or button taking the focus; with
// clear_on_leave, leaving any field or button empties it.
void track_hints(QWidget* window, QLabel* hint_line, bool clear_on_leave);

// Enter on a button presses it.
void enter_presses(QPushButton* button);

// Calls `handler` for key presses reaching `target` before anything else sees
// them; the handler answers true when it took the key.
void on_key(QObject* target, std::function<bool(int key, const QString& text)> handler);

}  // namespace qb::masters::people
