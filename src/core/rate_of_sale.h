#pragma once
// A product's rate of sale, the one rule behind the excess-stock list, the
// short and excess tickers and the order list: the units that left its lots
// since its first input, per day.

#include <QDate>
#include <optional>

namespace qb {

// The days of sale the short list and the order list cover, and the days
// beyond which the excess lists call stock excess.
inline constexpr int kShortDays = 30;
inline constexpr int kExcessDays = 75;

// One product's lots summed: every unit ever taken in (paid and free packs
// times the units per pack), the units available now and the earliest input.
struct ProductOutflow {
    double taken = 0;
    double available = 0;
    QDate first_input;  // invalid when no lot carries an input date

    double outflow() const { return taken - available; }
};

// What a first input dated after today does to the average.
enum class LaterInput {
    Divides,    // divided by the (negative) days like any other
    Undivided,  // the outflow undivided, as for a first input today
};

// Units sold a day: the outflow over the whole days from the first input to
// today. A first input today, or none at all, gives the outflow undivided.
double daily_outflow(const ProductOutflow& p, const QDate& today,
                     LaterInput later = LaterInput::Divides);

// A quantity of units as the whole-number mask "##########0" shows it:
// halves rounded away from zero.
double whole_units(double units);

// The whole units a product lacks to cover `days` days of sale (the short
// list and the order list), when above 0. A later first input divides.
std::optional<double> units_short_of(const ProductOutflow& p, const QDate& today, int days);
// The whole units a product holds beyond `days` days of sale (the excess
// lists), when above 0. A later first input leaves the outflow undivided.
std::optional<double> units_beyond(const ProductOutflow& p, const QDate& today, int days);

}  // namespace qb
