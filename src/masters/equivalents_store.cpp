/*
 * Reads and writes the equivalence group kept in medicines.com and the composition text kept in
 * compose, and gathers the facts about one product. A product may have several composition rows,
 * so reading and rewriting a product's text both go through composition_row and meet the same row.
 * The functions that write run on the caller's handle, which lets the caller join several of them
 * into one event. Values reach the SQL as bound parameters, so quotes in a name or text need no
 * escaping.
 */
#include "masters/equivalents_store.h"

namespace qb::masters {

// The name "Vitamin C" with packing "10 x 10" gives VITAMIN C>>10x10: the name is put in capitals
// and keeps its blanks, the packing loses its blanks and keeps its case.
QString equivalents_label(const QString& name, const QString& packing) {
    return name.toUpper() + QStringLiteral(">>") + QString(packing).remove(QLatin1Char(' '));
}

namespace store {

namespace {

// The first composition row of a product (readers take the first one).
std::optional<db::Row> composition_row(db::Database& db, qint64 product) {
    // The alias row_id gives the rowid a name in the result, by which store_composition finds the
    // row to update. The ordering fixes which row is the first one.
    return db.query_one(QStringLiteral("SELECT rowid AS row_id, Description FROM compose "
                                       "WHERE Type = ? ORDER BY rowid LIMIT 1"),
                        {product});
}

}  // namespace

Choices equivalents_products(db::Database& db) {
    Choices out;
    db::Statement st(db, QStringLiteral("SELECT mcode, mname, packing FROM medicines"));
    while (st.step()) {
        const db::Row r = st.row();
        // Columns are read by position here, so the order in the SELECT must stay code, name,
        // packing.
        out.push_back(
            {equivalents_label(r.at(1).toString(), r.at(2).toString()), r.at(0).toLongLong()});
    }
    return out;
}

std::optional<qint64> equivalence_group(db::Database& db, qint64 product) {
    const auto row =
        db.query_one(QStringLiteral("SELECT com FROM medicines WHERE mcode = ?"), {product});
    // A missing product must stay distinct from group 0, because show_equivalents words the two
    // cases differently.
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("com"));
}

void set_equivalence_group(db::Database& db, qint64 product, qint64 group) {
    // A code that is not in the table matches no row, and the statement then changes nothing
    // without an SQL error.
    db.exec(QStringLiteral("UPDATE medicines SET com = ? WHERE mcode = ?"), {group, product});
}

std::vector<GroupMember> group_members(db::Database& db, qint64 group, qint64 except) {
    std::vector<GroupMember> out;
    for (const db::Row& m :
         db.query(QStringLiteral("SELECT mcode, mname, packing, manufacturer FROM medicines "
                                 "WHERE com = ? ORDER BY mcode"),
                  {group})) {
        const qint64 code = m.integer(QStringLiteral("mcode"));
        if (code == except) continue;
        GroupMember g;
        g.code = code;
        // Built by hand and not with equivalents_label, since the packing keeps its blanks in this
        // list.
        g.product = m.text(QStringLiteral("mname")).toUpper() + QStringLiteral(">>") +
                    m.text(QStringLiteral("packing"));
        // A null result turns into an empty name through toString(), so the member stays in the
        // list without a manufacturer.
        g.manufacturer =
            db.scalar(QStringLiteral("SELECT man_name FROM manufacturers WHERE man_code = ?"),
                      {m.integer(QStringLiteral("manufacturer"))})
                .toString();
        out.push_back(g);
    }
    return out;
}

std::optional<QString> composition(db::Database& db, qint64 product) {
    if (const auto c = composition_row(db, product)) return c->text(QStringLiteral("Description"));
    return std::nullopt;
}

void store_composition(db::Database& db, qint64 product, const QString& text) {
    // An empty text over a stored "ABC" leaves "-", so the row remains. With no row, the empty
    // text writes nothing and the product stays undefined. Further rows of the same product are
    // not touched.
    if (const auto row = composition_row(db, product)) {
        db.exec(QStringLiteral("UPDATE compose SET Type = ?, Description = ? WHERE rowid = ?"),
                {product, text.isEmpty() ? QStringLiteral("-") : text,
                 row->integer(QStringLiteral("row_id"))});
    } else if (!text.isEmpty()) {
        db.exec(QStringLiteral("INSERT INTO compose (Type, Description) VALUES (?, ?)"),
                {product, text});
    }
}

QStringList composition_texts(db::Database& db) {
    QStringList out;
    // DISTINCT compares the stored text exactly, so "ABC" and "ABC " are two entries, although
    // composition_products finds the same products for both.
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT DISTINCT(description) AS des FROM compose")))
        out << r.text(QStringLiteral("des"));
    return out;
}

Choices composition_products(db::Database& db, const QString& composition) {
    Choices out;
    // Blanks are cut on both sides of the comparison: by trim() for the stored text and by
    // trimmed() for the one asked for.
    for (const db::Row& c :
         db.query(QStringLiteral("SELECT Type FROM compose WHERE trim(description) = ? "
                                 "ORDER BY rowid"),
                  {composition.trimmed()})) {
        const auto p = db.query_one(
            QStringLiteral("SELECT mname, packing, mcode FROM medicines WHERE mcode = ?"),
            {c.integer(QStringLiteral("Type"))});
        if (!p) continue;  // a composition of a deleted product
        out.push_back({p->text(QStringLiteral("mname")) + QStringLiteral(" >> ") +
                           p->text(QStringLiteral("packing")),
                       p->integer(QStringLiteral("mcode"))});
    }
    return out;
}

ProductFacts product_facts(db::Database& db, qint64 product) {
    ProductFacts f;
    const QVariant qty = db.scalar(
        QStringLiteral("SELECT sum(a_sqty) AS sqty FROM inventory WHERE mcode = ?"), {product});
    // In SQL the sum over no rows is NULL, so a product without batches keeps stock unset, while
    // batches that add up to nothing give 0.
    if (!qty.isNull()) f.stock = qty.toDouble();
    const QVariant maker =
        db.scalar(QStringLiteral("SELECT manufacturer FROM medicines WHERE mcode = ?"), {product});
    // The suppliers are preferences of the manufacturer, so without one there is nothing more to
    // look up and the stock is returned alone.
    if (maker.isNull()) return f;
    const auto m =
        db.query_one(QStringLiteral("SELECT * FROM manufacturers WHERE man_code = ?"), {maker});
    if (!m) return f;
    f.manufacturer = m->text(QStringLiteral("man_name"));
    for (int i = 0; i < 3; ++i) {
        // Builds the column names sup1 to sup3. A 0 means no preference, and its place in the
        // array stays empty so that the later ones keep their number.
        const qint64 sup = m->integer(QStringLiteral("sup%1").arg(i + 1));
        if (!sup) continue;
        if (const auto acc =
                db.query_one(QStringLiteral("SELECT name FROM ledger_acts WHERE code = ?"), {sup}))
            f.suppliers[static_cast<size_t>(i)] = acc->text(QStringLiteral("name"));
    }
    return f;
}

}  // namespace store
}  // namespace qb::masters
