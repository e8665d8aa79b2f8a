/*
 * Serves the order window: it lists a supplier's short products, stores the order made from that
 * list, and answers the smaller questions around it. Reads open the data file shared and
 * read-only, writes run inside db::write_event, and results come back with an Outcome. The grid is
 * the link between the two main steps, since list_for_order fills its cells as text and
 * process_order turns product, quantity and supplier cells back into numbers. The helpers after
 * change_stock_level touch no file and only work on typed or displayed text.
 */
#include "purchases/orders.h"

#include <cmath>

#include "core/currency.h"
#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/text_rules.h"
#include "purchases/order_store.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_input.h"
#include "purchases/stock_store.h"

namespace qb::purchases {

namespace {

// A null code gives an empty cell, not "0".
QString code_text(const db::Row& r, const QString& column) {
    return r.is_null(column) ? QString() : QString::number(r.integer(column));
}

// The cells must stay in the sequence of order_col, because the grid is read back by column
// number. Columns 7, 9 and 14 start empty: the second and third quantities and the marked value
// are filled in later.
QStringList order_cells(const db::Row& r) {
    QStringList c;
    c.reserve(order_col::kCount);
    c << r.text(QStringLiteral("mname")).toUpper() << r.text(QStringLiteral("packing"))
      << number_text(r.real(QStringLiteral("stock_Level")))
      << number_text(r.real(QStringLiteral("sumofa_sqty"))) << r.text(QStringLiteral("L1"))
      << number_text(r.real(QStringLiteral("order_Level"))) << r.text(QStringLiteral("l2"))
      << QString() << r.text(QStringLiteral("l3")) << QString()
      << code_text(r, QStringLiteral("c1")) << code_text(r, QStringLiteral("c2"))
      << code_text(r, QStringLiteral("c3")) << code_text(r, QStringLiteral("mccode")) << QString()
      << format_mask(r.currency(QStringLiteral("cost")), QStringLiteral("########0.00"));
    return c;
}

// A number typed into a cell, or nullopt when the cell holds none.
std::optional<double> number_in(const QString& cell) {
    // The callers treat a missing number differently: approximate_value gives up, process_order
    // takes it as 0.
    const auto n = leading_number(cell.trimmed());
    if (!n) return std::nullopt;
    return *n;
}

}  // namespace

OrderSuppliers order_suppliers(const QString& data_file, const db::RetryPolicy& retry) {
    OrderSuppliers out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        for (const db::Row& r : store::suppliers(*db))
            out.suppliers.push_back(
                Choice{r.text(QStringLiteral("name")), r.integer(QStringLiteral("code"))});
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
    }
    return out;
}

OrderListing list_for_order(const QString& data_file, qint64 supplier, bool by_maker,
                            bool all_products, const db::RetryPolicy& retry) {
    OrderListing out;
    if (supplier == 0) {
        out.outcome = Outcome::refuse(text::kInvalidSelection, text::invalid_data_title());
        return out;
    }
    out.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            // The list is read inside a write event because products left off have their order
            // quantities cleared in the same pass.
            const db::Rows found = store::order_candidates(db, supplier, by_maker);
            if (found.empty())
                return Outcome::refuse(text::kNoSupplierRecords, text::search_engine_colon_title());
            for (const db::Row& r : found) {
                // With all_products the test stops here and nothing is cleared. Otherwise stock
                // must be strictly below the minimum: with a minimum of 10, a stock of 9 is
                // listed, while 10 is left off and cleared.
                if (all_products ||
                    r.real(QStringLiteral("sumofa_sqty")) < r.real(QStringLiteral("stock_Level")))
                    out.rows.push_back(order_cells(r));
                else
                    store::clear_order_quantities(db, r.integer(QStringLiteral("mccode")));
            }
            return Outcome::done();
        },
        retry);
    // Rows are gathered before the event ends, so a failed write must not leave a list behind.
    if (!out.outcome.ok) out.rows.clear();
    return out;
}

