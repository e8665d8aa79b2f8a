/*
 * Gives the ledger windows their fixed captions, box titles, messages and list entries as shared
 * constants. Being inline, each has one definition however many sources include it. Some texts
 * differ only in a closing stop, a space or a word, and each has its own constant, so pick by the
 * exact text and not by the similar name. Texts shared with other windows are brought in from
 * masters_text by using declarations.
 */
#pragma once
// Texts of the ledger group and ledger account windows, word for word.

#include <QString>

#include "core/messages.h"
#include "masters/masters_text.h"

namespace qb::masters::ledger_text {

// Captions
inline const QString kGroupsAddCaption = QStringLiteral("Ledger Groups - Add New");
inline const QString kGroupsModCaption = QStringLiteral("Ledger Groups - Modify");
inline const QString kAccountAddCaption = QStringLiteral("Ledger Accounts - Add New");
inline const QString kAccountModCaption = QStringLiteral("Ledger Accounts - Modify");
inline const QString kListingCaption = QStringLiteral("Ledger A/c Listings");
inline const QString kLabelsCaption = QStringLiteral("Mailing Lables");

// Titles
inline const QString kTitleInvalidData = msg::title(QStringLiteral("INVALID DATA"));
using masters_text::kTitleRegret;
// Titles made with msg::title pass only their own words and leave the rest to that function. Those
// written as plain literals already hold the full title, leading space included, and are meant to
// be used as they stand.
inline const QString kTitleRegretDeletion = msg::title(QStringLiteral("REGRET DELETION"));
inline const QString kTitleConfirmation = msg::title(QStringLiteral("CONFIRMATION"));
inline const QString kTitleDuplicateData = msg::title(QStringLiteral("DUPLICATE DATA"));
inline const QString kTitleDataNotTraced = msg::title(QStringLiteral("DATA NOT TRACED"));
inline const QString kTitleDataNotTracedStop = QStringLiteral(" Quorbel : DATA NOT TRACED.");
inline const QString kTitleInvalidSelection = QStringLiteral(" Quorbel : INVALID SELECTION");
inline const QString kTitleRegretOperation =
    msg::title(QStringLiteral("REGRET REQUESTED OPERATION."));
inline const QString kTitleRegretStop = QStringLiteral(" Quorbel : REGRET.");
// Differs from kTitleRegretStop only in having no closing stop.
inline const QString kTitleRegretSpace = QStringLiteral(" Quorbel : REGRET");
inline const QString kTitleConfirmationSpelt = QStringLiteral(" Quorbel : CONFIRAMTION");
inline const QString kTitleDataNotFound = QStringLiteral(" Quorbel : DATA NOT FOUND.");

// Ledger groups
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
// The same words as kInvalidData with a closing stop; changing one leaves the boxes that use the
// other as they were.
inline const QString kInvalidDataStop = QStringLiteral("INVALID DATA.");
inline const QString kDuplicateGroup = QStringLiteral("DUPLICATE GROUP NAME.");
inline const QString kInvalidGroupSelection = QStringLiteral("INVALID SELECTION OF GROUP.");
// Describes the condition store::group_has_accounts tests: an account whose Type is the group's
// code.
inline const QString kGroupHasAccounts =
    QStringLiteral("A/C UNDER THIS GROUP EXIST IN LEDGER AND HENCE IT CANNOT BE DELETED.");
// A group that still has groups under it keeps them linked to the tree.
inline const QString kGroupHasSubgroups =
    QStringLiteral("GROUPS UNDER THIS GROUP EXIST AND HENCE IT CANNOT BE DELETED.");
inline const QString kDeleteGroupQuestion = QStringLiteral("DELETE THIS LEDGER GROUP ?");

// The space at the end of this text and the next separates them from a name put after them, as in
// "Under Group type North".
inline const QString kUnderPrimaryType = QStringLiteral("Under Primary type ");
inline const QString kUnderGroupType = QStringLiteral("Under Group type ");
inline const QString kAffectsYes = QStringLiteral("Affects gross profit : Yes");
inline const QString kAffectsNo = QStringLiteral("Affects gross profit : No");

// Ledger accounts
inline const QString kAccountExists = QStringLiteral("THIS ACCOUNT ALREADY EXISTS.");
// Worded apart from kAccountExists, which says only "ACCOUNT"; the two are not interchangeable
// where the exact text counts.
inline const QString kLedgerAccountExists = QStringLiteral("THIS LEDGER A/C ALREADY EXISTS.");
inline const QString kRequiredDataNotTraced = QStringLiteral("REQUIRED DATA NOT TRACED. RETRY.");
inline const QString kUnableToRetrieve = QStringLiteral("UNABLE TO RETRIEVE REQUIRED DATA. RETRY.");
inline const QString kNoAccountSelected = QStringLiteral("NO LEDGER A/C SELECTED.");
inline const QString kErrorSelectingGroup = QStringLiteral("ERROR IN SELECTING GROUP TYPE. RETRY");
inline const QString kDefaultAccount = QStringLiteral("DEFAULT ACCOUNT. DELETION NOT PERMITTED.");
// This text and the next two differ in a single word, ACCOUNTS, RECORDS or INVENTORY, which tells
// the user where the transactions that block the deletion were found.
inline const QString kUsedInAccounts = QStringLiteral(
    "TRANSACTIONS BELONGING TO THIS PARTY EXIST IN ACCOUNTS. THIS A/C CANNOT BE DELETED.");
inline const QString kUsedInRecords = QStringLiteral(
    "TRANSACTIONS BELONGING TO THIS PARTY EXIST IN RECORDS. THIS A/C CANNOT BE DELETED.");
inline const QString kUsedInInventory = QStringLiteral(
    "TRANSACTIONS BELONGING TO THIS PARTY EXIST IN INVENTORY. THIS A/C CANNOT BE DELETED.");
inline const QString kDeleteAccountQuestion = QStringLiteral("THIS A/C WILL BE DELETED. PROCEED ?");
// Close to kRequiredDataNotTraced and kUnableToRetrieve, but with its own wording and no stop
// after RETRY.
inline const QString kUnableToTrace = QStringLiteral("UNABLE TO TRACE REQUIRED DATA. RETRY");
inline const QString kNetworkBusy = QStringLiteral("NETWORK BUSY");
inline const QString kAccountTypeCaption = QStringLiteral("Account Type");

// A data file step that failed: nothing of the event was written.
inline const QString kWriteFailed =
    QStringLiteral("THE CHANGE COULD NOT BE SAVED. NOTHING WAS WRITTEN: ");
using masters_text::kReadFailed;

// Listings
inline const QString kListAll = QStringLiteral("  All  ");
// The first entries differ in letter case and in spaces: kListAll has two on each side, this one
// none, and kLabelsAll two before and one after. A comparison with the chosen entry must use the
// constant that filled that list, since QString equality counts both.
inline const QString kListAllDiscounts = QStringLiteral("ALL");
inline const QString kLabelsAll = QStringLiteral("  ALL ");

}  // namespace qb::masters::ledger_text
