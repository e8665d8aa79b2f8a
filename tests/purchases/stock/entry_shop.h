#pragma once
// The shop of the stock-entry tests: two products, the stock moves of the bill
// windows (a line drawn from a batch and given back) and a purchase line that
// passes every check.

#include <QString>
#include <memory>
#include <vector>

#include "core/db/database.h"
#include "purchases/stock_entry.h"
#include "support/books.h"
#include "support/shop.h"

namespace qb::testing {

class EntryShop : public Shop {
  public:
    EntryShop();
    std::optional<db::Row> batch(qint64 counter) const;
    qint64 count_batches() const;

    // A bill line of `units` drawn from the batch (an N.P. batch counts them as
    // sold before they were bought); returns the line's key.
    qint64 sell(qint64 counter, double units);
    // The bill line removed again, its units given back to the batch.
    void give_back(qint64 line);
    // An N.P. batch of the product with `sold` units billed from it.
    qint64 np_batch(qint64 product, double sold);

    // A purchase line that passes every check.
    purchases::EntryLine line(qint64 product) const;
    purchases::Settings settings(int tax_mode = 1) const;

    qint64 vitamin = 0;  // packing "10"
    qint64 syrup = 0;    // packing "1"
};

// ADD with every question answered Yes and no N.P. batch taken up.
purchases::AddResult add(const EntryShop& shop, purchases::Window w, const purchases::Document& doc,
                         const purchases::EntryLine& line, int tax_mode = 1, qint64 take_np = 0);

}  // namespace qb::testing
