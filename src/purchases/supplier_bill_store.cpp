/*
 * Reads whole rows from the private copy, leaving the caller to pick fields by name.
 */
#include "purchases/supplier_bill_store.h"

namespace qb::purchases::store {

db::Rows supplier_bill_lines(db::Database& db) {
    return db.query(QStringLiteral("SELECT * FROM bill"));
}

std::optional<db::Row> supplier_journal_row(db::Database& db, bool debit, int account) {
    // Tested first because a missing `accs` is allowed, whereas querying it would throw.
    if (!db.has_table(QStringLiteral("accs"))) return std::nullopt;
    return db.query_one(debit ? QStringLiteral("SELECT * FROM accs WHERE recact = ? LIMIT 1")
                              : QStringLiteral("SELECT * FROM accs WHERE payact = ? LIMIT 1"),
                        {account});
}

}  // namespace qb::purchases::store
