/*
 * Works out how many units of each product to order and refills the orders table with them.
 * refill_order_list reads all outflow totals from the data file first, then writes in a separate
 * event on the orders file, calling order_quantity for each product. Failures come back in the
 * Outcome; the maker list instead falls back to its first entry.
 */
#include "purchases/order_list.h"

#include "core/db/event.h"
#include "core/rate_of_sale.h"
#include "purchases/order_store.h"
#include "purchases/purchases_text.h"

namespace qb::purchases {

std::optional<double> order_quantity(double received, double available, const QDate& first_input,
                                     const QDate& today) {
    // With 300 received, 100 available and a first input 20 days ago, 200 went out, 10 a day; 30
    // days need 300, so 200 are ordered.
    return units_short_of(ProductOutflow{received, available, first_input}, today, kShortDays);
}

Choices order_list_makers(const QString& data_file, const db::RetryPolicy& retry) {
    Choices out{Choice{QStringLiteral("ALL"), 0}};
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        for (const db::Row& r : store::manufacturers(*db))
            out.push_back(Choice{r.text(QStringLiteral("man_name")).toUpper(),
                                 r.integer(QStringLiteral("man_code"))});
    } catch (const db::DbError&) {
        // the list keeps "ALL"
    }
    return out;
}

OrderListResult refill_order_list(const QString& data_file, const QString& orders_file,
                                  qint64 maker, const QDate& today, const db::RetryPolicy& retry) {
    OrderListResult r;
    db::Rows products;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        products = store::product_outflow(*db, maker);
    } catch (const db::DbError& e) {
        r.outcome = Outcome::write_failed(e.message());
        return r;
    }
    if (products.empty()) {
        r.outcome = Outcome::refuse(text::kNoInventoryRecords, text::data_not_found_dot_title(),
                                    msg::Icon::Warning);
        return r;
    }
    r.outcome = db::write_event(
        orders_file,
        [&](db::Database& orders) {
            store::empty_orders(orders);
            for (const db::Row& p : products) {
                const double available = p.real(QStringLiteral("asqty"));
                const auto qty = order_quantity(p.real(QStringLiteral("tqty")), available,
                                                p.date(QStringLiteral("v_date")), today);
                // Products that need nothing get no row; if that is all of them, the refill still
                // succeeds and leaves orders empty.
                if (!qty) continue;
                store::add_order_row(orders, p.integer(QStringLiteral("mc")), *qty, available);
                ++r.rows;
            }
            return Outcome::done();
        },
        retry);
    // The counter ran inside the callback, so a failed write must not report rows that were not
    // kept.
    if (!r.outcome.ok) r.rows = 0;
    return r;
}

}  // namespace qb::purchases
