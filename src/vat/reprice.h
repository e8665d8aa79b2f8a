#pragma once
// Moving the stock batches of one VAT rate to another. A batch's selling
// rate per unit before VAT is worked back from its printed MRP:
//
//   unit_rate = mrp / units per pack / (1 + new rate / 100), to money
//
// and its VAT on sale becomes the new rate. Used by the VAT-rate change and
// by the new financial year when a rate changes with it.

#include "core/db/database.h"

namespace qb::vat {

struct RepriceResult {
    qint64 changed = 0;  // batches repriced
    qint64 kept = 0;     // batches at the old rate left as they were: no product, or no packing
};

// Reprices every batch whose VAT on sale, to two decimals, is `old_rate`.
// A batch whose product is missing or whose packing does not read as a
// number above 0 keeps its rate and VAT and is counted in `kept`. One
// statement for the change; the caller holds the file exclusively and owns
// the transaction. Throws db::DbError.
RepriceResult reprice_from_mrp(db::Database& db, double old_rate, double new_rate);

}  // namespace qb::vat
