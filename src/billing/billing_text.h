/*
 * Supplies the wording of the bill windows. Fixed texts are inline constants, built once while the
 * program starts and shared by the source files that include the header; texts that carry a number
 * or a name are built by small functions on each call. Nothing here shows a message or reads an
 * answer: the caller pairs a text with its title and puts it on screen. Titles either go through
 * msg::title or are written out whole, and some differ from one another by no more than a leading
 * blank or a full stop, so the exact constant matters. The groups follow the work in the windows,
 * from adding a line through saving, modifying and clearing to searching and copying.
 */
#pragma once
// Texts of the bill windows, word for word: messages, titles, captions, hints.

#include <QString>
#include <optional>

#include "core/messages.h"

namespace qb::billing::text {

// Titles (they differ from message to message; each is fixed with its message)
inline const QString kTitlePlain = msg::kProduct;
// Differs from kTitleInvalidData just by the closing full stop. The two are separate constants
// because each title is fixed with its message, so merging them would alter what some message
// shows.
inline const QString kTitleInvalidDataStop = msg::title(QStringLiteral("INVALID DATA."));
inline const QString kTitleInvalidData = msg::title(QStringLiteral("INVALID DATA"));
inline const QString kTitleWarning = msg::title(QStringLiteral("WARNING"));
// Written out whole, with two blanks inside, and not passed through msg::title.
// kTitleSearchEngineBlank and kTitleSearchEngineDot are its near twins: one starts with a blank,
// the other ends in a full stop.
inline const QString kTitleSearchEngine = QStringLiteral("Quorbel  SEARCH ENGINE");
inline const QString kTitleDataAccessError = msg::title(QStringLiteral("DATA ACCESS ERROR"));
// The blank is added outside msg::title, so it stands before whatever that function returns.
// Moving it into the argument could put it elsewhere in the title.
inline const QString kTitleNetworkMessage =
    QStringLiteral(" ") + msg::title(QStringLiteral("NETWORK MESSAGE."));
inline const QString kTitleAddError = QStringLiteral("Quorbel ERROR NUMBER CMD_ADD_NP - 1");
inline const QString kTitleRequiredMissing = msg::title(QStringLiteral("REQUIRED DATA MISSING"));
inline const QString kTitleNotAvailable = msg::title(QStringLiteral("DATA NOT AVAILABLE"));
inline const QString kTitleReadFailure = msg::title(QStringLiteral("DATA READ FAILURE."));
// The same words as kTitleDataNotFound further down, with a blank in front. Pick by the message
// being shown, not by the words alone.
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
// A question, like the other texts here that end in PROCEED? or CONTINUE?: the caller has to offer
// a choice and act on the answer. Texts such as kInvalidId state a refusal and need no more than
// an acknowledgement.
inline const QString kDiscountHigh = QStringLiteral("DISCOUNT ON HIGHER SIDE. PROCEED?");
inline const QString kBothBatches =
    QStringLiteral("YOU CANNOT ASSIGN BOTH REGISTERED BATCH AND N.P. BATCH. PLEASE CORRECT.");
inline const QString kSelectProduct = QStringLiteral("SELECT PRODUCT.");
inline const QString kInvalidExpDate = QStringLiteral("INVALID EXP DATE.");
inline const QString kNoticeExpiry =
    QStringLiteral("PLEASE NOTICE EXIPRY OF THIS PRODUCT. CONTINUE?");
inline const QString kInvalidRate = QStringLiteral("INVALID RATE. CONTINUE?");
// Has no full stop; kInvalidDataStop in the SAVE group is the same text with one.
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kNoBatch = QStringLiteral("BATCH DETAILS NOT FOUND. DATA WILL NOT BE ADDED.");
// A line on MRP basis at VAT 4 needs the units per pack to charge its VAT.
inline const QString kMrpBasisNoUnits = QStringLiteral(
    "UNITS PER PACK OF THIS PRODUCT ARE 0. THE AMOUNT ON MRP BASIS CANNOT BE COMPUTED. "
    "CORRECT THE PACKING OF THE PRODUCT.");

// CASH BILL of the ready-kit window
inline const QString kNoKitFound = QStringLiteral("No KIT Found.");

// Counter bills converted to cash bills (convertsales)
inline const QString kConvertCaption = QStringLiteral("Convert To Cash Sales");
inline const QString kNoCounterBillsOnDate =
    QStringLiteral("NO COUNTER SALES BILLS FOUND FOR THIS DATE.");
inline const QString kInvalidCashBillNo = QStringLiteral("INVALID CASH BILL NO.");
// Tells the user that equal values are accepted: a range from 12 to 12 is one bill, and just a
// first number above the last breaks the rule. kPrintFromAboveTo states the same rule in mixed
// case for printing, so a change of the rule touches both.
inline const QString kFromAboveTo =
    QStringLiteral("' FROM ' VALUE SHOULD BE LESSER OR EQUAL TO ' TO ' VALUE");
// Takes both ends as text and inserts them unchanged, so their format is the caller's. With "12"
// and "15" the question ends in CONVERT BILLS FROM 12 TO 15 ?
inline QString convert_question(const QString& from, const QString& to) {
    return QStringLiteral("ARE YOU SURE YOU WOULD  LIKE TO CONVERT BILLS FROM ") + from +
           QStringLiteral(" TO ") + to + QStringLiteral(" ?");
}
inline const QString kNothingConverted = QStringLiteral("NOTHING WAS CONVERTED.");
inline const QString kNoCounterBillsInRange =
    QStringLiteral("COUNTER SALES FOR THIS RANGE NOT FOUND.");
inline const QString kCannotConvertDate =
    QStringLiteral("COUNTER SALES OF THIS DATA CANNOT BE CONVERTED.");
inline const QString kTitleRegret = msg::title(QStringLiteral("REGRET"));
inline const QString kConvertedSuccessfully = QStringLiteral("CONVERTED SUCCESSFULLY.");
// A bill whose lines could not all be converted stays a counter bill.
inline QString bill_not_converted(qint64 counter_no) {
    // For bill 57 the text starts COUNTER BILL 57 COULD NOT BE CONVERTED. Its last sentence holds
    // only if the conversion takes the bills in order and stops at the first one that fails; a
    // loop that skipped the bill and went on would make it untrue.
    return QStringLiteral("COUNTER BILL ") + QString::number(counter_no) +
           QStringLiteral(
               " COULD NOT BE CONVERTED AND STAYS A COUNTER BILL. THE BILLS BEFORE IT "
               "ARE CONVERTED.");
}
inline const QString kPrintInvalidBillNo = QStringLiteral("Invalid Bill No.");
inline const QString kPrintFromAboveTo =
    QStringLiteral("'From' value should be lesser or equal to 'To' value.");
// The quoted pieces are joined by the compiler into one literal, with nothing put between them.
// The blank at a seam therefore has to be inside a piece, as after TILL here; without it the words
// would run together on screen.
inline const QString kManyBillsToPrint = QStringLiteral(
    "SINCE MANY BILLS ARE TO BE PRINTED OTHER COMPUTERS ON THE NETWORK MAY NOT RESPOND TILL "
    "PRINTING IS COMPLETED. PROCEED?");
// Not the same constant as kTitleConfirmationRequired in the transfer group: this one goes through
// msg::title, the other is written out whole.
inline const QString kTitleConfiramtionRequired =
    msg::title(QStringLiteral("CONFIRAMTION REQUIRED."));
inline const QString kCloseConvert =
    QStringLiteral("CONVERT COUNTER SALES  WILL BE CLOSED. PROCEED ?");

// Stock transfer to another station
inline const QString kTransferCaption = QStringLiteral("Transfer");
inline const QString kTransferWaitCaption = QStringLiteral("Wait");
// In the text of a Qt button the ampersand is not drawn; it makes the letter after it, T, the Alt
// shortcut. kTransferCaption has the same word without a shortcut.
inline const QString kTransferAgainCaption = QStringLiteral("&Transfer");
inline const QString kInvalidComputerName = QStringLiteral("INVALID COMPUTER NAME");
inline const QString kTitleInvalidSelection = QStringLiteral("Quorbel INVALID SELECTION");
inline const QString kInvalidBillNumber = QStringLiteral("INVALID BILL NUMBER.");
// The station's name goes in as given, between the fixed words and a blank with the question mark:
// for STORE the text ends in TRANSFER STOCKS TO STORE ? The question is worth asking only before
// the first write, since it tells the user that the step cannot be undone.
inline QString transfer_question(const QString& station) {
    return QStringLiteral(
               "THIS OPERTAION IS IRREVERSIBLE. BE SURE, YOU WANT TO TRANSFER STOCKS TO ") +
           station + QStringLiteral(" ?");
}
inline const QString kTitleConfirmationRequired = QStringLiteral("Quorbel CONFIRMATION REQUIRED.");
inline const QString kBillNotFound = QStringLiteral("BILL NOT FOUND.");
// Speaks of the bill as such, whereas kAlreadyTransferredHere says that this particular receiving
// file already has it. Both refuse a second transfer.
inline const QString kAlreadyTransferred =
    QStringLiteral("BILL ALREADY TRANSFERED. SECOND TRANSFER NOT PERMITTED.");
inline const QString kNetworkPathNotAvailable =
    QStringLiteral("NETWORK PATH NOT AVAILABLE. TRY LATER.");
inline const QString kTitleNetworkPathNotFound =
    msg::title(QStringLiteral("NETWORK PATH NOT FOUND."));
// The station's path must name another company's data file.
inline const QString kNotACompanyFile =
    QStringLiteral("THE STATION'S PATH IS NOT A COMPANY DATA FILE. NOTHING WAS TRANSFERED.");
// Separate from kNotACompanyFile because here the path does lead to a company's data file, but to
// the one the stock would come from. Both texts promise that nothing was transferred, so they fit
// only where no write has been made yet.
inline const QString kOwnCompanyFile =
    QStringLiteral("THE STATION'S PATH IS THIS COMPANY'S OWN DATA FILE. NOTHING WAS TRANSFERED.");
inline const QString kAlreadyTransferredHere =
    QStringLiteral("THIS BILL IS ALREADY TRANSFERED TO THIS FILE. SECOND TRANSFER NOR PERMITTED.");
inline const QString kTitleRegretRequestedOperaton =
    msg::title(QStringLiteral("REGRET REQUESTED OPERATON."));
inline const QString kCannotTransfer =
    QStringLiteral("DATA CAN NOT BE TRANSFERED DUE TO UNKNOWN REASONS.");
inline const QString kTitleDataAccessFailure = msg::title(QStringLiteral("DATA ACCESS FAILURE"));
// Names the medicine details as the part that failed; the next text does the same for the
// manufacturer's. kTransferFailure names no part.
inline const QString kMedicineNotTransferred =
    QStringLiteral("UNABLE TO TRANSFER MEDICINE DETAILS. UNKNOWN REASON. TRY AGAIN.");
inline const QString kManufacturerNotTransferred =
    QStringLiteral("UNABLE TO TRANSFER MANUFACTURERS DETAILS. UNKNOWN REASON. TRY AGAIN.");
inline const QString kTitleFailureToTransfer =
    msg::title(QStringLiteral("FAILURE TO TRANSFER DATA."));
inline const QString kTransferFailure = QStringLiteral("TRANFER FAILURE. TYR AGAIN.");
// A constant of its own beside kTitleFailureToTransfer, with its own wording. Editing one leaves
// the other as it is.
inline const QString kTitleFalilureToTransfer =
    msg::title(QStringLiteral("FALILURE TO TRANSFER DATA."));
inline const QString kStockTransferred = QStringLiteral("STOCK TRANSFERED SUCCESSFULLY.");
inline const QString kTitleOperatonCompleted =
    QStringLiteral(" ") + msg::title(QStringLiteral("OPERATON COPMLETED."));

// ADD: under the lock
inline const QString kNpConverted = QStringLiteral(
    "THIS BATCH IS CONVERTED TO REGISTERED OR UNREGISTERED PURCHASE. SELECT THE PRODUCT AND "
    "ALLOT BATCH ACCORDINGLY");
// Tells the user to select the bill again, while kNpConverted above sends them back to the product
// and its batch.
inline const QString kBatchGone =
    QStringLiteral("REQUIRED DATA NOT ACCESSED DUE TO UNKNOWN PROBLEM. TRY BY RE-SELECTING BILL.");
// The cast drops the fraction, so 12.75 units are shown as 12 and a positive stock is not
// overstated. It also keeps large figures readable: QString::number on a double gives six
// significant digits by default and would turn 1234567 into 1.23457e+06. The value must fit a long
// long, because the cast is undefined outside that range.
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
// The question form of kNoStock: it offers to add the product to stock, so it needs an answer,
// whereas kNoStock just informs.
inline const QString kNoStockAddToStock =
    QStringLiteral("NO STOCK FOUND FOR THIS MEDICINE. ADD TO STOCK?");
inline const QString kWrongCode = QStringLiteral("WRONG CODE");
// Left open at the end, with a colon and a blank, so that a product name can be put directly after
// it.
inline const QString kNoStockProduct = QStringLiteral("NO STOCK FOUND. PRODUCT : ");
inline const QString kSelectProductFromList = QStringLiteral("SELECT PRODUCT FROM THE LIST.");
inline const QString kUnableToTrace =
    QStringLiteral("UNABLE TO TRACE REQUIRED INFORMATION. CONTACT Zandrik.");
// The blanks on both sides are spacing for the figure and text placed next to it, so trimming them
// changes the layout.
inline const QString kTotalStock = QStringLiteral(" Total Stock   ");

// Refresh
inline const QString kNoMedicines = QStringLiteral("NO MEDICINES FOUND. BILLING CANNOT BE DONE.");
// The same sentence as kNoMedicines with another noun. A change to the wording has to be made in
// both to keep them alike.
inline const QString kNoProducts = QStringLiteral("NO PRODUCTS FOUND. BILLING CANNOT BE DONE.");
inline const QString kNoDoctors = QStringLiteral("NO DOCTORS LIST FOUND.");
inline const QString kNoLedgerAccounts = QStringLiteral("NO LEDGER ACCOUNTS FOUND.");

// Closing
inline const QString kCloseBilling = QStringLiteral("Close Billing?");
inline const QString kCloseCreditBill = QStringLiteral("Close Credit Bill?");
// Unlike a plain close question, this one says that the lines are kept. Such bills are what
// store::unsaved_bills lists, one row per serial and kind, for the user to take up again.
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
// A bill line carries an expiry of its own (LineRow::exp_dt) next to the one on its batch, which
// is why a date typed here can hold for one bill. The lasting change is the batch's, written by
// store::set_batch_details.
inline const QString kHintExpiry = QStringLiteral(
    "If expiry shown is wrong, type new expiry date in the same format. However this will be "
    "applicable for this bill only. To change parmanently click here.");
// The rate follows the same split as the expiry: LineRow::rate belongs to the line, while the
// batch keeps its own unit rate. This hint sends the user to the source document for the lasting
// change, not to the batch edit.
inline const QString kHintRate = QStringLiteral(
    "If rate shown is wrong, type new rate. However this will be applicable for this bill only. "
    "To change parmanently go to source document.");
inline const QString kHintQuantity =
    QStringLiteral("Type in quantiy to be billed less than stock available in the batch");
// Ends in a blank because a quantity is to follow it directly.
inline const QString kHintStockLess =
    QStringLiteral("Stock less than you want to bill. Retype quantity less than ");
inline const QString kHintDiscount =
    QStringLiteral("Type % discount you want to offer for the product.");
// The name is inserted as given, with its blanks supplied by the fixed parts. An empty name leaves
// two blanks in a row and a hint that names no product, so call it once a product is chosen.
inline QString hint_add(const QString& product) {
    return QStringLiteral("Press 'ENTER' to add product ") + product +
           QStringLiteral(" to this bill.");
}

// SAVE
inline const QString kTitleInvalidDataBlank =
    QStringLiteral(" ") + msg::title(QStringLiteral("INVALID DATA."));
inline const QString kInvalidDataStop = QStringLiteral("INVALID DATA.");
inline const QString kNoBillingItems = QStringLiteral("NO BILLING ITEMS FOUND.");
// The count opens the sentence: 2 gives 2   ITEM(S) WERE FETCHED BY ANOTHER USER. ITEM(S) serves
// one and many alike, so no plural form is chosen here. A count of 0 would still produce the
// sentence; whether to show it is the caller's decision.
inline QString fetched_items(int count) {
    return QString::number(count) + QStringLiteral(
                                        "   ITEM(S) WERE FETCHED BY ANOTHER USER AND ARE REMOVED "
                                        "FROM YOUR BILL. CONTINUE ?");
}
inline const QString kSaveBill = QStringLiteral("SAVE BILL?");
inline const QString kTitleConfirmation = msg::title(QStringLiteral("CONFIRMATION"));
inline const QString kSaveFailed =
    QStringLiteral("There was some error. CANNOT SAVE bill. Retry pressing SAVE.");
inline const QString kIntegrityFailed =
    QStringLiteral("DATA INTEGRITY FAILED. PLEASE INFORM Zandrik SUPPORT BY TELEPHONE.");
// The number of the check that failed is put in before msg::title is applied, so check 3 gives a
// title with ERROR CS 3. kIntegrityFailed carries no number, which leaves this title as the place
// where a user can read which check it was. Keep the numbers distinct between checks.
inline QString title_integrity(int check) {
    return msg::title(
        QStringLiteral("FAILURE TO COMPILE. UNABLE TO SAVE DATA. ERROR CS %1").arg(check));
}
inline const QString kAllTransferred =
    QStringLiteral("ALL ITEMS FOUND TRANSFERED TO ANOTHER USER. NONE OF THE ITEMS WERE UPDATED.");
inline const QString kTitleSearchEngineBlank = QStringLiteral(" Quorbel SEARCH ENGINE");

// The debit note's words where its document logic speaks otherwise.
inline const QString kInvalidQty = QStringLiteral("INVALID QTY");
inline const QString kSaveDebitNote = QStringLiteral("SAVE DEBIT NOTE?");
inline const QString kCannotSaveNote =
    QStringLiteral("ERROR OCCURED. CANNOT SAVE DEBIT NOTE. RETRY 'SAVE'.");
inline const QString kNoteIntegrityFailed = QStringLiteral("DATA INTEGRITY FAILED.");
// The debit note's form of kSaveOrClearFirst: it speaks of items, not of bill items.
inline const QString kNoteSaveOrClearFirst =
    QStringLiteral("ITEM(S) SHOULD BE SAVED OR CLEARED BEFORE ACCESSING THESE RECORDS");
// The line itself could not be found in the bill; kBatchNotTraced covers the batch missing from
// the inventory. Both ask the user to note the product and quantity because the row is about to
// leave the screen, so the text has to be shown before the row is removed.
inline const QString kLineNotTraced = QStringLiteral(
    "THERE WAS UNKNOWN PROBLEM TO TRACE RECORD IN BILL. PLEASE NOTE DOWN PRODUCT NAME  AND "
    "QUANTITY. PRODUCT WILL BE REMOVED FROM YOUR SCREEN.");

// The fetch check
inline const QString kUnknownGetData = QStringLiteral("THERE WAS UNLNOWN PROBLEM TO GET DATA.");
// kTitleReadFailure with a blank in front, the blank again being added outside msg::title.
inline const QString kTitleReadFailureBlank =
    QStringLiteral(" ") + msg::title(QStringLiteral("DATA READ FAILURE."));

// Modify
inline const QString kPermissionDenied = QStringLiteral("PERMISSION DENIED.");
// Repeats the words of kPermissionDenied, but as a title built through msg::title. The two are not
// interchangeable.
inline const QString kTitlePermissionDenied = msg::title(QStringLiteral("PERMISSION DENIED."));
inline const QString kCompleteBilling = QStringLiteral("TO MODIFY BILL COMPLETE CURRENT BILLING.");
inline const QString kTitleRegretRequest = msg::title(QStringLiteral("REGRET REQUEST."));
inline const QString kProceedModification = QStringLiteral("PROCEED FOR MODIFICATION?");
inline const QString kTitleConfirmationMessage =
    msg::title(QStringLiteral("CONFIRMATION MESSAGE."));
inline const QString kNoBillFound = QStringLiteral("NO BILL FOUND.");
// Printing from the kits window
inline const QString kCanNotBePrinted = QStringLiteral("THIS CAN NOT BE PRINTED");
// Names the bill, where kCanNotBePrinted just says THIS.
inline const QString kBillCanNotBePrinted = QStringLiteral("THIS BILL CAN NOT BE PRINTED");
inline const QString kTitleDataNotFound = msg::title(QStringLiteral("DATA NOT FOUND."));
inline const QString kModificationNotPossible =
    QStringLiteral("UNABLE TO GET REQUIRED DATA. MODIFICATION NOT POSSIBLE.");
inline const QString kTitleRegretRequestedOperation =
    msg::title(QStringLiteral("REGRET REQUESTED OPERATION."));

// Removing a line, CLEAR ALL
inline const QString kLastRowInModification =
    QStringLiteral("LAST ROW IN MODIFICATION CAN NOT BE DELETED,");
inline const QString kTitleInvalidOperation = msg::title(QStringLiteral("INVALID OPERATION."));
// For a line being removed whose units could not be given back to stock. The user's note of
// product and quantity is then the record from which the stock can be put right.
inline const QString kNoBatchReference = QStringLiteral(
    "THERE WAS UNKNOWN PROBLEM TO INCREASE STOCK QUANTITY. PLEASE NOTE DOWN PRODUCT NAME AND "
    "QUANTITY. PRODUCT WILL BE REMOVED FROM SCREES.");
inline const QString kTitleErrorGettingData = msg::title(QStringLiteral("ERROR GETTING DATA."));
// The grid's quantity keys have a text of their own for the same event, kQtyRecordCopied.
inline const QString kCopiedByAnotherUser = QStringLiteral(
    "THIS RECORD HAS BEEN COPIED BY ANOTHER USER. THIS WLL BE REMOVED FROM YOUR SCRREN.");
inline const QString kTitleInformation = msg::title(QStringLiteral("INFORMATION."));
inline const QString kBatchNotTraced = QStringLiteral(
    "THERE WAS UNKNOWN PROBLEM TO TRACE RECORD IN INVENTORY. PLEASE NOTE DOWN PRODUCT NAME  AND "
    "QUANTITY. PRODUCT WILL BE REMOVED FROM YOUR SCREEN.");
inline const QString kInvalidCashBillId = QStringLiteral("INVALID CASH BILL ID.");
// Tests whether a slot was given, not its value: slot 0 still gets the wording with a number. With
// no slot the text speaks of this bill in general.
inline QString clear_question(std::optional<int> slot) {
    if (!slot)
        return QStringLiteral(
            "THIS ACTION WILL CLEAR ALL THE ENTRIES MADE IN THIS BILL. PROCEED ? ");
    // For slot 2 this reads BILL ID NO.2 PROCEED ? with no blank before the number. Reading the
    // slot is valid here because the empty case has already returned.
    return QStringLiteral("THIS ACTION WILL CLEAR ALL THE ENTRIES MADE IN BILL ID NO.") +
           QString::number(*slot) + QStringLiteral(" PROCEED ? ");
}
// A saved bill has no header record apart from its lines in the store's functions: lines_of_bill
// finds it by the number held on them, and carry_bill_header copies customer, account and voucher
// from them. Removing the last line would take all of that with it, so one has to stay.
inline const QString kKeepOneProduct = QStringLiteral(
    "BILL SHOULD HAVE ATLEAST ONE PRODUCT IN MODIFICATION MODE. DELETION NOT POSSIBLE.");
inline const QString kTitleRegretBlank = QStringLiteral(" ") + msg::title(QStringLiteral("REGRET"));

// Unsaved bills and the take-over
inline const QString kSaveOrClearFirst =
    QStringLiteral("BILL ITEM(S) SHOULD BE SAVED OR CLEARED BEFORE ACEESING THESE RECORDS");
inline const QString kTitleRegeretBlank =
    QStringLiteral(" ") + msg::title(QStringLiteral("REGERET"));
inline const QString kNoUnsavedItems = QStringLiteral("NO UNSAVED ITEMS FOUND.");
inline const QString kTitleDataNotTraced = msg::title(QStringLiteral("DATA NOT TRACED"));
// The taken-over lines need an empty bill to go into; otherwise they would mix with those already
// entered there.
inline const QString kFetchOnlyEmpty =
    QStringLiteral("DATA CAN BE FETCHED ONLY WITH EMPTY BILL DATA.");
inline const QString kTitleRegretRequestedData =
    msg::title(QStringLiteral("REGRET REQUESTED DATA."));
inline const QString kNoDataSelected = QStringLiteral("NO DATA SELECTED,");
inline const QString kTitleDataMissing = msg::title(QStringLiteral("DATA MISSING"));
inline const QString kRequiredNotAvailable = QStringLiteral("REQUIRED DATA NOT AVAILABLE.");
inline const QString kTitleDataUnavailable = msg::title(QStringLiteral("DATA UNAVAILABLE"));
// Taking an unsaved bill of another kind: the kind it was, the bill it becomes.
inline QString extract_question(const QString& from, const QString& into) {
    // The fixed text supplies SALES and BILL, so the caller passes just the kinds: COUNTER and
    // CASH give BELONGS TO COUNTER SALES and EXTRACT INTO CASH BILL. Both parameters are QStrings,
    // so swapping them compiles and reverses the question.
    return QStringLiteral("THIS ID BELONGS TO ") + from +
           QStringLiteral(" SALES. DO YOU WISH TO EXTRACT INTO ") + into +
           QStringLiteral(" BILL, PROCEED?");
}
inline const QString kTitleSearchEngineDot = QStringLiteral("Quorbel SEARCH ENGINE.");
// A line whose product is no longer in the product master.
inline QString product_gone(qint64 mcode) {
    // Gives the code in place of the missing name, as for 4021: PRODUCT 4021 NOT FOUND.
    // store::lines_to_show returns a null name for such a line, and the code still lets the user
    // tell one such line from another.
    return QStringLiteral("PRODUCT %1 NOT FOUND").arg(mcode);
}

// The grid's quantity keys and profit
inline const QString kQtyRecordCopied = QStringLiteral(
    "THIS RECORD HAS BEEN COPIED BY  ANOTHER USER. THIS WLL BE REMOVED FROM YOUR SCREEN.");
inline const QString kQtyUnknownError = QStringLiteral(
    "THERE WAS UNKNOWN ERROR. QTY WILL NOT BE INCREASED.PLEASE INFORM Zandrik SUPPORT BY "
    "TELEPHONE.");
// The four titles from here on are alike except for the code at the end. kQtyUnknownError carries
// no code, so the ending is what tells support which step failed; keep the four endings different.
inline const QString kTitleQtyBatchPlus = QStringLiteral(" Quorbel : ERROR INV : G1 : KP:L1");
inline const QString kTitleQtyLinePlus = QStringLiteral(" Quorbel : ERROR INV : G1 : KP:L2");
inline const QString kTitleQtyBatch = QStringLiteral(" Quorbel : ERROR INV : G1 : KP:L4");
inline const QString kTitleQtyLine = QStringLiteral(" Quorbel : ERROR INV : G1 : KP:L5");
// Ends in a blank so that the number stands apart from the prompt. The title that follows warns
// that the division applies to the whole bill, not to the selected line.
inline const QString kDividePrompt = QStringLiteral("Divide quantity by ");
inline const QString kTitleDivide = QStringLiteral("Quorbel Express Edit : APPLIES TO WHOLE BILL");
inline QString profit_text(const QString& amount) {
    return QStringLiteral("PROFIT IN THIS BILL IS Rs. : ") + amount +
           QStringLiteral(
               "   INCASE OF INCORRECT PURHCASE PRICE THIS RESULT IS WRONG. ZANDRIK IS NOT "
               "RESPONSIBLE FOR CORRECTNESS OF THIS DATA.");
}
inline const QString kTitleAtYourResponsibility =
    msg::title(QStringLiteral("AT YOUR RESPONSIBILITY"));

// The quick batch edit
inline const QString kEditCaption = QStringLiteral("Quorbel Express Edit ( INVENTORY INPUT )");
inline const QString kEditNote = QStringLiteral("TRY USING EXPRESS EDIT FROM REPORTS !");
// Points to the edit from the bills, while kEditNote points to the one from the reports.
inline const QString kEditNoteBills = QStringLiteral("TRY USING EXPRESS EDIT FROM BILLS !");
inline const QString kNotPermitted = QStringLiteral("YOU ARE NOT PERMITTED.");
inline const QString kHardwareNotFound =
    QStringLiteral("DUE TO UNKNOWN HARDWARE PROBLEMS REQUIRED DATA NOT FOUND. RETRY.");
inline const QString kInvalidBatchDetails = QStringLiteral("INVALID BATCH DETAILS.");
inline const QString kTitleDataRequired = msg::title(QStringLiteral("DATA REQUIRED."));
inline const QString kInvalidAmount = QStringLiteral("INVALID AMOUNT.");
inline const QString kTitleDataReuired = msg::title(QStringLiteral("DATA REUIRED."));
// A refusal that passes: the batch can be edited once the document holding it is saved or cleared.
// Until then a change would alter batch, rate, expiry or VAT beneath lines still being entered.
inline const QString kBatchInUse = QStringLiteral(
    "THIS BATCH IS HELD BY A DOCUMENT OPEN FOR ENTRY. IT CAN BE CHANGED ONCE THAT DOCUMENT IS "
    "SAVED OR CLEARED.");

// Find Bill
inline const QString kFindBillCaption =
    QStringLiteral("Find  Bill") + QString(44, u' ') + QStringLiteral("Quorbel  Search Engine");
inline const QString kNoMatchFound = QStringLiteral("NO MATCH FOUND.");
inline const QString kSelectProductFromTheList =
    QStringLiteral("PLEASE SELECT PRODUCT FROM THE LIST.");
inline const QString kTitleMissingData =
    QStringLiteral(" ") + msg::title(QStringLiteral("MISSING DATA."));
inline const QString kBillNotTraced = QStringLiteral(
    "REQUIRED DATA NOT TRACED, ENSURE PROPER SELECTION OF REQUIRED BILL. PLEASE RETRY. IF THE "
    "PROBLEM PERSISTS PLEASE INFORM Zandrik SUPPORT BY TELEPHONE.");
inline const QString kTitleRequiredMissingBlank =
    QStringLiteral(" ") + msg::title(QStringLiteral("REQUIRED DATA MISSING."));
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION.");
// Find Bill can read any company's file, so a file that does not open is an expected case here.
// The text leaves open whether the file is busy or damaged and suggests a retry, which helps just
// in the first case.
inline const QString kCompanyFileNotOpened = QStringLiteral(
    "THE DATA FILE OF THE CHOSEN COMPANY CAN NOT BE OPENED NOW. IT MAY BE IN USE BY ANOTHER "
    "STATION OR DAMAGED. PLEASE RETRY.");

// Copy and Pick
inline const QString kCopyModeStarts = QStringLiteral("COPY MODE NOW STARTS. PROCEED?");
inline const QString kCopyFromOld = QStringLiteral("COPY FROM OLD RECORDS?");
inline const QString kTitleConfiramttion = msg::title(QStringLiteral("CONFIRAMTTION MESSAGE."));
// Copying from old records reads a file of its own, so this failure rules out that copy and says
// nothing of the current data file.
inline const QString kOldRecordsMissing =
    QStringLiteral("THE FILE OF OLD RECORDS CAN NOT BE OPENED. COPY IS NOT POSSIBLE.");
// A minimum, not an exact number: three key words are enough and more are accepted.
inline const QString kThreeKeyWords = QStringLiteral("ATLEAST THREE KEY WORDS AS REQUIRED.");
inline const QString kTitleIncorrectInput = msg::title(QStringLiteral("INCORRECT INPUT"));

// Change
inline const QString kChangeNotSaved =
    QStringLiteral("THE MINIMUM STOCK AND RACK OF THE PRODUCT COULD NOT BE SAVED.");

// Tips
inline const QString kNextMessage = QStringLiteral(" NEXT MESSAGE IF ANY?");
// Ends the round that kNextMessage keeps going: that one asks whether to show another tip, this
// one says there are none left.
inline const QString kNoMoreMessages = QStringLiteral("NO MORE MESSAGES.");
inline const QString kTitleSoftwares = QStringLiteral("Quorbel Softwares");

}  // namespace qb::billing::text
