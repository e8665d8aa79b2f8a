/*
 * Holds the fixed wording shown by the administration windows as inline constants, so every source
 * file that includes it shares one definition of each text. The texts are grouped by window.
 * Captions and hints are plain literals, while the box titles of the user messages hand their bare
 * words to msg::title. Odd spelling, doubled blanks and trailing blanks are part of the strings,
 * so tidying one changes what the user sees.
 */
#pragma once
// Message texts, captions and hints of the administration windows (Master's
// Details, users, unfinished entries), word for word.

#include <QString>

#include "core/messages.h"

namespace qb::shell::admin_text {

// Master's Details
inline const QString kMasterCaption = QStringLiteral("Master' s Details");
// The bare words, not passed through msg::title; kInvalidDataTitle below has the same wording but
// is the finished box title.
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
inline const QString kDatabaseError = QStringLiteral("ERROR IN DATABASE.");
// Written out in full with its leading blank and product name, so a change to msg::title does not
// reach it. kDataNotFoundTitle at the end is built the same way.
inline const QString kCriticalErrorTitle = QStringLiteral(" Quorbel : CRITICAL ERROR");
inline const QString kSaveButtonHint = QStringLiteral("Press Space / Enter to Save Records .");
inline const QString kItemsPerBill = QStringLiteral("Max Items In Bills");
inline const QString kBatchList = QStringLiteral("Auto List of Batches in Purchase");
inline const QString kRestrictVat = QStringLiteral("Restric VAT Rates");
inline const QString kMrpBasis = QStringLiteral("SET TO MRP BASIS TAXATION");

// Users: captions
inline const QString kUserAddCaption = QStringLiteral("User - Add New");
inline const QString kUserModifyCaption = QStringLiteral("User - Modify");
// On a Qt button the ampersand is not shown: it makes the next character the shortcut, here Alt+1.
inline const QString kListUsers = QStringLiteral("List Users ( &1 )");
// Carries the same shortcut as kListUsers. Qt treats a key shared by two visible buttons as
// ambiguous, so the two captions suit one button at a time.
inline const QString kClearList = QStringLiteral("Clear List ( &1 )");
inline const QString kTypePassword = QStringLiteral("TYPE PASSWORD");
inline const QString kSecurityTitle = QStringLiteral("Quorbel SECURITY");

// Users: hints. Every password box takes up to kPasswordLength characters.
inline constexpr int kUserNameLength = 50;
// The hints below spell out the limit of 50 in their own text and do not read these constants, so
// a new length must be changed in both places.
inline constexpr int kPasswordLength = 50;
inline const QString kAddNameHint = QStringLiteral("Type new user name. Max Len - 50");
inline const QString kAddPasswordHint =
    QStringLiteral("Type password for this new user. Max Len - 50");
inline const QString kAddRetypeHint = QStringLiteral("Retype the new password for comfirmation.");
inline const QString kAddSaveHint = QStringLiteral("Press Enter / Space Bar to SAVE");
inline const QString kModNameHint = QStringLiteral("Type 'User' Name. Max Len - 50");
inline const QString kModOldHint = QStringLiteral(
    "If password is to be changed then type your old password here else leave it blank. Len - 50");
inline const QString kModNewHint = QStringLiteral(
    "If password is to be changed then type your new password else leave it blank. Len - 50");
inline const QString kModRetypeHint = QStringLiteral(
    "If password is to be changed then retype your new password else leave it blank.");
inline const QString kModSaveHint = QStringLiteral("Press Enter / Space Bar to SAVE the changes");
inline const QString kModDeleteHint =
    QStringLiteral("Press Enter / Space Bar to DELETE this user permanently.");

// Users: messages
inline const QString kNullPassword = QStringLiteral("NULL PASSWORD IS NOT ALLOWED.");
// Differs from kInvalidDataTitle only in the full stop. Like the other titles made by msg::title,
// it is computed once at initialisation and not for each box.
inline const QString kInvalidDataDotTitle = msg::title(QStringLiteral("INVALID DATA."));
inline const QString kInvalidDataTitle = msg::title(QStringLiteral("INVALID DATA"));
inline const QString kConfirmAgain = QStringLiteral("CONFIRM YOUR NEW PASSWORD AGAIN.");
inline const QString kRegretTitle = msg::title(QStringLiteral("REGRET"));
// Close in sense to kNameInUse but a separate text; editing one leaves the other as it was.
inline const QString kNameCreated =
    QStringLiteral("THIS USER NAME HAS ALREADY BEEN CREATED.  SELECT ANOTHER NAME.");
inline const QString kAccept = QStringLiteral("ACCEPT ?");
inline const QString kConfirmationTitle = msg::title(QStringLiteral("CONFIRMATION"));
inline const QString kSuperOnly =
    QStringLiteral("SUPER USER COMMAND. YOU ARE NOT ALLOWED TO VIEW DETAILS.");
inline const QString kPermissionDeniedTitle = msg::title(QStringLiteral("PERMISSION DENIED."));
inline const QString kRequiredNotTraced = QStringLiteral("REQUIRED DATA NOT TRACED. RETRY");
inline const QString kDataMissingTitle = msg::title(QStringLiteral("DATA MISSING"));
inline const QString kInvalidUserName = QStringLiteral("INVALID USER NAME.");
inline const QString kNameInUse =
    QStringLiteral("THIS USER NAME IS ALREADY IN USE. CHOOSE ANOTHER. ");
inline const QString kDuplicateTitle = msg::title(QStringLiteral("DUPLICATE DATA"));
inline const QString kUserNotTraced = QStringLiteral("USER NOT TRACED. RETRY");
inline const QString kInvalidOldPassword =
    QStringLiteral("INVALID OLD PASSWORD. HENCE PERMISSION TO CHANGE PASSWORD DENIED.");
inline const QString kChanged = QStringLiteral("SUCCESSFULLY CHANGED.");
inline const QString kSuperOnlyModified = QStringLiteral("SUPER USER CAN ONLY BE MODIFIED.");
inline const QString kInvalidOperationTitle = msg::title(QStringLiteral("INVALID OPERATION."));
// This text and the next two differ in the record they name. All three end in a blank, and this
// one also has two blanks before AND.
inline const QString kInDayBook =
    QStringLiteral("THIS USER NAME HAS BEEN RECORDED IN DAY BOOK  AND HENCE CANNOT BE DELETED. ");
inline const QString kInPurchases =
    QStringLiteral("THIS USER NAME HAS BEEN RECORDED IN PURCHASES AND HENCE CANNOT BE DELETED. ");
inline const QString kInBookings =
    QStringLiteral("THIS USER NAME HAS BEEN RECORDED IN BOOKINGS AND HENCE CANNOT BE DELETED. ");
inline const QString kDataNotTraced = QStringLiteral("DATA NOT TRACED. RETRY");
inline const QString kDeleted = QStringLiteral("SUCCESSFULLY DELETED.");
inline const QString kNoUsers = QStringLiteral("NO USERS CREATED.");

// Unfinished entries
inline const QString kJobsCaption = QStringLiteral("List of Unregistered Entries");
// The blanks inside the brackets belong to the caption; the ampersand again gives Alt+1.
inline const QString kShow = QStringLiteral("Show (   &1 )");
inline const QString kNoUnfinished =
    QStringLiteral("NO UN REGISTERED RECORDS FOUND IN BILLS AND PURCHASES.");
inline const QString kDataNotFoundTitle = QStringLiteral(" Quorbel : DATA NOT FOUND.");

}  // namespace qb::shell::admin_text
