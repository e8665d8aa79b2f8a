/*
 * Holds the fixed wording that callers such as check_bill and print_bill combine into a
 * msg::Message. Texts and captions are constants set up once at program start; titles are small
 * functions that build their string at each call, mostly through msg::title, which puts the
 * product's name in front. A constant that joins another one relies on it being defined higher up.
 * Several entries differ from each other by no more than a full stop or a blank, so the exact name
 * matters when one is picked.
 */
#pragma once
// The words of the stock-input windows: captions, headings and every message,
// written once here.

#include <QString>
#include <QStringList>

#include "core/messages.h"

namespace qb::purchases::text {

// ---- messages of the line entry
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
// A question and not a refusal, so it has to be shown with buttons that can answer it.
inline const QString kPriceQuestion =
    QStringLiteral("YOU HAVE NOT MENTIONED PRICE FOR THE ITEM. CONTINUE?");
inline QString price_question_title() {
    return msg::title(QStringLiteral("CONFIRMATION REQUIRED."));
}
// The percent sign is part of the wording and not a placeholder: no digit follows it, so
// QString::arg would find nothing to replace.
inline const QString kVatQuestion =
    QStringLiteral("VAT RATE MENTIONED MAYNOT BE CORRECT. MENTION VALUE IN '%' PROCEED?");
inline QString vat_question_title() { return msg::title(QStringLiteral("ALERT MESSAGE")); }
// check_bill shows this for a voucher date that is valid but outside the financial year. A date
// that cannot be read gets kInvalidData instead.
inline const QString kInvalidDate = QStringLiteral("INVALID DATE.");
// Also heads print_bill's refusal when no supplier is chosen, so a rewording here reaches beyond
// dates.
inline QString not_a_date_title() { return msg::title(QStringLiteral("INVALID DATA")); }
// Differs from not_a_date_title by the closing full stop. check_bill pairs it with kInvalidDate.
inline QString outside_year_title() { return msg::title(QStringLiteral("INVALID DATA.")); }
inline const QString kDataNotTraced = QStringLiteral("DATA NOT TRACED. RETRY.");
// Heads the registration's refusals for a missing supplier, a missing posting account and a batch
// that cannot be stamped, as well as check_bill's refusal of a box without an account.
inline QString data_not_traced_title() { return msg::title(QStringLiteral("DATA NOT TRACED")); }
inline const QString kNegativeStock =
    QStringLiteral("THIS ADJUSTMENT IS NOT POSSIBLE BECAUSE OF NEGATIVE STOCK.");
inline QString regret_title() { return msg::title(QStringLiteral("REGRET")); }
// A chosen N.P. batch that a bill or another station changed while the
// choice was on screen.
inline const QString kNpAdjustedMeanwhile =
    QStringLiteral("THIS N.P. BATCH WAS ADJUSTED MEANWHILE. PRESS ADD AGAIN.");
// A product whose packing is not a whole number of units: no batch of 0 units.
inline const QString kPackingNotWhole =
    QStringLiteral("UNITS PER PACK OF THIS PRODUCT ARE NOT A WHOLE NUMBER.");

// ---- MODIFY
inline QString data_not_traced_wide_title() {
    // Joined from msg::kProduct directly, with two blanks between DATA and NOT, so its text is not
    // equal to that of data_not_traced_title.
    return msg::kProduct + QStringLiteral(" : DATA  NOT TRACED");
}
// The compiler joins the two literals as they stand, so the first must keep its trailing blank or
// the words at the break run together.
inline const QString kSoldProductChange = QStringLiteral(
    "YOU ARE MODIFYING A RECORD WHICH HAS SOLD QUANTITY.  PRODUCT CANNOT BE CHANGED. TO DO SO YOU "
    "WILL HAVE TO MODIFY THE CORRESPONDING BILLS.");
inline const QString kModifyNegative =
    QStringLiteral("YOUR MODIFICATION LEADS TO NEGATIVE STOCK. HENCE NOT PERMITTED.");
// Builds on regret_title, so a change to that title carries over to this one.
inline QString leading_regret_title() { return QStringLiteral(" ") + regret_title(); }
inline const QString kUnknownProblem = QStringLiteral("UNKNOWN PROBLEM. RETRY.");

// ---- previous documents and their loads
inline const QString kListOfNotes = QStringLiteral("LIST OF D N");
inline const QString kNoOpeningStock = QStringLiteral("NO OPENING STOCK FOUND.");
inline QString data_not_found_title() { return msg::title(QStringLiteral("DATA NOT FOUND")); }
inline const QString kCannotAccess =
    QStringLiteral("THIS DATA CANNOT BE ACCESSED BECAUSE OF UNKNOWN PROBLEMS.");
inline QString missing_data_title() { return msg::title(QStringLiteral("MISSING DATA")); }
inline const QString kOpenElsewhere = QStringLiteral("THIS DOCUMENT IS OPEN FOR CHANGE ELSEWHERE.");
// A registered document is loaded only into an empty grid.
inline const QString kLinesOnScreen =
    QStringLiteral("SAVE OR REMOVE THE LINES ON SCREEN BEFORE LOADING A REGISTERED DOCUMENT.");
// The letter spacing is made of blanks in the text, two between letters and five between words. A
// search for the plain word does not find this banner.
inline const QString kPurchaseModifyBanner =
    QStringLiteral("P  U  R  C  H  A  S  E     M  O  D  I  F  I  C  A  T  I  O  N  S");
inline const QString kOpeningModifyBanner =
    QStringLiteral("O  P  E  N  I  N  G    S  T  O  C  K    M  O  D  I  F  I  C  A  T  I  O  N  S");

// ---- N.P. batches and unsaved entries
inline const QString kShowNpb = QStringLiteral("Show N P B");
// Describes a key that the windows must handle themselves; if that key changes, this hint has to
// change with it.
inline const QString kTodayHint = QStringLiteral("Use - key on num pad to insert todays date.");
inline const QString kHideNpb = QStringLiteral("Close N.P. Batch List");
inline const QString kNpbHidden = QStringLiteral("List of N.P. Batch");
inline const QString kNoNpProducts = QStringLiteral("NO PRODUCTS FOUND IN N.P. BATCH.");
inline QString search_engine_title() { return msg::kProduct + QStringLiteral(" SEARCH ENGINE."); }
// Purchases, delivery notes and stock entries each have their own text, so the caller has to
// choose by the kind of entry it looked for.
inline const QString kNoUnsavedPurchases = QStringLiteral("NO UNREGISTERED PURCHASES FOUND.");
inline const QString kNoUnsavedNotes = QStringLiteral("NO UNREGISTERED DELIVERY NOTES FOUND.");
inline const QString kNoUnsavedStock = QStringLiteral("NO UNREGISTERED STOCK ENTRIES FOUND.");
inline const QString kSelectPurchaseId = QStringLiteral("SELECT PURCHASE 'ID. NO.' FROM THE LIST.");
inline const QString kSelectDeliveryId = QStringLiteral("SELECT DELIVERY 'ID. NO.' FROM THE LIST.");
// The blank is added to the finished title. Passed to msg::title it would land after the product's
// name and not at the start.
inline QString invalid_selection_title() {
    return QStringLiteral(" ") + msg::title(QStringLiteral("INVALID SELECTION"));
}
// Not to be confused with kRequiredDataNotFound, which has no RETRY and which register_bill shows
// after a registration that did go through.
inline const QString kRequiredDataRetry = QStringLiteral("REQUIRED DATA NOT FOUND. RETRY.");
// An unsaved entry never joins a registered document open for change.
inline const QString kSaveOrClearFirst =
    QStringLiteral("ITEM(S) SHOULD BE SAVED OR CLEARED BEFORE ACCESSING THESE RECORDS");
inline const QString kTakeOverWhileLoaded =
    QStringLiteral("AN UNSAVED ENTRY CANNOT BE TAKEN UP WHILE A REGISTERED DOCUMENT IS OPEN.");

// ---- the pop-up panel
inline const QString kNpCaption =
    QStringLiteral("LIST OF BATCHES ALLOTED WITHOUT STOCK WHILE BILLING ");
// Says PURCHASE where kHistoryCaptionAll says PURCHASES; the rest is the same, so code that
// compares captions must use the right one.
inline const QString kHistoryCaption =
    QStringLiteral("LIST OF PREVIOUS PURCHASE OF THE SELECTED MEDICINE");
inline const QString kHistoryCaptionAll =
    QStringLiteral("LIST OF PREVIOUS PURCHASES OF THE SELECTED MEDICINE");
inline const QString kNoPrevious =
    QStringLiteral("NO PREVIOUS PURCHASES OF THIS PRODUCT WERE FOUND");
inline QString information_title() { return msg::title(QStringLiteral("INFORMATION")); }
inline const QString kSoldQty = QStringLiteral("Sold Qty");
inline const QString kUnitRate = QStringLiteral("Unit Rate");

// ---- grid keys
inline const QString kLastRowDuringModify =
    QStringLiteral("DELETION OF LAST ROW NOT PERMITTED DURING MODIFICATION.");
inline const QString kDeleteQuestion = QStringLiteral("DELETE THIS ENTRY?");
inline const QString kRemoveQuestion = QStringLiteral("REMOVE THIS ENTRY?");
// Shared by press_save's question before registering and print_bill's question about the printer.
inline QString confirmation_title() { return msg::title(QStringLiteral("CONFIRMATION")); }
// The closing sentence of several messages below. It must stay above them: constants in a header
// are initialised in the order they are defined, and one that joined it earlier would read it
// before it is set up.
inline const QString kSupport = QStringLiteral("CONTACT ZANDRIK.");
inline const QString kBatchGone =
    QStringLiteral("DATA NOT TRACED. RETRY. IF PROBLEM PERSISTS ") + kSupport;
// The words of data_not_traced_title behind one leading blank.
inline QString batch_gone_title() {
    return QStringLiteral(" ") + msg::title(QStringLiteral("DATA NOT TRACED"));
}
inline const QString kUnitsBilled =
    QStringLiteral("THIS ENTRY CANNOT BE DELETED AS QUANTITY FROM THIS BATCH HAS BEEN BILLED");

// ---- unit price
inline const QString kSelectProduct = QStringLiteral("SELECT PRODUCT FROM THE LIST.");
// DATA INVALID here, INVALID DATA in outside_year_title: only the order of the words tells them
// apart.
inline QString select_product_title() { return msg::title(QStringLiteral("DATA INVALID.")); }
inline const QString kPackingUnreadable =
    QStringLiteral("UNABLE TO TRACE REQUIRED INFORMATION. ") + kSupport;
inline QString read_failure_title() { return msg::title(QStringLiteral("DATA READ FAILURE.")); }

// ---- lists
inline const QString kNoProducts = QStringLiteral("NO PRODUCTS CREATED.");

// ---- the VAT summary and the accounts section
inline QString other_rates_note(int lines) {
    // Puts the count in place of %1, so 3 gives "3 LINE(S) AT OTHER VAT RATES ...". A count of 0
    // still yields a sentence, so the caller decides whether a note is needed at all.
    return QStringLiteral("%1 LINE(S) AT OTHER VAT RATES ARE NOT IN THIS SUMMARY.").arg(lines);
}
inline const QString kCopyToAccounts = QStringLiteral("Copy to Accounts Section");
inline const QString kInvalidVatRate = QStringLiteral("INVALID VAT RATE");

// ---- SAVE of a purchase bill
inline const QString kNothingToSave = QStringLiteral("NOTHING TO SAVE");
// The same lack of a supplier is worded by this text twice: check_bill shows it without a title,
// print_bill under not_a_date_title with the information icon.
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION");
// press_save offers it with Yes as the default answer. When it is declined, the data file is not
// opened.
inline const QString kRegisterQuestion = QStringLiteral("REGISTER PURCHASE BILL?");
// Shown when a batch could not be stamped. The registration is given up as a whole at that point,
// so pressing SAVE again starts afresh.
inline const QString kCannotRegister =
    QStringLiteral("THERE WAS SOME ERROR OBSERVED. THIS INVOICE CANNOT BE REGISTERED. RETRY.");
// Accompanies a success: register_bill attaches it when a row it had to delete was already gone,
// and the bill still keeps its number.
inline const QString kRequiredDataNotFound = QStringLiteral("REQUIRED DATA NOT FOUND.");
inline QString incomplete_title() { return msg::title(QStringLiteral("INCOMPLETE OPERATION.")); }
// A box with an amount whose account list is empty (a default account missing).
inline const QString kAccountMissing =
    QStringLiteral("ACCOUNT OF A POSTING BOX NOT FOUND. PRESS REFRESH LISTS.");
// Raised before a voucher number is drawn, so this refusal uses none up.
inline const QString kSupplierMissing = QStringLiteral("SUPPLIER NOT FOUND. PRESS REFRESH LISTS.");
inline const QString kPurchaseBanner =
    QStringLiteral("P  U  R  C  H  A  S  E     E  N  T  R  I  E  S");

// ---- SAVE of a delivery note, of opening stock, of a conversion
inline QString confirmation_required_title() {
    return msg::title(QStringLiteral("CONFIRMATION REUIRED."));
}
inline const QString kSaveNoteQuestion = QStringLiteral("SAVE DELIVERY NOTE?");
inline const QString kComparisonFails =
    QStringLiteral("DATA COMPARISON  FAILS. THIS BILL WILL NOT BE REGISTERED.");
// The literal part ends in a blank so that kSupport, joined at program start, does not run into
// the word before it.
inline const QString kOpeningComparisonFails =
    QStringLiteral(
        "DATA COMPARISON  FAILS. THIS BILL WILL NOT BE REGISTERED. RETRY, IF PROBLEM "
        "PERSISTS ") +
    kSupport;
inline const QString kOpeningNotRegistered =
    QStringLiteral("ERROR IN REGISTERING. RETRY. IF PROBLEM PERSISTS ") + kSupport;
// " Quorbel : DATA INTEGRITY FAILURE. ERR NUM CP 7" (the title begins with a blank)
inline QString integrity_title(bool opening_stock, int check) {
    // The flag chooses between FAILS and FAILURE, and the check number follows in decimal: true
    // with 3 ends in "DATA INTEGRITY FAILS. ERR NUM CP 3". The number is added after msg::title
    // has returned, so it comes last.
    return QStringLiteral(" ") +
           msg::title(opening_stock ? QStringLiteral("DATA INTEGRITY FAILS. ERR NUM CP ")
                                    : QStringLiteral("DATA INTEGRITY FAILURE. ERR NUM CP ")) +
           QString::number(check);
}
inline const QString kDeliveryNotesBanner = QStringLiteral("D E L I V E R Y   N O T E S");
inline const QString kOpeningBanner = QStringLiteral("O P E N I N G   S T O C K");
inline const QString kConversionsBanner = QStringLiteral("DELIVERY NOTE CONVERSIONS");
inline const QString kSelectionInvalid =
    QStringLiteral("SELECTION INVALID. PROCEED WITHOUT SELECTION.?");

// ---- PRINT of a purchase bill
inline const QString kPrintQuestion = QStringLiteral("PRINT TO PRINTER?");
// A bare file name; print_bill joins it to the program directory, so the layout has to lie there.
inline const QString kPurchaseBillLayout = QStringLiteral("pur_bill.qrb");

// ---- closing
inline const QString kPartialJob = QStringLiteral(
    "YOU HAVE DONE PARTIAL JOB. IF YOU QUIT NOW THE JOB WILL NOT BE REGISTRED. DO YOU WISH TO DO "
    "SO?.");
inline QString partial_job_title() {
    return msg::kProduct + QStringLiteral(" :WARNIG : WRONG OPERATION");
}

// ---- the supplier-bill import panel
inline const QString kInvalidSelectionImport = QStringLiteral("Invalid Selection.");
inline const QString kNoProductRecords = QStringLiteral("NO PRODUCT RECORDS FOUND");
// The account rows of the import panel's g6, rows 1 to 10.
inline const QString kTaxPaidSales = QStringLiteral("Tax Paid Sales");
inline const QString kVatSales = QStringLiteral("VAT Sales");
inline const QString kTaxExempt = QStringLiteral("Tax Exempt");
inline const QString kVatRow = QStringLiteral("VAT");
inline const QString kPcBc = QStringLiteral("PC BC");
inline const QString kRoundPlus = QStringLiteral("Round+");
// The minus belongs to the label, as the plus does in kRoundPlus, so code that matches a label
// must include the sign.
inline const QString kRoundMinus = QStringLiteral("Round-");
inline const QString kDiscountMinus = QStringLiteral("Discount-");
inline const QString kLessCrNotes = QStringLiteral("Less CR Notes");
inline const QString kBillAmount = QStringLiteral("Bill Amount");
inline const QString kPayableAmount = QStringLiteral("Payable Amount");

// ---- the short-supplied items window
inline const QString kShortSupCaption = QStringLiteral("Short Supplied Items") + QString(65, u' ') +
                                        QStringLiteral("Quorbel SEARCH ENGINE");
inline const QString kNoSuppliers = QStringLiteral("NO SUPPLIERS FOUND");
// Spells out the product's name and does not use msg::kProduct, so a change of that constant does
// not reach this title. The captions kShortSupCaption and kUnsuppliedCaption also carry the name
// as text.
inline QString no_suppliers_title() { return QStringLiteral(" Quorbel : DATA NOT TRACED"); }
inline const QString kSelectSupplier = QStringLiteral("PLEASE SELECT SUPPLIER FROM THE LIST.");
inline const QString kNoShortSupplies = QStringLiteral("NO SHORT SUPPLIED ITEMS FOUND.");
// Takes its separator from msg::title, whereas search_engine_title joins the product's name and
// the words with a blank alone.
inline QString search_engine_colon_title() { return msg::title(QStringLiteral("SEARCH ENGINE.")); }
inline const QString kCloseShortSupplies =
    QStringLiteral("SHORT SUPPLIED ITEMS WILL BE CLOSED. PROCEED ?");

// ---- the order list from average sales
inline const QString kOrderRptCaption = QStringLiteral("Orders Report ( Manufacturerwise )");
inline const QString kOrderQuickCaption = QStringLiteral("Quick View ( Manufacturerwise )");
// The pieces form one paragraph without line breaks, so wrapping is left to the control that shows
// it. Each piece but the last ends in a blank to keep the words apart.
inline const QString kOrderRptNote = QStringLiteral(
    "Note : Wrong input dates of purchases or opening stock make this list wrong. The list is "
    "meant for use only two months after installation, as the quantities rest on average sales. "
    "Orders of products with a regular movement are nearly exact. You rely on this list at your "
    "own responsibility; the maker takes none.");
inline const QString kOrderQuickNote = QStringLiteral(
    "Note : This report will show items having less stock than as defined in ' STOCK LEVEL '. "
    "Stock level can be altered in ' Medicine Modification ' and as well in ' Bills '. Current "
    "Stock value shown is based on 'PURCHASE VALUE '.");
// kInvalidSelection with a full stop; kInvalidSelectionImport is the form in mixed case. The three
// are not equal as strings.
inline const QString kInvalidSelectionDot = QStringLiteral("INVALID SELECTION.");
// Gives the same text as select_product_title, so a rewording meant for both has to be made twice.
inline QString data_invalid_title() { return msg::title(QStringLiteral("DATA INVALID.")); }
inline const QString kNoInventoryRecords = QStringLiteral("NO INVENTORY RECORDS FOUND.");
inline QString data_not_found_dot_title() { return msg::title(QStringLiteral("DATA NOT FOUND.")); }
inline const QString kOrderReportHeading = QStringLiteral("Order Report");

// ---- the order window
inline const QString kOrdersCaption = QStringLiteral("Orders");
inline const QString kOrdersBanner = QStringLiteral(
    "O R D E R    M A N A G E M E N T    A N D    I N V E N T O R Y    C O N T R O  L ");
// Gives the same text as not_a_date_title, just as kInvalidDataBare below holds the same
// characters as kInvalidData.
inline QString invalid_data_title() { return msg::title(QStringLiteral("INVALID DATA")); }
inline const QString kInvalidDataBare = QStringLiteral("INVALID DATA");
inline const QString kNoSupplierRecords =
    QStringLiteral("NO RECORDS RELATED TO SELECTED SUPPLIER WERE FOUND");
// A lead-in and not a whole sentence: the trailing blank keeps it apart from a figure placed after
// it.
inline const QString kTotalValue = QStringLiteral("Total App Value is  : Rs. ");
// Like kOrderNumberQuestion, this asks for something typed, so a yes or no reply cannot answer it.
inline const QString kDaysQuestion = QStringLiteral("TYPE IN NUMBER OF DAYS TO BE CONSIDERED.");
inline const QString kMarkLowQuestion = QStringLiteral("MARK ITEMS HAVING LOW QUANTITY?");
inline const QString kOrderNumberQuestion = QStringLiteral("Type Order number:");
inline const QString kAutoUpdateQuestion = QStringLiteral(
    "IF ONCE OPERATED DONOT REPEATE THE SAME. IF YOU NEED TO ALTER YOU MAY CONTINUE. THIS TAKES "
    "LONG TIME");
inline const QString kRecordsUpdated = QStringLiteral("Records Updated.");
inline const QString kHideUnmarked = QStringLiteral("Hide Unmarked Items");
inline const QString kShowAll = QStringLiteral("Show All");
// Carries no folder, so the caller has to supply one, as print_bill does for kPurchaseBillLayout.
inline const QString kSupOrdersLayout = QStringLiteral("sup_orders.qrb");

// ---- the trial order run
inline const QString kTrialOrdersCaption = QStringLiteral("Trial Order Management System");
inline const QString kStartOrderQuestion = QStringLiteral("START ORDER PROCESS?");
inline const QString kOver = QStringLiteral("OVER");
inline const QString kNotPermitted = QStringLiteral("YOU ARE NOT PERMITTED.");
// The extension is part of the name and is not the same for all layouts: this one and
// kProdPurLayout end in .rpt, kSupOrdersLayout in .qrb.
inline const QString kOmsLayout = QStringLiteral("oms.rpt");

// ---- sales of the ten days before a day
inline const QString kSalesOrderCaption = QStringLiteral("Order Based on Sales");
inline const QString kInvalidDateNoDot = QStringLiteral("INVALID DATE");
// Meant for a date that is doubtful but may be kept, so unlike kInvalidDateNoDot it leaves the
// decision to the user.
inline const QString kCrossCheckDate =
    QStringLiteral("CROSS CHECK DATE. IT MAY BE WRONG. YOU WANT TO PROCEED WITHOUT CHANGING?");
inline QString warning_title() { return msg::title(QStringLiteral("WARNING.")); }
inline const QString kNoTransaction = QStringLiteral("NO TRANSACTION FOUND.");
// The product's name and one blank, nothing more. msg::title is not used, as it would add its
// separator with no words after it.
inline QString no_transaction_title() { return msg::kProduct + QStringLiteral(" "); }

// ---- products still short after an order was placed
inline const QString kUnsuppliedCaption =
    QStringLiteral("Unsupplied Or Low Stock (After Order Placement) Products") + QString(5, u' ') +
    QStringLiteral("Quorbel SEARCH ENGINE");
inline const QString kNoUnsupplied = QStringLiteral("NO UNSUPPLIED ITEMS FOUND.");
// Gives the same text as outside_year_title.
inline QString invalid_data_dot_title() { return msg::title(QStringLiteral("INVALID DATA.")); }

// ---- the product input view
inline const QString kInputViewCaption = QStringLiteral("Product Input Details");
inline const QString kNoMedicines = QStringLiteral("NO MEDICINES FOUND.");
inline const QString kNoInputRecords = QStringLiteral("NO RECORDS FOUND FOR THE SELECTED PRODUCT.");
inline QString nothing_to_list_title() {
    return QStringLiteral(" ") + msg::title(QStringLiteral("NOTHING TO LIST"));
}
inline const QString kStockOnlyNote =
    QStringLiteral("Report will include ONLY records with shelf stock.");
// Differs from kStockOnlyNote by the blank before the full stop, so a test of the note on screen
// against one of them misses the other.
inline const QString kStockOnlyNoteClicked =
    QStringLiteral("Report will include ONLY records with shelf stock .");
inline const QString kAllRecordsNote = QStringLiteral(
    "Report will include records with shelf stock and ALSO records without shelf stock");
inline const QString kProdPurLayout = QStringLiteral("prod_pur.rpt");

// ---- the tax-type lists, in list order (the index is what a batch stores)
inline const QStringList kTaxType1 = {QStringLiteral("Inclusive"), QStringLiteral("LT Exrta"),
                                      QStringLiteral("Tax Free")};
// Positions count from 0, so "On TRP Without Discount" is 2 and "On TRP With Discount" is 3.
// Reordering or inserting in the middle would change the meaning of batches already stored; a new
// entry belongs at the end.
inline const QStringList kTaxType2 = {
    QStringLiteral("On Reduced MRP"), QStringLiteral("On Full MRP"),
    QStringLiteral("On TRP Without Discount"), QStringLiteral("On TRP With Discount")};
// Position 0 leaves Fqty out and position 1 includes it; swapping the two would reverse the
// meaning of stored batches.
inline const QStringList kTaxType3 = {QStringLiteral("On P Qty"), QStringLiteral("On P Qty+Fqty")};

}  // namespace qb::purchases::text
