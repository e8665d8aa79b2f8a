/*
 * Runs two queries of the same shape, over bills and over inventory, and turns their rows into
 * entries through one shared reader, which relies on both naming their columns srno, op and
 * user_name.
 */
#include "shell/unfinished_store.h"

namespace qb::shell::store {

namespace {

std::vector<OpenEntry> entries(db::Database& db, const QString& sql) {
    std::vector<OpenEntry> out;
    for (const db::Row& r : db.query(sql)) {
        out.push_back({r.integer(QStringLiteral("srno")), r.integer(QStringLiteral("op")),
                       r.is_null(QStringLiteral("user_name"))
                           ? QString()
                           : r.text(QStringLiteral("user_name"))});
    }
    return out;
}

}  // namespace

// DISTINCT folds the lines of one document into a single row before the join. The left join keeps
// entries whose user is gone; their null name becomes an empty string in the reader.
std::vector<OpenEntry> open_bills(db::Database& db) {
    return entries(
        db,
        QStringLiteral("SELECT e.srno, e.op, u.\"user\" AS user_name FROM "
                       "(SELECT DISTINCT srno, userid, op FROM bills WHERE srno > 0) e "
                       "LEFT JOIN users u ON u.userid = e.userid ORDER BY e.userid, e.srno, e.op"));
}

std::vector<OpenEntry> open_stock_documents(db::Database& db) {
    return entries(
        db, QStringLiteral(
                "SELECT e.srno, e.op, u.\"user\" AS user_name FROM "
                "(SELECT DISTINCT srno, usercode, op FROM inventory WHERE srno > 0) e "
                "LEFT JOIN users u ON u.userid = e.usercode ORDER BY e.usercode, e.srno, e.op"));
}

}  // namespace qb::shell::store
