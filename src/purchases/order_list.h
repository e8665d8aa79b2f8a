#pragma once
// The order list from average sales: for every product (or one maker's), the
// units to order so that the stock covers 30 days of its average daily outflow
// since its first input, written into this program's own orders.mdb.

#include <QDate>
#include <optional>

#include "core/db/database.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

// The units to order, or nullopt for none: out = received - available; the
// average is out over the days since the first input (out itself when that
// was today); 30 days of it above the stock give the difference, rounded half
// away from zero, when that is above 0.
std::optional<double> order_quantity(double received, double available, const QDate& first_input,
                                     const QDate& today);

// "ALL" (code 0), then the manufacturers in capitals by name.
Choices order_list_makers(const QString& data_file, const db::RetryPolicy& retry = {});

struct OrderListResult {
    Outcome outcome;  // "NO INVENTORY RECORDS FOUND." leaves orders.mdb as it was
    int rows = 0;     // rows written
};
// Empties and refills `orders` of `orders_file` in one transaction. `maker`
// 0 for every product.
OrderListResult refill_order_list(const QString& data_file, const QString& orders_file,
                                  qint64 maker, const QDate& today,
                                  const db::RetryPolicy& retry = {});

}  // namespace qb::purchases
