/*
 * Shared wording for several windows, kept as inline constants so that the files including it use
 * the same objects. Texts that look alike can differ in blanks or a full stop, so one must not be
 * swapped for another without checking what its users show.
 */
#pragma once
// The words of the statement window, the balance lists and the carry of
// closing balances, copied once.

#include <QString>

namespace qb::ledgers::text {

// The statement window.
inline const QString kBalanceSheet = QStringLiteral("Balance Sheet");
inline const QString kProfitAndLoss = QStringLiteral("Profit And Loss Account");
// Differs from kShow by the leading blank alone. On a Qt button the "&" makes 1 the shortcut key
// and is not shown itself.
inline const QString kShowFirst = QStringLiteral(" Show ( &1 )");
inline const QString kShow = QStringLiteral("Show ( &1 )");
inline const QString kWait = QStringLiteral("Wait");
inline const QString kInvalidDateNoStop = QStringLiteral("INVALID DATE");
inline const QString kGroupHead = QStringLiteral("Ledger Group");
inline const QString kAccountHead = QStringLiteral("Account Name");
inline const QString kBalanceHead = QStringLiteral("C Balance");
inline const QString kTotals = QStringLiteral("Totals");
inline const QString kGrandTotal = QStringLiteral("Grand Total");
inline const QString kGrossProfitCo = QStringLiteral("Gross Profit c/o");
inline const QString kGrossProfitBf = QStringLiteral("Gross Profi b/f");
inline const QString kGrossLoss = QStringLiteral("Gross Loss");
inline const QString kNetProfit = QStringLiteral("Net Profit");
inline const QString kNetLoss = QStringLiteral("Net Loss");
inline const QString kDiffOpbal = QStringLiteral("Diff Opbal");
inline const QString kAccountMark = QStringLiteral("-");
inline const QString kVersionTitle = QStringLiteral("Quorbel Ver 1.2");
inline const QString kSelectionInvalid = QStringLiteral("Selection Invalid");
inline const QString kSelectionIvvalid = QStringLiteral("Selection Ivvalid");
inline const QString kSelectionInvalidStop = QStringLiteral("Selection Invalid.");
// The compiler joins the adjacent literals into one text; only the "\n" marks break it into three
// lines.
inline const QString kStatementNotes = QStringLiteral(
    "Press Show to see the statement as on the date.\n"
    "Click a group and press Explore to see its accounts.\n"
    "Select the group and press Hide to fold them again.");

// The balance lists.
inline const QString kOpeningListCaption = QStringLiteral("Opening Balance of Accounts");
inline const QString kClosingListCaption = QStringLiteral("Closing Balance of Accounts");
// The blanks on both sides are part of the text, so a comparison with it must include them.
inline const QString kAllListed = QStringLiteral(" ALL ");
inline const QString kInvalidDataTwo = QStringLiteral("INVALID  DATA");
// Has two blanks between the words, as has the text above; run_balance_list shows this one when no
// group is chosen and the other for a bad date.
inline const QString kInvalidSelectionTwo = QStringLiteral("INVALID  SELECTION");
inline const QString kNoAccountsCreated = QStringLiteral("NO LEDGER A/CTs CREATED.");
// Serves as the box's title, with kNoAccountsCreated as its message.
inline const QString kNotTracedNoStop = QStringLiteral("DATA NOT TRACED");
inline const QString kClosingAsOn = QStringLiteral("Closing Balance As On");

// The carry from last year's file.
inline const QString kCarryCaption = QStringLiteral("Closing Blances");
// carry_from_old_file gives this one answer for an empty name, a wrong extension, a bare extension
// and the current file itself.
inline const QString kInvalidFileName = QStringLiteral("INVALID FILE NAME");
inline const QString kUnableToContinue = QStringLiteral("Error! UNABLE TO CONTINUE");
// For the balances carry; the racks carry uses the next text, which has no full stop.
inline const QString kNoRelated = QStringLiteral("NO RELATED RECORDS FOUND.");
inline const QString kNoRelatedRacks = QStringLiteral("NO RELATED RECORDS FOUND");
inline const QString kRecordsUpdated = QStringLiteral("RECORDS UPDATED");

}  // namespace qb::ledgers::text
