/*
 * Holds the wording as inline constants, so that every source file including it shares one object
 * per text. Nearly all are plain literals; the input-date notes are joined at start-up from common
 * pieces, which must therefore be defined above them. Several texts differ only in a full stop or
 * in leading blanks, and callers choose between them by name, so similar entries are not
 * interchangeable.
 */
#pragma once
// The messages, captions and fixed titles of the stock-now windows, word for
// word, in one place.

#include <QString>

namespace qb::stock_reports::text {

// ListChoice::everything() spells the same word in its own literal, so a change here does not
// reach it. The unit-rate plan prints the text of the chosen entry in its printer title, where
// this word can appear.
inline const QString kAll = QStringLiteral("ALL");

inline const QString kNoManufacturerList = QStringLiteral("NO MANUFACTURER LIST FOUND.");
inline const QString kNoSupplierList = QStringLiteral("NO SUPPLIER LIST FOUND.");
inline const QString kNoCategoryList = QStringLiteral("NO CATEGORY LIST FOUND.");
inline const QString kNoRackList = QStringLiteral("NO RACK LIST FOUND.");
inline const QString kNoKits = QStringLiteral("NO KITS FOUND.");
// A window title rather than a message: the threshold windows show it above kNoSupplierList when
// the supplier list comes back empty.
inline const QString kDataUnavailable = QStringLiteral("DATA UNAVAILABLE");

inline const QString kSelectSupplier = QStringLiteral("SELECT SUPPLIER FROM LIST.");
inline const QString kSelectManufacturer = QStringLiteral("SELECT MANUFACTURER FROM LIST.");
inline const QString kSelectCategory = QStringLiteral("SELECT CATEGORY FROM LIST.");
inline const QString kSelectRack = QStringLiteral("SELECT RACK ID FROM LIST.");
// Carries a full stop, unlike kInvalidSelection below. The threshold plans use the one without it,
// both as message and as title.
inline const QString kInvalidSelectionTitle = QStringLiteral("INVALID SELECTION.");
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION");
// Serves as title and as message. When the totals plan refuses a number, both are this text; when
// it refuses a measure, this is the title over kInvalidSelection.
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE");

// Captions of the report-format options.
inline const QString kFormatBatch = QStringLiteral("Product, Packing, Batch");
inline const QString kFormatPacking = QStringLiteral("Product, Packing");
inline const QString kFormatProduct = QStringLiteral("Product");

// The two literals are joined by the compiler, so the blank that ends the first piece is what
// separates "That" from "Product.". Keep such a blank at every break when rewrapping a long text.
inline const QString kMinStockAlphabetical = QStringLiteral(
    "Alphabetical Listing Of Products Whose Stock Is Less Than Minimum Stock Specified For That "
    "Product.");
inline const QString kMinStockByMaker = QStringLiteral(
    "Manufacturerwise Listing Of Products Whose Stock Is Less Than Minimum Stock Specified For "
    "That Product.");

// The notes of the input-date window.
inline const QString kNoteOpening = QStringLiteral("Stock value is based on Landed Cost.");
// Ends in a blank because the arrangement follows directly. The run of blanks between "with" and
// "only" is part of the text and keeps its width.
inline const QString kNoteHead = QStringLiteral(
    "This report lists the products with              only. Products with no stock "
    "now are not listed. Products are ");
// Opens with the full stop that closes the sentence begun in kNoteHead, so the arrangement put
// between them must not bring its own.
inline const QString kNoteTail =
    QStringLiteral(". Stk value is evaluated for SALABLE QTY only. Value is based on Landed Cost");
// Reads "... Products are arranged Alphabetical. Stk value is evaluated ..." once joined. The four
// notes differ only in this middle part, so an edit to the head or the tail changes all of them.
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
// The threshold windows use this as the title over kNoManufacturerFound when there are no
// manufacturers, while a missing supplier list is titled kDataUnavailable.
inline const QString kDataNotTraced = QStringLiteral("DATA NOT TRACED");
inline const QString kMrpNote = QStringLiteral("Total App Value shown is based on M.R.P");

// Excess stock.
inline const QString kExcessCaption = QStringLiteral("Excess Stock Holding");
inline const QString kExcessTitle = QStringLiteral("Excess Stock Report");
inline const QString kExcessNote = QStringLiteral(
    "Note : Wrong input dates of purchases or opening stock give wrong results. Use this report "
    "only two months after the system was installed, as the excess rests on average sales. It is "
    "nearly exact for products with regular movement.");
inline const QString kDataInvalid = QStringLiteral("DATA INVALID.");
inline const QString kNoInventoryRecords = QStringLiteral("NO INVENTORY RECORDS FOUND.");
// Differs from kDataNotFound by its full stop alone, as kInvalidDataDot does from kInvalidData.
inline const QString kDataNotFoundDot = QStringLiteral("DATA NOT FOUND.");

// Products not sold.
inline const QString kNotSoldCaption = QStringLiteral("Products Not Sold");
inline const QString kOpeningStock = QStringLiteral("Opening Stock");

// Product sales with current stock.
inline const QString kSalesStockCaption = QStringLiteral("Productwise Sales With Current Stock.");
inline const QString kNoMedicinesFound = QStringLiteral("NO MEDICINES FOUND");
inline const QString kRegret = QStringLiteral("REGRET");
inline const QString kNoManufacturersFound = QStringLiteral("NO MANUFACTURERS FOUND.");
inline const QString kNoProductsFound = QStringLiteral("NO PRODUCTS FOUND.");
inline const QString kDataNotFound = QStringLiteral("DATA NOT FOUND");
inline const QString kInvalidDataDot = QStringLiteral("INVALID DATA.");
inline const QString kNoSalesInPeriod = QStringLiteral("NO SALES FOUND DURING THIS PERIOD");
inline const QString kInformation = QStringLiteral("INFORMATION");

// Expiry reports.
inline const QString kExpiryCaption = QStringLiteral("Expiry Report ( Supplierwise )");
inline const QString kExpiryMakerCaption = QStringLiteral("Expiry Report ( Manufacturerwise )");
inline const QString kUnitRateNote = QStringLiteral("Values are based on ' UNIT RATE '");

// Purchases.
inline const QString kPurchasesCaption = QStringLiteral("Purchases");
inline const QString kCheckDateRange = QStringLiteral("CHECK DATE RANGE");
inline const QString kSelectSupplierDot = QStringLiteral("SELECT SUPPLIER.");

// The statements.
inline const QString kBankCaption = QStringLiteral("Stock Statement For Bank");
inline const QString kVatCaption = QStringLiteral("Stock Statements For VAT");
inline const QString kOpeningCaption = QStringLiteral("Stocks From Opening Stock");
// Has two leading blanks, where kInputAll has one and kAll none. The three never compare equal, so
// a test on a list's text must use the constant that filled that list.
inline const QString kAllIndented = QStringLiteral("  ALL");
inline const QString kWithSold = QStringLiteral("With Sold Ouantity ");
inline const QString kWithoutSold = QStringLiteral("Without Sold Quantity");

}  // namespace qb::stock_reports::text
