#pragma once
// The login: the user list, the user and password check, the logged-in mark,
// the settings copied into the shared state, and the rights-row check. Each
// step is one exclusive open and one transaction; the second-login question is
// asked with the file closed, and the user is read again after it.

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "core/db/database.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/outcome.h"

namespace qb::shell {

inline constexpr int kLoginOpenTries = 10000;

struct LoginUser {
    QString name_upper;
    qint64 id = 0;
};

// Where the login window goes after a refusal.
enum class LoginFocus {
    None,
    UserList,
    Password,    // emptied first
    EndProgram,  // the program ends once the box is shown
    Repair,      // the file could not be opened: the repair window takes over
};
using LoginOutcome = qb::BasicOutcome<LoginFocus>;

struct LoginLoad {
    // Refused with the focus on Repair when every try of the open failed, and
    // with "NO USER LIST FOUND." (ending the program) when there are no users.
    LoginOutcome outcome;
    std::vector<LoginUser> users;
    QString pass_char;
};

// Makes the company file, temp.mdb and report.mdb writable where they exist.
void clear_file_attributes(const QString& program_dir, const QString& data_file);

// The load: opens the file exclusively (up to kLoginOpenTries tries unless the
// policy sets its own limit), lists the users by name and reads the password
// mask character.
LoginLoad load_login(const QString& data_file, db::RetryPolicy policy = {});

struct CheckedUser {
    qint64 id = 0;
    QString name;  // as stored
    bool logged = false;
};

// OK's first part: upgrades the schema, finds the user (without case) and
// checks the password. A clear-text password of an older file is replaced by
// its hash once it matched.
LoginOutcome check_user(const QString& data_file, const QString& selected_name,
                        const QString& typed_password, CheckedUser& user,
                        const db::RetryPolicy& policy = {});

// OK's second part, after the welcome pause: the logged-in mark (asking
// confirm_second_login when the user is marked already; the super user is
// never marked), the financial year and VAT regime, the rights row (every user
// but the super user must have one; any failure to read it turns him away), the
// settings, and the bar-code index. Fills the shared state.
LoginOutcome finish_login(const QString& data_file, const QString& program_dir,
                          const CheckedUser& user,
                          const std::function<bool()>& confirm_second_login, Module1& m,
                          const db::RetryPolicy& policy = {});

// The settings of the `super` row into the shared state.
void apply_settings(const db::Row& super, Module1& m);
// The VAT regime for a stored `pasword_tax`: "4" 2, "5" 22, "6" 222, else 0.
std::int16_t vat_regime_of(const QString& pasword_tax);

// "Zandrik running for <company>. USER :<USER>.  <dd dddd, MMMM, yyyy>"
QString main_window_caption(const QString& company, const QString& user_name, const QDate& today);

// Clears a user's logged-in mark (by name, without case); not done when the
// file cannot be written.
LoginOutcome clear_logged_mark(const QString& data_file, const QString& user_name,
                               const db::RetryPolicy& policy = {});

}  // namespace qb::shell
