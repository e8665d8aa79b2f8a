#pragma once
// What the customer, customer-type, care, doctor and employee windows add to
// the window kit: boxes that select their text on entry, their hint line,
// showing an outcome, and reading the codes their lists carry.

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

#include "masters/people_outcome.h"
#include "masters/ui/data_read.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"

class QLabel;
class QWidget;

namespace qb::masters::people {

using ui::show_outcome;

// A text box built by the window kit that selects its whole text on entry.
QLineEdit* make_box(QWidget* parent, const QString& name, int max_length, const QString& hint);
QLabel* make_hint_line(QWidget* parent, const QString& name);

using ui::chosen_code;
// The item whose text equals the list's text (without case): for lists in which
// a name can also be typed.
std::optional<qint64> typed_or_chosen_code(const QComboBox* list);

// The hint line shows the hint of any field or button taking the focus; with
// clear_on_leave, leaving any field or button empties it.
void track_hints(QWidget* window, QLabel* hint_line, bool clear_on_leave);

}  // namespace qb::masters::people
