/*
 * Runs the login's SQL on the connection it is handed and keeps no state between calls. Nothing
 * here catches a database error, so it reaches the caller, which decides whether the login can go
 * on.
 */
#include "shell/login_store.h"

namespace qb::shell::store {

std::optional<LoginUserRow> login_user(db::Database& db, const QString& name) {
    const auto row = db.query_one(QStringLiteral("SELECT userid, \"user\", password, logged "
                                                 "FROM users WHERE upper(\"user\") = upper(?)"),
                                  {name});
    if (!row) return std::nullopt;
    return LoginUserRow{row->integer(QStringLiteral("userid")), row->text(QStringLiteral("user")),
                        row->text(QStringLiteral("password")), row->yes(QStringLiteral("logged"))};
}

void set_user_password(db::Database& db, qint64 user_id, const QString& password_hash) {
    db.exec(QStringLiteral("UPDATE users SET password = ? WHERE userid = ?"),
            {password_hash, user_id});
}

void mark_logged(db::Database& db, qint64 user_id, bool logged) {
    db.exec(QStringLiteral("UPDATE users SET logged = ? WHERE userid = ?"), {logged, user_id});
}

void clear_logged_by_name(db::Database& db, const QString& name) {
    db.exec(QStringLiteral("UPDATE users SET logged = ? WHERE upper(\"user\") = upper(?)"),
            {false, name});
}

QString password_mask(db::Database& db) {
    return db.scalar(QStringLiteral("SELECT pass_char FROM super")).toString();
}

// Selects every column by *, because apply_settings asks the row which fields it has and picks
// defaults for those an older file lacks. A fixed column list would fail on such a file.
std::optional<db::Row> settings_row(db::Database& db) {
    return db.query_one(QStringLiteral("SELECT * FROM super"));
}

// Has no WHERE: super is treated as a table of one row.
void set_vat_code(db::Database& db, const QString& code) {
    db.exec(QStringLiteral("UPDATE super SET pasword_tax = ?"), {code});
}

void ensure_bar_code_index(db::Database& db) {
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS bar_code ON inventory (bar_code)"));
}

}  // namespace qb::shell::store
