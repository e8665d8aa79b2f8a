/*
 * Keeps the wording of the return windows in one place, so a caption or message is changed here
 * and nowhere else. Fixed texts are inline constants, one object each for the whole program.
 * Titles that go through msg::title are functions and are put together at each call.
 */
#pragma once
// The words of the return windows: captions and every message, written once here.

#include <QString>

#include "core/messages.h"

namespace qb::returns::text {

// ---- the credit note's SAVE
inline const QString kRegisterNoteQuestion = QStringLiteral("REGISTER CREDIT NOTE?");
inline const QString kNothingToSave = QStringLiteral("NOTHING TO SAVE");
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION");
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kCannotRegister =
    QStringLiteral("THERE WAS SOME ERROR OBSERVED. THIS INVOICE CANNOT BE REGISTERED. RETRY.");
inline const QString kComparisonFails =
    QStringLiteral("DATA COMPARISON  FAILS. THIS BILL WILL NOT BE REGISTERED.");
// A new note and a loaded one show this same text; cr_note tells them apart by the banner's colour
// alone.
inline const QString kNotesBanner = QStringLiteral("C R E D I T       N O T E S");

// ---- loading a registered note
inline const QString kCannotAccess =
    QStringLiteral("THIS DATA CANNOT BE ACCESSED BECAUSE OF UNKNOWN PROBLEMS.");
inline QString missing_data_title() { return msg::title(QStringLiteral("MISSING DATA")); }
inline const QString kOpenElsewhere = QStringLiteral("THIS DOCUMENT IS OPEN FOR CHANGE ELSEWHERE.");
inline QString regret_title() { return msg::title(QStringLiteral("REGRET")); }
// A registered note is loaded only into an empty grid.
inline const QString kLinesOnScreen =
    QStringLiteral("SAVE OR REMOVE THE LINES ON SCREEN BEFORE LOADING A REGISTERED DOCUMENT.");

// ---- references and earlier notes
inline const QString kCashBillPrompt = QStringLiteral("ENTER CASH BILL NO");
// cr_note::refer_to_bill shows this or the cash prompt according to its credit_bill flag, and both
// share kInputTitle.
inline const QString kCreditBillPrompt = QStringLiteral("ENTER CREDIT BILL NO");
// Joined once, during static initialisation, so msg::kProduct must already hold its value by then.
inline const QString kInputTitle = msg::kProduct + QStringLiteral(" INPUT REQUEST");
inline const QString kUseNumbers = QStringLiteral("USE NUMBERS TO ENTER BILL NO");
inline const QString kWrongInputTitle = msg::kProduct + QStringLiteral(" WRONG DATA INPUT");
inline const QString kBillNotFound = QStringLiteral("BILL NOT FOUND");
inline const QString kBillNotFoundTitle = msg::kProduct + QStringLiteral(" DATA NOT FOUND");
inline const QString kNoMedicine = QStringLiteral("UNBALE TO GET MEDICINE DETAILS.");
inline const QString kNoMedicineTitle = msg::kProduct + QStringLiteral(" CAN NTO PROCEED.");
inline const QString kTypeName = QStringLiteral("PLEASE TYPE NAME OR SELECT FROM  THE LIST.");
inline QString invalid_data_title() {
    // The blank stands in front of whatever msg::title gives, so anything compared with this title
    // must carry it too.
    return QStringLiteral(" ") + msg::title(QStringLiteral("INVALID DATA"));
}

// ---- unit price
inline const QString kNoPacking = QStringLiteral("UNABLE TO TRACE REQUIRED INFORMATION.");
inline QString read_failure_title() { return msg::title(QStringLiteral("DATA READ FAILURE.")); }
inline const QString kSelectProduct = QStringLiteral("SELECT PRODUCT FROM THE LIST.");
inline QString select_product_title() { return msg::title(QStringLiteral("DATA INVALID.")); }

// ---- print
inline const QString kNothingToPrint = QStringLiteral("NOTHING TO PRINT");
inline QString invalid_operation_title() {
    return msg::title(QStringLiteral("INVALID OPERATION."));
}
// A bare file name without a folder; cr_note hands the program directory to print_note as a
// separate argument.
inline const QString kCreditNoteLayout = QStringLiteral("credit_note.qrb");

// ---- captions of the credit-note window
inline const QString kAdjustHere = QStringLiteral("Adjust  In This Purchase");
inline const QString kCancelAdjustment = QStringLiteral("Cancel Adjustment");

}  // namespace qb::returns::text