Outcome process_order(const QString& data_file, qint64 supplier, const std::vector<OrderRow>& rows,
                      const QDate& today, const db::RetryPolicy& retry) {
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            // Taken in the same event as the lines it numbers. The number is returned even when no
            // quantity qualifies for a line.
            const qint64 ono = db::next_number(db, db::Numbered::OrderNo);
            // Preference is the outer loop, so the first-preference lines of the whole grid are
            // added before the second ones.
            for (int p = 0; p < 3; ++p) {
                for (const OrderRow& row : rows) {
                    const qint64 product = static_cast<qint64>(val(row.product));
                    const double qty = number_in(row.qty[p]).value_or(0);
                    // A negative quantity adds no line and leaves the stored quantity as it was,
                    // unlike an empty cell, which stores 0.
                    if (qty < 0) continue;
                    // Only the line depends on the supplier; the quantity is stored either way.
                    // For supplier 7, quantities 10 and 5 with codes 7 and 9 give one line of 10,
                    // and the product keeps 10, 5 and 0.
                    if (qty > 0 && static_cast<qint64>(val(row.supplier[p])) == supplier)
                        store::add_order_line(db, ono, product, supplier, qty, today);
                    store::set_order_quantity(db, product, p + 1, qty);
                }
            }
            return Outcome::done(ono);
        },
        retry);
}

Outcome update_preference_suppliers(const QString& data_file, const db::RetryPolicy& retry) {
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            for (const qint64 product : store::product_codes(db)) {
                const std::vector<qint64> best = store::best_suppliers(db, product);
                // A product without a purchase history keeps the preference suppliers it has.
                if (!best.empty()) store::set_preference_suppliers(db, product, best);
            }
            return Outcome::done_saying(msg::Message{
                text::kRecordsUpdated, QString(), msg::Buttons::Ok, msg::Icon::None, std::nullopt});
        },
        retry);
}

PreviousSales previous_sales(const QString& data_file, const QStringList& products, int days,
                             const QDate& today, const db::RetryPolicy& retry) {
    PreviousSales out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        const QDate from = today.addDays(-days);
        for (const QString& p : products)
            out.sold.push_back(std::nearbyint(
                store::cash_and_counter_sales(*db, static_cast<qint64>(val(p)), from)));
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        // Results match the products by position, so a partly filled list is dropped.
        out.sold.clear();
    }
    return out;
}

LevelChange change_stock_level(const QString& data_file, qint64 product, double delta,
                               const db::RetryPolicy& retry) {
    LevelChange out;
    out.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            out.level = store::move_stock_level(db, product, delta);
            return Outcome::done();
        },
        retry);
    // The level is set before the event ends; a failed write must not report a level that was not
    // stored.
    if (!out.outcome.ok) out.level.reset();
    return out;
}

std::optional<QString> approximate_value(const QString& qty, const QString& cost) {
    const auto q = number_in(qty);
    const auto c = number_in(cost);
    if (!q || !c) return std::nullopt;
    return format_mask(*q * *c, QStringLiteral("########0.00"));
}

// Equal values count as unmarked: 5 against a stock of 5 is hidden, 6 is not.
bool unmarked(const QString& marked, const QString& stock) { return !(val(marked) > val(stock)); }

QString total_value_text(const QStringList& marked) {
    Currency sum;
    // Each cell becomes Currency before it is added, so the sum does not gather binary fractions.
    for (const QString& m : marked) sum = sum + Currency::from_double(val(m));
    return text::kTotalValue + format_mask(sum, QStringLiteral("#########0.00"));
}

std::optional<qint64> order_number_answer(const std::optional<QString>& answer) {
    if (!answer) return std::nullopt;
    bool ok = false;
    // The whole trimmed text has to be a number: "12" passes, "12a" does not.
    const qint64 n = answer->trimmed().toLongLong(&ok);
    if (!ok || n < 1) return std::nullopt;
    return n;
}

std::optional<int> days_answer(const std::optional<QString>& answer) {
    if (!answer) return std::nullopt;
    // The fraction is cut off before the test for 0, so 7.5 gives 7 days and 0.5 stops like an
    // empty answer.
    const int days = static_cast<int>(val(*answer));
    if (days == 0) return std::nullopt;
    return days;
}

}  // namespace qb::purchases
