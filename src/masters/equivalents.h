#pragma once
// Equivalents groups and compositions as the equivalents and composition
// windows keep them. The link is one event; the lists and facts throw
// db::DbError when the data file cannot be read.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "masters/products_outcome.h"

namespace qb::masters {

// Every product in the order the data file returns them.
Choices equivalents_products(const QString& data_file);

struct EquivalentEntry {
    QString product;       // equivalents_label
    QString manufacturer;  // man_name
    QString composition;   // "Not defined" when the product has none
};

struct EquivalentsShown {
    Outcome message;                       // ok, or the message to show (a read that
                                           // failed among them)
    std::optional<QString> composition;    // the Medicine's stored composition
    std::vector<EquivalentEntry> members;  // the other members of its group
};
// The other members of the product's group.
EquivalentsShown show_equivalents(const QString& data_file, qint64 medicine);

// Joins the two products into one group and stores both compositions (an
// empty box appends nothing for a product without a row and turns a stored
// text into "-"). A product is refused as its own equivalent.
Outcome link_equivalents(const QString& data_file, std::optional<qint64> medicine,
                         const QString& composition, std::optional<qint64> equivalent,
                         const QString& equivalent_composition);

// The distinct composition texts.
QStringList composition_texts(const QString& data_file);
// The products whose composition is the text (blanks at either end ignored),
// listed as name " >> " packing.
Choices composition_products(const QString& data_file, const QString& composition);
// The facts lines of a product: stock, manufacturer and its preferred suppliers.
QStringList product_facts(const QString& data_file, qint64 product);

}  // namespace qb::masters
