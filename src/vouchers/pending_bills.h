#pragma once
// The pending-bills reports: every bill of the receivables (credit customers,
// by area) or the payables (suppliers, by group) still open on a due date,
// written into this program's scratch table `bills` and shown through a layout.

#include <QDate>
#include <QString>
#include <map>
#include <optional>

#include "core/db/database.h"
#include "core/outcome.h"
#include "core/report/report_control.h"

namespace qb::vouchers {

enum class Pending { Receivables, Payables };
enum class PendingField { None, Group, Date };  // Combo2, mtext1
using PendingOutcome = BasicOutcome<PendingField>;

enum class Display { Screen, Preview, Printer };

// The choice list: receivables "ALL" then the areas (code 0); payables the
// supplier groups with their codes.
struct PendingLists {
    PendingOutcome outcome;
    Choices entries;
};
PendingLists pending_lists(Pending which, const QString& data_file,
                           const db::RetryPolicy& retry = {});

struct PendingRequest {
    Pending which = Pending::Receivables;
    std::optional<Choice> chosen;  // the Combo2 entry; nullopt when none is chosen
    bool all = false;              // the first entry ("ALL") is chosen
    QString due_text;              // the date box as typed
    bool summary = true;
    Display display = Display::Screen;
};

// The report a fill runs.
struct PendingRun {
    QString layout;
    int destination = report::kToPreview;
    std::map<int, QString> data_files;
    std::map<int, QString> formulas;
};

// The checks before the run (no wait notice yet): nothing chosen, no valid date.
std::optional<PendingOutcome> check_pending(const PendingRequest& r);

struct PendingResult {
    PendingOutcome outcome;  // not ok: show the message, run no report
    int rows = 0;            // bills written
    PendingRun run;
};
// Works out the open bills due by the date of every account in the choice,
// rewrites the scratch table and says which report to run.
PendingResult fill_pending_bills(const PendingRequest& r, const QString& data_file,
                                 const QString& program_dir, const db::RetryPolicy& retry = {});

// Sets a report control for the run.
void prepare_pending(report::ReportControl& control, const PendingRun& run);

}  // namespace qb::vouchers
