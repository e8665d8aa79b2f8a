#pragma once
// The pieces every master and administration window is built from: showing a
// window inside the main window's document area (or on its own), closing it
// with its frame, boxes, lists and buttons created with their names and hints,
// and small key and focus hooks.

#include <QString>
#include <functional>

class QBoxLayout;
class QColor;
class QEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QTableView;
class QTreeView;
class QWidget;

namespace qb::ui {

class DateBox;

// Shows the window as a child of the main window's document area when there is
// one, else as a window of its own. The window is deleted when closed and a
// window that goes takes its frame with it.
void show_in_main(QWidget* window, QWidget* main, bool maximised = false);
// Closes the window, or the document frame that holds it.
void close_window_frame(QWidget* window);

// A text box with its name, maximum length (none when 0) and hint.
QLineEdit* make_box(QWidget* parent, const QString& name, int max_length, const QString& hint = {});
// A list with its name and hint; an editable list does not add what is typed.
QComboBox* make_list(QWidget* parent, const QString& name, bool editable, const QString& hint = {});
// A push button with its name, caption and hint; it is never a default button.
QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint = {});
DateBox* make_date_box(QWidget* parent, const QString& name);
// The box that stands for a date picker: typed as a date box, but it keeps the
// focus when the date is complete and has no arrow-key selection of its own.
DateBox* make_date_picker(QWidget* parent, const QString& name);

// A label for a field, its mnemonic ("Select( &5 )") taking the focus to the
// field rather than showing the "&".
QLabel* make_buddy_label(QWidget* parent, const QString& text, QWidget* field);
// Widens each column of the grid to its heading and makes the grid wide enough
// to show every column up to the last one with a heading (unnamed columns
// after it may scroll). A column given no width (0) is hidden. Call after the
// widths are set.
void fit_columns(QTableView* grid);
void fit_columns(QTreeView* list);

// True when `watched` takes part in a list that is dropped open (its popup,
// or the list itself while its popup shows): the keys there are the list's
// own (Esc closes the list, Enter chooses), not the window's.
bool in_open_list(const QObject* watched);
// Makes a box, list or shown value at least wide enough for `sample` (the
// widest text it is meant to show).
void fit_to_text(QWidget* w, const QString& sample);
// Makes a box that shows a name (a product, a party, a doctor, an employee,
// a category) wide enough for the widest one a shop keys, of 40 characters.
void fit_to_name(QWidget* w);
// A label that shows a value (a total, a rate, a number) drawn as a sunken
// read-only box, so that it reads on any window colour.
void show_as_value(QLabel* value);
// Paints a window, frame or label in a back colour with its text in black or
// white, whichever stands out more from it.
void paint_back(QWidget* w, const QColor& back);
// The text colour (black or white) that stands out more from a back colour.
QColor text_colour_on(const QColor& back);

// Calls `handler` for key presses reaching `target` before anything else sees
// them; the handler answers true when it took the key.
void on_key(QObject* target, std::function<bool(int key, const QString& text)> handler);
// Enter in a modify window's selection list loads the chosen record (the
// list takes Enter for itself instead of moving on).
void enter_loads(QObject* list, std::function<void()> load);
// Enter on a button presses it.
void enter_presses(QPushButton* button);
// A list that drops open as it takes the focus from another control.
// `entered` runs first, when given, and keeps the list shut by answering
// false. The focus the list's own popup hands back when it closes (a choice,
// Esc) neither runs `entered` nor opens the list again, so the clerk can
// always leave it.
void drop_open_on_focus(QComboBox* list, std::function<bool()> entered = {});
// Selects a text box's whole text when it takes the focus.
void select_all_on_focus(QLineEdit* box);

// A frame whose options stand in a row, added to `into`.
QGroupBox* option_frame(QWidget* parent, const QString& caption, QBoxLayout* into);
// An option of a frame, by name and caption.
QRadioButton* add_option(QWidget* frame, const QString& name, const QString& caption);
// Shows an open window again and makes it the active one (its document frame
// where it has one).
void bring_to_front(QWidget* window);
// Whether the window is the one the user works in: its document frame is the
// active one of the document area, or, with no frame, it is the active window.
// The main window coming back (after a message box, say) activates every
// window inside it at once; a window that acts on becoming active asks this,
// so that only the one in front acts.
bool is_active_window(const QWidget* window);

}  // namespace qb::ui
