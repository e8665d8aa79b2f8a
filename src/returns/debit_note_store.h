#pragma once
// All SQL of the debit note. Every function takes an open data file; the
// logic opens it (shared for lists, exclusively for a change) and calls these.
// The batch reads and the units taken and given back are the bill windows'.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/currency.h"
#include "core/db/database.h"

namespace qb::returns::store {

// Accounts whose group descends from the suppliers' root group: code, Name.
db::Rows suppliers(db::Database& db);

// The batches of a supplier that Auto Fill returns: with units, free, not
// N.P., expiring before `before`; in the database's order.
db::Rows expiring_batches(db::Database& db, qint64 sup_code, const QDate& before);

}  // namespace qb::returns::store
