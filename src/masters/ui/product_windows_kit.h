#pragma once
// Pieces the product, product list, manufacturer, category, equivalents and
// composition windows share: boxes built with their names and hints, the
// typed-character rules of the name boxes, lists carrying codes, and showing a
// window inside the main window.

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

#include "core/text_rules.h"
#include "masters/products_outcome.h"

class QLabel;
class QPushButton;
class QWidget;

namespace qb::ui {
class DateBox;
}

namespace qb::masters::product_ui {

// Shows the window as a child of the main window's document area when there is
// one, else as a window of its own.
void show_in_main(QWidget* window, QWidget* main);
// Shows the outcome's message when it has one; answers outcome.ok.
bool show_outcome(const Outcome& o);

QLineEdit* make_box(QWidget* parent, const QString& name, int max_length, const QString& hint = {});
QComboBox* make_list(QWidget* parent, const QString& name, bool editable, const QString& hint = {});
QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint = {});
ui::DateBox* make_date_box(QWidget* parent, const QString& name);
QLabel* make_hint_line(QWidget* parent);
// A box for a whole number of up to four digits (the level boxes).
QLineEdit* make_level_box(QWidget* parent, const QString& name, const QString& hint);

// Fills a list with the entries, each carrying its code; nothing chosen.
void fill(QComboBox* list, const Choices& entries);
// The code of the chosen entry; nullopt when nothing is chosen (in a list with
// an edit part: when the text typed is not the chosen entry's).
std::optional<qint64> chosen_code(const QComboBox* list);
// Chooses the first entry carrying the code; leaves the list without a choice
// when none does.
void choose_code(QComboBox* list, qint64 code);
void choose_none(QComboBox* list);

// Each change the user makes to the box passes through the typed-character
// rule (and "&" to "And " when asked) and, when asked, the name capitalisation;
// the caret stays where it was.
void apply_text_rules(QLineEdit* box, TypedRule rule, bool ampersand, bool capitalise);
// Only the given characters (and editing keys) reach the box.
void allow_only(QLineEdit* box, const QString& characters);

// Calls the handler for key presses reaching `target` before the window's own
// key handling; the handler answers true when it took the key.
void on_key(QObject* target, std::function<bool(int key)> handler);

}  // namespace qb::masters::product_ui
