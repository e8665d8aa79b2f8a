#pragma once
// Equivalents groups (products sharing one medicines.com above 0) and the
// composition text of each product (table compose).

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "masters/products_outcome.h"

namespace qb::masters {

// How the equivalents window lists a product: VITAMIN C>>10.
QString equivalents_label(const QString& name, const QString& packing);
// Every product in the order the data file returns them.
Choices equivalents_products(const QString& data_file);

struct EquivalentEntry {
    QString product;       // equivalents_label
    QString manufacturer;  // man_name
    QString composition;   // "Not defined" when the product has none
};

struct EquivalentsShown {
    Outcome message;                      // ok, or the message to show
    std::optional<QString> composition;   // the Medicine's stored composition
    std::vector<EquivalentEntry> members; // the other members of its group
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
