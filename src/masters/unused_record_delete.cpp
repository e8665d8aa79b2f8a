#include "masters/unused_record_delete.h"

#include "core/db/event.h"

namespace qb::masters {

Outcome delete_unused_record(const QString& data_file, qint64 code, const UnusedRecordDelete& d,
                             const std::function<bool()>& confirm, const db::RetryPolicy& retry) {
    // The question is asked with the file free; what it depends on is checked
    // again under the lock, as another station may have written meanwhile.
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        if (db->query_one(d.sql.used_sql, {code})) return d.in_use;
    } catch (const db::DbError& err) {
        return Outcome::read_failed(err.message());
    }
    if (confirm && !confirm()) return Outcome::cancelled(Field::Select);
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            if (db.query_one(d.sql.used_sql, {code})) return d.in_use;
            if (!d.sql.exists_sql.isEmpty() && !db.query_one(d.sql.exists_sql, {code}))
                return d.gone;
            db.exec(d.sql.delete_sql, {code});
            return Outcome::done();
        },
        retry);
}

}  // namespace qb::masters
