#pragma once
// What the stock criteria windows share: option frames, lists with "ALL"
// first, a list that is a tab stop only while its option has the focus, and
// bringing an open window back to the front.

#include <QString>

#include "core/outcome.h"
#include "reports/stock/stock_now.h"

class QBoxLayout;
class QComboBox;
class QEvent;
class QGroupBox;
class QObject;
class QRadioButton;
class QWidget;

namespace qb::stock_reports {

// A frame whose options stand in a row, added to `into`.
QGroupBox* option_frame(QWidget* parent, const QString& caption, QBoxLayout* into);
// An option of a frame, by name and caption.
QRadioButton* add_option(QWidget* frame, const QString& name, const QString& caption);

// The list's current entry (none when nothing is chosen).
ListChoice list_choice(const QComboBox* list);
// Empties the list and fills it with "ALL" and the choices (with their codes
// when `coded`); nothing is chosen.
void fill_with_all(QComboBox* list, const Choices& choices, bool coded = true);

// Makes `list` a tab stop only while `option` has the focus. The window's
// event filter, installed on the option, hands its events to
// follow_tab_stop first.
void tab_stop_while_focused(QWidget* option, QComboBox* list);
// True when the event was a focus change it followed.
bool follow_tab_stop(QObject* watched, QEvent* event);

// Shows an open window again and makes it the active one (its document frame
// where it has one).
void bring_to_front(QWidget* window);

}  // namespace qb::stock_reports
