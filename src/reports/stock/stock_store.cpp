/*
 * Runs one fixed query per list and copies its rows into name and code pairs. A shared helper does
 * the reading, and the public functions supply just the SQL and whether the list carries codes. No
 * rows give an empty list, and a database error passes through to the caller.
 */
#include "reports/stock/stock_store.h"

namespace qb::stock_reports {

namespace {
// Reads columns by name, so a query must yield `name`, and `code` too when `coded` is set. Without
// it each entry carries code 0 and can be told apart by its text alone.
Choices choices(db::Database& db, const QString& sql, bool coded) {
    Choices out;
    for (const db::Row& r : db.query(sql))
        out.push_back({r.text(QStringLiteral("name")),
                       coded ? r.integer(QStringLiteral("code")) : qint64{0}});
    return out;
}
}  // namespace

Choices supplier_choices(db::Database& db) {
    return choices(db,
                   QStringLiteral("SELECT ledger_acts.name AS name, ledger_acts.code AS code "
                                  "FROM ledger_acts, ledger_grps "
                                  "WHERE ledger_acts.type = ledger_grps.code "
                                  "AND ledger_grps.parent = 23 ORDER BY ledger_acts.name"),
                   true);
}

Choices maker_choices(db::Database& db) {
    return choices(db,
                   QStringLiteral("SELECT man_name AS name, man_code AS code FROM manufacturers "
                                  "ORDER BY man_name"),
                   true);
}

Choices category_choices(db::Database& db) {
    return choices(db, QStringLiteral("SELECT name, code FROM category ORDER BY name"), true);
}

Choices rack_choices(db::Database& db) {
    return choices(db,
                   QStringLiteral("SELECT DISTINCT ext2 AS name FROM medicines "
                                  "WHERE ext2 IS NOT NULL ORDER BY ext2"),
                   false);
}

// DISTINCT folds the many bills of one kit into a single entry.
Choices kit_choices(db::Database& db) {
    return choices(db,
                   QStringLiteral("SELECT DISTINCT cuscode AS name FROM bills "
                                  "WHERE inv_no_kit > 0 ORDER BY cuscode"),
                   false);
}

}  // namespace qb::stock_reports
