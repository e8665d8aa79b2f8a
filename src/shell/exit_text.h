/*
 * Holds the fixed wording of the exit window, the About and instructions windows and the clean-up
 * commands as constants, so the code that shows a box takes its text, title and button captions
 * from one place. There is no logic beyond two titles put together by msg::title. Being inline,
 * each constant is one object shared by every source file that includes the header. Some texts
 * quote others by their wording, so a caption can't be changed alone.
 */
#pragma once
// Message texts, captions and titles of the exit window, the About and
// instructions windows and the clean-up commands, word for word.

#include <QString>
#include <QStringList>

#include "core/messages.h"

namespace qb::shell::exit_text {

// The exit window.
inline const QString kBackCaption = QStringLiteral("BAK UP UTILITY");
// The & marks the letter that works with Alt in Qt. The four captions with one in this window use
// D, N, R and C; a new caption needs a letter of its own, or the key no longer picks one button.
inline const QString kHardDiskButton = QStringLiteral("Back Up On Hard &Diisk");
inline const QString kNoBackupButton = QStringLiteral("&No Back Up");
inline const QString kRemovableButton = QStringLiteral("Back Up On CD(UDF) or &Removable Disk");
inline const QString kCancelButton = QStringLiteral("&Cancel");
inline const QString kBurnButton = QStringLiteral("BURN");
inline const QString kHelpButton = QStringLiteral("?");
inline const QString kSelectDrive = QStringLiteral("Select Drive");
inline const QString kCdSimple = QStringLiteral("CD WRITING MADE SIMPLE !");
inline const QString kAdvice =
    QStringLiteral("Keep a back up of your data on a removable disk or a rewritable CD as well.");
// The compiler joins the pieces with nothing between them, so each piece but the last ends in a
// space. The text names the drive box and the BURN button; a change to kSelectDrive or kBurnButton
// has to be repeated here.
inline const QString kBurnHelp = QStringLiteral(
    "YOU HAVE TO PREPARE REWITABLE CD BY FORMATTING UNDER 'UDF' FORMAT. THIS CAN BE DONE USING "
    "RESPECTIVE CD WRITER SOFTWARE. ONCE YOU PREPARE REWRITABLE CD THEN INSERT CD INTO CD WRITER. "
    "SELECT THE WRITER IN 'Select drive' BOX AND THEN PRESS BURN. THE BACK UP FILE IN THE NAME OF "
    "YOUR COMPANY WILL BE WRITTEN ON THE REWRITABLE CD. WRITABLE CD CAN NOT BE USED FOR THE "
    "PURPOSE.");
// Starts with a full stop and a space, so it reads properly only when joined to the end of another
// text.
inline const QString kBackupNotDone = QStringLiteral(". Backup not done.");
inline const QString kBackupDone = QStringLiteral("Backup done.");
inline const QString kWrongSelection =
    QStringLiteral("YOU HAVE NOT SELECTED CD WRITER / REMOVABLE DISK");
inline const QString kWrongSelectionTitle = QStringLiteral("Quorbel WRONG SELECTION");
inline const QString kBurnComplete = QStringLiteral("BURN / COPY OPERATION COMPLETE");

// The About window.
inline const QString kAboutCaption = QStringLiteral("About Quorbel");
inline const QString kAboutDescription = QStringLiteral("Quorbel Ostrel For Retail Medical Shops");
inline const QString kAboutPlatforms =
    QStringLiteral("For Windows 95, Windows 98, Windows NT and Windows XP.");
inline const QString kSysInfoButton = QStringLiteral("&System Info...");
inline const QString kSysInfoUnavailable =
    QStringLiteral("System Information Is Unavailable At This Time");

// The super user's instructions.
inline const QString kInstructionsCaption = QStringLiteral("INSTRUCTIONS TO SUPER USER");
inline const QString kInstructionsHeading = QStringLiteral("READ THIS BEFORE ACTING AS SUPER USER");
inline const QString kInstructionsRestricted =
    QStringLiteral("Following operations are restricted ONLY to 'Super User'");
// One entry is one paragraph, and the order of the list is the reading order. The second entry
// quotes the message the user will see after the reset, which is the wording of kDone. The runs of
// spaces are part of the text.
inline const QStringList kInstructions{
    QStringLiteral("All  modifications are  permitted  ONLY  to   'Super User'."),
    QStringLiteral(
        "Reset Users ( System Menu ) : This is to be used incase of power failure. Whenever "
        "computer is switched off abnormally becase of power failure / any other reason, you have "
        "to Log On as 'Super User' and Click ' Reset Users '. Message confirming completion of "
        "work, ' Done ', will be prompted. After this all the users can Log On. If you do not "
        "operate this menu, users logged on before electricity failure can not logon since such "
        "logon will be considered as a second logon."),
    QStringLiteral(
        "In Multi User Environment, one user can 'Log On' only once. If a User tries to Log On "
        "for the second time on the same/other computer a message stating that 'Second Log On' is "
        "not permitted will be dispalyed. But the 'Super User' can Log On for more than one time. "
        "This is a special feature and should to be used only for problem rectification and not "
        "for regular data entry purpose."),
};

// The clean-up commands.
inline const QString kSetDataWarning = QStringLiteral(
    "THIS ACTION WILL SET ALL DATA MODIFIABLE. ENSURE NO DATA IS BEING MODIFIED BY ANY USER. "
    "VIOLATING THIS WILL LEAD TO INCORRECT RESULTS.  PROCEED ?");
// Built by a call to msg::title, unlike the titles written out in full below, so a change to the
// common title form reaches this one and kSetDataConfirmTitle but not the others.
inline const QString kSetDataWarningTitle = msg::title(QStringLiteral("WARNING"));
inline const QString kSetDataConfirm = QStringLiteral("YOU HAVE SELECTED TO SET DATA.  PROCEED ?");
inline const QString kSetDataConfirmTitle = msg::title(QStringLiteral("CONFIRMATION"));
inline const QString kProcessError =
    QStringLiteral("ERROR ENCOUNTERED DURING THE PROCESS.  RETRY.");
// The leading space belongs to the title, as it does in kAcknowledgementTitle.
inline const QString kRegretTitle = QStringLiteral(" Quorbel : REGRET.");
inline const QString kOperationSuccessful = QStringLiteral("OPERATION SUCCESFULL.");
inline const QString kAcknowledgementTitle = QStringLiteral(" Quorbel : ACKNOWLEDGEMENT");
inline const QString kRemovePermissions =
    QStringLiteral("THIS WILL REMOVE ALL PERMISSIONS FOR ALL USERS. PROCEED?");
inline const QString kRemovePermissionsTitle = QStringLiteral("Quorbel");
inline const QString kTroublePrompt = QStringLiteral("Enter Password");
inline const QString kTroubleTitle = QStringLiteral("Quorbel Trouble shooting");
inline const QString kTroubleDefault = QStringLiteral("100");
inline const QString kDone = QStringLiteral("Done");
// The wording names the answers, so the box that shows it must offer Yes and No.
inline const QString kBackupReminder =
    QStringLiteral("SELECT YES TO TAKE BACKUP. NO FOR NO BACKUP TO BE DONE.");
inline const QString kBackupReminderTitle = QStringLiteral("Quorbel BACKUP REMINDER.");

}  // namespace qb::shell::exit_text
