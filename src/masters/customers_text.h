/*
 * Gives the windows of this group one shared definition for each wording, so that a title or
 * message is changed in a single place. Some titles are built by msg::title from a bare caption,
 * while others are spelled out whole with their own blanks, colon or stop. The strings are inline
 * variables that are built while the program starts, so an initializer of another global must not
 * count on them being ready. kTypeNameWidth is the one value here that is a limit and not a text.
 */
#pragma once
// Message texts and titles of the customer, customer-type, customer-care,
// doctor and employee windows, word for word.

#include <QString>

#include "masters/masters_text.h"
#include "core/messages.h"

namespace qb::masters::ctext {

// Titles
inline const QString kTitleInvalidData = msg::title(QStringLiteral("INVALID DATA"));
// Spelled out whole, leading blank included, so a change inside msg::title does not reach this
// title. The same holds for the other titles written as plain literals.
inline const QString kTitleInvalidDataLeadingBlank = QStringLiteral(" Quorbel : INVALID DATA");
inline const QString kTitleInvalidDataStop = msg::title(QStringLiteral("INVALID DATA."));
inline const QString kTitleInvalidDataNoColon = QStringLiteral("Quorbel INVALID DATA.");
// The caption alone, with nothing put before it. It has the same characters as kInvalidData but
// serves as a title, so the two can change separately.
inline const QString kTitleInvalidDataBare = QStringLiteral("INVALID DATA");
inline const QString kTitleInvalidSelection = msg::title(QStringLiteral("INVALID SELECTION"));
inline const QString kTitleDuplicate = msg::title(QStringLiteral("DUPLICATE DATA"));
inline const QString kTitleNotFound = msg::title(QStringLiteral("DATA NOT FOUND"));
inline const QString kTitleNotFoundStop = msg::title(QStringLiteral("DATA NOT FOUND."));
inline const QString kTitleNotFoundBlankStop = QStringLiteral(" Quorbel : DATA NOT FOUND.");
inline const QString kTitleNotTraced = msg::title(QStringLiteral("DATA NOT TRACED"));
inline const QString kTitleConfirmation = msg::title(QStringLiteral("CONFIRMATION"));
inline const QString kTitleInformation = msg::title(QStringLiteral("INFORMATION"));
using masters_text::kTitleRegret;

// Shared texts
inline const QString kInvalidData = QStringLiteral("INVALID DATA");
// The blank at the end belongs to the text. Trimming it would make this constant equal to
// kInvalidData.
inline const QString kInvalidDataBlank = QStringLiteral("INVALID DATA ");
inline const QString kInvalidDataStop = QStringLiteral("INVALID DATA.");
inline const QString kInvalidDate = QStringLiteral("INVALID DATE");
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION");
inline const QString kNothingToModify = QStringLiteral("NOTHING TO MODIFY.");
inline const QString kNetworkBusy = QStringLiteral("NETWORK BUSY");
// A data file step that failed: nothing of the event was written.
inline const QString kWriteFailed =
    QStringLiteral("THE CHANGE COULD NOT BE SAVED. NOTHING WAS WRITTEN: ");
using masters_text::kReadFailed;

// Customers
inline const QString kNoCustomerTypes = QStringLiteral("NO CUSTOMER TYPES FOUND.");
inline const QString kMemberExists = QStringLiteral("THIS MEMBER NAME ALREADY EXISTS.");
inline const QString kCustomerExists = QStringLiteral("THIS CUSTOMER NAME ALREADY EXISTS.");

// Customer types
inline const QString kPrefixExist = QStringLiteral("THIS PREFIX ALREADY EXIST");
inline const QString kPrefixExists = QStringLiteral("THIS PREFIX ALREADY EXISTS.");
inline const QString kCategoryNotFound = QStringLiteral("DETAILS OF THIS CATEGORY CANNOT BE FOUND");
// A type name longer than the stored width is refused rather than cut.
inline constexpr int kTypeNameWidth = 25;
// The 25 in this text is typed by hand and does not follow kTypeNameWidth. Change both together,
// or the message will state another limit than the constant holds.
inline const QString kTypeNameTooLong =
    QStringLiteral("CUSTOMER TYPE MAY HOLD AT MOST 25 CHARACTERS.");

// Customer care
inline const QString kNoMedicines = QStringLiteral("NO MEDICINES FOUND. BILLING CANNOT BE DONE.");
inline const QString kSelectCustomer = QStringLiteral("SELECT CUSTOMER.");
inline const QString kSelectProduct = QStringLiteral("SELECT PRODUCT.");
inline const QString kDataNotFoundRetry = QStringLiteral("DATA NOT FOUND, RETRY,");
inline const QString kRequiredDataNotFound = QStringLiteral("REQUIRED DATA NOT FOUND. TRY AGAIN.");

// Doctors
inline const QString kDoctorExist = QStringLiteral("THIS DOCTOR NAME ALREADY EXIST.");
// One letter longer than kDoctorExist; pick the constant by the wording the window has to show.
inline const QString kDoctorExists = QStringLiteral("THIS DOCTOR NAME ALREADY EXISTS.");
inline const QString kNoSuchRecord = QStringLiteral("NO SUCH RECORD FOUND.");
inline const QString kDeleteDoctor =
    QStringLiteral("DETAILS OF THIS DOCTOR WILL BE PERMANENTLY DELETED. PROCEED ?");
inline const QString kDoctorNotFound = QStringLiteral("DETAILS OF THIS DOCTOR CANNOT BE FOUND.");

// Employees
inline const QString kEmployeeExistsAdd = QStringLiteral("THIS EMPLOYEE NAME ALREADY EXISTS.");
// The mixed capitals are part of this wording and set it apart from kEmployeeExistsAdd.
inline const QString kEmployeeExistsMod = QStringLiteral("THIS Employee NAME ALREADY EXISTS.");
inline const QString kSalesManId = QStringLiteral("SALES MAN ID : ");
inline const QString kDeleteEmployee = QStringLiteral("DELETE THIS EMPLOYEE ?");
inline const QString kEmployeeInBills = QStringLiteral(
    "REFERENCE TO THIS EMPLOYEE EXISTS IN BILLS. EMPLOYEE DETAILS CANNOT BE DELETED.");
inline const QString kEmployeeNotFound =
    QStringLiteral("DETAILS OF THIS EMPLOYEE CANNOT BE FOUND.");

}  // namespace qb::masters::ctext
