#pragma once
// A company file in a fresh program directory, with the super user's password
// set and a helper to add rows.

#include <QString>
#include <memory>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/password.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

namespace qb::testing {

inline const QString kSuperPassword = QStringLiteral("Sup3r");

struct AdminCompany {
    AdminCompany() {
        file = make_company(dir, QStringLiteral("Firm"));
        exec("UPDATE users SET password = ? WHERE userid = 1", {hash_password(kSuperPassword)});
        module1().data_file_path = file;
        module1().user_id = 1;
    }
    std::unique_ptr<db::Database> open() const {
        return db::Database::open(file, db::OpenMode::Shared);
    }
    int exec(const char* sql, const db::Params& p = {}) const {
        return open()->exec(QString::fromLatin1(sql), p);
    }
    QVariant scalar(const char* sql, const db::Params& p = {}) const {
        return open()->scalar(QString::fromLatin1(sql), p);
    }
    // Adds a user with a hashed password; returns his id.
    qint64 add(const QString& name, const QString& password = QStringLiteral("pw")) const {
        auto db = open();
        db->exec(QStringLiteral("INSERT INTO users (\"user\", password, logged) VALUES (?, ?, 0)"),
                 {name, hash_password(password)});
        return db->last_insert_id();
    }

    TempProgramDir dir;
    QString file;
};

}  // namespace qb::testing
