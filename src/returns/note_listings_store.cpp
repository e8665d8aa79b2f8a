/*
 * Answers the fixed queries behind the lists of the listing windows. Each function sends one
 * SELECT on the handle it is given and hands the rows or the single value straight back, so
 * filtering, sorting and removing duplicates are left to the SQL.
 */
#include "returns/note_listings_store.h"

namespace qb::returns::store {

using db::Database;

db::Rows listed_products(Database& db) {
    // coalesce turns a null discontinue into 0, so a product whose flag was never set stays in the
    // list.
    return db.query(
        QStringLiteral("SELECT mname, mcode, packing FROM medicines WHERE NOT "
                       "coalesce(discontinue, 0) ORDER BY mname"));
}

db::Rows credit_note_customers(Database& db) {
    return db.query(
        QStringLiteral("SELECT DISTINCT cr_name AS name FROM inventory WHERE op = 3 AND "
                       "cr_name <> '-' ORDER BY cr_name"));
}

QVariant highest_credit_note_no(Database& db) {
    // Taking val() first compares numbers: of "9" and "10" it gives 10, where max over the text
    // would give "9".
    return db.scalar(
        QStringLiteral("SELECT max(val(pur_bill_no)) AS n FROM inventory WHERE op = 3"));
}

db::Rows supplier_accounts(Database& db) {
    return db.query(
        QStringLiteral("SELECT ledger_acts.code, ledger_acts.name FROM ledger_acts, ledger_grps "
                       "WHERE ledger_grps.code = ledger_acts.type AND ledger_grps.parent = 23 "
                       "ORDER BY ledger_acts.rowid"));
}

db::Rows cash_and_supplier_accounts(Database& db) {
    return db.query(QStringLiteral(
        "SELECT ledger_acts.name, ledger_acts.code, ledger_acts.city FROM "
        "ledger_acts, ledger_grps WHERE ledger_grps.code = ledger_acts.type AND "
        "(ledger_grps.code = 25 OR ledger_grps.code = 23) ORDER BY ledger_acts.name"));
}

db::Rows every_account(Database& db) {
    return db.query(QStringLiteral("SELECT name, code, city FROM ledger_acts ORDER BY rowid"));
}

}  // namespace qb::returns::store
