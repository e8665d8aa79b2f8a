/*
 * Reads and writes the table medicines through the handle it is given, and applies the rules for
 * values left blank. An insert leaves such columns out of the statement, while an update either
 * skips them or stores a substitute. Duplicate rules and messages are left to the callers, which
 * use same_products and product_exists before they write.
 */
#include "masters/products_store.h"

#include "core/text_rules.h"
#include "masters/store_rows.h"

namespace qb::masters {

QString product_label(const QString& name, const QString& packing) {
    // Only the name is put in capitals; the packing appears as stored, so "Vitamin c" with "10
    // tab" reads VITAMIN C >> 10 tab.
    return name.toUpper() + QStringLiteral(" >> ") + packing;
}

namespace store {

Choices product_choices(db::Database& db) {
    // Every product: stepped through and read by position, as the list of a
    // large file is long.
    Choices out;
    // The row is read by position below, so the order of these columns matters. mcode as second
    // sort key gives products of the same name a steady order.
    db::Statement st(
        db, QStringLiteral("SELECT mcode, mname, packing FROM medicines ORDER BY mname, mcode"));
    while (st.step()) {
        const db::Row r = st.row();
        out.push_back(
            {product_label(r.at(1).toString(), r.at(2).toString()), r.at(0).toLongLong()});
    }
    return out;
}

std::vector<qint64> same_products(db::Database& db, const QString& name, const QString& packing) {
    std::vector<qint64> out;
    // NOCASE in SQLite folds only the letters A to Z, so names that differ in the case of an
    // accented letter count as different.
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT mcode FROM medicines WHERE mname = ? COLLATE NOCASE "
                                 "AND packing = ? COLLATE NOCASE ORDER BY mcode"),
                  {name, packing}))
        out.push_back(r.integer(QStringLiteral("mcode")));
    return out;
}

bool product_exists(db::Database& db, qint64 code) {
    return db.query_one(QStringLiteral("SELECT mcode FROM medicines WHERE mcode = ?"), {code})
        .has_value();
}

void insert_product(db::Database& db, const ProductEntry& e) {
    QStringList cols{QStringLiteral("mname"), QStringLiteral("packing"), QStringLiteral("category"),
                     QStringLiteral("manufacturer"), QStringLiteral("prod_dt")};
    // `cols` and `values` run in parallel: whatever is appended to one must be appended to the
    // other at the same place. The 0 stands in for a missing choice, which save_product has
    // already refused.
    db::Params values{e.name, e.packing, e.category.value_or(0), e.manufacturer.value_or(0),
                      e.created};
    if (const double v = val(e.order_level); v != 0) {
        cols << QStringLiteral("order_Level");
        values.push_back(v);
    }
    // The Min Stock box goes to the column stock_Level. Leaving a 0 out lets the table's default
    // apply instead of storing the 0.
    if (const double v = val(e.min_stock); v != 0) {
        cols << QStringLiteral("stock_Level");
        values.push_back(v);
    }
    if (const QString rack = e.rack.trimmed(); !rack.isEmpty()) {
        cols << QStringLiteral("ext2");
        values.push_back(rack);
    }
    insert_row(db, QStringLiteral("medicines"), cols, values);
}

void update_product(db::Database& db, qint64 code, const ProductEntry& e) {
    // The rack is written every time, so clearing its box replaces the stored text; the levels are
    // kept out of this statement because a 0 must not overwrite them.
    db.exec(QStringLiteral("UPDATE medicines SET mname = ?, packing = ?, ext2 = ?, "
                           "category = ?, discontinue = ?, manufacturer = ?, prod_dt = ? "
                           "WHERE mcode = ?"),
            {e.name, e.packing, stored_optional_text(e.rack), e.category.value_or(0),
             e.discontinued, e.manufacturer.value_or(0), e.created, code});
    // An Order Level of 25 runs this second UPDATE; an empty box or 0 runs none, so a stored level
    // cannot be set back to 0 from here.
    if (const double v = val(e.order_level); v != 0)
        db.exec(QStringLiteral("UPDATE medicines SET order_Level = ? WHERE mcode = ?"), {v, code});
    if (const double v = val(e.min_stock); v != 0)
        db.exec(QStringLiteral("UPDATE medicines SET stock_Level = ? WHERE mcode = ?"), {v, code});
}

std::optional<ProductRecord> product(db::Database& db, qint64 code) {
    const auto r = db.query_one(QStringLiteral("SELECT * FROM medicines WHERE mcode = ?"), {code});
    // A missing product is an ordinary answer, not an error: the caller gets nullopt.
    if (!r) return std::nullopt;
    ProductRecord p;
    p.code = r->integer(QStringLiteral("mcode"));
    p.name = r->text(QStringLiteral("mname"));
    p.packing = r->text(QStringLiteral("packing"));
    p.rack = r->text(QStringLiteral("ext2"));
    p.stock_level = r->real(QStringLiteral("stock_Level"));
    p.order_level = r->real(QStringLiteral("order_Level"));
    p.discontinued = r->yes(QStringLiteral("discontinue"));
    p.manufacturer = r->integer(QStringLiteral("manufacturer"));
    p.category = r->integer(QStringLiteral("category"));
    p.created = r->date(QStringLiteral("prod_dt"));
    return p;
}

RecordUse product_use() {
    // Both statements take the product's code as their one parameter. One matching row in
    // inventory is enough to prove use, hence LIMIT 1.
    return {QStringLiteral("SELECT mcode FROM inventory WHERE mcode = ? LIMIT 1"),
            QStringLiteral("DELETE FROM medicines WHERE mcode = ?")};
}

}  // namespace store
}  // namespace qb::masters
