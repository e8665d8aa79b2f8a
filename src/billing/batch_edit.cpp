/*
 * Two steps share one permission gate: opening reads a batch through a shared read-only open and
 * turns it into box texts, and modifying parses those texts back and rewrites the batch inside one
 * write event. The fields carry the batch's counter from the first step to the second, and that
 * counter alone decides which row is rewritten. No database stays open between the steps, so the
 * write reads the batch again before it changes anything.
 */
#include "billing/batch_edit.h"

#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "core/dates.h"
#include "core/db/event.h"
#include "core/text_rules.h"

namespace qb::billing {

namespace t = text;

// Kits leaves the switch and takes the final return, so a value outside the enum would also get
// the kit bill's key. The product input's key belongs to no bill kind and never comes from here.
QString caller_key(BillKind kind) {
    switch (kind) {
        case BillKind::Cash:
            return caller::kCashBill;
        case BillKind::Counter:
            return caller::kCounterBill;
        case BillKind::Credit:
            return caller::kCreditBill;
        case BillKind::Debit:
            return caller::kDebitNote;
        case BillKind::Kits:
            break;
    }
    return caller::kKitBill;
}

// The debit note and the product input give false, as does an unknown key.
bool relists_opener(const QString& key) {
    return key == caller::kCashBill || key == caller::kCounterBill || key == caller::kCreditBill ||
           key == caller::kKitBill;
}

namespace {

EditOutcome not_permitted() {
    return EditOutcome::refuse(t::kNotPermitted, t::kTitlePlain, msg::Icon::None);
}

// The bill windows offer the edit to the super user alone; the debit note
// offers it to every user.
bool may_edit(const QString& opener, qint64 user_id) {
    // The opener is matched by its key alone, so a key not known here falls under the stricter
    // rule.
    return user_id == 1 || opener == caller::kDebitNote;
}

EditOutcome not_found() {
    return EditOutcome::refuse(t::kHardwareNotFound, t::kTitleNotFound, msg::Icon::Critical);
}

}  // namespace

BatchEditOpening open_batch_edit(std::optional<qint64> counter, const BillContext& c,
                                 const QString& opener) {
    // Every early return below leaves `open` false; only the outcome tells the reasons apart.
    BatchEditOpening out;
    if (!may_edit(opener, c.user_id)) {
        out.outcome = not_permitted();
        return out;
    }
    // Permission comes first, so a user who may not edit is refused even when no batch is chosen.
    if (!counter) {
        out.outcome = EditOutcome::cancelled();
        return out;
    }
    std::optional<db::Row> batch;
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        batch = store::batch(*db, *counter);
    } catch (const db::DbError& e) {
        out.outcome = EditOutcome::read_failed(e.message());
        return out;
    }
    if (!batch) {
        out.outcome = not_found();
        return out;
    }
    out.fields.counter = *counter;
    out.fields.batch = batch->text(QStringLiteral("batch"));
    out.fields.rate =
        format_mask(batch->currency(QStringLiteral("unit_rate")), QStringLiteral("#########0.00"));
    out.fields.expiry = format_expiry(batch->date(QStringLiteral("exp_dt")));
    out.fields.vat =
        format_mask(batch->real(QStringLiteral("ch_vat")), QStringLiteral("#########0.00"));
    out.open = true;
    out.outcome = EditOutcome::done();
    out.outcome.focus = EditField::Batch;
    return out;
}

EditOutcome modify_batch(const BatchEditFields& f, const BillContext& c, const QString& opener) {
    // The gate is tested again because this call does not depend on an earlier opening.
    if (!may_edit(opener, c.user_id)) return not_permitted();
    if (f.batch.isEmpty())
        return EditOutcome::refuse(t::kInvalidBatchDetails, t::kTitleDataRequired,
                                   msg::Icon::Question, EditField::Batch);
    const double rate = val(f.rate);
    if (rate == 0)
        return EditOutcome::refuse(t::kInvalidAmount, t::kTitleDataReuired, msg::Icon::Question,
                                   EditField::Rate);
    const QDate expiry = parse_expiry(f.expiry);
    if (!expiry.isValid())
        return EditOutcome::refuse(t::kInvalidAmount, t::kTitleDataReuired, msg::Icon::Question,
                                   EditField::Expiry);
    const auto unit_rate = Currency::from_double_checked(rate);
    if (!unit_rate)
        return EditOutcome::refuse(t::kInvalidAmount, t::kTitleDataReuired, msg::Icon::Question,
                                   EditField::Rate);
    // The rate is kept to two decimals, as the box shows it.
    const Currency rate2 = Currency::parse(unit_rate->to_text2()).value_or(*unit_rate);
    return db::write_event(
        c.data_file,
        [&](db::Database& db) {
            // The batch may have been removed or taken into use since the boxes were filled, so
            // both are tested here, in the same event as the write.
            const auto batch = store::batch(db, f.counter);
            if (!batch) return not_found();
            if (batch->yes(QStringLiteral("purchased")))
                return EditOutcome::refuse(t::kBatchInUse, t::kTitleRegretRequestedOperation,
                                           msg::Icon::Critical, EditField::Batch);
            // Only a blank box keeps the stored VAT; a typed 0 is written as 0.
            const double vat =
                f.vat.trimmed().isEmpty() ? batch->real(QStringLiteral("ch_vat")) : val(f.vat);
            store::set_batch_details(db, f.counter, f.batch, rate2, expiry, vat);
            return EditOutcome::done();
        },
        c.retry, EditField::Batch);
}

}  // namespace qb::billing
