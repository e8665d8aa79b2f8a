/*
 * Applies the rules of the VAT tools between the windows and the SQL: who may change data, what
 * input is refused and which box tells the result. The writes check user and input first and then
 * work inside db::write_event, whose callback returns the outcome; the reads share read_rates,
 * which turns a failed read into an outcome. Callers must look at the outcome before they use the
 * rates or counts beside it.
 */
#include "vat/vat_tools.h"

#include <limits>

#include "core/currency.h"
#include "core/db/event.h"
#include "core/password.h"
#include "core/report/formula.h"
#include "vat/reprice.h"
#include "vat/vat_store.h"
#include "vat/vat_text.h"

namespace qb::vat {

namespace {

// The two writing functions compare the user id with this; listing the rates is open to other
// users.
constexpr std::int32_t kSuperUser = 1;
// Used as the ends of an op range that has no limit on that side.
constexpr int kLowestOp = std::numeric_limits<int>::min();
constexpr int kHighestOp = std::numeric_limits<int>::max();

// The purchase register's columns, in the order they are written.
const store::RegisterColumn kRegisterColumns[] = {
    {5, "2", "INPUT VAT 4%", 69, "IN VAT 4%"},
    {12, "1", "VAT PURCHASES 4%", 34, "4% PUR"},
    {13, "3", "VAT PURCHASES 12.5%", 34, "12.5% PUR"},
    {14, "5", "TAX FREE PURCHASE", 34, "T. F PUR"},
    {15, "4", "INPUT VAT 12.5%", 69, ""},
    {41, "6", nullptr, 0, nullptr},
    {10, "7", nullptr, 0, nullptr},
    {8, "8", nullptr, 0, nullptr},
};

// Opens the file shared and read-only, so a listing cannot write. A handle that is still missing
// after the retries is told as "busy", a database error with its own message. If read throws,
// nothing is assigned and rates stays empty.
template <typename Read>
RateList read_rates(const QString& data_file, const db::RetryPolicy& policy, Read read) {
    RateList r;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        if (!db) return {Outcome::read_failed(QStringLiteral("busy")), {}};
        r.rates = read(*db);
    } catch (const db::DbError& e) {
        r.outcome = Outcome::read_failed(e.message());
    }
    return r;
}

}  // namespace

Outcome change_accounts_for_vat(const QString& data_file, std::int32_t user_id,
                                const std::optional<QString>& typed,
                                const db::RetryPolicy& policy) {
    // Tested before the code, so another user gets a silent cancel and not the password box.
    if (user_id != kSuperUser) return Outcome::cancelled();
    const Outcome invalid = Outcome::refuse(text::plain_box(text::kInvalidPassword));
    if (!typed) return invalid;
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            // The stored code is read inside the event, on the handle that does the writing, and a
            // wrong one returns before the first write.
            if (!verify_password(store::vat_accounts_code(db), *typed)) return invalid;
            // Clearing has to come first: the writes below set class "P" again, and a later clear
            // would take their accounts out of the register.
            store::clear_purchase_register(db);
            for (const store::RegisterColumn& c : kRegisterColumns)
                store::write_register_column(db, c);
            return Outcome::done();
        },
        policy);
}

// Plain texts that do not pass through rate_text, which would show the first as 4.00.
QStringList new_rate_choices() {
    return {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("12.5"),
            QStringLiteral("13.5"), QStringLiteral("0")};
}

QString rate_text(double rate) { return format_mask(rate, QStringLiteral("########0.00")); }

// N.P. batches are included (without_np is false), as change_vat_rate reprices them too.
RateList old_rate_choices(const QString& data_file, const db::RetryPolicy& policy) {
    return read_rates(data_file, policy, [](db::Database& db) {
        return store::batch_rates(db, kLowestOp, kHighestOp, false);
    });
}

