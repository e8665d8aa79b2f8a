#pragma once
// The VAT tools of the System and Utility menus, without their windows:
// Change Accounts For VAT, the VAT-rate change and the VAT rates in use.
// Changes across the company are the super user's alone; another user is
// refused without a box and nothing changes. Each write is one event on the
// company file: whole, or absent and said.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::vat {

// ---- Change Accounts For VAT

// Turns the purchase register over to the VAT columns: every account of
// class "P" leaves it, then the eight register accounts are written in their
// order (a missing one is passed over). `typed` is the answer to the access
// code (nullopt: Cancel); a wrong code or Cancel says "INVALID PASSWORD" and
// changes nothing. Done shows nothing.
Outcome change_accounts_for_vat(const QString& data_file, std::int32_t user_id,
                                const std::optional<QString>& typed,
                                const db::RetryPolicy& policy = {});

// ---- VAT-rate change

// The rates the New Rate list offers, in its order.
QStringList new_rate_choices();
// A rate as the lists show it ("########0.00").
QString rate_text(double rate);

struct RateList {
    Outcome outcome;  // not ok: the read failed and says so
    std::vector<double> rates;
};
// Every distinct VAT rate on sale of the stock batches, ascending.
RateList old_rate_choices(const QString& data_file, const db::RetryPolicy& policy = {});

struct RateChange {
    Outcome outcome;  // done says "OVER"
    qint64 changed = 0;
    qint64 kept = 0;  // batches without product or packing, left as they were
};
// Do Changes: every batch at `old_rate` (nullopt: no rate chosen, "INVALID
// DATA") is repriced from its MRP at `new_rate`, in one event.
RateChange change_vat_rate(const QString& data_file, std::int32_t user_id,
                           const std::optional<double>& old_rate, double new_rate,
                           const db::RetryPolicy& policy = {});
// The box of ours that follows "OVER" when batches were left as they were.
std::optional<msg::Message> kept_batches_note(const RateChange& r);

// ---- VAT rates in use

enum class EntryKind { CreditNotes, Purchases, Sales, DeliveryNotes };
inline constexpr int kEntryKinds = 4;
// The kinds as the list shows them, in its order.
QStringList entry_kind_names();
std::optional<EntryKind> entry_kind(int index);

// The distinct rates of a kind, ascending; none: "NO ENTRIES FOUND UNDER "
// and the kind. No kind: "INVALID DATA".
RateList rates_entered(const QString& data_file, std::optional<EntryKind> kind,
                       const db::RetryPolicy& policy = {});

// The layout of a kind's entries and the selection of those at `rate`.
QString details_layout(EntryKind kind);
QString details_selection(EntryKind kind, double rate);

}  // namespace qb::vat
