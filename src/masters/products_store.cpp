#include "masters/products_store.h"

#include "core/text_rules.h"
#include "masters/products_text.h"
#include "masters/unused_record_delete.h"

namespace qb::masters {

namespace t = products_text;
using db::Database;
using db::OpenMode;

QString product_label(const QString& name, const QString& packing) {
    return name.toUpper() + QStringLiteral(" >> ") + packing;
}

namespace {

Choices read_choices(const QString& data_file, const QString& sql, const QString& text_col,
                     const QString& code_col) {
    Choices out;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        for (const db::Row& r : db->query(sql))
            out.push_back({r.text(text_col), r.integer(code_col)});
    } catch (const db::DbError&) {
        // A list that cannot be read stays empty, as the failed read is skipped.
    }
    return out;
}

// Checks common to both SAVE buttons, after the name: packing, manufacturer,
// category and the date of creation.
std::optional<Outcome> check_entry(const ProductEntry& e) {
    if (val(e.packing) <= 0)
        return Outcome::refuse(t::kInvalidData, t::kTitleInvalidData, Field::Packing);
    if (!e.manufacturer)
        return Outcome::refuse(t::kInvalidSelection, t::kTitleInvalidData, Field::Manufacturer);
    if (!e.category)
        return Outcome::refuse(t::kInvalidSelection, t::kTitleInvalidData, Field::Category);
    if (!e.created.isValid())
        return Outcome::refuse(t::kInvalidDate, t::kTitleInvalidData, Field::Date);
    return std::nullopt;
}

// The products with this name and packing. Name and packing are compared as a
// pair (letter case ignored), so "Abc" in 110 and "Abc1" in 10 are different
// products.
db::Rows same_products(Database& db, const QString& name, const QString& packing) {
    return db.query(QStringLiteral("SELECT mcode FROM medicines WHERE mname = ? COLLATE NOCASE "
                                   "AND packing = ? COLLATE NOCASE ORDER BY mcode"),
                    {name, packing});
}

}  // namespace

Choices manufacturer_choices(const QString& data_file) {
    return read_choices(data_file,
                        QStringLiteral("SELECT man_name, man_code FROM manufacturers "
                                       "ORDER BY man_name"),
                        QStringLiteral("man_name"), QStringLiteral("man_code"));
}

Choices category_choices(const QString& data_file) {
    return read_choices(data_file,
                        QStringLiteral("SELECT code, name FROM category ORDER BY name"),
                        QStringLiteral("name"), QStringLiteral("code"));
}

Choices product_choices(const QString& data_file) {
    Choices out;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        for (const db::Row& r : db->query(QStringLiteral(
                 "SELECT mcode, mname, packing FROM medicines ORDER BY mname, mcode")))
            out.push_back({product_label(r.text(QStringLiteral("mname")),
                                         r.text(QStringLiteral("packing"))),
                           r.integer(QStringLiteral("mcode"))});
    } catch (const db::DbError&) {
    }
    return out;
}

Outcome save_product(const QString& data_file, const ProductEntry& e) {
    const QString name = e.name.trimmed();
    const QString packing = e.packing.trimmed();
    if (name.isEmpty()) return Outcome::refuse(t::kInvalidData, QString(), Field::Name);
    if (auto refusal = check_entry(e)) return *refusal;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::Exclusive);
        db::Transaction txn(*db);
        if (!same_products(*db, name, packing).empty())
            return Outcome::refuse(t::kMedicineExists, t::kTitleDuplicate, Field::Name);
        QStringList cols{QStringLiteral("mname"), QStringLiteral("packing"),
                         QStringLiteral("category"), QStringLiteral("manufacturer"),
                         QStringLiteral("prod_dt")};
        db::Params values{name, packing, *e.category, *e.manufacturer, e.created};
        // Levels of 0 and a blank rack are not written: the columns keep their defaults.
        if (const double v = val(e.order_level); v != 0) {
            cols << QStringLiteral("order_Level");
            values.push_back(v);
        }
        if (const double v = val(e.min_stock); v != 0) {
            cols << QStringLiteral("stock_Level");
            values.push_back(v);
        }
        if (const QString rack = e.rack.trimmed(); !rack.isEmpty()) {
            cols << QStringLiteral("ext2");
            values.push_back(rack);
        }
        QStringList marks;
        for (qsizetype i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        db->exec(QStringLiteral("INSERT INTO medicines (%1) VALUES (%2)")
                     .arg(cols.join(u','), marks.join(u',')),
                 values);
        txn.commit();
    } catch (const db::DbError& err) {
        return Outcome::failed(err.message());
    }
    return Outcome::done();
}

std::optional<ProductRecord> load_product(const QString& data_file, qint64 code) {
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        const auto r =
            db->query_one(QStringLiteral("SELECT * FROM medicines WHERE mcode = ?"), {code});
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
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

Outcome modify_product(const QString& data_file, qint64 code, const ProductEntry& e) {
    const QString name = e.name.trimmed();
    const QString packing = e.packing.trimmed();
    if (name.isEmpty()) return Outcome::refuse(t::kInvalidData, t::kTitleInvalidData, Field::Name);
    if (auto refusal = check_entry(e)) return *refusal;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::Exclusive);
        db::Transaction txn(*db);
        const db::Rows same = same_products(*db, name, packing);
        if (same.size() >= 2) return Outcome::refuse(t::kTwoMedicines, QString(), Field::None);
        if (same.size() == 1 && same.front().integer(QStringLiteral("mcode")) != code)
            return Outcome::refuse(t::kProductExists, t::kTitlePlain, Field::None);
        if (!db->query_one(QStringLiteral("SELECT mcode FROM medicines WHERE mcode = ?"), {code}))
            return Outcome::refuse(t::kUnableToRetrieve, t::kTitleDataNotFound, Field::Select,
                                   msg::Icon::Critical);
        db->exec(QStringLiteral("UPDATE medicines SET mname = ?, packing = ?, ext2 = ?, "
                                "category = ?, discontinue = ?, manufacturer = ?, prod_dt = ? "
                                "WHERE mcode = ?"),
                 {name, packing, stored_optional_text(e.rack), *e.category,
                  e.discontinued, *e.manufacturer, e.created, code});
        // A level of 0, or an empty box, keeps the stored level.
        if (const double v = val(e.order_level); v != 0)
            db->exec(QStringLiteral("UPDATE medicines SET order_Level = ? WHERE mcode = ?"),
                     {v, code});
        if (const double v = val(e.min_stock); v != 0)
            db->exec(QStringLiteral("UPDATE medicines SET stock_Level = ? WHERE mcode = ?"),
                     {v, code});
        txn.commit();
    } catch (const db::DbError& err) {
        return Outcome::failed(err.message());
    }
    return Outcome::done();
}

DeleteResult delete_product(const QString& data_file, qint64 code,
                            const std::function<bool()>& confirm, Outcome* refusal) {
    return delete_unused_record(
        data_file, code,
        {QStringLiteral("SELECT mcode FROM inventory WHERE mcode = ? LIMIT 1"),
         Outcome::refuse(t::kMedicineInInventory, t::kTitleRegret, Field::None),
         QStringLiteral("DELETE FROM medicines WHERE mcode = ?")},
        confirm, refusal);
}

}  // namespace qb::masters
