#include "shell/about.h"

namespace qb::shell {

QString firm_name(const QString& data_file, const db::RetryPolicy& policy) {
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        if (!db) return {};
        const QVariant name = db->scalar(QStringLiteral("SELECT co_name FROM super"));
        db->close();
        return name.toString();
    } catch (const db::DbError&) {
        return {};
    }
}

}  // namespace qb::shell
