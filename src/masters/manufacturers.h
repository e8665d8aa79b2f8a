#pragma once
// Manufacturers as the manufacturer windows keep them, with up to three
// preferred suppliers taken from the supplier accounts. Each write is one
// event; the reads throw db::DbError when the data file cannot be read.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/db/database.h"
#include "masters/products_outcome.h"
#include "masters/products_records.h"

namespace qb::masters {

struct ManufacturerLists {
    Choices manufacturers;  // by name, each carrying man_code
    QStringList states;     // distinct, "-" left out
    QStringList cities;
    Choices suppliers;  // supplier accounts, names in capitals, carrying their codes
};

ManufacturerLists manufacturer_lists(const QString& data_file, const db::RetryPolicy& retry = {});

// Add window SAVE: name and short name are required and unique (letter case
// ignored); blank boxes keep the column's default.
Outcome save_manufacturer(const QString& data_file, const ManufacturerEntry& entry,
                          const db::RetryPolicy& retry = {});
// nullopt when the manufacturer is gone.
std::optional<ManufacturerRecord> load_manufacturer(const QString& data_file, qint64 code,
                                                    const db::RetryPolicy& retry = {});
// Modify window SAVE: a box left empty keeps the stored text; a preference
// without a choice stores 0.
Outcome modify_manufacturer(const QString& data_file, qint64 code, const ManufacturerEntry& entry,
                            const db::RetryPolicy& retry = {});
// Refused while a product names the manufacturer.
Outcome delete_manufacturer(const QString& data_file, qint64 code,
                            const std::function<bool()>& confirm,
                            const db::RetryPolicy& retry = {});

}  // namespace qb::masters
