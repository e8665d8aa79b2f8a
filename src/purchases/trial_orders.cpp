/*
 * Works out trial orders from recent sales and stock, and builds the lists for ten-day sales and
 * unsupplied orders. run_trial_orders and unsupplied_products change data, so their work runs
 * inside db::write_event and their results are cleared when that event fails. The other functions
 * open the database read-only; ten_day_sales and unsupplied_suppliers turn a database error into
 * an outcome. The three small functions at the top do arithmetic on plain values and never touch
 * the database.
 */
#include "purchases/trial_orders.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/text_rules.h"
#include "purchases/order_store.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

// Takes a quarter of the sales as one week's need. With 30 sold and 5 in stock, 7.5 exceeds 5,
// rounds to 8 and gives 3. Rounding follows the comparison, so 10 sold with 2 in stock passes as
// 2.5 and gives 0, which is still a value and not nullopt.
std::optional<double> trial_order_quantity(double sold, double stock) {
    const double week = sold / 4;
    if (!(week > stock)) return std::nullopt;
    return std::nearbyint(week) - stock;  // halves to the even number
}

Scheme choose_scheme(Scheme held, const std::vector<SupplierPurchases>& ranked) {
    for (const SupplierPurchases& s : ranked) {
        // A supplier without free units has no ratio to compare, and dividing by its zero would be
        // meaningless.
        if (!(s.free > 0)) continue;
        // The test for less than one free unit comes first, so the held ratio is never divided by
        // zero. Equal ratios go to the later entry: 20 paid with 2 free replaces a held 10 with 1.
        if (held.free < 1 || !(held.paid / held.free > s.paid / s.free))
            held = Scheme{s.paid, s.free, s.supplier};
    }
    return held;
}

// Expects the list sorted by paid quantity, largest first. Suppliers level with the third are kept
// too: 90, 70, 50, 50, 40 returns four entries.
std::vector<SupplierPurchases> top_three(const std::vector<SupplierPurchases>& by_paid) {
    if (by_paid.size() <= 3) return by_paid;
    std::vector<SupplierPurchases> out(by_paid.begin(), by_paid.begin() + 3);
    for (size_t i = 3; i < by_paid.size() && by_paid[i].paid == out[2].paid; ++i)
        out.push_back(by_paid[i]);
    return out;
}

TrialOrderResult run_trial_orders(const QString& data_file, int user_id, const QDate& today,
                                  const db::RetryPolicy& retry) {
    TrialOrderResult r;
    // Checked before the database is opened, so a refused user causes no write event.
    if (user_id != 1) {
        r.outcome = Outcome::refuse(text::kNotPermitted, QString(), msg::Icon::None);
        return r;
    }
    // addMonths stops at the month's last day when the day does not exist there, so the 31st can
    // become the 30th or earlier.
    const QDate month_start = today.addMonths(-1);
    r.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            // insert replaces an earlier value for the same key, so the sums rely on one row per
            // product. Quantities are rounded to whole units before they are compared.
            QHash<qint64, double> sold;
            for (const db::Row& s : store::sales_between(db, month_start, today))
                sold.insert(s.integer(QStringLiteral("medcode")),
                            std::nearbyint(s.real(QStringLiteral("sold"))));
            QHash<qint64, double> stock;
            for (const db::Row& s : store::stock_expiring_after(db, month_start))
                stock.insert(s.integer(QStringLiteral("mcode")),
                             std::nearbyint(s.real(QStringLiteral("stock"))));
            for (const qint64 product : store::product_codes(db)) {
                // A product absent from either map counts as 0: 8 sold and no stock row gives an
                // order of 2, while nothing sold and nothing in stock gives none.
                const auto qty = trial_order_quantity(sold.value(product), stock.value(product));
                if (!qty) continue;
                const auto held = store::trial_order_fields(db, product);
                if (!held) continue;
                std::vector<SupplierPurchases> ranked;
                for (const db::Row& p : store::purchases_by_supplier(db, product))
                    ranked.push_back({p.integer(QStringLiteral("scode")),
                                      p.real(QStringLiteral("p_sqty")),
                                      p.real(QStringLiteral("p_fqty"))});
                ranked = top_three(ranked);
                // The first ranked supplier becomes the main one; without any purchases the
                // product keeps the ord1_sup it had.
                const qint64 main_supplier = ranked.empty()
                                                 ? held->integer(QStringLiteral("ord1_sup"))
                                                 : ranked.front().supplier;
                // The scheme already on the product enters the comparison first and stays when no
                // ranked supplier displaces it.
                const Scheme scheme = choose_scheme(
                    Scheme{held->real(QStringLiteral("ord2")), held->real(QStringLiteral("ord3")),
                           held->integer(QStringLiteral("ord2_sup"))},
                    ranked);
                store::set_trial_order_fields(db, product, *qty, main_supplier, scheme.paid,
                                              scheme.free, scheme.supplier);
                ++r.products;
            }
            return Outcome::done_saying(msg::Message{text::kOver, QString(), msg::Buttons::Ok,
                                                     msg::Icon::None, std::nullopt});
        },
        retry);
    // The count grew while the event was running, so it is dropped when the event did not succeed.
    if (!r.outcome.ok) r.products = 0;
    return r;
}

