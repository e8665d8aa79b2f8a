#pragma once
// The trial order run (a week's sales against the stock, the main supplier and
// a free-goods scheme kept on every product that needs an order), the sales of
// the ten days before a day per product, and the products still short after
// an order was placed with a supplier.

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

// ---- the trial order run

// The units to order: a week's sales (a quarter of `sold`) above `stock` give
// that week rounded half to even less the stock; nullopt for no order.
std::optional<double> trial_order_quantity(double sold, double stock);

// A supplier code's purchases of a product.
struct SupplierPurchases {
    qint64 supplier = 0;
    double paid = 0;  // p_sqty
    double free = 0;  // p_fqty
};
// The scheme kept on a product: paid and free units and their supplier.
struct Scheme {
    double paid = 0;      // ord2
    double free = 0;      // ord3
    qint64 supplier = 0;  // ord2_sup
    friend bool operator==(const Scheme&, const Scheme&) = default;
};
// The scheme walk over the ranked suppliers: a row with free goods is taken
// while no scheme is held, or when the held scheme's paid units per free unit
// are not above the row's.
Scheme choose_scheme(Scheme held, const std::vector<SupplierPurchases>& ranked);
// The first three of the ranking, with every row tied with the third.
std::vector<SupplierPurchases> top_three(const std::vector<SupplierPurchases>& by_paid);

struct TrialOrderResult {
    Outcome outcome;   // "OVER" when done
    int products = 0;  // products written
};
// Process Order, one event: the month before `today` with both end days left
// out, every kind of bill line; only the super user (`user_id` 1) may run it.
TrialOrderResult run_trial_orders(const QString& data_file, int user_id, const QDate& today,
                                  const db::RetryPolicy& retry = {});

// ---- the sales of the ten days before a day

std::optional<QDate> last_bill_date(const QString& data_file, const db::RetryPolicy& retry = {});
struct TenDaySales {
    Outcome outcome;  // "NO TRANSACTION FOUND." when nothing was sold
    // Per product: name, packing, maker, D1 (ten days before) .. D10 (the day
    // before), units sold, the largest line, the number of lines, Rq, OP.
    std::vector<QStringList> rows;
};
TenDaySales ten_day_sales(const QString& data_file, const QDate& day,
                          const db::RetryPolicy& retry = {});

// ---- products still short after an order was placed

struct OldSuppliers {
    Outcome outcome;    // "NO SUPPLIERS FOUND"
    Choices suppliers;  // names in capitals
};
OldSuppliers unsupplied_suppliers(const QString& data_file, const db::RetryPolicy& retry = {});
struct Unsupplied {
    Outcome outcome;
    // product (capitals), packing, short quantity, bill number, bill date
    std::vector<QStringList> rows;
};
// One event: the supplier's ordered products below their minimum stock are
// listed; the others lose their order-placed marks. `supplier` 0 for none.
Unsupplied unsupplied_products(const QString& data_file, qint64 supplier,
                               const db::RetryPolicy& retry = {});

}  // namespace qb::purchases
