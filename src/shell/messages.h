/*
 * Holds the shell's fixed texts as shared string constants, together with one helper that wraps a
 * text in a bare message box. Some constants are whole messages and others are openings that end
 * in a space, to which the caller joins a folder or an error. Titles are kept apart from bodies,
 * and several of them are built through msg::title. The repair code shows the pattern: it joins a
 * reason to a failure text, or passes a complete text to plain_box.
 */
#pragma once
// The shell's message texts and titles, word for word.

#include <QString>

#include "core/messages.h"

namespace qb::shell::text {

// Followed by the folder: with no printer, printed reports become PDF files there.
inline const QString kNoPrinter =
    QStringLiteral("NO PRINTER INSTALLED. REPORTS SENT TO THE PRINTER ARE SAVED AS PDF FILES IN ");
inline const QString kDuplicateCompany = QStringLiteral("Duplicate Company name!");
// The leading space is part of the title, and this one does not go through msg::title as the
// titles further down do.
inline const QString kDuplicateCompanyTitle = QStringLiteral(" Quorbel");
inline const QString kCompanyFileExists =
    QStringLiteral("A FILE OF THIS NAME EXISTS ALREADY. TYPE ANOTHER NAME.");
inline const QString kTemplateMissing =
    QStringLiteral("THE TEMPLATE Qorb.qdt IS MISSING. A NEW COMPANY CANNOT BE CREATED.");
// Ends in a colon and a space so that a reason can follow directly.
inline const QString kCompanyNotCreated = QStringLiteral("THE COMPANY COULD NOT BE CREATED: ");
inline const QString kTypeCompanyName = QStringLiteral("Type Company Name");
inline const QString kLoadingCompany = QStringLiteral("Loading  Company.Please Wait  ...");
inline const QString kCreatingCompany = QStringLiteral("Creating and loading Company  ...");
inline const QString kChooserCaption = QStringLiteral("Select / Create Company          Quorbel");

inline const QString kNoUserList = QStringLiteral("NO USER LIST FOUND.");
inline const QString kFailureToStart = msg::title(QStringLiteral("FAILURE TO START."));
inline const QString kInvalidUserName = QStringLiteral("INVALID USER NAME");
inline const QString kInvalidPassword = QStringLiteral("INVALID PASSWORD");
inline const QString kInvalidData = msg::title(QStringLiteral("INVALID DATA"));
// The adjacent pieces are joined by the compiler with nothing between them, so each piece must
// carry its own space at the join.
inline const QString kSecondLogin = QStringLiteral(
    "SECOND LOGIN NOT PERMITTED. HOWEVER IF YOU HAVE NOT LOGGED ON ANYWHERE YOU MAY INGNORE THIS "
    "MESSAGE AND CONTINUE. DO NOT LOG ON FOR THE SECOND TIME. THIS WILL LEAD TO  WRONG OPERATIONS. "
    "YOU WILL LOG ON AT YOUR RISK. SELECT YES TO LOG ON.");
inline const QString kNoRights =
    QStringLiteral("KINDLY CONTACT SUPER USER AS YOUR PERMISSIONS ARE YET TO BE DEFINED.");
inline const QString kSecurityCheck = msg::title(QStringLiteral("SECURITY CHECK."));
inline const QString kTips = QStringLiteral(
    "P. RATE MENTIONED IN BILL IS TOTAL COST OF THE PRODUCT WITHOUT VAT BUT WITH FREE UNITS. RATE "
    "MINUS P.RATE IS YOUR PROFIT PER LOOSE UNIT. USE UPDATE PRODUCT COST IN UTILITY MENU TO "
    "CORRECT "
    "PREVIOUS RECORDS.");
inline const QString kMaker = QStringLiteral("Zandrik");

inline const QString kTroubleText = QStringLiteral(
    "Database is not responding. This may be becase of many reasons. You can close all instances "
    "of the programs and running programs on all the computers. Inacse you are unable to close "
    "such programs use \"Ctrl+Alt+Del\" to close pragrams. After doing so Click 'Rectify' Button "
    "to "
    "rectify the Database. Incase you any report is being processed on any of the computer close "
    "this and try to log on after the report is processed.");
// repair_company_file gives this when the exclusive open or the check reports the file busy; the
// engine's own words travel separately in held_elsewhere.
inline const QString kRepairLocked = QStringLiteral(
    "Attempt to rectify failed because the DATABASE is locked. Restart Main Computer and try this "
    "again. Take backup of DATABASE using Windows Explorer. Quorbel DATAFILES have extension "
    "'.qdt' ");
// Also the answer when the first integrity check returns just "ok", so it does not prove that the
// file was rewritten.
inline const QString kRectified = QStringLiteral("RECTIFIED DATABASE. CLOSE THIS AND LOG ON.");
// The copy error is appended. Repair returns at this point, before it opens the data file, which
// is what makes the wording true.
inline const QString kSafetyCopyFailed =
    QStringLiteral("THE SAFETY COPY COULD NOT BE MADE, SO NOTHING WAS REPAIRED: ");
// The detail appended may be a database error or the failed check's lines joined with "; ".
inline const QString kRepairFailed =
    QStringLiteral("THE DATABASE COULD NOT BE REPAIRED. IT WAS LEFT AS IT WAS: ");

// A box with OK alone, no icon and no title of its own.
inline msg::Message plain_box(const QString& text) {
    // The values are matched by position, so their order must follow the members of msg::Message.
    return {text, QString(), msg::Buttons::Ok, msg::Icon::None, std::nullopt};
}

}  // namespace qb::shell::text
