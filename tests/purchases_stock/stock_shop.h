#pragma once
// A company file with a few products, a supplier and the stock moves of the
// bill windows (a line drawn from a batch and given back), for the stock-input
// tests; and the stock rule every batch must keep.

#include <QString>
#include <memory>
#include <vector>

#include "core/db/database.h"
#include "purchases/stock_entry.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

namespace qb::testing {

class StockShop {
  public:
    StockShop();
    const QString& file() const { return file_; }
    std::unique_ptr<db::Database> open() const;
    QVariant value(const QString& sql, const db::Params& params = {}) const;
    std::optional<db::Row> batch(qint64 counter) const;
    qint64 count_batches() const;

    qint64 add_product(const QString& name, const QString& packing, bool discontinued = false);
    qint64 add_supplier(const QString& name, qint64 group = 23);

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

    TempProgramDir dir;
    qint64 vitamin = 0;  // packing "10"
    qint64 syrup = 0;    // packing "1"

  private:
    QString file_;
};

// Batches breaking the stock rule: units on hand = units bought less the units
// of the bill lines drawn from the batch; an N.P. batch has none on hand and
// counts its lines as sold. Each entry names the batch and what is wrong.
std::vector<QString> stock_rule_faults(db::Database& db);

// ADD with every question answered Yes and no N.P. batch taken up.
purchases::AddResult add(const StockShop& shop, purchases::Window w, const purchases::Document& doc,
                         const purchases::EntryLine& line, int tax_mode = 1, qint64 take_np = 0);

}  // namespace qb::testing
