/*
 * Holds the fixed wording of the voucher windows: message texts, box titles, captions of buttons
 * and fields, and the hints for the inputs. There is no logic beyond the call to msg::title that
 * builds three of the titles. The constants are inline, so the source files that include the
 * header share one object for each text. Several texts exist in variants that differ by a blank, a
 * full stop or a word, so editing one variant leaves its siblings as they are, and swapping one
 * for another changes what a window shows.
 */
#pragma once
// Texts of the voucher windows, word for word: messages, titles, captions, hints.

#include <QString>

#include "core/messages.h"

namespace qb::vouchers::text {

// Titles
inline const QString kTitleInvalidData = msg::title(QStringLiteral("INVALID DATA."));
// Goes through msg::title like its two neighbours, so a change there alters these three titles
// together, while kTitleWrongOperation spells out its own prefix and has to be edited by hand.
inline const QString kTitleDataAccessFailure = msg::title(QStringLiteral("DATA ACCESS FAILURE."));
inline const QString kTitleRemoval = msg::title(QStringLiteral("REMOVAL OF DATA."));
// Written so, without the blank after the colon.
inline const QString kTitleWrongOperation = QStringLiteral("Quorbel :WARNIG : WRONG OPERATION");

// Add's checks
inline const QString kInvalidDate = QStringLiteral("INVALID DATE.");
// Ends in a full stop, unlike sort_text::kInvalidSelection of the sorted list, so the two are not
// interchangeable.
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION.");
inline const QString kInvalidAmount = QStringLiteral("INVALID AMOUNT.");
inline const QString kAccountGone = QStringLiteral("ACCOUNT NOT FOUND. PRESS REFRESH.");

// A database step that failed: the whole operation was rolled back.
inline const QString kUnableToGet = QStringLiteral("UNABLE TO GET REQUIRED DATA. RETRY.");

// DELETE VOUCHER
inline const QString kDeleteQuestion = QStringLiteral("THIS VOUCHER WILL BE DELETED . PROCEED ?");
// The question of kDeleteQuestion without the blanks before the full stop and the question mark.
inline const QString kDeleteQuestionTight =
    QStringLiteral("THIS VOUCHER WILL BE DELETED. PROCEED?");

// Closing a window with lines
inline const QString kPartialJob = QStringLiteral(
    "YOU HAVE DONE PARTIAL JOB . VOUCHER CAN BE OPENED AFTER YOU PROCESS 'SET ALL DATA "
    "MODIFIABLE'. PROCEED ?.");
// Differs from kPartialJob only by the blank between the last question mark and full stop. The
// literal is split inside the quoted command, and the blank after DATA keeps its words apart once
// the pieces are joined.
inline const QString kPartialJobSpaced = QStringLiteral(
    "YOU HAVE DONE PARTIAL JOB . VOUCHER CAN BE OPENED AFTER YOU PROCESS 'SET ALL DATA "
    "MODIFIABLE'. PROCEED ? .");
// Has no blank before the full stop after JOB or before the question mark.
inline const QString kPartialJobTight = QStringLiteral(
    "YOU HAVE DONE PARTIAL JOB. VOUCHER CAN BE OPENED AFTER YOU PROCESS 'SET ALL DATA "
    "MODIFIABLE'. PROCEED?.");

// Captions of the window
inline const QString kDateButton = QStringLiteral("Da&te");
inline const QString kVoucherTotal = QStringLiteral("Voucher Total");
inline const QString kCreditAccount = QStringLiteral("Credit Account");
inline const QString kDebitAccount = QStringLiteral("Debit Account");
inline const QString kAdjBillNo = QStringLiteral("Adj Bill No");
inline const QString kAmount = QStringLiteral("Amount");
inline const QString kChequeNo = QStringLiteral("Cheque No");
inline const QString kChequeDate = QStringLiteral("Cheque Date");
inline const QString kPostDated = QStringLiteral("Post Dated");
inline const QString kClearingDate = QStringLiteral("Clearing Date");
inline const QString kNarration = QStringLiteral("Narration");
// In a button caption the ampersand marks the access key, here Alt+A. The captions of this group
// use T, A, D, S, R and P, so a new one needs another letter to stay unambiguous in the same
// window.
inline const QString kAdd = QStringLiteral("&Add");
inline const QString kDelModRow = QStringLiteral("&Del/Mod Row");
inline const QString kSave = QStringLiteral("&SAVE");
inline const QString kRefresh = QStringLiteral("&Refresh");
inline const QString kSaveAndPrint = QStringLiteral("SAVE AND &PRINT");
// Without an ampersand Qt gives the button no access key.
inline const QString kDeleteVoucher = QStringLiteral("DELETE VOUCHER");
inline const QString kClosingCr = QStringLiteral("Closing Bal Cr A/c");
inline const QString kClosingDr = QStringLiteral("Closing Bal Dr A/c");

// Hints
inline const QString kHintDate = QStringLiteral("Type Voucher Date in the format 'dd/mm/yy'.");
inline const QString kHintCredit =
    QStringLiteral("Select Credit A/c. Use F4 to Open / Close list.");
inline const QString kHintDebit = QStringLiteral("Select Debit A/c. Use F4 to Open / Close list.");
inline const QString kHintBill = QStringLiteral(
    "Select Bill. No. to be adjusted against this entry. Use F4 to Open / Close list.");
inline const QString kHintAmount = QStringLiteral("Type amount.");
// Ends in a full stop, the only difference from kHintChequeNo.
inline const QString kHintChequeNoReceipt = QStringLiteral("Type Cheque No.");
inline const QString kHintChequeNo = QStringLiteral("Type Cheque No");
inline const QString kHintChequeDate = QStringLiteral("Type Cheque Date in the format 'dd/mm/yy'.");
inline const QString kHintClearingReceipt =
    QStringLiteral("Type ClearingDate in the format 'dd/mm/yy'.");
inline const QString kHintClearing = QStringLiteral("Type Clearing Date in the format 'dd/mm/yy'.");
// The limit of 255 is part of the sentence, so it does not follow a limit changed elsewhere.
inline const QString kHintNarration =
    QStringLiteral("Type narration for this entry. Max Len - 255");
inline const QString kHintAdd =
    QStringLiteral("Press Enter / Space Bar to add this line to voucher.");
inline const QString kHintSave = QStringLiteral("Press Enter / Space Bar to SAVE this voucher.");
inline const QString kHintRefresh =
    QStringLiteral("Press Enter / Space Bar to Reload all lists in this window. ");
inline const QString kHintSaveAndPrint =
    QStringLiteral("Press Enter / Space Bar to SAVE and PRINT this voucher.");
inline const QString kHintDeleteReceipt = QStringLiteral(
    "Press Enter / Space Bar to DELETE this voucher . The voucher will be permanently DELETED .");
inline const QString kHintDelete = QStringLiteral(
    "Press Enter / Space Bar to DELETE this voucher .The voucher will be permanently DELETED .");

// Equals kHintDelete without the final blank and full stop.
inline const QString kHintDeleteShort = QStringLiteral(
    "Press Enter / Space Bar to DELETE this voucher .The voucher will be permanently DELETED");
inline const QString kHintDeleteJournalMod = QStringLiteral(
    "Press Enter / Space Bar to DELET this voucher .The voucher will be permanently DELETED");
inline const QString kHintDeleteCreditMod = QStringLiteral(
    "Press Enter / Space Bar to DELETE this voucher .The voucher will be permanenytly DELETED . ");
inline const QString kHintDeletePurchaseMod = QStringLiteral(
    "Press Enter / Space Bar to DELETE this voucher .The voucher will be permanently  DELETED .");
// Equals kHintDeleteReceipt without the final blank and full stop.
inline const QString kHintDeleteSales = QStringLiteral(
    "Press Enter / Space Bar to DELETE this voucher . The voucher will be permanently DELETED");
inline const QString kHintAmountMod = QStringLiteral("Enter amount.");
inline const QString kHintAdjBillNo =
    QStringLiteral("Press Enter / Space Bar to get a list of bill no.s of this A/c.");
inline const QString kHintBillNo = QStringLiteral("Select Bill No. Use F4 to Open / Close list.");
inline const QString kHintBillDueDate =
    QStringLiteral("Type Bill Due Date in the format 'dd/mm/yy'.");
inline const QString kHintDueDate = QStringLiteral("Type Due Date in the format 'dd/mm/yy'.");
// Has two blanks before A/c, the only difference from kHintDebit.
inline const QString kHintDebitSales =
    QStringLiteral("Select Debit  A/c. Use F4 to Open / Close list.");
// A caption, not a hint. sort_col::kBillNo shares the name but is a column index, so the namespace
// decides which one code gets.
inline const QString kBillNo = QStringLiteral("Bill No");

// DELETE VOUCHER on a bill that other vouchers settle.
inline const QString kAdjustedElsewhere =
    QStringLiteral("THIS BILL IS ADJUSTED IN OTHER VOUCHERS. REMOVE THOSE ADJUSTMENTS FIRST.");

// The layout of the voucher print.
inline const QString kVoucherLayout = QStringLiteral("vouchers.qrb");

}  // namespace qb::vouchers::text
