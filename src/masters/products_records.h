#pragma once
// The records the product, manufacturer and category windows exchange with
// their logic and with the stores of those tables.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace qb::masters {

struct CategoryRecord {
    qint64 code = 0;
    QString name;
    QString tag;
};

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

// What the product boxes hold when SAVE is pressed.
struct ProductEntry {
    QString name;
    QString packing;
    QString min_stock;                   // the Min Stock box, 0 to 9999
    QString order_level;                 // the Order Level box, 0 to 9999
    QDate created;                       // invalid when the date box holds no date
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

}  // namespace qb::masters
