/*
 * Holds the wording of the ledger, trial balance, ledger print and cash and bank book windows as
 * constants, so that code compares and joins one spelling of each text. Being inline, they can be
 * included in many source files and still be single objects. Spaces at the start or end of a text
 * are part of it, because sentences are put together from pieces. In kJumpLabels, Home takes index
 * 0 so that a month's number is its index: 3 gives March.
 */
#pragma once
// The ledger and trial balance windows' own words, copied once.

#include <QString>

#include "core/messages.h"

namespace qb::ledgers::text {

inline const QString kLedgerCaption = QStringLiteral("Ledger Reports Zoom");
inline const QString kLedgerTitle = QStringLiteral("Ledger Reports View");
inline const QString kLedgerTitleOf = QStringLiteral("Ledger Reports View of ");
// The spaces on both sides let this stand between two texts without the caller adding its own;
// trimming it would run the words together.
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
// Differs from kInvalidDataKind only by the missing full stop. The statement code passes this one
// through msg::title as the heading of the box for a refused date, so the two are not
// interchangeable.
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kNoAccounts = QStringLiteral("NO LEDGER A/CS FOUND.");
inline const QString kTrialHead = QStringLiteral("Trial Balance For The Period  ");
inline const QString kAccountOf = QStringLiteral("Account Of ");

// The printed ledgers and the cash and bank book.
inline const QString kClBal = QStringLiteral("Cl Bal");
// The Plain texts have no closing full stop, unlike kInvalidSelectionKind and kInvalidDate above;
// merging the pairs would change what the user sees.
inline const QString kInvalidSelectionPlain = QStringLiteral("INVALID SELECTION");
inline const QString kInvalidDatePlain = QStringLiteral("INVALID DATE");
inline const QString kInvalidPageNo = QStringLiteral(" INVALID PAGE NO ");
inline const QString kNoPrintAccounts =
    QStringLiteral("NO LEDGER ACCOUNTS FOUND. UNABLE TO INITIALISE INVOICE.");
inline const QString kMissingDataInformation = QStringLiteral("MISSING DATA INFORMATION");
inline const QString kNoGroupAccounts = QStringLiteral("NO LEDGER A/Cs FOUND UNDER THIS GROUP");
inline const QString kDataNotFound = QStringLiteral("DATA NOT FOUND");
inline const QString kSinglePrintCaption = QStringLiteral("Ledger Printing");
inline const QString kSinglePrintHeading =
    QStringLiteral("L E D G E R    P R I N T I N G    F O R    S I N G L E    A / C");
inline const QString kAllPrintCaption = QStringLiteral("Ledger Printing ");
inline const QString kAllPrintHeading =
    QStringLiteral("L E D G E R   P R I N T I N G   F O R   A L L   A/c s");
inline const QString kGroupPrintCaption = QStringLiteral("Ledger Printing - Groupwise");
inline const QString kGroupPrintHeading =
    QStringLiteral("L E D G E R   P R I N T I N G   G R O U P W I S E");
inline const QString kBookCaption = QStringLiteral("Cash / Bank  Accounts Book ");
inline const QString kBookHead = QStringLiteral("Daybook Of A/c ");
// Like kBookTo, it carries its own spaces so that it can be set between a name and a date.
inline const QString kBookFrom = QStringLiteral(" From ");
inline const QString kBookTo = QStringLiteral(" To ");
inline const QString kBookWithNarration = QStringLiteral(" With Narration");

// The month labels as the window writes them.
inline const char* const kJumpLabels[13] = {
    "Home", "Januvary", "Februvary", "March",   "April",    "May",     "June",
    "July", "August",   "September", "October", "November", "December"};

}  // namespace qb::ledgers::text
