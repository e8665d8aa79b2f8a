#pragma once
// The messages, captions and fixed texts of the register windows and the
// delivery-note listing, word for word, in one place.

#include <QString>

namespace qb::sales_reports::text {

inline const QString kAll = QStringLiteral("   ALL  ");
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE");

inline const QString kFrom = QStringLiteral("From");
inline const QString kTo = QStringLiteral("To");
inline const QString kInvoiceFrame = QStringLiteral("Invoice Type ( &3 )");
inline const QString kCashSales = QStringLiteral("Cash Sales");
inline const QString kCreditSales = QStringLiteral("Credit Sales");
inline const QString kFormatFrame = QStringLiteral("Report Format ( &4 )");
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

}  // namespace qb::sales_reports::text
