/*
 * Holds the texts as inline QString constants in one namespace, so that code including the header
 * shares one object for each text. Most are fixed; the two account_missing functions build theirs
 * around an account name. The table at the end pairs account codes with new names and headings as
 * plain char pointers. Spaces and punctuation belong to the texts, so an exact comparison has to
 * use these constants.
 */
#pragma once
// Message texts, captions and status lines of the rebuild commands and of the
// new financial year, word for word.

#include <QString>

#include "core/messages.h"

namespace qb::year::text {

// Update Credit Bills
inline const QString kCompleted = QStringLiteral("COMPLETED");

// Update Product Cost
inline const QString kProductCostQuestion = QStringLiteral(
    "THIS OPERATION WILL ASSIGN PRODUCT COST OF ITEMS THOSE ENTERIES WHERE PURCHASE PRICE IS NOT "
    "FED AT THE TIME OF STOCK INPUT. AS THIS WILL TAKE LONGER TIME USE THIS OPTION PREFERABLY "
    "AFTER YOU STOP TRANSACTIONS.");
inline const QString kProductCostQuestionTitle = QStringLiteral("Quorbel WARNING.");
inline const QString kNoStockInput = QStringLiteral("NO STOCK INPUT FOUND.");
// Ends in a full stop, unlike kDataNotFoundPlainTitle below; an exact comparison tells the two
// apart.
inline const QString kDataNotFoundTitle = QStringLiteral("Quorbel : DATA NOT FOUND.");
inline const QString kRecordsUpdated = QStringLiteral("RECORDS UPDATED.");
inline const QString kOperationCompletedTitle = QStringLiteral("Quorbel : OPERATION COMPLETED.");

// Update Records
inline const QString kTypeDate = QStringLiteral("TYPE DATE IN FORMAT 'dd/MM/yy ' .");
inline const QString kTypeDateTitle = QStringLiteral("Quorbel");
inline const QString kTypeDateDefault = QStringLiteral("05/05/2003");
inline const QString kIncorrectDate = QStringLiteral("INCORRECT DATE");
inline const QString kDone = QStringLiteral("DONE");

// The new financial year: the window
inline const QString kNewYearCaption =
    QStringLiteral("Prepare Data Files For A New Financial Year");
// None of this window's captions holds an "&". Qt takes a single "&" in a button text as a
// mnemonic and "&&" as a literal ampersand, so any added later has to follow that rule.
inline const QString kOldFileLabel = QStringLiteral("Enter Name of Old Data File");
inline const QString kOption1 = QStringLiteral("Make Data Files with 'NO' Ledger Closing Balances");
inline const QString kOption2 = QStringLiteral("Make Data File with Ledger Closing Balances");
// By its wording this option makes no files: it carries balances into a data file that already
// exists, while the two options above create files.
inline const QString kOption3 = QStringLiteral("Update Ledger Closing Balances to New Data File");
inline const QString kNewFileLabel = QStringLiteral("Enter Name of New Data File ");
inline const QString kFromLabel = QStringLiteral("For Financial Year From ");
inline const QString kToLabel = QStringLiteral("To");
inline const QString kVat2011 = QStringLiteral("2011 VAT Rates");
inline const QString kMake = QStringLiteral("Make");

// The new financial year: checks
inline const QString kSelectDataFiles = QStringLiteral("SELECT DATA FILES.");
inline const QString kInvalidSelectionTitle = QStringLiteral("Quorbel : INVALID SELECTION.");
inline const QString kGiveValidName = QStringLiteral("GIVE A VALID DATA FILE NAME");
inline const QString kInvalidNameTitle = QStringLiteral("Quorbel : INVALID DATA FILE NAME");
inline const QString kDuplicateName = QStringLiteral("DUPLICATE DATA FILE NAME.");
// The leading space is part of the title, so a comparison with trimmed text would not match.
inline const QString kDuplicateNameTitle = QStringLiteral(" Quorbel : DUPLICATE FILE NAME");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE");
inline const QString kInvalidDataTitle = QStringLiteral("Quorbel : INVALID DATA");

// The new financial year: status lines
inline const QString kCreating = QStringLiteral("Creating Data Files  ...");
inline const QString kUpdating = QStringLiteral("Updating Data Files ...");
inline const QString kUpdatingBalances =
    QStringLiteral("Updating Ledger Balances to New Data File ...");
inline const QString kCreated = QStringLiteral("Data Files created.");
inline const QString kCreatedWithBalances =
    QStringLiteral("Data Files created and ledger balances updated.");
inline const QString kBalancesUpdated = QStringLiteral("LEDGER BALANCES UPDATED.");
inline const QString kOver = QStringLiteral("OVER");

// The new financial year: the balances carried
inline const QString kNoOldBalances =
    QStringLiteral("No ledger account balances in OLD data file to be transfered");
// The name goes in upper case and by concatenation, so a "%1" inside an account name stays as it
// is, which QString::arg would not promise. For "Cash" the result is "Ledger account CASH not
// found in new data file." An empty name is not refused and leaves two spaces in a row.
inline QString account_missing(const QString& name) {
    return QStringLiteral("Ledger account ") + name.toUpper() +
           QStringLiteral(" not found in new data file.");
}
inline const QString kNothingInOld = QStringLiteral("NOTHING IN OLD DATA FILE TO BE TRANSFERED");
inline const QString kNothingInNew = QStringLiteral("NOTHING IN NEW DATA FILE TO BE UPDATED");
inline const QString kNoDataFoundTitle = QStringLiteral("Quorbel : NO DATA FOUND");

// The new financial year: bills still on the counter
inline const QString kUnsavedBillsTitle = QStringLiteral("Quorbel : UNSAVED BILLS");
inline const QString kUnsavedBills = QStringLiteral(
    "THESE BILLS WERE NEVER SAVED. SAVE OR CLEAR THEM, THEN MAKE THE NEW YEAR AGAIN.");
// Built like account_missing, but opens with "Ledger A/C", so the two results never compare equal
// for the same name.
inline QString account_missing_in_new(const QString& name) {
    return QStringLiteral("Ledger A/C ") + name.toUpper() +
           QStringLiteral(" not found in new data file.");
}
inline const QString kDataNotFoundPlainTitle = QStringLiteral("Quorbel : DATA NOT FOUND");

// The state's 2011 VAT rates: the new names and register headings.
struct RenamedAccount {
    int code;
    // Points at a string literal that lives as long as the program; nothing has to free it.
    const char* name;
    // Shortened by no single rule from the name, so a new row needs both texts written out.
    const char* heading;
};
// The rows are not sorted by code (12, 13, 5, 15), so a lookup has to scan them and cannot bisect.
// No code occurs twice, so at most one row matches: 5 is found in the third row and gives "INPUT
// VAT 5%" with the heading "I VAT 5%".
inline constexpr RenamedAccount kVat2011Accounts[] = {
    {12, "VAT PURCHASES 5%", "5% PUR"},
    {13, "VAT PURCHASES 14%", "14 PUR%"},
    {5, "INPUT VAT 5%", "I VAT 5%"},
    {15, "INPUT VAT 14%", "I VAT 14%"},
};
// Kept as text, so comparing it with an integer needs a conversion first.
inline const QString kVat2011Regime = QStringLiteral("6");

}  // namespace qb::year::text
