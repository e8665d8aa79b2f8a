#pragma once
// The SQL behind the lists of the ledger listing and label windows. Every
// function takes an open handle and never opens the file itself.

#include <QStringList>
#include <vector>

#include "core/db/database.h"

namespace qb::masters::store {

// Cities and areas in use, as stored, without the blank and "-" entries.
QStringList listing_cities(db::Database& db);
QStringList listing_areas(db::Database& db);
// The discounts above 0 in use, ascending.
std::vector<double> listing_discounts(db::Database& db);
QStringList group_names(db::Database& db);
// The cities in use, each once, in capitals.
QStringList label_cities(db::Database& db);

}  // namespace qb::masters::store
