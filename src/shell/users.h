#pragma once
// The users of a company file: adding, listing, renaming, changing a password
// and deleting. Every write, and every read of the modify window, runs under
// one exclusive open and one transaction; the checks and the write of one
// operation share that open. A question is asked before the open, never while
// the file is held, and what it depends on is checked again under the lock.
// Passwords are kept only as salted hashes.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::shell {

// The box that takes the focus after a users operation.
enum class UserFocus { None, Name, OldPassword, Retype, List };
using UserOutcome = qb::BasicOutcome<UserFocus>;

// Asked before a write ("ACCEPT ?"); true goes on.
using Confirm = std::function<bool()>;

// SAVE of the add window. The name, password and retype are trimmed; an empty
// name or password, a retype that differs or a name taken in any letter case
// is refused.
UserOutcome add_user(const QString& data_file, const QString& name, const QString& password,
                     const QString& retype, const Confirm& confirm,
                     const db::RetryPolicy& policy = {});

struct ListedUser {
    QString name;
    bool logged = false;
};

struct UserListing {
    UserOutcome outcome;            // a wrong password stops it without a box
    std::vector<ListedUser> users;  // may be empty
};

// The user list for the super user, who re-types his own password (compared
// exactly): the names ordered by name and their logged-in marks, never a
// password. Read under a shared read-only open.
UserListing list_users(const QString& data_file, const QString& super_password,
                       const db::RetryPolicy& policy = {});

struct UserEntry {
    qint64 id = 0;
    QString name;
};

struct UserList {
    UserOutcome outcome;  // refused with "NO USERS CREATED." when there are none
    std::vector<UserEntry> users;
};

// Every user ordered by name, each with his id.
UserList refresh_users(const QString& data_file, const db::RetryPolicy& policy = {});

struct ChosenUser {
    UserOutcome outcome;
    QString name;
};

// The stored name of the chosen user.
ChosenUser choose_user(const QString& data_file, qint64 user_id,
                       const db::RetryPolicy& policy = {});

// SAVE of the modify window: renames the chosen user and sets his new
// password, after checking his old one. Empty password boxes stop it with the
// focus on the old-password box and no message.
UserOutcome modify_user(const QString& data_file, qint64 user_id, const QString& name,
                        const QString& old_password, const QString& new_password,
                        const QString& retype, const Confirm& confirm,
                        const db::RetryPolicy& policy = {});

// DELETE of the modify window: refused for the super user and for a user whose
// id is recorded in the day book, the stock batches or the bill lines.
// user_id 0 (nothing chosen) puts the focus on the list.
UserOutcome delete_user(const QString& data_file, qint64 user_id,
                        const db::RetryPolicy& policy = {});

}  // namespace qb::shell
