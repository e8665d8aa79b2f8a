#pragma once
// The SQL of the one `super` row that holds the firm's details and the
// settings of Master's Details. Every function takes an open handle and never
// opens the file itself.

#include <QString>
#include <optional>

#include "core/db/database.h"
#include "shell/settings_records.h"

namespace qb::shell::store {

// The details as stored; nullopt when the file has no settings row.
std::optional<MasterDetails> master_details(db::Database& db);
bool has_settings_row(db::Database& db);
// The firm's name (super.co_name).
QString company_name(db::Database& db);
// Writes the details as given (the caller trims them and turns an empty one
// into "-"), the items per bill and the three settings.
void write_master_details(db::Database& db, const MasterDetails& details, int items_per_bill);

}  // namespace qb::shell::store
