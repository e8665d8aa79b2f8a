#pragma once
// The opening and closing balance lists: the accounts by the sign of a
// balance, all of them or one group's. The closing list first takes every
// account's balance as on a date (one event: read and written to closbal in
// one transaction) and prints that run's balances from this program's
// report.mdb; the opening list prints the opening balances as they stand.

#include <QString>
#include <optional>

#include "core/outcome.h"
#include "core/report/report_control.h"

namespace qb::ledgers {

enum class ListCriterion { Debit, NonZero, Credit, Zero, All };
enum class ListDisplay { Screen, Preview, Printer };

struct ListRequest {
    bool closing = false;         // closbal_list, else opbal_list
    std::optional<Choice> group;  // none: nothing chosen; code 0: " ALL "
    QString date_text;            // closbal_list: the as-on date as typed, dd/mm/yy
    ListCriterion criterion = ListCriterion::All;
    ListDisplay display = ListDisplay::Screen;
};
enum class ListField { None, Group, Date };
using ListOutcome = BasicOutcome<ListField>;

// The criterion's caption ("Debit Opening Balance" ...).
QString list_criterion_caption(bool closing, ListCriterion c);
// The layout's name without "_v" and extension.
QString list_layout(bool closing, ListCriterion c, bool one_group);
// The selection on the balance and the group (0: all groups).
QString list_selection(bool closing, ListCriterion c, qint64 group);
// The title formula: "hd='...'" with the group's name and, in the closing
// list of one group, the date.
QString list_title(bool closing, ListCriterion c, const QString& group_name,
                   const QString& date_text);

// Show: checks the request, (takes the closing balances,) and sets up the run.
ListOutcome run_balance_list(const ListRequest& r, const QString& data_file,
                             const QString& program_dir, report::ReportControl& crpt);

}  // namespace qb::ledgers
