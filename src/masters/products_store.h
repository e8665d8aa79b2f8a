#pragma once
// The SQL of the table medicines as the product windows keep it. Every
// function takes an open handle and never opens the file itself.

#include <QDate>
#include <QString>
#include <optional>

#include "core/db/database.h"
#include "core/outcome.h"
#include "masters/products_records.h"
#include "masters/record_use.h"

namespace qb::masters {

// How the product windows list a product: VITAMIN C >> 10.
QString product_label(const QString& name, const QString& packing);

namespace store {

// Every product (discontinued ones too) by name, as product_label.
Choices product_choices(db::Database& db);
// The codes of the products with this name and packing, compared as a pair
// (letter case ignored), so "Abc" in 110 and "Abc1" in 10 are different.
std::vector<qint64> same_products(db::Database& db, const QString& name, const QString& packing);
bool product_exists(db::Database& db, qint64 code);
// The entry's name and packing are taken as they stand (trimmed by the
// caller). Levels of 0 and a blank rack are not written: the columns keep
// their defaults.
void insert_product(db::Database& db, const ProductEntry& entry);
// A level of 0, or an empty box, keeps the stored level; a blank rack stores "-".
void update_product(db::Database& db, qint64 code, const ProductEntry& entry);
std::optional<ProductRecord> product(db::Database& db, qint64 code);
// A product is in use while a stock batch names it.
RecordUse product_use();

}  // namespace store
}  // namespace qb::masters
