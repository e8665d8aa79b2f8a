#include "shell/cleanup.h"

#include <QDir>
#include <QFileInfo>

#include "core/password.h"
#include "core/program_dir.h"

namespace qb::shell {

namespace {

constexpr std::int32_t kSuperUser = 1;
constexpr std::int32_t kNpBatch = -1;  // inventory.sup_code of a batch sold before it was bought

CleanupResult result(CleanupResult::Status s, const QString& detail = {}) {
    CleanupResult r;
    r.status = s;
    r.detail = detail;
    return r;
}

// Runs `work` in one transaction of an exclusive open of the company file.
template <typename Work>
CleanupResult in_one_transaction(const QString& data_file, const db::RetryPolicy& policy,
                                 Work work) {
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
        if (!db)
            return result(CleanupResult::Status::Failed, QStringLiteral("the data file is in use"));
        {
            db::Transaction txn(*db);
            work(*db);
            txn.commit();
        }
        db->close();
    } catch (const db::DbError& e) {
        return result(CleanupResult::Status::Failed, e.message());
    }
    return result(CleanupResult::Status::Done);
}

}  // namespace

CleanupResult set_all_data_modifiable(const QString& data_file, std::int32_t user_id,
                                      const db::RetryPolicy& policy) {
    if (user_id != kSuperUser) return result(CleanupResult::Status::Refused);
    return in_one_transaction(data_file, policy, [](db::Database& db) {
        db.exec(QStringLiteral("UPDATE inventory SET purchased = 0"));
        db.exec(QStringLiteral("UPDATE bills SET mod = 0"));
    });
}

CleanupResult remove_user_permissions(const QString& data_file, const QString& program_dir,
                                      std::int32_t user_id, const db::RetryPolicy& policy) {
    if (user_id != kSuperUser) return result(CleanupResult::Status::Refused);
    const QString rights = QDir(program_dir).filePath(kRightsFileName);
    return in_one_transaction(data_file, policy, [&](db::Database& db) {
        db.exec(QStringLiteral("UPDATE super SET password = ?"), {QStringLiteral("0")});
        if (!QFileInfo::exists(rights)) return;
        // Committed before the company file's change; when it fails, that
        // change is rolled back with it.
        auto sec = db::open_with_retry(rights, db::OpenMode::Exclusive, policy);
        if (!sec) throw db::DbError(QStringLiteral("the rights file is in use"), QString(), 5, 5);
        sec->exec(QStringLiteral("DELETE FROM menu"));
        sec->close();
    });
}

CleanupResult trouble_shooting(const QString& data_file, std::int32_t user_id,
                               const QString& typed_code) {
    if (user_id != kSuperUser) return result(CleanupResult::Status::Refused);
    try {
        auto db = db::Database::open(data_file, db::OpenMode::Exclusive);
        const QString stored =
            db->scalar(QStringLiteral("SELECT tshoot_code FROM super")).toString();
        if (!verify_password(stored, typed_code)) return result(CleanupResult::Status::WrongCode);
        {
            db::Transaction txn(*db);
            // On an N.P. batch t_sqty is the units sold before it was bought: it stays.
            db->exec(QStringLiteral("UPDATE inventory SET t_sqty = 0, t_fqty = 0 "
                                    "WHERE sup_code IS NOT ?"),
                     {kNpBatch});
            txn.commit();
        }
        db->close();
    } catch (const db::DbError& e) {
        return result(CleanupResult::Status::Failed, e.message());
    }
    return result(CleanupResult::Status::Done);
}

CleanupResult reset_all_users(const QString& data_file, std::int32_t user_id,
                              const db::RetryPolicy& policy) {
    if (user_id != kSuperUser) return result(CleanupResult::Status::Refused);
    return in_one_transaction(data_file, policy, [](db::Database& db) {
        db.exec(QStringLiteral("UPDATE users SET logged = 0"));
    });
}

}  // namespace qb::shell
