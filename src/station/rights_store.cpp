/*
 * Selects the whole rights row, so that callers can test each right by its column name.
 */
#include "station/rights_store.h"

namespace qb::station::store {

std::optional<db::Row> rights_row(db::Database& rights, qint64 user_id, qint64 company_id) {
    return rights.query_one(QStringLiteral("SELECT * FROM menu WHERE \"user\" = ? AND comid = ?"),
                            {user_id, company_id});
}

}  // namespace qb::station::store
