#pragma once
// "Highest plus one" numbering of master records whose number is not an
// AutoNumber. Call it only inside an exclusive open, and write the new row in
// that same open, so two stations never take the same number.

#include <QString>

#include "core/db/database.h"

namespace qb::masters {

// The highest value of the column plus one; 1 when the table is empty. The
// table and column are names from the program's own code, never typed text.
// Throws when the handle does not hold the file exclusively.
qint64 next_code(db::Database& db, const QString& table, const QString& column);

}  // namespace qb::masters
