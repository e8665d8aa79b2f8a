#pragma once
// The debit note's own words; the texts it shares with the bill windows are
// the billing subsystem's.

#include <QString>

#include "billing/billing_text.h"
#include "core/messages.h"

namespace qb::returns::debit_text {

inline const QString kCloseDebitNote = QStringLiteral("CLOSE DEBIT NOTE?");
using billing::text::kInvalidQty;
using billing::text::kSaveDebitNote;
inline QString fetched_question(int count) { return billing::text::fetched_items(count); }
inline QString title_compile(int check) { return billing::text::title_integrity(check); }

// Auto Fill
inline const QString kSelectSupplier = QStringLiteral("SELECT SUPPLIER FROM LIST.");
inline const QString kTitleInvalidDataNoColon = QStringLiteral("Quorbel INVALID DATA");
inline const QString kNoExpiryProducts =
    QStringLiteral("NO EXPIRY PRODUCTS FOUND FOR THE SUPPLIER.");
inline const QString kTitleProductBlank = QStringLiteral("Quorbel ");
inline const QString kProductNotFound =
    QStringLiteral("PRODUCT NOT FOUND IN MEDICINE TABLE. UNABLE TO CONTINUE.");
inline const QString kTitleFailureToRead = QStringLiteral("Quorbel FAILURE TO READ DATA.");

}  // namespace qb::returns::debit_text
