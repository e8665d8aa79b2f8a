#pragma once
// The statements of stock as on a day, on an open scratch file with the
// company data file attached under the name `co`.

#include <QDate>
#include <QString>

#include "core/db/database.h"

namespace qb::stock_reports::as_on_store {

// Attaches the company data file to the open scratch file as `co`.
void attach_company(db::Database& scratch, const QString& data_file);
void detach_company(db::Database& scratch);

// Empties stk_rpt.
void clear(db::Database& scratch);
// Writes a row per lot brought in up to `day` with its units in and out by
// the day, in one statement; answers the rows written.
int fill(db::Database& scratch, const QDate& day);

}  // namespace qb::stock_reports::as_on_store
