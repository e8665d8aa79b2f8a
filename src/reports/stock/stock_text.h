#pragma once
// The messages, captions and fixed titles of the stock-now windows, word for
// word, in one place.

#include <QString>

namespace qb::stock_reports::text {

inline const QString kAll = QStringLiteral("ALL");

inline const QString kNoManufacturerList = QStringLiteral("NO MANUFACTURER LIST FOUND.");
inline const QString kNoSupplierList = QStringLiteral("NO SUPPLIER LIST FOUND.");
inline const QString kNoCategoryList = QStringLiteral("NO CATEGORY LIST FOUND.");
inline const QString kNoRackList = QStringLiteral("NO RACK LIST FOUND.");
inline const QString kNoKits = QStringLiteral("NO KITS FOUND.");
inline const QString kDataUnavailable = QStringLiteral("DATA UNAVAILABLE");

inline const QString kSelectSupplier = QStringLiteral("SELECT SUPPLIER FROM LIST.");
inline const QString kSelectManufacturer = QStringLiteral("SELECT MANUFACTURER FROM LIST.");
inline const QString kSelectCategory = QStringLiteral("SELECT CATEGORY FROM LIST.");
inline const QString kSelectRack = QStringLiteral("SELECT RACK ID FROM LIST.");
inline const QString kInvalidSelectionTitle = QStringLiteral("INVALID SELECTION.");
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION");
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE");

// Captions of the report-format options.
inline const QString kFormatBatch = QStringLiteral("Product, Packing, Batch");
inline const QString kFormatPacking = QStringLiteral("Product, Packing");
inline const QString kFormatProduct = QStringLiteral("Product");

inline const QString kMinStockAlphabetical = QStringLiteral(
    "Alphabetical Listing Of Products Whose Stock Is Less Than Minimum Stock Specified For That "
    "Product.");
inline const QString kMinStockByMaker = QStringLiteral(
    "Manufacturerwise Listing Of Products Whose Stock Is Less Than Minimum Stock Specified For "
    "That Product.");

// The notes of the input-date window.
inline const QString kNoteOpening = QStringLiteral("Stock value is based on Landed Cost.");
inline const QString kNoteHead = QStringLiteral(
    "This report lists the products with              only. Products with no stock "
    "now are not listed. Products are ");
inline const QString kNoteTail =
    QStringLiteral(". Stk value is evaluated for SALABLE QTY only. Value is based on Landed Cost");
inline const QString kNote1 = kNoteHead + QStringLiteral("arranged Alphabetical") + kNoteTail;
inline const QString kNote2 = kNoteHead + QStringLiteral("arranged Manufacturerwise") + kNoteTail;
inline const QString kNote3 = kNoteHead + QStringLiteral("Alhabetically arranged") + kNoteTail;
inline const QString kNote4 = kNoteHead + QStringLiteral("arranged Supplierwise") + kNoteTail;

// The kinds of input of the input-date window, in list order.
inline const QString kInputAll = QStringLiteral(" ALL");
inline const QString kInputPurchases = QStringLiteral("Purchases");
inline const QString kInputDeliveryNotes = QStringLiteral("Delivery Notes");
inline const QString kInputBoth = QStringLiteral("Delivery Notes and Purchases");
inline const QString kInputCreditNotes = QStringLiteral("Credit Notes");

// Stock as on a day.
inline const QString kNoSupplierFound = QStringLiteral("NO SUPPLIER FOUND.");
inline const QString kNoStockOnDay = QStringLiteral("NO STOCK FOUND ON THIS DATE");
inline const QString kNothingToList = QStringLiteral("NOTHING TO LIST");

// The threshold windows.
inline const QString kNoManufacturerFound = QStringLiteral("NO MANUFACTURER FOUND.");
inline const QString kDataNotTraced = QStringLiteral("DATA NOT TRACED");
inline const QString kMrpNote = QStringLiteral("Total App Value shown is based on M.R.P");

}  // namespace qb::stock_reports::text
