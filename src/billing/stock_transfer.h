#pragma once
// Stock transfer: a saved counter or credit bill sent, as stock, into the
// company data file of another station. Every line becomes an opening-stock
// batch there; the products and manufacturers the lines need are created or
// refreshed there; the bill's lines are marked so that it goes once. Both
// files are held exclusively for the whole transfer and one transaction spans
// them: all of it is written, or none.

#include <QString>
#include <functional>

#include "billing/bill_entry.h"

namespace qb::billing {

struct TransferInput {
    QString station;  // Combo7
    QString number;   // the number box (counter Text18, credit Text16)
};

struct TransferResult {
    Outcome outcome;
    bool started = false;  // the question was answered Yes (the button said "Wait")
    int lines = 0;         // the lines transferred
};

// The retries of the other station's lock.
inline constexpr int kStationTries = 1500;

// `kind` is Counter or Credit. `on_start` runs once the question is answered
// Yes, before the files are opened.
TransferResult transfer_bill_stock(BillKind kind, const TransferInput& in, const BillContext& c,
                                   const Ask& ask, const std::function<void()>& on_start = {});

// The cost per unit a transferred batch carries: the source batch's pack rate
// less its discount, spread over its paid and free packs, per unit of its
// packing, to two decimals. A batch with no packs (an N.P. batch) costs 0;
// nullopt when its packing has no units.
std::optional<Currency> transfer_unit_cost(const db::Row& source_batch);

}  // namespace qb::billing
