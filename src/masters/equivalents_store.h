#pragma once
// The SQL of equivalents groups (products sharing one medicines.com above 0)
// and of the composition text of each product (table compose). Every function
// takes an open handle and never opens the file itself.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::masters {

// How the equivalents window lists a product: VITAMIN C>>10, the packing
// without its blanks.
QString equivalents_label(const QString& name, const QString& packing);

namespace store {

// Every product in the order the data file returns them, as equivalents_label.
Choices equivalents_products(db::Database& db);
// The product's group (0: none); nullopt when the product does not exist.
std::optional<qint64> equivalence_group(db::Database& db, qint64 product);
void set_equivalence_group(db::Database& db, qint64 product, qint64 group);

// A member of a group as the equivalents window lists it.
struct GroupMember {
    qint64 code = 0;
    QString product;       // name in capitals, ">>", packing as stored
    QString manufacturer;  // man_name
};
// The products of the group in code order, `except` left out.
std::vector<GroupMember> group_members(db::Database& db, qint64 group, qint64 except);

// The product's composition (readers take its first row); nullopt when it has none.
std::optional<QString> composition(db::Database& db, qint64 product);
// Rewrites the product's first row ("-" for an empty text), or appends one
// when the text is not empty.
void store_composition(db::Database& db, qint64 product, const QString& text);
// The distinct composition texts.
QStringList composition_texts(db::Database& db);
// The products whose composition is the text (blanks at either end ignored),
// listed as name " >> " packing; compositions of deleted products are skipped.
Choices composition_products(db::Database& db, const QString& composition);

// What the composition window tells of a product.
struct ProductFacts {
    std::optional<double> stock;          // sum of its batches' units; none without batches
    std::optional<QString> manufacturer;  // none when the manufacturer is not found
    std::array<std::optional<QString>, 3> suppliers;  // the preferences that name an account
};
ProductFacts product_facts(db::Database& db, qint64 product);

}  // namespace store
}  // namespace qb::masters
