#pragma once
// The SQL of the clean-up commands. Every function takes an open handle and
// never opens the file itself.

#include <QString>

#include "core/db/database.h"

namespace qb::shell::store {

// Releases every lock that documents open for change leave: inventory.purchased
// and bills.mod set to 0.
void release_all_documents(db::Database& company);
// super.password (the company number that rights rows name) becomes "0".
void clear_company_number(db::Database& company);
// Deletes every row of table menu of the rights file.
void delete_all_rights(db::Database& rights);
// The company file's maintenance code as stored (a hash).
QString maintenance_code(db::Database& company);
// Clears the units-taken counters (inventory.t_sqty, t_fqty) of every batch
// but the N.P. batches, whose t_sqty is the units sold before they were bought.
void clear_units_taken(db::Database& company);
// Clears every user's logged-in mark.
void log_out_all_users(db::Database& company);

}  // namespace qb::shell::store
