/*
 * Holds fixed window texts as inline constants, so each is one object shared by every source that
 * includes it, while some titles are functions that call msg::title on use. The planners and list
 * loaders of the listings take their refusal texts and ALL entries from here. Blanks, full stops
 * and ampersands are part of the texts, so entries that look alike are not interchangeable.
 */
#pragma once
// The words of the listing windows of the returns: captions and messages,
// written once here.

#include <QString>

#include "core/messages.h"

namespace qb::returns::listing_text {

// ---- captions
inline const QString kCreditListing = QStringLiteral("Credit Note Listing");
inline const QString kDebitListing = QStringLiteral("Debit Note Listing");
inline const QString kTransferList = QStringLiteral("List Of Transfer Notes");
inline const QString kDbListCaption = QStringLiteral("Debit Note Listing ( Inventory )");
// In a Qt caption the ampersand makes the next character the shortcut, so "( &4 )" shows as ( 4 )
// and answers to Alt+4; captions shown together need different digits.
inline const QString kFormatFrame = QStringLiteral("Report Format ( &4 )");
inline const QString kReportFrame = QStringLiteral("Report ( &5 )");
inline const QString kModeFrame = QStringLiteral("Display Mode ( &2 )");
inline const QString kCreditNos = QStringLiteral("Credit Note Nos ( &7 )");
inline const QString kDebitNos = QStringLiteral("Debit Note Nos ( &7 )");
inline const QString kDateFrame = QStringLiteral("Date Range ( &6 )");
inline const QString kPartyFrame = QStringLiteral("Party ( &8 )");
inline const QString kProductFrame = QStringLiteral("Product ( &9 )");
inline const QString kCreditNoWise = QStringLiteral("Cr Note No wise");
inline const QString kDebitNoWise = QStringLiteral("Db Note No wise");
inline const QString kDaywise = QStringLiteral("Daywise");
inline const QString kPartywise = QStringLiteral("Partywise");
inline const QString kProductwise = QStringLiteral("Productwise");
inline const QString kDetail = QStringLiteral("Detail");
inline const QString kSummary = QStringLiteral("Summary");
inline const QString kScreen = QStringLiteral("Screen");
inline const QString kPreview = QStringLiteral("Print Pre&view");
inline const QString kPrinter = QStringLiteral("&Printer");
// Shows the same words as kPreview but claims no shortcut key.
inline const QString kPreviewPlain = QStringLiteral("Print Preview");
inline const QString kPrinterPlain = QStringLiteral("Printer");
inline const QString kFrom = QStringLiteral("From");
inline const QString kFromBlank = QStringLiteral("From ");
inline const QString kTo = QStringLiteral("To");
inline const QString kToBlank = QStringLiteral("To ");
inline const QString kShow = QStringLiteral("Show ( &1 )");
inline const QString kSelect = QStringLiteral("Select ( &5 )");
inline const QString kRefreshLists = QStringLiteral("&Refresh Lists");
inline const QString kAll = QStringLiteral("ALL");
// The blanks belong to the entry; dblist_accounts puts this text at the head of its list, while
// deb_lis_accounts uses kDebLisAll.
inline const QString kDbListAll = QStringLiteral(" ALL ");
inline const QString kDebLisAll = QStringLiteral("   ALL  ");

// ---- messages
inline const QString kNoProducts = QStringLiteral("NO PRODUCTS FOUND.");
// Debit counterpart of kNoProducts; after this message load_listing_lists still goes on to read
// the suppliers.
inline const QString kNoProductsBilling =
    QStringLiteral("NO PRODUCTS FOUND. BILLING CANNOT BE DONE.");
// A complete title with its own leading blank, used as it stands and not passed through
// msg::title.
inline const QString kDataNotFoundTitle = QStringLiteral(" Quorbel : DATA NOT FOUND.");
inline const QString kNoCreditNotes = QStringLiteral("NO CREDIT NOTES FOUND.");
inline const QString kNoLedgerAccounts = QStringLiteral("NO LEDGER ACCOUNTS FOUND.");
inline QString required_data_title() {
    return msg::title(QStringLiteral("REQUIRED DATA NOT FOUND."));
}
inline const QString kNoAccountsCreated = QStringLiteral("NO LEDGER ACCOUNTS CREATED.");
inline QString not_traced_title() { return msg::title(QStringLiteral("DATA NOT TRACED")); }
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE");
// Differs from kInvalidSelection by the full stop; plan_listing picks between the two by note
// kind.
inline const QString kInvalidSelectionCredit = QStringLiteral("INVALID SELECTION.");
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION");
inline QString invalid_data_title() { return msg::title(QStringLiteral("INVALID DATA")); }
inline QString information_title() { return msg::title(QStringLiteral("INFORMATION")); }

}  // namespace qb::returns::listing_text
