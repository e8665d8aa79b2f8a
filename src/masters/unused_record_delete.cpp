#include "masters/unused_record_delete.h"

namespace qb::masters {

DeleteResult delete_unused_record(const QString& data_file, qint64 code,
                                  const UnusedRecordDelete& d, const std::function<bool()>& confirm,
                                  Outcome* refusal, const db::RetryPolicy& retry) {
    auto refuse = [refusal](const Outcome& o) {
        if (refusal) *refusal = o;
        return DeleteResult::Refused;
    };
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::Exclusive, retry);
        db::Transaction txn(*db);
        if (db->query_one(d.used_sql, {code})) return refuse(d.in_use);
        if (confirm && !confirm()) return DeleteResult::Declined;
        if (!d.exists_sql.isEmpty() && !db->query_one(d.exists_sql, {code})) return refuse(d.gone);
        db->exec(d.delete_sql, {code});
        txn.commit();
    } catch (const db::DbError& err) {
        return refuse(Outcome::failed(err.message()));
    }
    return DeleteResult::Deleted;
}

}  // namespace qb::masters
