#pragma once
// What the stock criteria windows share: option frames, lists with "ALL"
// first, a list that is a tab stop only while its option has the focus, and
// bringing an open window back to the front.

#include <QString>

#include "core/outcome.h"
#include "reports/stock/stock_now.h"
#include "ui/window_kit.h"

class QBoxLayout;
class QComboBox;
class QEvent;
class QGroupBox;
class QObject;
class QRadioButton;
class QWidget;

namespace qb::stock_reports {

using ui::add_option;
using ui::bring_to_front;
using ui::option_frame;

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

}  // namespace qb::stock_reports
