/*
 * Turns a product's summed lots into a daily rate of sale, multiplies it by a number of days and
 * compares the result with the units available, giving the whole units lacking or left over.
 */
#include "core/rate_of_sale.h"

#include <cmath>

namespace qb {

double daily_outflow(const ProductOutflow& p, const QDate& today, LaterInput later) {
    const qint64 days = p.first_input.isValid() ? p.first_input.daysTo(today) : 0;
    if (days == 0 || (days < 0 && later == LaterInput::Undivided)) return p.outflow();
    return p.outflow() / static_cast<double>(days);
}

double whole_units(double units) { return std::round(units); }

std::optional<double> units_short_of(const ProductOutflow& p, const QDate& today, int days) {
    const double need = daily_outflow(p, today) * days;
    if (!(need > p.available)) return std::nullopt;
    // Rounded before the test, so less than half a unit is no shortage: a need of 30.4 against 30
    // gives 0.4, rounds to 0 and returns nothing.
    const double shortage = whole_units(need - p.available);
    if (shortage > 0) return shortage;
    return std::nullopt;
}

std::optional<double> units_beyond(const ProductOutflow& p, const QDate& today, int days) {
    const double limit = daily_outflow(p, today, LaterInput::Undivided) * days;
    if (!(p.available > limit)) return std::nullopt;
    const double excess = whole_units(p.available - limit);
    if (excess > 0) return excess;
    return std::nullopt;
}

}  // namespace qb
