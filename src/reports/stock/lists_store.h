#pragma once
// The SQL of the excess, not-sold and sales-with-stock lists. Each function
// takes an open data file; the caller opens it and holds the transaction.

#include <QDate>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::stock_reports::lists_store {

// One row per product with lots whose manufacturer is on file (`maker` 0 for
// every manufacturer), by product code, in one grouped pass over the lots:
// mc, urate (the average unit rate, a number), tqty (every unit taken in),
// asqty (units available), v_date (the earliest input date; null when no lot
// carries one).
db::Rows excess_rows(db::Database& db, qint64 maker);

// orders.mdb: emptied, and one row of the excess list written.
void empty_orders(db::Database& orders);
void add_excess_row(db::Database& orders, qint64 mcode, double qty, double stock, double rate);

// The lots of the products that have no bill line of any kind, saved or not,
// dated on or after the day bound as ?1; the columns of the stored list q1.
QString not_sold_sql();

// On the scratch file with the company file attached as `co`: empties the
// scratch inventory and writes a row per product and bill kind sold from
// `from` to `to` (the units sold, the kind, the product's units available
// now); answers the rows written.
int fill_sales_with_stock(db::Database& scratch, const QDate& from, const QDate& to);

// The products of one manufacturer by name, each with its code.
Choices maker_products(db::Database& db, qint64 maker);
// Every product by name, each with its code.
Choices product_choices(db::Database& db);

}  // namespace qb::stock_reports::lists_store
