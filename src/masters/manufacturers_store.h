#pragma once
// The SQL of the table manufacturers. Every function takes an open handle and
// never opens the file itself.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/db/database.h"
#include "core/outcome.h"
#include "masters/record_use.h"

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

namespace store {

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

}  // namespace store
}  // namespace qb::masters
