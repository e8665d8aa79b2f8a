#pragma once
// Products as the product windows keep them. Lists and loads open the data
// file shared and read-only and throw db::DbError when it cannot be read;
// SAVE and DELETE are each one event, their checks and change under one open.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "core/db/database.h"
#include "masters/products_outcome.h"
#include "masters/products_records.h"

namespace qb::masters {

// Manufacturers by name, each carrying its code.
Choices manufacturer_choices(const QString& data_file);
// Categories by name, each carrying its code.
Choices category_choices(const QString& data_file);
// Every product (discontinued ones too) by name, as product_label.
Choices product_choices(const QString& data_file);

// Add window SAVE: checks the boxes, refuses a name and packing that another
// product already has (letter case ignored), and appends the product.
Outcome save_product(const QString& data_file, const ProductEntry& entry);
// The product of the code; nullopt when it is gone.
std::optional<ProductRecord> load_product(const QString& data_file, qint64 code);
// Modify window SAVE: writes the boxes back to the product of `code`. A Min
// Stock or Order Level of 0 (or empty) keeps the stored level; a blank rack
// stores "-".
Outcome modify_product(const QString& data_file, qint64 code, const ProductEntry& entry);
// Modify window DELETE: refused while any stock batch names the product;
// `confirm` is asked before the exclusive open and false keeps the product.
Outcome delete_product(const QString& data_file, qint64 code, const std::function<bool()>& confirm);

}  // namespace qb::masters
