#pragma once
// The functions every connection of the data layer carries, so that SQL can
// mix money, which is stored as a count of ten-thousandths, with numbers:
//
//   val(x)              the leading number of a text ("10 TAB" -> 10, "x" -> 0,
//                       "" -> 0); a number stays as it is; NULL stays NULL.
//   money_to_number(m)  a stored money value as a plain number (125000 -> 12.5).
//   number_to_money(x)  a number taken to money: rounded to the ten-thousandth,
//                       a tie going to the even digit, stored as the count.
//
// Money enters arithmetic only through money_to_number and leaves it through
// number_to_money. A computed column is read back as money when its name
// carries the type in brackets, the way a column declares it:
//
//   SELECT number_to_money(money_to_number(pur_rate) / val(packing)) AS "pc [CURRENCY]"
//
// comes back as column "pc" holding a qb::Currency. Any declared type of the
// layer may be named so (CURRENCY, DATE, YESNO, INTEGER, REAL, TEXT).

#include <optional>

#include "core/currency.h"

struct sqlite3;
struct sqlite3_value;

namespace qb::db {

// A stored money value as money_to_number reads it; nullopt for NULL.
std::optional<Currency> stored_money(sqlite3_value* v);

// Registers the functions above on a freshly opened connection; throws
// DbError when SQLite refuses one.
void register_sql_functions(sqlite3* db);

}  // namespace qb::db
