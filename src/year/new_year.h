#pragma once
// The new financial year: the next year's company file made from an old one
// (options 1 and 2), or the old file's closing balances carried into a file
// made earlier (option 3).
//
// Options 1 and 2 hold the old file exclusively from start to end, copy it
// page by page into temp.qdt in this program's scratch folder, and change the
// copy in one transaction: the documents emptied, the stock on hand carried
// as opening stock, the new dates, every account at 0 and, with option 2, the
// balance-sheet accounts opening at their closing balances, account 44 at its
// own plus the net result of the accounts not carried, so that the opening
// balances add up as the old file's closing balances did. The copy is then
// compacted into "<name>.qdt.part", which becomes "<name>.qdt" only once
// complete and never over a file; option 2 writes the old file's closbal
// last. A failure or a stop leaves neither a new file nor a changed old one.
//
// Option 3 holds both files exclusively, writes the new file's accounts in one
// transaction and then the old closbal. The new closbal loses the opening
// balance a previous run gave it before it takes the new one, so a second run
// gives the same file.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::year {

enum class NewYearOption { NoBalances = 1, WithBalances = 2, CarryBalances = 3 };
enum class NewYearField { None, OldFile, NewName, FirstDay, LastDay, NewFile };
using NewYearOutcome = BasicOutcome<NewYearField>;

// The account that takes the year's net result.
inline constexpr qint64 kProfitAndLossAccount = 44;
// The rate the state's 2011 regime moves, and where to.
inline constexpr double kVat2011From = 13.5;
inline constexpr double kVat2011To = 14;
// Every carried batch's input date.
inline const QDate kCarriedInputDate = QDate(2003, 3, 31);

struct NewYearRequest {
    QString program_dir;
    QString old_company;  // chosen in the old-file list; empty: none
    NewYearOption option = NewYearOption::NoBalances;
    QString new_name;   // options 1 and 2: the new file's name as typed
    QString first_day;  // options 1 and 2: dd/MM/yyyy (or dd/MM/yy)
    QString last_day;
    QString new_company;  // option 3: chosen in the new-file list
    bool vat_2011 = false;
    QStringList listed;  // the company names the lists show
};

// What choosing an old file proposes: the name without its digits followed by
// the two-digit years of the new first and last day ("Vivevi11 - 12"), and
// the logged-in year's days a year on.
struct NewYearDefaults {
    QString name;
    QDate first;
    QDate last;
};
NewYearDefaults defaults_for(const QString& old_company, const QDate& fy_start,
                             const QDate& fy_end);

// The checks of Make, before anything is opened.
NewYearOutcome check_request(const NewYearRequest& r);

struct NewYearProgress {
    std::function<void(const QString& status)> status;  // the window's status line
    // Called after each stage ("copied", "written", "compacted", "renamed").
    std::function<void(const QString& stage)> after_stage;
};

struct NewYearResult {
    NewYearOutcome outcome;
    // Accounts of the old file missing from the new one, told one by one.
    std::vector<msg::Message> notices;
    bool made = false;  // a new file was made (the program ends)
};

// Runs Make after check_request. Options 1 and 2 end with "OVER"; option 3
// with its status line and no box.
NewYearResult make_new_year(const NewYearRequest& r, const db::RetryPolicy& policy = {},
                            const NewYearProgress& progress = {});

}  // namespace qb::year
