#pragma once
// The rights file's statements (table menu of report.sec), on a file the
// caller has open.

#include <optional>

#include "core/db/database.h"

namespace qb::station::store {

// A user's rights row for a company; none when there is no row.
std::optional<db::Row> rights_row(db::Database& rights, qint64 user_id, qint64 company_id);

}  // namespace qb::station::store
