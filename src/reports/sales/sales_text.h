/*
 * Holds the wording shown by the report windows as shared string constants, so that a caption or
 * message is changed in one place for each of its users. The constants are inline, which gives the
 * program one object per name however many sources include them. Several texts differ only in
 * blanks, a full stop or a shortcut digit, and these differences are part of the wording.
 */
#pragma once
// The messages, captions and fixed texts of the register windows and the
// delivery-note listing, word for word, in one place.

#include <QString>

namespace qb::sales_reports::text {

// The three blanks in front and two behind belong to the text, so a comparison with it has to use
// the constant or the same blanks.
inline const QString kAll = QStringLiteral("   ALL  ");
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE");

inline const QString kFrom = QStringLiteral("From");
inline const QString kTo = QStringLiteral("To");
// In Qt captions an ampersand is not drawn but makes the next character the Alt shortcut: this one
// shows "( 3 )" and answers to Alt+3. Digits are used again among these texts, so before placing
// two of them in one window check that they do not share one, or the shortcut becomes ambiguous.
inline const QString kInvoiceFrame = QStringLiteral("Invoice Type ( &3 )");
inline const QString kCashSales = QStringLiteral("Cash Sales");
inline const QString kCreditSales = QStringLiteral("Credit Sales");
inline const QString kFormatFrame = QStringLiteral("Report Format ( &4 )");
// This text and the next end in a blank, which counts when they are compared or joined to other
// text.
inline const QString kMonthly = QStringLiteral("Monthly ");
inline const QString kPartywise = QStringLiteral("Partywise ");
inline const QString kModeFrame = QStringLiteral("Display Mode ( &2 )");
inline const QString kScreen = QStringLiteral("Screen");
inline const QString kPreview = QStringLiteral("Print Preview");
inline const QString kPrinter = QStringLiteral("Printer");
inline const QString kSelect = QStringLiteral("Select ( &5 )");
inline const QString kShow = QStringLiteral("Show ( &1 )");
inline const QString kPrint80 = QStringLiteral("Print on 80 Column");

// The delivery-note listing.
inline const QString kDetail = QStringLiteral("Detail");
inline const QString kSummary = QStringLiteral("Summary");
inline const QString kCriteriaFrame = QStringLiteral("Report Criteria ( &5 )");
inline const QString kNotConverted = QStringLiteral("Not Converted");
inline const QString kBoth = QStringLiteral("Both");
inline const QString kConverted = QStringLiteral("Converted");
inline const QString kValueNote = QStringLiteral("Total App Value shown is based on M.R.P");

// The sales of a period.
inline const QString kSalesReports = QStringLiteral("Sales Reports");
inline const QString kCashSalesButton = QStringLiteral("Cash Sales ( &1 )");
inline const QString kCreditSalesButton = QStringLiteral("Credit Sales ( &7 )");
inline const QString kCounterSalesButton = QStringLiteral("Counter Sales ( &3 )");
inline const QString kDebitNoteButton = QStringLiteral("Debit Note");
inline const QString kDetailed = QStringLiteral("Detailed");
inline const QString kSummaryBillwise = QStringLiteral("Summary Billwise");
inline const QString kSummaryDaywise = QStringLiteral("Summary Daywise");
// Here the shortcut is a letter inside the word: Alt+V for this one, Alt+P, Alt+D and Alt+E for
// the next three.
inline const QString kPreviewKey = QStringLiteral("Print Pre&view");
inline const QString kPrinterKey = QStringLiteral("&Printer");
inline const QString kDraftPrint = QStringLiteral("&Draft Print");
inline const QString kEnableOptions = QStringLiteral("&Enable Options");
inline const QString kOptionsFrame = QStringLiteral("Options ( &6 )");
inline const QString kMedicine = QStringLiteral("Medicine");
inline const QString kDoctor = QStringLiteral("Doctor");
inline const QString kPatient = QStringLiteral("Patient");
inline const QString kPick = QStringLiteral("Pick");
inline const QString kBilwiseCaption = QStringLiteral("Sales - Billwise");
inline const QString kBillNo = QStringLiteral("Bill No ");
// Same words as kCriteriaFrame but on Alt+7 instead of Alt+5, so the two cannot stand in for each
// other.
inline const QString kBilwiseCriteriaFrame = QStringLiteral("Report Criteria ( &7 )");
inline const QString kBillwise = QStringLiteral("Billwise");
inline const QString kDaywise = QStringLiteral("Daywise");
inline const QString kVatSalesCaption = QStringLiteral("Sales Register - VAT");
// Two blanks between the words, unlike kModeFrame, which otherwise reads the same.
inline const QString kVatModeFrame = QStringLiteral("Display  Mode ( &2 )");
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION");
inline const QString kSelectMedicine = QStringLiteral("SELECT MEDICINE");
inline const QString kSelectDoctor = QStringLiteral("SELECT DOCTOR");
inline const QString kSelectName = QStringLiteral("SELECT NAME");
inline const QString kSelectPatientName = QStringLiteral("SELECT PATIENT NAME");
inline const QString kNothingToList = QStringLiteral("NOTHING TO LIST");
// These two end in a full stop, unlike kInvalidDate and kInvalidData; merging the pairs would
// change what some messages say.
inline const QString kInvalidDateStop = QStringLiteral("INVALID DATE.");
inline const QString kInvalidDataStop = QStringLiteral("INVALID DATA.");

}  // namespace qb::sales_reports::text
