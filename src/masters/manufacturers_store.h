#pragma once
// Manufacturers: the table manufacturers as the manufacturer windows keep it,
// with up to three preferred suppliers taken from the supplier accounts.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "core/db/database.h"
#include "masters/products_outcome.h"

namespace qb::masters {

// The boxes of the manufacturer windows.
struct ManufacturerEntry {
    QString name;
    QString addr1;
    QString addr2;
    QString city;
    QString state;
    QString pin;
    QString phone;
    QString contact;
    QString licence1;
    QString licence2;
    QString st_no;
    QString cst_no;
    QString short_name;
    std::array<std::optional<qint64>, 3> suppliers;  // account codes of the preferences
};

// A manufacturer as the modify window loads it: its stored texts and the names
// of its preferred suppliers ("" where the preference names no account).
struct ManufacturerRecord {
    qint64 code = 0;
    ManufacturerEntry entry;
    std::array<QString, 3> supplier_names;
};

struct ManufacturerLists {
    Choices manufacturers;  // by name, each carrying man_code
    QStringList states;     // distinct, "-" left out
    QStringList cities;
    Choices suppliers;      // supplier accounts, names in capitals, carrying their codes
};

ManufacturerLists manufacturer_lists(const QString& data_file, const db::RetryPolicy& retry = {});

// Add window SAVE: name and short name are required and unique (letter case
// ignored); blank boxes keep the column's default.
Outcome save_manufacturer(const QString& data_file, const ManufacturerEntry& entry,
                          const db::RetryPolicy& retry = {});
std::optional<ManufacturerRecord> load_manufacturer(const QString& data_file, qint64 code,
                                                    const db::RetryPolicy& retry = {});
// Modify window SAVE: a box left empty keeps the stored text; a preference
// without a choice stores 0.
Outcome modify_manufacturer(const QString& data_file, qint64 code, const ManufacturerEntry& entry,
                            const db::RetryPolicy& retry = {});
// Refused while a product names the manufacturer.
DeleteResult delete_manufacturer(const QString& data_file, qint64 code,
                                 const std::function<bool()>& confirm, Outcome* refusal,
                                 const db::RetryPolicy& retry = {});

}  // namespace qb::masters
