#pragma once
// The ledger and trial balance windows' own words, copied once.

#include <QString>

#include "core/messages.h"

namespace qb::ledgers::text {

inline const QString kLedgerCaption = QStringLiteral("Ledger Reports Zoom");
inline const QString kLedgerTitle = QStringLiteral("Ledger Reports View");
inline const QString kLedgerTitleOf = QStringLiteral("Ledger Reports View of ");
inline const QString kUpto = QStringLiteral(" upto ");
inline const QString kOpBal = QStringLiteral("Op Bal");
inline const QString kSelectAccount = QStringLiteral("SELECT ACCOUNT FROM LIST.");
inline const QString kInvalidSelectionKind = QStringLiteral("INVALID SELECTION.");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE.");
inline const QString kInvalidDataKind = QStringLiteral("INVALID DATA.");
inline const QString kSaleInvoice =
    QStringLiteral("THIS INVOICE SHOULD BE MODIFIED FROM INVENTORY.");
inline const QString kPermissionDenied = QStringLiteral(" Quorbel : PERMISSION DENIED.");
inline const QString kNotTraced = QStringLiteral("DATA NOT TRACED. RETRY.");
inline const QString kFailureToRead = QStringLiteral("FAILURE TO READ DATA.");

inline const QString kTrialCaption = QStringLiteral("Trial Balance");
inline const QString kAllGroups = QStringLiteral("   All ");
inline const QString kNoGroups = QStringLiteral("NO LEDGER GROUPS CREATED");
inline const QString kDataNotTraced = QStringLiteral("DATA NOT TRACED.");
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kNoAccounts = QStringLiteral("NO LEDGER A/CS FOUND.");
inline const QString kTrialHead = QStringLiteral("Trial Balance For The Period  ");
inline const QString kAccountOf = QStringLiteral("Account Of ");

// The month labels as the window writes them.
inline const char* const kJumpLabels[13] = {
    "Home", "Januvary", "Februvary", "March",   "April",    "May",     "June",
    "July", "August",   "September", "October", "November", "December"};

}  // namespace qb::ledgers::text
