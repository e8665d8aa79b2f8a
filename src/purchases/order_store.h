#pragma once
// The SQL of the order tools. Every function takes an open data file; the
// caller opens it and holds the transaction.

#include "core/db/database.h"

namespace qb::purchases::store {

// Manufacturers by name: man_code, man_name.
db::Rows manufacturers(db::Database& db);

// One row per product with batches (of every kind), by product code: mc, tqty
// (every unit ever received), asqty (units available now), v_date (the first
// input). `maker` 0 for every product, else that manufacturer's only.
db::Rows product_outflow(db::Database& db, qint64 maker);

// orders.mdb: emptied, and one row written.
void empty_orders(db::Database& orders);
void add_order_row(db::Database& orders, qint64 mcode, double qty, double stock);

}  // namespace qb::purchases::store
