#pragma once
// Texts of the bill windows, word for word: messages, titles, captions, hints.

#include <QString>

#include "core/messages.h"

namespace qb::billing::text {

// Titles (they differ from message to message; each is fixed with its message)
inline const QString kTitlePlain = msg::kProduct;
inline const QString kTitleInvalidDataStop = msg::title(QStringLiteral("INVALID DATA."));
inline const QString kTitleInvalidData = msg::title(QStringLiteral("INVALID DATA"));
inline const QString kTitleWarning = msg::title(QStringLiteral("WARNING"));
inline const QString kTitleSearchEngine = QStringLiteral("Quorbel  SEARCH ENGINE");
inline const QString kTitleDataAccessError = msg::title(QStringLiteral("DATA ACCESS ERROR"));
inline const QString kTitleNetworkMessage =
    QStringLiteral(" ") + msg::title(QStringLiteral("NETWORK MESSAGE."));
inline const QString kTitleAddError = QStringLiteral("Quorbel ERROR NUMBER CMD_ADD_NP - 1");
inline const QString kTitleRequiredMissing = msg::title(QStringLiteral("REQUIRED DATA MISSING"));
inline const QString kTitleNotAvailable = msg::title(QStringLiteral("DATA NOT AVAILABLE"));
inline const QString kTitleReadFailure = msg::title(QStringLiteral("DATA READ FAILURE."));
inline const QString kTitleNotFound =
    QStringLiteral(" ") + msg::title(QStringLiteral("DATA NOT FOUND."));
inline const QString kTitleRequiredNotFound =
    msg::title(QStringLiteral("REQUIRED DATA NOT FOUND."));
inline const QString kTitleVatVersion = QStringLiteral("Quorbel VAT Version");
inline const QString kTitleCannotClose = msg::title(QStringLiteral("CAN NOT CLOSE."));

// ADD: the checks, in their order
inline const QString kMoreItems = QStringLiteral("MORE THAN SET NUMBER OF ITEMS. PROCEED?");
inline const QString kInvalidId = QStringLiteral("INVALID ID.");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE.");
inline const QString kDiscountHigh = QStringLiteral("DISCOUNT ON HIGHER SIDE. PROCEED?");
inline const QString kBothBatches =
    QStringLiteral("YOU CANNOT ASSIGN BOTH REGISTERED BATCH AND N.P. BATCH. PLEASE CORRECT.");
inline const QString kSelectProduct = QStringLiteral("SELECT PRODUCT.");
inline const QString kInvalidExpDate = QStringLiteral("INVALID EXP DATE.");
inline const QString kNoticeExpiry =
    QStringLiteral("PLEASE NOTICE EXIPRY OF THIS PRODUCT. CONTINUE?");
inline const QString kInvalidRate = QStringLiteral("INVALID RATE. CONTINUE?");
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kNoBatch = QStringLiteral("BATCH DETAILS NOT FOUND. DATA WILL NOT BE ADDED.");
// A line on MRP basis at VAT 4 needs the units per pack to charge its VAT.
inline const QString kMrpBasisNoUnits = QStringLiteral(
    "UNITS PER PACK OF THIS PRODUCT ARE 0. THE AMOUNT ON MRP BASIS CANNOT BE COMPUTED. "
    "CORRECT THE PACKING OF THE PRODUCT.");

// ADD: under the lock
inline const QString kNpConverted = QStringLiteral(
    "THIS BATCH IS CONVERTED TO REGISTERED OR UNREGISTERED PURCHASE. SELECT THE PRODUCT AND "
    "ALLOT BATCH ACCORDINGLY");
inline const QString kBatchGone =
    QStringLiteral("REQUIRED DATA NOT ACCESSED DUE TO UNKNOWN PROBLEM. TRY BY RE-SELECTING BILL.");
inline QString short_stock(double units) {
    return QStringLiteral("QUANTITY BILLED BY ANOTHER USER. STOCK AT PRESENT IS  ") +
           QString::number(static_cast<long long>(units)) +
           QStringLiteral("  . PLEASE CHANGE ACCORDINGLY.");
}
inline const QString kUnknownError = QStringLiteral(
    "THERE WAS UNKNOWN ERROR. PLEASE INFORM Zandrik SUPPORT BY TELEPHONE. NEW BATCH NOT ADDED IN "
    "INVENTORY, RETRY.");

// Batch list, bar code, product search, rate from MRP
inline const QString kPleaseSelectProduct = QStringLiteral("PLEASE SELECT PRODUCT.");
inline const QString kNoStock = QStringLiteral("NO STOCK FOUND FOR THIS MEDICINE.");
inline const QString kNoStockAddToStock =
    QStringLiteral("NO STOCK FOUND FOR THIS MEDICINE. ADD TO STOCK?");
inline const QString kWrongCode = QStringLiteral("WRONG CODE");
inline const QString kNoStockProduct = QStringLiteral("NO STOCK FOUND. PRODUCT : ");
inline const QString kSelectProductFromList = QStringLiteral("SELECT PRODUCT FROM THE LIST.");
inline const QString kUnableToTrace =
    QStringLiteral("UNABLE TO TRACE REQUIRED INFORMATION. CONTACT Zandrik.");
inline const QString kTotalStock = QStringLiteral(" Total Stock   ");

// Refresh
inline const QString kNoMedicines = QStringLiteral("NO MEDICINES FOUND. BILLING CANNOT BE DONE.");
inline const QString kNoProducts = QStringLiteral("NO PRODUCTS FOUND. BILLING CANNOT BE DONE.");
inline const QString kNoDoctors = QStringLiteral("NO DOCTORS LIST FOUND.");
inline const QString kNoLedgerAccounts = QStringLiteral("NO LEDGER ACCOUNTS FOUND.");

// Closing
inline const QString kCloseBilling = QStringLiteral("Close Billing?");
inline const QString kCloseCreditBill = QStringLiteral("Close Credit Bill?");
inline const QString kQuitUnsaved =
    QStringLiteral("IF YOU QUIT NOW THE BILL WILL BE STORED AS UNSAVED BILL. PROCEED?");

// Help and hints
inline const QString kPRateHelp = QStringLiteral(
    "Puchase price mentioned here is excluding VAT paid. However free units are considered. For "
    "example if one tab cost is Rs.10 and offer is 10+1 then purchase price shown will be 9.09");
inline const QString kHintProduct = QStringLiteral(
    "To select required product from the list, type first few character of the product.");
inline const QString kHintProductVisible = QStringLiteral(
    "If required product is visible in the list , select by 'UP' or ' DOWN' arrow keys. Press "
    "'ENTER'.");
inline const QString kHintCode = QStringLiteral("Type 'Purchase Code' of the product");
inline const QString kHintBatchButton =
    QStringLiteral("Press 'Enter' key to get list of batches and their subsitutes.");
inline const QString kHintBatchList = QStringLiteral(
    "If required batch is visible in the list , select by 'UP' or ' DOWN' arrow keys. Press "
    "'ENTER'.");
inline const QString kHintExpiry = QStringLiteral(
    "If expiry shown is wrong, type new expiry date in the same format. However this will be "
    "applicable for this bill only. To change parmanently click here.");
inline const QString kHintRate = QStringLiteral(
    "If rate shown is wrong, type new rate. However this will be applicable for this bill only. "
    "To change parmanently go to source document.");
inline const QString kHintQuantity =
    QStringLiteral("Type in quantiy to be billed less than stock available in the batch");
inline const QString kHintStockLess =
    QStringLiteral("Stock less than you want to bill. Retype quantity less than ");
inline const QString kHintDiscount =
    QStringLiteral("Type % discount you want to offer for the product.");
inline QString hint_add(const QString& product) {
    return QStringLiteral("Press 'ENTER' to add product ") + product +
           QStringLiteral(" to this bill.");
}

}  // namespace qb::billing::text
