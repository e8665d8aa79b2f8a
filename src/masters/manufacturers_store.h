#pragma once
// The SQL of the table manufacturers. Every function takes an open handle and
// never opens the file itself.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/db/database.h"
#include "core/outcome.h"
#include "masters/products_records.h"
#include "masters/record_use.h"

namespace qb::masters::store {

// Manufacturers by name, each carrying man_code.
Choices manufacturer_choices(db::Database& db);
// The distinct states and cities, "-" left out.
QStringList manufacturer_states(db::Database& db);
QStringList manufacturer_cities(db::Database& db);
// The supplier accounts, names in capitals, carrying their codes.
Choices supplier_choices(db::Database& db);

// Another manufacturer than `self` (0: any) has the name, or the short name
// (letter case ignored).
bool manufacturer_name_taken(db::Database& db, const QString& name, qint64 self);
bool short_name_taken(db::Database& db, const QString& short_name, qint64 self);
// Blank boxes are not written: the columns keep their default.
void insert_manufacturer(db::Database& db, const ManufacturerEntry& entry);
// A blank box keeps the stored text; a preference without a choice stores 0.
void update_manufacturer(db::Database& db, qint64 code, const ManufacturerEntry& entry);
std::optional<ManufacturerRecord> manufacturer(db::Database& db, qint64 code);
// A manufacturer is in use while a product names it.
RecordUse manufacturer_use();

}  // namespace qb::masters::store
