#pragma once
// The order window's logic: a supplier's low-stock list, the order stored
// under a new number with every preference's quantity kept on the products,
// the sales of the last days, the minimum-stock keys and the preference
// suppliers filled from the purchase history.

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

// The supplier accounts (names as stored), by name.
struct OrderSuppliers {
    Outcome outcome;
    Choices suppliers;
};
OrderSuppliers order_suppliers(const QString& data_file, const db::RetryPolicy& retry = {});

// The grid's columns.
namespace order_col {
inline constexpr int kName = 0, kPack = 1, kLevel = 2, kStock = 3, kSup1 = 4, kOrd1 = 5, kSup2 = 6,
                     kOrd2 = 7, kSup3 = 8, kOrd3 = 9, kCode1 = 10, kCode2 = 11, kCode3 = 12,
                     kProduct = 13, kMarked = 14, kCost = 15, kCount = 16;
}  // namespace order_col

struct OrderListing {
    Outcome outcome;                // no supplier, nothing found, or a failed read or write
    std::vector<QStringList> rows;  // the grid's 16 cells per product
};
// Show: the supplier's products below their minimum stock (every product of
// the list with `all_products`), their preference suppliers by the
// manufacturer (`by_maker`) or the product. A product left off has its order
// quantities set to 0, all in one event. `supplier` 0 for none chosen.
OrderListing list_for_order(const QString& data_file, qint64 supplier, bool by_maker,
                            bool all_products, const db::RetryPolicy& retry = {});

// One grid row as the order reads it.
struct OrderRow {
    QString product;                  // column 13
    std::array<QString, 3> qty;       // columns 5, 7, 9
    std::array<QString, 3> supplier;  // columns 10, 11, 12
};
// Process Order, one event: a line in `o` for each quantity above 0 meant for
// `supplier`, all under the next order number; every preference's quantity
// kept on its product (0 for an empty or zero cell, a negative one left as it
// was). Done carries the order number.
Outcome process_order(const QString& data_file, qint64 supplier, const std::vector<OrderRow>& rows,
                      const QDate& today, const db::RetryPolicy& retry = {});

// Auto Update Sup: every product's preference suppliers from its purchases,
// best first, in one event. "Records Updated." when done.
Outcome update_preference_suppliers(const QString& data_file, const db::RetryPolicy& retry = {});

// Show Previous Sales: units of each product sold on cash and counter bills
// from `days` days before today on, rounded to whole units.
struct PreviousSales {
    Outcome outcome;
    std::vector<double> sold;  // one per product, in order
};
PreviousSales previous_sales(const QString& data_file, const QStringList& products, int days,
                             const QDate& today, const db::RetryPolicy& retry = {});

// The keypad keys on the minimum stock: moved by `delta` (0 leaves it), the
// stored level back, nullopt when the product is gone or the write failed.
struct LevelChange {
    Outcome outcome;
    std::optional<double> level;
};
LevelChange change_stock_level(const QString& data_file, qint64 product, double delta,
                               const db::RetryPolicy& retry = {});

// Column 14 after a quantity is committed: the supplier-1 quantity times the
// cost; nullopt (the cell keeps its text) when either is empty or no number.
std::optional<QString> approximate_value(const QString& qty, const QString& cost);
// A row "Hide Unmarked Items" hides: column 14 not above the stock.
bool unmarked(const QString& marked, const QString& stock);
// "Total App Value is  : Rs. " and the sum of column 14.
QString total_value_text(const QStringList& marked);
// The order number typed for the print: a whole number above 0, else nothing
// is printed.
std::optional<qint64> order_number_answer(const std::optional<QString>& answer);
// The days typed for Show Previous Sales: 0 (also empty or Cancel) stops.
std::optional<int> days_answer(const std::optional<QString>& answer);

}  // namespace qb::purchases
