#pragma once
// The SQL of the listing windows of the returns: their lists. Every function
// takes an open data file; the caller opens it shared and read-only.

#include <QVariant>

#include "core/db/database.h"

namespace qb::returns::store {

// Products not discontinued, by name: mname, mcode, packing.
db::Rows listed_products(db::Database& db);
// The customers' names of the credit notes, each once, by name; a name kept
// as "-" (none given) is not one.
db::Rows credit_note_customers(db::Database& db);
// The highest credit-note number read as a number; null when there is none.
QVariant highest_credit_note_no(db::Database& db);
// The supplier accounts (their group's parent is the suppliers' root): code, name.
db::Rows supplier_accounts(db::Database& db);
// The cash and supplier accounts (group 25 or 23) by name: name, code, city.
db::Rows cash_and_supplier_accounts(db::Database& db);
// Every account in the table's order: name, code, city.
db::Rows every_account(db::Database& db);

}  // namespace qb::returns::store
