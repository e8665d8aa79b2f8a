#pragma once
// What the product, product list, manufacturer, category, equivalents and
// composition windows add to the window kit: buttons pressed by Enter, their
// hint line, the level boxes, the typed-character rules of the name boxes, and
// lists carrying codes.

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

#include "core/text_rules.h"
#include "masters/products_outcome.h"
#include "masters/ui/data_read.h"
#include "ui/choice_model.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"

class QLabel;
class QPushButton;
class QWidget;

namespace qb::masters::product_ui {

using ui::show_outcome;

// A button built by the window kit that Enter presses.
QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint = {});
QLabel* make_hint_line(QWidget* parent);
// A box for a whole number of up to four digits (the level boxes).
QLineEdit* make_level_box(QWidget* parent, const QString& name, const QString& hint);

// Fills a list with the entries, each carrying its code; nothing chosen.
void fill(QComboBox* list, const Choices& entries);
using ui::chosen_code;
using ui::fill_shared;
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

}  // namespace qb::masters::product_ui