RateChange change_vat_rate(const QString& data_file, std::int32_t user_id,
                           const std::optional<double>& old_rate, double new_rate,
                           const db::RetryPolicy& policy) {
    RateChange r;
    if (user_id != kSuperUser) {
        r.outcome = Outcome::cancelled();
        return r;
    }
    if (!old_rate) {
        r.outcome = Outcome::refuse(text::plain_box(text::kInvalidData));
        return r;
    }
    r.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            // The old rate is matched at two decimals, so a batch stored at 12.501 is repriced
            // when 12.5 is chosen.
            const RepriceResult done = reprice_from_mrp(db, *old_rate, new_rate);
            r.changed = done.changed;
            r.kept = done.kept;
            return Outcome::done_saying(text::plain_box(text::kOver));
        },
        policy);
    // The callback fills the counts before the event has ended. If the event then fails, nothing
    // was changed and the counts must not say otherwise.
    if (!r.outcome.ok) r.changed = r.kept = 0;
    return r;
}

std::optional<msg::Message> kept_batches_note(const RateChange& r) {
    if (!r.outcome.ok || r.kept == 0) return std::nullopt;
    return msg::Message{text::kBatchesKept + QString::number(r.kept), QString(), msg::Buttons::Ok,
                        msg::Icon::Information, std::nullopt};
}

// The order must match EntryKind, because entry_kind casts a list index to it and rates_entered
// picks the name by its value. A new kind needs its name here, a higher kEntryKinds and a case in
// each switch.
QStringList entry_kind_names() {
    return {QStringLiteral("Credit Notes"), QStringLiteral("Purchases"), QStringLiteral("Sales"),
            QStringLiteral("Delivery Notes")};
}

// The -1 that a combo box gives for no choice becomes nullopt, and so does an index of 4 or more.
std::optional<EntryKind> entry_kind(int index) {
    if (index < 0 || index >= kEntryKinds) return std::nullopt;
    return static_cast<EntryKind>(index);
}

RateList rates_entered(const QString& data_file, std::optional<EntryKind> kind,
                       const db::RetryPolicy& policy) {
    if (!kind) return {Outcome::refuse(text::plain_box(text::kInvalidData)), {}};
    RateList r = read_rates(data_file, policy, [&](db::Database& db) {
        // Batches are told apart by op: 3 for credit notes, 4 for delivery notes, and 1 or
        // anything lower for purchases. Sales are read from the bill lines instead. Credit notes
        // alone leave out the N.P. batches.
        switch (*kind) {
            case EntryKind::CreditNotes:
                return store::batch_rates(db, 3, 3, true);
            case EntryKind::Purchases:
                return store::batch_rates(db, kLowestOp, 1, false);
            case EntryKind::Sales:
                return store::bill_line_rates(db);
            case EntryKind::DeliveryNotes:
                return store::batch_rates(db, 4, 4, false);
        }
        return std::vector<double>{};
    });
    // A read that worked but found nothing becomes a refusal, so an ok outcome promises at least
    // one rate. A failed read keeps its own message.
    if (r.outcome.ok && r.rates.empty())
        r.outcome = Outcome::refuse(text::kNoEntriesUnder + entry_kind_names()[int(*kind)],
                                    text::kNoDataFound);
    return r;
}

// The names carry no directory; the window joins them to the program directory.
QString details_layout(EntryKind kind) {
    switch (kind) {
        case EntryKind::CreditNotes:
            return QStringLiteral("crn_vat_ent.qrb");
        case EntryKind::Purchases:
            return QStringLiteral("pur_vat_ent.qrb");
        case EntryKind::Sales:
            return QStringLiteral("sal_vat_ent.qrb");
        case EntryKind::DeliveryNotes:
            return QStringLiteral("del_vat_ent.qrb");
    }
    return {};
}

// Uses the same half-open band as the listing, so the report also prints stored rates that were
// merged into one listed rate. For 12.5 it runs from 12.495 up to but not including 12.505, which
// takes in a stored 12.501.
QString details_selection(EntryKind kind, double rate) {
    const QString field = kind == EntryKind::Sales ? QStringLiteral("{bills.vat_tax}")
                                                   : QStringLiteral("{inventory.ch_vat}");
    // The rate as listed: every stored rate that shows as it.
    const double listed = std::round(rate * 100.0) / 100.0;
    return field + QStringLiteral(" >= ") + report::number_literal(listed - 0.005) +
           QStringLiteral(" and ") + field + QStringLiteral(" < ") +
           report::number_literal(listed + 0.005);
}

}  // namespace qb::vat
