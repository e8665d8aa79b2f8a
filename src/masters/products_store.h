#pragma once
// Products: the table medicines as the product windows keep it. Lists and
// loads open the data file shared and read-only; SAVE and DELETE open it
// exclusively and run their checks and their change under that one open.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "core/db/database.h"
#include "masters/products_outcome.h"

namespace qb::masters {

// How the product windows list a product: VITAMIN C >> 10.
QString product_label(const QString& name, const QString& packing);

// What the product boxes hold when SAVE is pressed.
struct ProductEntry {
    QString name;
    QString packing;
    QString min_stock;    // the Min Stock box, 0 to 9999
    QString order_level;  // the Order Level box, 0 to 9999
    QDate created;        // invalid when the date box holds no date
    std::optional<qint64> manufacturer;  // the code of the chosen entry
    std::optional<qint64> category;
    QString rack;
    bool discontinued = false;  // modify only
};

// A product as the modify window loads it.
struct ProductRecord {
    qint64 code = 0;
    QString name;
    QString packing;
    QString rack;
    double stock_level = 0;
    double order_level = 0;
    bool discontinued = false;
    qint64 manufacturer = 0;
    qint64 category = 0;
    QDate created;
};

// Manufacturers by name, each carrying its code.
Choices manufacturer_choices(const QString& data_file);
// Categories by name, each carrying its code.
Choices category_choices(const QString& data_file);
// Every product (discontinued ones too) by name, as product_label.
Choices product_choices(const QString& data_file);

// Add window SAVE: checks the boxes, refuses a name and packing that another
// product already has (letter case ignored), and appends the product.
Outcome save_product(const QString& data_file, const ProductEntry& entry);
// The product of the code; nullopt when it is gone (or cannot be read).
std::optional<ProductRecord> load_product(const QString& data_file, qint64 code);
// Modify window SAVE: writes the boxes back to the product of `code`. A Min
// Stock or Order Level of 0 (or empty) keeps the stored level; a blank rack
// stores "-".
Outcome modify_product(const QString& data_file, qint64 code, const ProductEntry& entry);
// Modify window DELETE: refused while any stock batch names the product;
// `confirm` is asked before the exclusive open and false keeps the product.
DeleteResult delete_product(const QString& data_file, qint64 code,
                            const std::function<bool()>& confirm, Outcome* refusal);

}  // namespace qb::masters
