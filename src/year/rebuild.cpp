/*
 * Runs each rebuild as one write event on the data file: one_event hands the work to
 * db::write_event, and the work calls the store functions on that one handle and returns the
 * outcome. What can be judged without the data, the user and the typed date, is tested before the
 * event, so a refusal there never opens the file. A money overflow leaves the event as an
 * exception and becomes a write failure outside it.
 */
#include "year/rebuild.h"

#include <optional>

#include "billing/bill_document.h"
#include "billing/bill_store.h"
#include "core/dates.h"
#include "core/db/event.h"
#include "core/schema/template.h"
#include "year/year_store.h"
#include "year/year_text.h"

namespace qb::year {

namespace t = text;

namespace {

msg::Message plain(const QString& text, const QString& title = QString(),
                   msg::Icon icon = msg::Icon::None) {
    return {text, title, msg::Buttons::Ok, icon, std::nullopt};
}

// One event of `work`; an amount beyond the range of money fails it as a
// failed statement does.
template <typename Work>
Outcome one_event(const QString& data_file, const db::RetryPolicy& policy, Work&& work) {
    try {
        return db::write_event(data_file, std::forward<Work>(work), policy);
    } catch (const CurrencyOverflow& e) {
        return Outcome::write_failed(QString::fromUtf8(e.what()));
    }
}

}  // namespace

Outcome update_credit_bills(const QString& data_file, std::int32_t user_id,
                            const db::RetryPolicy& policy) {
    if (user_id != schema::kSuperUserId) return Outcome::cancelled();
    return one_event(data_file, policy, [](db::Database& db) {
        const int tax_mode = store::tax_mode(db);
        // Deleted in the same event that writes the new ones, so a second run replaces the
        // postings instead of doubling them.
        store::delete_bill_postings(db);
        billing::store::SalesPostings postings(db);
        qint64 number = 0;
        std::optional<billing::store::SalesPosting> bill;
        // Posts the bill gathered so far; before the first line, or in a file without credit
        // bills, there is none and nothing is added.
        const auto post = [&] {
            if (bill) postings.add(*bill);
        };
        store::for_each_credit_line(db, tax_mode, [&](const store::CreditLine& line) {
            // The lines come in number order, so a new number means the bill before it is
            // complete. Lines of bills 7, 7 and 9 for 100, 50 and 30 post 150 when bill 9 begins
            // and 30 after the loop.
            if (!bill || line.number != number) {
                post();
                // The bill's first line names its voucher, date and customer.
                number = line.number;
                bill = billing::store::SalesPosting{line.vno, line.date, Currency{}, line.code,
                                                    QString::number(number)};
            }
            bill->amount += line.amount;
        });
        // No later line follows the last bill to set off its posting.
        post();
        return Outcome::done_saying(plain(t::kCompleted));
    });
}

Outcome update_product_cost(const QString& data_file, const db::RetryPolicy& policy) {
    return one_event(data_file, policy, [](db::Database& db) {
        if (!store::has_stock_input(db))
            return Outcome::refuse(
                plain(t::kNoStockInput, t::kDataNotFoundTitle, msg::Icon::Warning));
        store::write_line_costs(db);
        return Outcome::done_saying(
            plain(t::kRecordsUpdated, t::kOperationCompletedTitle, msg::Icon::Information));
    });
}

Outcome update_records(const QString& data_file, std::int32_t user_id, const QString& typed_date,
                       const db::RetryPolicy& policy) {
    if (user_id != schema::kSuperUserId) return Outcome::cancelled();
    const QDate day = parse_dmy(typed_date);
    if (!day.isValid()) return Outcome::refuse(plain(t::kIncorrectDate));
    return one_event(data_file, policy, [&](db::Database& db) {
        // The two calls mark different batches, op 1 and op 0, so neither undoes the other.
        store::mark_opening_batches(db, day);
        store::mark_purchase_batches(db);
        return Outcome::done_saying(plain(t::kDone));
    });
}

}  // namespace qb::year
