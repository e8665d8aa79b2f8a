#pragma once
// What the ledger print windows share: the focus colours of their lists, the
// keys (Enter moves on, from a button too; Esc closes the window), the
// refusal of a print turned into its box and focus, and one open window of
// each kind brought to the front when its menu item is chosen again.

#include <QPointer>
#include <QWidget>
#include <functional>

class QListWidget;

#include "ledgers/ledger_print.h"

namespace qb::ledgers::print_ui {

// The one-line list beside an account list: the chosen account's address.
QListWidget* make_address_line(QWidget* parent, const QString& name);
// Its height after filling: one row exactly.
void fit_address_line(QListWidget* line);
// The list takes RGB (67, 151, 197) with white text while it has the focus.
void focus_colours(QWidget* list);
// Enter moves to the next control, from a button too (Space presses it); Esc closes `window`
// unless `keep_esc` answers true for the control.
void install_keys(QWidget* window, std::function<bool(QObject*)> keep_esc = {});
// The controls a refusal may send the focus to.
struct PrintFields {
    QWidget* account = nullptr;
    QWidget* from = nullptr;
    QWidget* to = nullptr;
    QWidget* start = nullptr;
};
// Shows the refusal and puts the focus on its field.
void refuse(const PrintOutcome& o, const PrintFields& fields);
// Shows the window already open, or makes one.
template <typename W>
void open_once(QPointer<W>& open, QWidget* main, const std::function<W*()>& make);
void show_window(QWidget* w, QWidget* main, bool made);

template <typename W>
void open_once(QPointer<W>& open, QWidget* main, const std::function<W*()>& make) {
    const bool made = !open;
    if (made) open = make();
    show_window(open, main, made);
}

}  // namespace qb::ledgers::print_ui
