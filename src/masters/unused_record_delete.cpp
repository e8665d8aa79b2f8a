#include "masters/unused_record_delete.h"

#include "core/db/event.h"

namespace qb::masters {

DeleteResult delete_unused_record(const QString& data_file, qint64 code,
                                  const UnusedRecordDelete& d, const std::function<bool()>& confirm,
                                  Outcome* refusal, const db::RetryPolicy& retry) {
    auto refuse = [refusal](const Outcome& o) {
        if (refusal) *refusal = o;
        return DeleteResult::Refused;
    };
    try {
        // The question is asked with the file free; what it depends on is
        // checked again under the lock, as another station may have written
        // meanwhile.
        {
            auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
            if (db->query_one(d.used_sql, {code})) return refuse(d.in_use);
        }
        if (confirm && !confirm()) return DeleteResult::Declined;
        db::Event event(data_file, retry);
        if (event.db().query_one(d.used_sql, {code})) return refuse(d.in_use);
        if (!d.exists_sql.isEmpty() && !event.db().query_one(d.exists_sql, {code}))
            return refuse(d.gone);
        event.db().exec(d.delete_sql, {code});
        event.commit();
    } catch (const db::DbError& err) {
        return refuse(Outcome::failed(err.message()));
    }
    return DeleteResult::Deleted;
}

}  // namespace qb::masters