std::optional<QDate> last_bill_date(const QString& data_file, const db::RetryPolicy& retry) {
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        return store::latest_bill_date(*db);
    } catch (const db::DbError&) {
        // A database failure is not reported to the caller; it only shows as a missing date.
        return std::nullopt;
    }
}

TenDaySales ten_day_sales(const QString& data_file, const QDate& day,
                          const db::RetryPolicy& retry) {
    TenDaySales out;
    struct Product {
        QStringList head;  // name, packing, maker
        std::array<double, 10> days{};
        // Tells a day whose quantities add up to zero from a day without sales, which is left
        // blank.
        std::array<bool, 10> sold{};
        double total = 0, largest = 0;
        int lines = 0;
    };
    std::vector<Product> products;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        qint64 current = 0;
        // Needed because `current` starts at 0, which could also be the code of the first row.
        bool first = true;
        for (const db::Row& r : store::sales_lines_between(*db, day.addDays(-11), day)) {
            const qint64 code = r.integer(QStringLiteral("medcode"));
            // A new entry starts whenever the code changes, so the rows must arrive grouped by
            // product; otherwise one product would appear several times.
            if (first || code != current) {
                products.push_back(
                    Product{{r.text(QStringLiteral("mname")).toUpper(),
                             r.text(QStringLiteral("packing")), r.text(QStringLiteral("maker"))}});
                current = code;
                first = false;
            }
            Product& p = products.back();
            const double units = r.real(QStringLiteral("sqty"));
            // The day before `day` gives slot 9 and ten days before gives slot 0. `day` itself
            // gives 10 and eleven days before gives -1; such lines fit no slot and count only in
            // the total, the largest and the line count.
            const qint64 slot = 10 - r.date(QStringLiteral("inv_date")).daysTo(day);  // D1 first
            if (slot >= 0 && slot < 10) {
                p.days[static_cast<size_t>(slot)] += units;
                p.sold[static_cast<size_t>(slot)] = true;
            }
            p.total += units;
            // The first line sets the largest value outright, so with only negative quantities,
            // such as -5 and -2, the result is -2 and not the initial 0.
            p.largest = p.lines == 0 ? units : std::max(p.largest, units);
            ++p.lines;
        }
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        return out;
    }
    if (products.empty()) {
        out.outcome = Outcome::refuse(text::kNoTransaction, text::no_transaction_title());
        return out;
    }
    for (const Product& p : products) {
        // Each row has 18 cells: three for the product, ten days, three figures and two left
        // blank.
        QStringList cells = p.head;
        for (size_t d = 0; d < 10; ++d) cells << (p.sold[d] ? number_text(p.days[d]) : QString());
        cells << number_text(p.total) << number_text(p.largest) << QString::number(p.lines)
              << QString() << QString();
        out.rows.push_back(cells);
    }
    return out;
}

OldSuppliers unsupplied_suppliers(const QString& data_file, const db::RetryPolicy& retry) {
    OldSuppliers out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        for (const db::Row& r : store::old_suppliers(*db))
            out.suppliers.push_back(Choice{r.text(QStringLiteral("supplier")).toUpper(),
                                           r.integer(QStringLiteral("supcode"))});
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        return out;
    }
    if (out.suppliers.empty())
        out.outcome = Outcome::refuse(text::kNoSuppliers, text::data_not_traced_title(),
                                      msg::Icon::Information);
    return out;
}

Unsupplied unsupplied_products(const QString& data_file, qint64 supplier,
                               const db::RetryPolicy& retry) {
    Unsupplied out;
    // Zero stands for no supplier chosen.
    if (supplier == 0) {
        out.outcome = Outcome::refuse(text::kSelectSupplier, text::invalid_data_dot_title(),
                                      msg::Icon::Question);
        return out;
    }
    // A write event although it fills a list, because the same pass clears the order mark of
    // products that do not belong on it.
    out.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            const db::Rows found = store::ordered_from_supplier(db, supplier);
            if (found.empty())
                return Outcome::refuse(text::kNoUnsupplied, text::search_engine_colon_title(),
                                       msg::Icon::Information);
            for (const db::Row& r : found) {
                // Equal quantities take the other branch: 10 against a stock of 10 clears the mark
                // and lists nothing.
                if (r.real(QStringLiteral("sumofa_sqty")) < r.real(QStringLiteral("stock"))) {
                    const QDate billed = r.date(QStringLiteral("pur_bill_dt"));
                    out.rows.push_back({r.text(QStringLiteral("mname")).toUpper(),
                                        r.text(QStringLiteral("packing")),
                                        number_text(val(r.text(QStringLiteral("scheme")))),
                                        r.text(QStringLiteral("pur_bill_no")),
                                        billed.isValid() ? format_dmy(billed) : QString()});
                } else {
                    store::clear_order_placed(db, r.integer(QStringLiteral("mcode")));
                }
            }
            // Also reached when every product found was cleared, so a successful outcome can come
            // with no rows.
            return Outcome::done();
        },
        retry);
    // Rows gathered before a failure are dropped, so the caller never gets a list from an event
    // that did not complete.
    if (!out.outcome.ok) out.rows.clear();
    return out;
}

}  // namespace qb::purchases
