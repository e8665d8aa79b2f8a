#pragma once
// Stock as on a day: the stock every lot held at the end of a chosen day,
// rebuilt into the scratch table stk_rpt of this program's own temp.mdb, and
// the run of the report that reads it with the company data file.

#include <QDate>
#include <QString>
#include <optional>

#include "core/db/database.h"
#include "reports/stock/stock_now.h"

namespace qb::stock_reports {

// What the fill answers: done with the number of lots written, or the box to
// show and no report to run (nothing brought in by the day, or a fill that
// failed and was rolled back whole).
struct AsOnFill {
    Outcome outcome;
    QString scratch;  // the scratch file the report reads as data file 0
    int lots = 0;
};

// Empties stk_rpt and refills it, in one transaction, with one row per lot
// whose input date is on or before `day` (every kind of input, saved or not):
// the units that came in and the units of its bill and debit-note lines dated
// up to the day. The company file is read once, shared and read-only, retried
// while another station holds it.
AsOnFill fill_stock_as_on(const QString& data_file, const QString& program_dir, const QDate& day,
                          const db::RetryPolicy& retry = {});

// The checks of the window, then the layout, title, selection and destination
// of the choice.
std::optional<StockRun> plan_stock_as_on(const StockRequest& r, Outcome* refusal);

}  // namespace qb::stock_reports
