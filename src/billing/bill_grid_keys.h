#pragma once
// The bill grid's own keys: one unit more or less on a line, every line of
// the bill divided by a number, and the profit of the bill. Each changed line
// is one event (one exclusive open, one transaction) in which the batch and
// the line move together; a failing step leaves both as they were. A line that
// another user or window has taken over leaves the grid and nothing is written.

#include <QString>
#include <vector>

#include "billing/bill_entry.h"
#include "billing/bill_kinds.h"
#include "core/currency.h"

namespace qb::billing {

enum class QuantityKey { Plus, Minus, Divide };

// What one key did to the grid; the window beeps, shows the messages in their
// order and recomputes the totals.
struct GridKeyResult {
    std::vector<msg::Message> messages;
    int beeps = 0;
    bool stopped = false;  // an error message ended the handling
    int current_row = 0;   // the row to select afterwards
};

// Keypad + and - on the grid row: the bill's line changes by one unit, its
// batch by the same unit the other way. The line's amount follows by its own
// MRP basis.
GridKeyResult change_quantity(BillState& s, int row, QuantityKey key, const BillContext& c);

// The divisor typed into the division's box: the answer rounded to the nearest
// whole number (a half to the even one); nullopt for a cancelled, empty or
// non-numeric answer and for a divisor below 1.
std::optional<qint64> divisor_of(const std::optional<QString>& answer);

// Keypad /: every line of the bill (the current slot's; credit: every line)
// divided by `divisor`, each in its own event. Lines of one unit are left
// (a beep each); a line taken over meanwhile leaves the grid and the division
// goes on; a missing batch ends it, the lines already divided staying so.
GridKeyResult divide_quantities(BillState& s, qint64 divisor, const BillContext& c);

// The new quantity of a line of q units divided by d: rounded up on the cash,
// counter and kit windows, down on the credit window and the debit note; q
// itself below d.
qint64 divided_quantity(BillKind kind, qint64 q, qint64 d);

// F4: the profit of the bill's stored lines, units times the rate after the
// line's discount less the cost, VAT left out. A line that cannot be read adds
// nothing.
struct ProfitResult {
    Outcome outcome;  // the message to show (or a read that failed)
    Currency profit;
};
ProfitResult bill_profit(const BillState& s, const BillContext& c);

// The grid rows that make the bill being keyed: the current slot's lines
// (credit: every line).
std::vector<int> rows_of_bill(const BillState& s);

}  // namespace qb::billing
