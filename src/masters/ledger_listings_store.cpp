/*
 * Runs the queries that fill the lists of the listing and label windows. Each function is a single
 * SELECT that sorts in the database, and the text lists share one helper. Accounts with no city or
 * area, held as "-" or blanks, are left out by the queries, so callers need not filter.
 */
#include "masters/ledger_listings_store.h"

namespace qb::masters::store {

namespace {

// Takes the first column by position, which lets label_cities select upper(city) without naming
// the result.
QStringList texts(db::Database& db, const QString& sql) {
    QStringList out;
    for (const db::Row& r : db.query(sql)) out << r.at(0).toString();
    return out;
}

}  // namespace

QStringList listing_cities(db::Database& db) {
    return texts(db, QStringLiteral("SELECT DISTINCT city FROM ledger_acts "
                                    "WHERE city <> '-' AND trim(city) <> '' ORDER BY city"));
}

QStringList listing_areas(db::Database& db) {
    return texts(db, QStringLiteral("SELECT DISTINCT lzone FROM ledger_acts "
                                    "WHERE lzone <> '-' AND trim(lzone) <> '' ORDER BY lzone"));
}

std::vector<double> listing_discounts(db::Database& db) {
    std::vector<double> out;
    for (const db::Row& r : db.query(
             QStringLiteral("SELECT DISTINCT disc FROM ledger_acts WHERE disc > 0 ORDER BY disc")))
        out.push_back(r.real(QStringLiteral("disc")));
    return out;
}

QStringList group_names(db::Database& db) {
    return texts(db, QStringLiteral("SELECT Name FROM ledger_grps ORDER BY Name"));
}

// DISTINCT works on the capitals, so "Pune" and "PUNE" give one entry; ORDER BY 1 sorts by that
// same capital text.
QStringList label_cities(db::Database& db) {
    return texts(db, QStringLiteral("SELECT DISTINCT upper(city) FROM ledger_acts "
                                    "WHERE city <> '-' AND trim(city) <> '' ORDER BY 1"));
}

}  // namespace qb::masters::store
