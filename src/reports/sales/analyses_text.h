/*
 * Keeps each wording as one shared QString constant, so code that builds a window, fills a list or
 * refuses a run can take its text from here instead of repeating the literal. The constants are
 * inline, so every source file that includes this header shares the same objects, and
 * QStringLiteral lays out their characters at compile time. Nothing here depends on call order or
 * changes at run time. Several entries differ only by a full stop, a space or an ampersand, so
 * they are not interchangeable.
 */
#pragma once
// The messages, captions and fixed texts of the sales analyses, the revenue
// details, the batch-wise sales and the cash sales against credit notes, word
// for word, in one place.

#include <QString>

namespace qb::sales_reports::analyses_text {

// Text of the leading list entry that stands for no restriction. ListPick carries a separate flag
// for that entry, so the choice need not be recognised by comparing this text.
inline const QString kAll = QStringLiteral("ALL");

// The four analyses.
inline const QString kInvalidData = QStringLiteral("INVALID DATA.");
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION.");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE");
// Same characters as kInvalidData but kept apart as a title, so a message can be reworded without
// changing the title.
inline const QString kTitleInvalidData = QStringLiteral("INVALID DATA.");
// Differs from kTitleInvalidData only by the missing full stop.
inline const QString kTitleInvalidDataBare = QStringLiteral("INVALID DATA");
inline const QString kTitleDataInvalid = QStringLiteral("DATA INVALID");
inline const QString kNoMakers =
    QStringLiteral("NO MANUFACTURERES FOUND. REPORT CAN NOT BE GENERATED.");
inline const QString kNoProducts =
    QStringLiteral("NO PRODUCTS FOUND. REPORT CAN NOT BE GENERATED.");
inline const QString kNoEmployees =
    QStringLiteral("NO EMPLOYEE FOUND. REPORT CAN NOT BE GENERATED.");

inline const QString kManufacturer = QStringLiteral("Manufacturer");
inline const QString kDoctor = QStringLiteral("Doctor");
inline const QString kProduct = QStringLiteral("Product");
inline const QString kSalesMan = QStringLiteral("Sales Man");
inline const QString kCategory = QStringLiteral("Category");
inline const QString kInvoiceType = QStringLiteral("Invoice Type");
inline const QString kFrom = QStringLiteral("From");
inline const QString kTo = QStringLiteral("To");

// Invoice-type wording. The cash-against-notes group at the end defines no text of its own for its
// "Cash Sales" column, so check that grid too before rewording this one.
inline const QString kCashSales = QStringLiteral("Cash Sales");
inline const QString kCounterSales = QStringLiteral("Counter Sales");
inline const QString kCreditSales = QStringLiteral("Credit Sales");
inline const QString kDebitNotes = QStringLiteral("Debit Notes");

inline const QString kScreen = QStringLiteral("Screen");
// In Qt widget text an ampersand is not shown but makes the next character the Alt shortcut: here
// Alt+V, which leaves Alt+P to "&Printer".
inline const QString kPreview = QStringLiteral("Print Pre&view");
inline const QString kPrinter = QStringLiteral("&Printer");

// Revenue details.
inline const QString kRevenueCaption = QStringLiteral("Revenue Details");
inline const QString kOptionsForReport = QStringLiteral("OPTIONS FOR REPORT");
inline const QString kSelectedMaker = QStringLiteral("Selected Manufacturer");
inline const QString kFormat = QStringLiteral("FORMAT");
inline const QString kDaywiseReport = QStringLiteral("Daywise Report");
inline const QString kManufacturerwise = QStringLiteral("Manufacturerwise");
inline const QString kDateByMaker = QStringLiteral("Datewise Grouped by Manufacturer");
inline const QString kMakerByDate =
    QStringLiteral("Manufacturerwise Grouped by date with product details");
// The shortcut is the digit in the brackets: this shows as "DISPLAY  MODE ( 2 )" and answers to
// Alt+2. The double space is part of the text.
inline const QString kModeFrame = QStringLiteral("DISPLAY  MODE ( &2 )");
inline const QString kShowCaps = QStringLiteral("&SHOW ( &1 )");
// Adjacent literals are joined with nothing between them, so a piece that breaks between two words
// has to end with its own space.
inline const QString kRevenueNote = QStringLiteral(
    "Records in bills without purchase details will not be included. Update product cost "
    "through menu 'UPDATE PRODUCT COST' before you openthis report. This will update product "
    "price of items which are left over.");
inline const QString kSelectMaker = QStringLiteral("SELECT MANUFACTURER.");
inline const QString kTitleDataInvalidSelection = QStringLiteral("DATA INVALID SELECTION.");

// Batch-wise sales.
inline const QString kBatchCaption = QStringLiteral("Batch Wise Sales");
inline const QString kGetBatches = QStringLiteral("&Get Batch Details");
inline const QString kSelect = QStringLiteral("Select ( &5 )");
inline const QString kShow = QStringLiteral("Show ( &1 )");
inline const QString kNoMedicines = QStringLiteral("NO MEDICINES FOUND. BILLING CANNOT BE DONE.");
// The leading space is part of the title, as in kTitleBare, and matters to anything that compares
// the text.
inline const QString kTitleDataNotFound = QStringLiteral(" Quorbel : DATA NOT FOUND.");
inline const QString kSelectMedicine = QStringLiteral("SELECT MEDICINE");
inline const QString kTitleBare = QStringLiteral(" Quorbel");
inline const QString kNoRecords = QStringLiteral("NO RECORDS FOUND.");

// Cash sales against credit notes.
inline const QString kSalCrCaption = QStringLiteral("Sales And Credit Notes");
// Has no ampersand, so unlike kShow and kShowCaps it gives its button no Alt shortcut.
inline const QString kShowPlain = QStringLiteral("Show");
inline const QString kCheckRange = QStringLiteral("CHECK DATE RANGE");
inline const QString kDate = QStringLiteral("Date");
inline const QString kCreditNotes = QStringLiteral("Credit Notes");
inline const QString kNetBalance = QStringLiteral("Net Balance");

}  // namespace qb::sales_reports::analyses_text
