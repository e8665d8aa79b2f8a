#pragma once
// The SQL that makes and numbers a company file. Every function takes an open
// handle and never opens the file itself.

#include <QString>
#include <cstdint>
#include <optional>

#include "core/db/database.h"

namespace qb::shell::store {

// The company number kept in super.password; nullopt when the file has no
// settings row.
std::optional<QString> company_number_text(db::Database& company);
// The highest company number the rights rows name (0 when none).
int highest_rights_company(db::Database& rights);
// Names a fresh copy of the template: super.co_name and its company number.
void name_company(db::Database& company, const QString& name, std::int16_t number);

}  // namespace qb::shell::store
