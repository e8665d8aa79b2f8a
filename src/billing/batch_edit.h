#pragma once
// The quick batch edit: a stock batch's number, selling rate, expiry and VAT %
// on sale corrected without its purchase document. The opener reads the batch
// into the edit; Modify checks the boxes and rewrites
// the batch in one event. Each opener has its own key, so the edit hands back
// only to the window that opened it.

#include <QString>
#include <optional>

#include "billing/bill_entry.h"
#include "core/outcome.h"

namespace qb::billing {

// The boxes of the edit.
enum class EditField { None, Batch, Rate, Expiry, Vat };
using EditOutcome = qb::BasicOutcome<EditField>;

// The openers' keys (express_caller).
namespace caller {
inline const QString kCashBill = QStringLiteral("cbill");
inline const QString kCounterBill = QStringLiteral("cntbill");
inline const QString kCreditBill = QStringLiteral("crbill");
inline const QString kKitBill = QStringLiteral("kitbill");
inline const QString kProductInput = QStringLiteral("stkpur");
inline const QString kDebitNote = QStringLiteral("debit");
}  // namespace caller
QString caller_key(BillKind kind);
// Whether the edit lists the opener's batches again when it closes (the bill
// windows, by pressing their ">..").
bool relists_opener(const QString& key);

// What the edit's four boxes hold.
struct BatchEditFields {
    qint64 counter = 0;  // Text1's Tag
    QString batch;       // Text1
    QString rate;        // Text2
    QString expiry;      // Text3, MM/yyyy
    QString vat;         // Text4
};

// Opening from a window's hint line: a batch chosen (none: nothing happens,
// `open` false and no message), the batch read. The bill windows offer the
// edit to the super user only; the debit note to every user.
struct BatchEditOpening {
    EditOutcome outcome;
    bool open = false;
    BatchEditFields fields;
};
BatchEditOpening open_batch_edit(std::optional<qint64> counter, const BillContext& c,
                                 const QString& opener = caller::kCashBill);

// Modify: the boxes checked in order, then the batch rewritten under the
// exclusive open. Whoever may open the edit from its opener may write; a
// batch an open document holds is refused; an empty VAT box keeps the VAT.
// Done means the edit may close.
EditOutcome modify_batch(const BatchEditFields& f, const BillContext& c,
                         const QString& opener = caller::kCashBill);

}  // namespace qb::billing
