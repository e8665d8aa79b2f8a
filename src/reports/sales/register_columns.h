#pragma once
// The tax columns of the journal registers. Which account fills which column,
// and the heading over it, are kept on the accounts themselves (kst the
// register class, cst the column number, addr1 the heading); this hands them
// to a register's layout as the named formulas col2..col11 (the account's
// code) and col2hd..col11hd (the heading):
//
//   column k -> Formulas(2k-1) = "col<k+1>=<code>", Formulas(2k) = "col<k+1>hd=;'<heading>'"
//
// Index 0 is the register's title (rpthead).

#include <QChar>

#include "core/db/database.h"
#include "core/report/report_control.h"

namespace qb::sales_reports {

// The column number a cst text stands for: its leading number when that is a
// whole number from 1 to `limit`, else 0 (no column).
int register_column(const QString& cst, int limit);

// Sets the column formulas of every account of the class, in text order of
// cst, a later account winning a column; a pair no account fills is left as
// it was. The caller has the company file open; a failed read throws
// db::DbError and sets nothing.
void set_register_columns(db::Database& db, report::ReportControl& control, QChar register_class,
                          int limit);

}  // namespace qb::sales_reports
