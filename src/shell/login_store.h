#pragma once
// The login's statements, on a file the caller has open. The user list itself
// is read with the users store's users_by_name.

#include <QString>
#include <optional>

#include "core/db/database.h"

namespace qb::shell::store {

struct LoginUserRow {
    qint64 id = 0;
    QString name;      // as stored
    QString password;  // a hash, or the clear text of an older file
    bool logged = false;
};

// The user of a name, compared without case; none when there is no such user.
std::optional<LoginUserRow> login_user(db::Database& db, const QString& name);
void set_user_password(db::Database& db, qint64 user_id, const QString& password_hash);
// Sets or clears a user's logged-in mark.
void mark_logged(db::Database& db, qint64 user_id, bool logged);
// Clears the logged-in mark of the user of a name, compared without case.
void clear_logged_by_name(db::Database& db, const QString& name);

// The password box's masking character as stored (may be empty).
QString password_mask(db::Database& db);
// The settings row; none when the file has none.
std::optional<db::Row> settings_row(db::Database& db);
// Writes the VAT regime code (super.pasword_tax).
void set_vat_code(db::Database& db, const QString& code);
// Makes the batches' bar-code index when it is missing.
void ensure_bar_code_index(db::Database& db);

}  // namespace qb::shell::store
