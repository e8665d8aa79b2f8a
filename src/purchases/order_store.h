#pragma once
// The SQL of the order tools. Every function takes an open data file; the
// caller opens it and holds the transaction.

#include <QDate>
#include <optional>
#include <vector>

#include "core/db/database.h"

namespace qb::purchases::store {

// Manufacturers by name: man_code, man_name.
db::Rows manufacturers(db::Database& db);

// One row per product with batches (of every kind), by product code: mc, tqty
// (every unit ever received), asqty (units available now), v_date (the first
// input). `maker` 0 for every product, else the products of that manufacturer
// while it is on file (a maker deleted since it was chosen lists nothing).
db::Rows product_outflow(db::Database& db, qint64 maker);

// orders.mdb: emptied, and one row written.
void empty_orders(db::Database& orders);
void add_order_row(db::Database& orders, qint64 mcode, double qty, double stock);

}  // namespace qb::purchases::store

namespace qb::purchases::store {

// ---- the order window

// The low-stock list of a supplier: the stored query query4 (preference
// suppliers of the manufacturer) or query7 (of the product), the supplier's
// code given for each preference.
db::Rows order_candidates(db::Database& db, qint64 supplier, bool by_maker);
// One product's order quantities for preference 1 to 3, or all three.
void set_order_quantity(db::Database& db, qint64 mcode, int preference, double qty);
void clear_order_quantities(db::Database& db, qint64 mcode);
// A line of order `ono`.
void add_order_line(db::Database& db, qint64 ono, qint64 mcode, qint64 supcode, double qty,
                    const QDate& day);
// Units of a product sold on cash and counter bills from `from` on.
double cash_and_counter_sales(db::Database& db, qint64 mcode, const QDate& from);
// A product's minimum stock moved by `delta`; the stored value, nullopt when
// there is no such product.
std::optional<double> move_stock_level(db::Database& db, qint64 mcode, double delta);
// Every product code, in order.
std::vector<qint64> product_codes(db::Database& db);
// The stored query query6: a product's suppliers, best first.
std::vector<qint64> best_suppliers(db::Database& db, qint64 mcode);
void set_preference_suppliers(db::Database& db, qint64 mcode, const std::vector<qint64>& sups);

// ---- the trial order run

// Units sold per product between two days (both left out): medcode, sold.
db::Rows sales_between(db::Database& db, const QDate& after, const QDate& before);
// Units available per product in batches expiring after `after`: mcode, stock.
db::Rows stock_expiring_after(db::Database& db, const QDate& after);
// A product's purchases per supplier code, most paid units first: scode,
// p_sqty, p_fqty.
db::Rows purchases_by_supplier(db::Database& db, qint64 mcode);
// A product's five trial-order fields: ord1, ord1_sup, ord2, ord3, ord2_sup.
std::optional<db::Row> trial_order_fields(db::Database& db, qint64 mcode);
void set_trial_order_fields(db::Database& db, qint64 mcode, double ord1, qint64 ord1_sup,
                            double ord2, double ord3, qint64 ord2_sup);

// ---- sales of the ten days before a day

std::optional<QDate> latest_bill_date(db::Database& db);
// Bill lines between two days (both left out) with their product: medcode,
// mname, packing, maker (short name), inv_date, sqty; by product name.
db::Rows sales_lines_between(db::Database& db, const QDate& after, const QDate& before);

// ---- products still short after an order was placed

// The older supplier table: supplier, supcode, by name.
db::Rows old_suppliers(db::Database& db);
// The stored query query3 for a supplier.
db::Rows ordered_from_supplier(db::Database& db, qint64 supcode);
void clear_order_placed(db::Database& db, qint64 mcode);

// ---- the product input view

// Every product: mname, packing, mcode.
db::Rows products(db::Database& db);
// A product's batches of one input kind (not held by an open document), the
// newest document first, with the supplier account's name (sup_name).
db::Rows product_inputs(db::Database& db, qint64 mcode, int op, bool in_stock_only);
// One batch by its key.
std::optional<db::Row> batch_by_counter(db::Database& db, qint64 counter);

}  // namespace qb::purchases::store
