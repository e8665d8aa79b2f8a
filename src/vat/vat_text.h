/*
 * Holds the wording of the VAT tools as shared constants, which the windows and the rules behind
 * them both use, and wraps a text in a simple box through plain_box. Texts that end in a space or
 * an equals sign are beginnings, meant to have a value put after them.
 */
#pragma once
// The VAT tools' message texts and titles, word for word.

#include <QString>

#include "core/messages.h"

namespace qb::vat::text {

inline const QString kProductTitle = QStringLiteral("Quorbel");
// The three password prompts differ slightly and belong to different questions: this one to Change
// Accounts For VAT, kEnterPassword to opening the preparation window, and kEnterPasswordDot to
// running a locked preparation again.
inline const QString kPasswordPlease = QStringLiteral("PASSWORD PLEASE");
inline const QString kEnterPassword = QStringLiteral("ENTER PASSWORD");
inline const QString kEnterPasswordDot = QStringLiteral("ENTER PASSWORD.");
inline const QString kSecurityTitle = QStringLiteral("Quorbel SECURITY");
// Shown for a cancelled box as well as for a wrong code in change_accounts_for_vat, so the two
// look alike to the user.
inline const QString kInvalidPassword = QStringLiteral("INVALID PASSWORD");
// Stands for a missing choice: no old rate, no kind of entry or no current row in the rate grid.
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
// Says that the rate change went through, even if no batch was at the old rate and the count of
// changes is 0.
inline const QString kOver = QStringLiteral("OVER");

// Change VAT % for Billing.
inline const QString kChRatesCaption = QStringLiteral("Change VAT % for Billing");
inline const QString kSelectProductsOf = QStringLiteral("Select Products of");
inline const QString kOldRate = QStringLiteral("Old Rate");
inline const QString kNewRate = QStringLiteral("New Rate");
inline const QString kDoChanges = QStringLiteral("Do Changes");
// After "OVER", when batches could not be repriced.
inline const QString kBatchesKept = QStringLiteral(
    "BATCHES LEFT AT THEIR OLD RATE AND VAT % BECAUSE THEIR PRODUCT IS MISSING OR HAS NO "
    "PACKING: ");

// VAT % Entered.
inline const QString kVatRatesCaption = QStringLiteral("VAT % Entered");
inline const QString kDisplayList = QStringLiteral("Display List Of VAT % Entered");
inline const QString kVatColumn = QStringLiteral("VAT %");
inline const QString kDisplayDetails =
    QStringLiteral("Display Details Of Enteries For Selected VAT %");
// The kind's name follows the closing space, as in "NO ENTRIES FOUND UNDER Sales".
inline const QString kNoEntriesUnder = QStringLiteral("NO ENTRIES FOUND UNDER ");
// The title of the box whose text begins with kNoEntriesUnder.
inline const QString kNoDataFound = msg::title(QStringLiteral("NO DATA FOUND"));

// PREPARE FOR VAT.
inline const QString kPrepareCaption = QStringLiteral("PREPARE FOR VAT");
inline const QString kGetDetailsFrom = QStringLiteral("Get Details From");
inline const QString kUnderCot = QStringLiteral("UNDER COT");
inline const QString kUnderCotLabel =
    QStringLiteral("If you have opted COT instead of VAT then Mark Check Box");
inline const QString kAyurvedic = QStringLiteral("TICK FOR AYURVEDIC");
inline const QString kTransferSuppliers = QStringLiteral("TRANSFER SUPPLIERS");
// Explains the check box captioned kTransferSuppliers. It is long, so the window turns on word
// wrap for its label.
inline const QString kTransferLabel = QStringLiteral(
    "Tick bellow check box whos Quorbel Software is old version , that is without Accounting "
    "Facility.");
inline const QString kMakeFile = QStringLiteral("Make File For VAT");
// Asked at every press of the button, before the lock is looked up, so it appears on a first run
// too.
inline const QString kPrepareWarning = QStringLiteral(
    "This will prepare new data file for VAT using your old data. If you have already converted "
    "once this operation should not be operated again. Proceed?");
inline const QString kPrepareWarningTitle = msg::title(QStringLiteral("Waring Message."));
inline const QString kInvalidPath = QStringLiteral("INVALID PATH");
inline const QString kInvalidDataFileName = QStringLiteral("INVALID DATA FILE NAME");
// This piece and the next two each end in an equals sign for a value to follow; the leading spaces
// of the later two set them apart once joined.
inline const QString kSkipNote = QStringLiteral("NOTE SKIP MAN=");
inline const QString kSkipCat = QStringLiteral("   SKIP CAT =");
inline const QString kSkipStock = QStringLiteral("   SKIP STK =");
inline const QString kLockQuestion =
    QStringLiteral("COMPLETED PREPERATION. DO YOU WANT TO LOCK THIS OPERATION?");
// The leading space is part of the title, so this is not interchangeable with kProductTitle.
inline const QString kLockTitle = QStringLiteral(" Quorbel");
// The preparation replaces the stock: a file with sales or vouchers keeps it.
inline const QString kFileInUse = QStringLiteral(
    "THIS DATA FILE HOLDS BILLS OR VOUCHERS. THE PREPARATION REPLACES ITS STOCK AND IS MADE ONLY "
    "ON A FILE WITHOUT THEM. NOTHING WAS CHANGED.");

// A box with OK alone, no icon and no title of its own.
inline msg::Message plain_box(const QString& t) {
    // The values are matched by position, so a change to the order of msg::Message's members has
    // to be followed here and in kept_batches_note.
    return {t, QString(), msg::Buttons::Ok, msg::Icon::None, std::nullopt};
}

}  // namespace qb::vat::text
