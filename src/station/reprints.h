#pragma once
// What every bill print shares: the bill number typed for a reprint and the
// VAT amount formula passed to the bill layouts.

#include <QString>
#include <optional>

namespace qb::station {

// The bill number typed for a reprint: a whole number above 0, else nullopt
// (empty, zero, negative or not a number).
std::optional<qint64> reprint_number(const QString& typed);

// The VAT amount of a bill line, passed to every bill layout (the main
// window's reprints and the bill windows' prints) as formula vamt. A line on
// MRP basis at 4 % whose product reads no units per pack gets 0 rather than
// failing the bill.
QString reprint_vat_formula();

}  // namespace qb::station
