/*
 * Answers the two questions of the short-supply search: which suppliers can be picked, and which
 * batches of one supplier are on record as short. The code carried by a choice from the first call
 * is what the second takes as its supplier. Both read through a shared read-only connection and
 * report a database error or an empty result in the outcome, so the outcome has to be looked at
 * before the list.
 */
#include "purchases/short_supplies.h"

#include "core/dates.h"
#include "core/text_rules.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_store.h"

namespace qb::purchases {

SupplierChoices short_supply_suppliers(const QString& data_file, const db::RetryPolicy& retry) {
    SupplierChoices out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        for (const db::Row& r : store::suppliers(*db))
            out.suppliers.push_back(Choice{r.text(QStringLiteral("name")).toUpper(),
                                           r.integer(QStringLiteral("code"))});
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        return out;
    }
    // Reached only after a read that worked, so an empty list is told apart from a failed one.
    if (out.suppliers.empty())
        out.outcome =
            Outcome::refuse(text::kNoSuppliers, text::no_suppliers_title(), msg::Icon::Information);
    return out;
}

ShortSupplies short_supplies(const QString& data_file, qint64 supplier,
                             const db::RetryPolicy& retry) {
    ShortSupplies out;
    // Tested before the file is opened, so a missing choice costs no database access.
    if (supplier == 0) {
        out.outcome =
            Outcome::refuse(text::kSelectSupplier, text::outside_year_title(), msg::Icon::Critical);
        return out;
    }
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        for (const db::Row& r : store::short_supplied_batches(*db, supplier)) {
            // A batch without a valid bill date still gets its row, with an empty date cell.
            const QDate billed = r.date(QStringLiteral("pur_bill_dt"));
            out.rows.push_back({r.text(QStringLiteral("mname")).toUpper(),
                                r.text(QStringLiteral("packing")),
                                number_text(val(r.text(QStringLiteral("scheme")))),
                                r.text(QStringLiteral("pur_bill_no")),
                                billed.isValid() ? format_dmy(billed) : QString()});
        }
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        return out;
    }
    if (out.rows.empty())
        out.outcome = Outcome::refuse(text::kNoShortSupplies, text::search_engine_colon_title(),
                                      msg::Icon::Information);
    return out;
}

}  // namespace qb::purchases
