#pragma once
// The SQL of the table category. Every function takes an open handle and never
// opens the file itself.

#include <QString>
#include <optional>

#include "core/db/database.h"
#include "core/outcome.h"
#include "masters/products_records.h"
#include "masters/record_use.h"

namespace qb::masters::store {

// A category of this name (letter case ignored) other than `self` (0: any).
bool category_name_taken(db::Database& db, const QString& name, qint64 self);
// A blank tag is not written: the column keeps its default.
void insert_category(db::Database& db, const QString& name, const QString& tag);
// A blank tag keeps the stored tag.
void update_category(db::Database& db, qint64 code, const QString& name, const QString& tag);
// Every category by name, carrying its code.
Choices category_choices(db::Database& db);
std::optional<CategoryRecord> category(db::Database& db, qint64 code);
// A category is in use while a product names it.
RecordUse category_use();

}  // namespace qb::masters::store
