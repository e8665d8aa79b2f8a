#include "masters/equivalents_store.h"

#include "core/db/database.h"
#include "core/db/numbering.h"
#include "masters/products_store.h"
#include "masters/products_text.h"

namespace qb::masters {

namespace t = products_text;
using db::OpenMode;

// An entry of the product lists: VITAMIN C>>10, the packing without its blanks.
QString equivalents_label(const QString& name, const QString& packing) {
    return name.toUpper() + QStringLiteral(">>") + QString(packing).remove(QLatin1Char(' '));
}

Choices equivalents_products(const QString& data_file) {
    Choices out;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        for (const db::Row& r :
             db->query(QStringLiteral("SELECT mcode, mname, packing FROM medicines")))
            out.push_back({equivalents_label(r.text(QStringLiteral("mname")),
                                             r.text(QStringLiteral("packing"))),
                           r.integer(QStringLiteral("mcode"))});
    } catch (const db::DbError&) {
    }
    return out;
}

namespace {

// The first composition row of a product (readers take the first one).
std::optional<db::Row> composition_row(db::Database& db, qint64 product) {
    return db.query_one(QStringLiteral("SELECT rowid AS row_id, Description FROM compose "
                                       "WHERE Type = ? ORDER BY rowid LIMIT 1"),
                        {product});
}

void store_composition(db::Database& db, qint64 product, const QString& text) {
    if (const auto row = composition_row(db, product)) {
        db.exec(QStringLiteral("UPDATE compose SET Type = ?, Description = ? WHERE rowid = ?"),
                {product, text.isEmpty() ? QStringLiteral("-") : text,
                 row->integer(QStringLiteral("row_id"))});
    } else if (!text.isEmpty()) {
        db.exec(QStringLiteral("INSERT INTO compose (Type, Description) VALUES (?, ?)"),
                {product, text});
    }
}

qint64 group_of(db::Database& db, qint64 product) {
    return db.scalar(QStringLiteral("SELECT com FROM medicines WHERE mcode = ?"), {product})
        .toLongLong();
}

// The next group number: the highest of all products plus one.
qint64 next_group(db::Database& db) { return db::next_number(db, db::Numbered::EquivalenceGroup); }

}  // namespace

EquivalentsShown show_equivalents(const QString& data_file, qint64 medicine) {
    EquivalentsShown s;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        const auto row =
            db->query_one(QStringLiteral("SELECT com FROM medicines WHERE mcode = ?"), {medicine});
        if (!row) {
            s.message =
                Outcome::refuse(t::kProductNotInRecords, t::kTitleDataNotFound, Field::None);
            return s;
        }
        const qint64 group = row->integer(QStringLiteral("com"));
        if (group == 0) {
            s.message = Outcome::refuse(t::kNoEquivalents, t::kTitleInformation, Field::None);
            return s;
        }
        if (const auto c = composition_row(*db, medicine))
            s.composition = c->text(QStringLiteral("Description"));
        for (const db::Row& m :
             db->query(QStringLiteral("SELECT mcode, mname, packing, manufacturer FROM medicines "
                                      "WHERE com = ? ORDER BY mcode"),
                       {group})) {
            const qint64 code = m.integer(QStringLiteral("mcode"));
            if (code == medicine) continue;
            EquivalentEntry e;
            e.product = m.text(QStringLiteral("mname")).toUpper() + QStringLiteral(">>") +
                        m.text(QStringLiteral("packing"));
            e.manufacturer =
                db->scalar(QStringLiteral("SELECT man_name FROM manufacturers WHERE man_code = ?"),
                           {m.integer(QStringLiteral("manufacturer"))})
                    .toString();
            const auto c = composition_row(*db, code);
            e.composition = c ? c->text(QStringLiteral("Description")) : t::kNotDefined;
            s.members.push_back(e);
        }
    } catch (const db::DbError& err) {
        s.message = Outcome::failed(err.message());
    }
    return s;
}

Outcome link_equivalents(const QString& data_file, std::optional<qint64> medicine,
                         const QString& composition, std::optional<qint64> equivalent,
                         const QString& equivalent_composition) {
    if (!medicine) return Outcome::refuse(t::kSelectProduct, t::kTitleMissingData, Field::Medicine);
    if (!equivalent)
        return Outcome::refuse(t::kSelectProduct, t::kTitleMissingData, Field::EquiMedicine);
    if (*medicine == *equivalent)
        return Outcome::refuse(t::kSameProductTwice, t::kTitleInvalidData, Field::EquiMedicine);
    try {
        auto db = db::open_with_retry(data_file, OpenMode::Exclusive);
        db::Transaction txn(*db);
        qint64 group = group_of(*db, *medicine);
        if (group == 0) group = next_group(*db);
        // An equivalent that already has a group keeps it; the Medicine joins it.
        if (const qint64 theirs = group_of(*db, *equivalent); theirs != 0) group = theirs;
        for (const qint64 code : {*equivalent, *medicine})
            db->exec(QStringLiteral("UPDATE medicines SET com = ? WHERE mcode = ?"), {group, code});
        store_composition(*db, *medicine, composition);
        store_composition(*db, *equivalent, equivalent_composition);
        txn.commit();
    } catch (const db::DbError& err) {
        return Outcome::failed(err.message());
    }
    return Outcome::done();
}

QStringList composition_texts(const QString& data_file) {
    QStringList out;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        for (const db::Row& r :
             db->query(QStringLiteral("SELECT DISTINCT(description) AS des FROM compose")))
            out << r.text(QStringLiteral("des"));
    } catch (const db::DbError&) {
    }
    return out;
}

Choices composition_products(const QString& data_file, const QString& composition) {
    Choices out;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        for (const db::Row& c :
             db->query(QStringLiteral("SELECT Type FROM compose WHERE trim(description) = ? "
                                      "ORDER BY rowid"),
                       {composition.trimmed()})) {
            const auto p = db->query_one(
                QStringLiteral("SELECT mname, packing, mcode FROM medicines WHERE mcode = ?"),
                {c.integer(QStringLiteral("Type"))});
            if (!p) continue;  // a composition of a deleted product
            out.push_back({p->text(QStringLiteral("mname")) + QStringLiteral(" >> ") +
                               p->text(QStringLiteral("packing")),
                           p->integer(QStringLiteral("mcode"))});
        }
    } catch (const db::DbError&) {
    }
    return out;
}

QStringList product_facts(const QString& data_file, qint64 product) {
    QStringList lines;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        const QVariant qty = db->scalar(
            QStringLiteral("SELECT sum(a_sqty) AS sqty FROM inventory WHERE mcode = ?"), {product});
        lines << t::kQtyLine + (qty.isNull() ? QString() : QString::number(qty.toDouble()));
        const QVariant maker = db->scalar(
            QStringLiteral("SELECT manufacturer FROM medicines WHERE mcode = ?"), {product});
        if (maker.isNull()) return lines;
        const auto m = db->query_one(
            QStringLiteral("SELECT * FROM manufacturers WHERE man_code = ?"), {maker});
        if (!m) return lines;
        lines << t::kMakerLine + m->text(QStringLiteral("man_name"));
        for (int i = 1; i <= 3; ++i) {
            const qint64 sup = m->integer(QStringLiteral("sup%1").arg(i));
            if (!sup) continue;
            const auto acc =
                db->query_one(QStringLiteral("SELECT name FROM ledger_acts WHERE code = ?"), {sup});
            if (acc) lines << t::kSupplierLine.arg(i) + acc->text(QStringLiteral("name"));
        }
    } catch (const db::DbError&) {
    }
    return lines;
}

}  // namespace qb::masters
