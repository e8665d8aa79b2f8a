/*
 * Reads the firm's name through a short shared read-only open, turning a busy file or a database
 * error into an empty string.
 */
#include "shell/about.h"

#include "shell/settings_store.h"

namespace qb::shell {

QString firm_name(const QString& data_file, const db::RetryPolicy& policy) {
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        if (!db) return {};
        const QString name = store::company_name(*db);
        db->close();
        return name;
    } catch (const db::DbError&) {
        return {};
    }
}

}  // namespace qb::shell
