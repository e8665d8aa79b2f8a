/*
 * Fetches one user's rights for one company and answers questions about single columns. Every
 * failure on the way, including a database error, becomes an empty row, which grants then reads as
 * a refusal.
 */
#include "station/rights.h"

#include <QDir>
#include <QFileInfo>

#include "core/program_dir.h"
#include "station/rights_store.h"

namespace qb::station {

std::optional<db::Row> read_rights_row(const QString& program_dir, qint64 user_id,
                                       qint64 company_id, const db::RetryPolicy& policy) {
    const QString path = QDir(program_dir).filePath(kRightsFileName);
    if (!QFileInfo::exists(path)) return std::nullopt;
    try {
        auto db = db::open_with_retry(path, db::OpenMode::SharedReadOnly, policy);
        if (!db) return std::nullopt;
        return store::rights_row(*db, user_id, company_id);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

bool grants(const std::optional<db::Row>& row, const QString& column) {
    // The order matters: the column's presence is settled before its value is looked at.
    if (!row || !row->has(column) || row->is_null(column)) return false;
    return row->value(column).toBool();
}

}  // namespace qb::station
