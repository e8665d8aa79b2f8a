#pragma once
// The users table's statements, on a file the caller has open.

#include <QString>
#include <optional>
#include <vector>

#include "core/db/database.h"

namespace qb::shell::store {

// Whether another user than `except` has the name, in any letter case.
bool user_name_taken(db::Database& db, const QString& name, qint64 except = 0);
void insert_user(db::Database& db, const QString& name, const QString& password_hash);
// The stored password (hash) of a user; none when the user is gone.
std::optional<QString> user_password(db::Database& db, qint64 user_id);
// A user's name; none when the user is gone.
std::optional<QString> user_name(db::Database& db, qint64 user_id);

struct UserRow {
    qint64 id = 0;
    QString name;
    bool logged = false;
};
// Every user, by name.
std::vector<UserRow> users_by_name(db::Database& db);

void update_user(db::Database& db, qint64 user_id, const QString& name,
                 const QString& password_hash);

// Where a user's work is recorded, in the order the delete checks them.
enum class UserUse { None, DayBook, Purchases, Bills };
UserUse user_in_use(db::Database& db, qint64 user_id);
// Rows deleted (0 when the user was already gone).
int delete_user_row(db::Database& db, qint64 user_id);

}  // namespace qb::shell::store
