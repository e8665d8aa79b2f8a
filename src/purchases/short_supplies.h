#pragma once
// Short-supplied items: the batches of a supplier whose bill counted packs he
// did not deliver (a number of packs in inventory.scheme).

#include <QStringList>
#include <vector>

#include "core/db/database.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

struct SupplierChoices {
    Outcome outcome;    // "NO SUPPLIERS FOUND" when there is none
    Choices suppliers;  // names in capitals, carrying their account codes
};
SupplierChoices short_supply_suppliers(const QString& data_file, const db::RetryPolicy& retry = {});

struct ShortSupplies {
    Outcome outcome;  // no supplier, or no batch found: the message to show
    // Grid rows: product (capitals), packing, packs short, bill number, bill date.
    std::vector<QStringList> rows;
};
// `supplier` 0 for none chosen.
ShortSupplies short_supplies(const QString& data_file, qint64 supplier,
                             const db::RetryPolicy& retry = {});

}  // namespace qb::purchases
