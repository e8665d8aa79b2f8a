/*
 * Runs the single statements on the users table, each on a database the caller already holds open.
 * No function here opens a transaction, so what user_name_taken, user_password or user_in_use
 * finds still holds at the following write only when both run under the same open. Passwords pass
 * through as given: hashing and comparing are left to the caller, and the column is read and
 * written as plain text.
 */
#include "shell/users_store.h"

namespace qb::shell::store {

bool user_name_taken(db::Database& db, const QString& name, qint64 except) {
    // Both sides go through upper(), so "Ann" clashes with "ANN". Leaving out the id `except` lets
    // a rename keep the user's own name or change only its letter case.
    return db
        .query_one(QStringLiteral("SELECT userid FROM users WHERE upper(\"user\") = upper(?) "
                                  "AND userid <> ?"),
                   {name, except})
        .has_value();
}

void insert_user(db::Database& db, const QString& name, const QString& password_hash) {
    db.exec(QStringLiteral("INSERT INTO users (\"user\", password, logged) VALUES (?, ?, 0)"),
            {name, password_hash});
}

std::optional<QString> user_password(db::Database& db, qint64 user_id) {
    const auto row =
        db.query_one(QStringLiteral("SELECT password FROM users WHERE userid = ?"), {user_id});
    // No row means the user is gone, which stays distinct from a row whose password is empty.
    if (!row) return std::nullopt;
    return row->text(QStringLiteral("password"));
}

std::optional<QString> user_name(db::Database& db, qint64 user_id) {
    const auto row =
        db.query_one(QStringLiteral("SELECT \"user\" FROM users WHERE userid = ?"), {user_id});
    if (!row) return std::nullopt;
    return row->text(QStringLiteral("user"));
}

std::vector<UserRow> users_by_name(db::Database& db) {
    std::vector<UserRow> users;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT userid, \"user\", logged FROM users ORDER BY \"user\""))) {
        users.push_back({r.integer(QStringLiteral("userid")), r.text(QStringLiteral("user")),
                         r.yes(QStringLiteral("logged"))});
    }
    return users;
}

void update_user(db::Database& db, qint64 user_id, const QString& name,
                 const QString& password_hash) {
    db.exec(QStringLiteral("UPDATE users SET \"user\" = ?, password = ? WHERE userid = ?"),
            {name, password_hash, user_id});
}

UserUse user_in_use(db::Database& db, qint64 user_id) {
    struct Use {
        const char* sql;
        UserUse use;
    };
    // The order decides the answer when several tables match: a user found in both daybok and
    // bills is reported as DayBook. The inventory table holds the user id in usercode, not userid.
    static const Use uses[] = {
        {"SELECT 1 FROM daybok WHERE userid = ? LIMIT 1", UserUse::DayBook},
        {"SELECT 1 FROM inventory WHERE usercode = ? LIMIT 1", UserUse::Purchases},
        {"SELECT 1 FROM bills WHERE userid = ? LIMIT 1", UserUse::Bills},
    };
    for (const Use& u : uses) {
        if (db.query_one(QString::fromLatin1(u.sql), {user_id})) return u.use;
    }
    return UserUse::None;
}

int delete_user_row(db::Database& db, qint64 user_id) {
    return db.exec(QStringLiteral("DELETE FROM users WHERE userid = ?"), {user_id});
}

}  // namespace qb::shell::store
