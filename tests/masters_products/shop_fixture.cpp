/*
 * Gives tests a company file of their own and fills it with plain SQL, so rows can be arranged
 * without the program's checks. The constructor makes the file and the supplier group that
 * add_supplier relies on. Each helper opens its own connection, and an id is read back on the
 * connection that did the insert.
 */
#include "shop_fixture.h"

namespace qb::testing {

// dir is declared before file_, so the directory exists when make_company is given it.
Shop::Shop() : file_(make_company(dir, QStringLiteral("shop"))) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO ledger_grps (code, Name, Parent) VALUES (900, "
                            "'Drug Suppliers', 23)"));
}

std::unique_ptr<db::Database> Shop::open() const {
    return db::Database::open(file_, db::OpenMode::Shared);
}

qint64 Shop::add_maker(const QString& name, const QString& short_name, qint64 sup1) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO manufacturers (man_name, shortname, sup1) VALUES (?,?,?)"),
             {name, short_name, sup1});
    return db->last_insert_id();
}

qint64 Shop::add_category(const QString& name) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO category (Name) VALUES (?)"), {name});
    return db->last_insert_id();
}

qint64 Shop::add_product(const QString& name, const QString& packing, qint64 maker,
                         qint64 category, qint64 group) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO medicines (mname, packing, manufacturer, category, com) "
                            "VALUES (?,?,?,?,?)"),
             {name, packing, maker, category, group});
    return db->last_insert_id();
}

qint64 Shop::add_supplier(const QString& name) {
    auto db = open();
    // Account codes are set here instead of by the database: the first supplier gets 5000, the
    // next 5001.
    const qint64 code = next_account_++;
    db->exec(QStringLiteral("INSERT INTO ledger_acts (code, Name, Type) VALUES (?,?,900)"),
             {code, name});
    return code;
}

void Shop::add_batch(qint64 product, double units) {
    open()->exec(QStringLiteral("INSERT INTO inventory (mcode, a_sqty) VALUES (?,?)"),
                 {product, units});
}

QVariant Shop::value(const QString& sql, const db::Params& params) const {
    return open()->scalar(sql, params);
}

}  // namespace qb::testing
