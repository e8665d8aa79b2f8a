#pragma once
// The debit note's own words; the texts it shares with the bill windows are
// the billing subsystem's.

#include <QString>

#include "core/messages.h"

namespace qb::returns::debit_text {

inline const QString kCloseDebitNote = QStringLiteral("CLOSE DEBIT NOTE?");
inline const QString kInvalidQty = QStringLiteral("INVALID QTY");
inline const QString kSaveDebitNote = QStringLiteral("SAVE DEBIT NOTE?");
inline QString fetched_question(int count) {
    return QString::number(count) + QStringLiteral(
                                        "   ITEM(S) WERE FETCHED BY ANOTHER USER AND ARE REMOVED "
                                        "FROM YOUR BILL. CONTINUE ?");
}
inline const QString kCannotSave =
    QStringLiteral("ERROR OCCURED. CANNOT SAVE DEBIT NOTE. RETRY 'SAVE'.");
inline const QString kIntegrityFailed = QStringLiteral("DATA INTEGRITY FAILED.");
inline QString title_compile(int check) {
    return msg::title(QStringLiteral("FAILURE TO COMPILE. UNABLE TO SAVE DATA. ERROR CS ") +
                      QString::number(check));
}
inline const QString kSaveOrClearFirst =
    QStringLiteral("ITEM(S) SHOULD BE SAVED OR CLEARED BEFORE ACCESSING THESE RECORDS");
inline const QString kLineNotTraced = QStringLiteral(
    "THERE WAS UNKNOWN PROBLEM TO TRACE RECORD IN BILL. PLEASE NOTE DOWN PRODUCT NAME  AND "
    "QUANTITY. PRODUCT WILL BE REMOVED FROM YOUR SCREEN.");
inline const QString kListWord = QStringLiteral("Debit Note");

// Auto Fill
inline const QString kSelectSupplier = QStringLiteral("SELECT SUPPLIER FROM LIST.");
inline const QString kTitleInvalidDataNoColon = QStringLiteral("Quorbel INVALID DATA");
inline const QString kNoExpiryProducts =
    QStringLiteral("NO EXPIRY PRODUCTS FOUND FOR THE SUPPLIER.");
inline const QString kTitleProductBlank = QStringLiteral("Quorbel ");
inline const QString kProductNotFound =
    QStringLiteral("PRODUCT NOT FOUND IN MEDICINE TABLE. UNABLE TO CONTINUE.");
inline const QString kTitleFailureToRead = QStringLiteral("Quorbel FAILURE TO READ DATA.");

}  // namespace qb::returns::debit_text
