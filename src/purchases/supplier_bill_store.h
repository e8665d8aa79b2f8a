#pragma once
// The SQL of the supplier-bill import: reads of the private copy of a
// supplier's bill file. The caller opens the copy.

#include <optional>

#include "core/db/database.h"

namespace qb::purchases::store {

// The rows of the file's `bill` table, in the table's order. Throws db::DbError
// when the file has no such table.
db::Rows supplier_bill_lines(db::Database& db);

// The first row of the file's `accs` table whose payact (or, with `debit`,
// recact) is `account`; nullopt when there is none or the file has no `accs`.
std::optional<db::Row> supplier_journal_row(db::Database& db, bool debit, int account);

}  // namespace qb::purchases::store
