#pragma once
// The logged-in user's rights row: the row of table `menu` in report.sec.
// Rights fail closed: a missing file, row or column, or an empty column,
// denies.

#include <QString>
#include <optional>

#include "core/db/database.h"

namespace qb::station {

// The user's row for the company; nullopt when the file, the table or the row
// is missing or cannot be read.
std::optional<db::Row> read_rights_row(const QString& program_dir, qint64 user_id,
                                       qint64 company_id, const db::RetryPolicy& policy = {});

// Whether a column of the row grants its right (true only for a set column).
bool grants(const std::optional<db::Row>& row, const QString& column);

}  // namespace qb::station
