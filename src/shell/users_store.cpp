#include "shell/users_store.h"

#include "core/db/event.h"
#include "core/messages.h"
#include "core/password.h"
#include "shell/admin_text.h"

namespace qb::shell {

namespace {

using Focus = UserFocus;
namespace t = admin_text;

constexpr qint64 kSuperUser = 1;

// A refusal; one without a message only moves the focus.
UserOutcome refused(const QString& message, const QString& title, Focus focus = Focus::None) {
    if (message.isEmpty()) return UserOutcome::cancelled(focus);
    return UserOutcome::refuse(message, title, msg::Icon::Information, focus);
}

// Done, saying so in a box without a title of its own.
UserOutcome done_saying(const QString& message) {
    UserOutcome o = UserOutcome::done_saying(
        {message, QString(), msg::Buttons::Ok, msg::Icon::None, std::nullopt});
    o.focus = Focus::List;
    return o;
}

std::unique_ptr<db::Database> open_exclusive(const QString& data_file,
                                             const db::RetryPolicy& policy) {
    return db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
}

// ---- the store: statements on an open file

// Whether another user than `except` has the name, in any letter case.
bool name_taken(db::Database& db, const QString& name, qint64 except = 0) {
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

}  // namespace

UserOutcome add_user(const QString& data_file, const QString& name, const QString& password,
                     const QString& retype, const Confirm& confirm, const db::RetryPolicy& policy) {
    const QString user = name.trimmed();
    const QString pass = password.trimmed();
    if (user.isEmpty()) return refused(t::kInvalidUserName, t::kInvalidDataTitle, Focus::Name);
    if (pass.isEmpty()) return refused(t::kNullPassword, t::kInvalidDataDotTitle);
    if (retype.trimmed() != pass) return refused(t::kConfirmAgain, t::kRegretTitle, Focus::Retype);
    try {
        // The name is checked before the question, and again under the lock:
        // another station may have taken it while the question was open.
        {
            auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
            if (name_taken(*db, user))
                return refused(t::kNameCreated, t::kRegretTitle, Focus::Name);
        }
        if (confirm && !confirm()) return UserOutcome::cancelled();
        db::Event event(data_file, policy);
        if (name_taken(event.db(), user))
            return refused(t::kNameCreated, t::kRegretTitle, Focus::Name);
        insert_user(event.db(), user, hash_password(pass));
        event.commit();
    } catch (const db::DbError& e) {
        return UserOutcome::write_failed(e.message());
    }
    return UserOutcome::done();
}

UserListing list_users(const QString& data_file, const QString& super_password,
                       const db::RetryPolicy& policy) {
    UserListing listing;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        const auto super = db->query_one(
            QStringLiteral("SELECT password FROM users WHERE userid = ?"), {kSuperUser});
        if (!super || !password_matches(super->text(QStringLiteral("password")), super_password)) {
            listing.outcome = UserOutcome::cancelled();
            return listing;
        }
        for (const db::Row& r :
             db->query(QStringLiteral("SELECT \"user\", logged FROM users ORDER BY \"user\""))) {
            listing.users.push_back(
                {r.text(QStringLiteral("user")), r.yes(QStringLiteral("logged"))});
        }
    } catch (const db::DbError& e) {
        listing.outcome = UserOutcome::read_failed(e.message());
    }
    return listing;
}

UserList refresh_users(const QString& data_file, const db::RetryPolicy& policy) {
    UserList list;
    try {
        auto db = open_exclusive(data_file, policy);
        for (const db::Row& r :
             db->query(QStringLiteral("SELECT userid, \"user\" FROM users ORDER BY \"user\""))) {
            list.users.push_back(
                {r.integer(QStringLiteral("userid")), r.text(QStringLiteral("user"))});
        }
        db->close();
    } catch (const db::DbError& e) {
        list.outcome = UserOutcome::read_failed(e.message());
        return list;
    }
    list.outcome = list.users.empty() ? refused(t::kNoUsers, t::kRegretTitle, Focus::Name)
                                      : UserOutcome::done();
    return list;
}

ChosenUser choose_user(const QString& data_file, qint64 user_id, const db::RetryPolicy& policy) {
    ChosenUser chosen;
    try {
        auto db = open_exclusive(data_file, policy);
        const auto row =
            db->query_one(QStringLiteral("SELECT \"user\" FROM users WHERE userid = ?"), {user_id});
        db->close();
        if (!row) {
            chosen.outcome = refused(t::kRequiredNotTraced, t::kDataMissingTitle, Focus::List);
            return chosen;
        }
        chosen.name = row->text(QStringLiteral("user"));
        chosen.outcome = UserOutcome::done();
        chosen.outcome.focus = Focus::Name;
    } catch (const db::DbError& e) {
        chosen.outcome = UserOutcome::read_failed(e.message());
    }
    return chosen;
}

UserOutcome modify_user(const QString& data_file, qint64 user_id, const QString& name,
                        const QString& old_password, const QString& new_password,
                        const QString& retype, const Confirm& confirm,
                        const db::RetryPolicy& policy) {
    const QString user = name.trimmed();
    const QString old_pass = old_password.trimmed();
    const QString new_pass = new_password.trimmed();
    if (user.isEmpty()) return refused(t::kInvalidUserName, t::kInvalidDataTitle, Focus::Name);
    if (old_pass.isEmpty() || new_pass.isEmpty() || retype.trimmed().isEmpty())
        return refused(QString(), QString(), Focus::OldPassword);
    if (confirm && !confirm()) return UserOutcome::cancelled();
    try {
        db::Event event(data_file, policy);
        db::Database& db = event.db();
        if (name_taken(db, user, user_id))
            return refused(t::kNameInUse, t::kDuplicateTitle, Focus::Name);
        const auto row =
            db.query_one(QStringLiteral("SELECT password FROM users WHERE userid = ?"), {user_id});
        if (!row) return refused(t::kUserNotTraced, t::kDataMissingTitle);
        if (!password_matches(row->text(QStringLiteral("password")).trimmed(), old_pass))
            return refused(t::kInvalidOldPassword, t::kRegretTitle, Focus::Name);
        if (retype.trimmed() != new_pass)
            return refused(t::kConfirmAgain, t::kRegretTitle, Focus::Retype);
        db.exec(QStringLiteral("UPDATE users SET \"user\" = ?, password = ? WHERE userid = ?"),
                {user, hash_password(new_pass), user_id});
        event.commit();
    } catch (const db::DbError& e) {
        return UserOutcome::write_failed(e.message());
    }
    return done_saying(t::kChanged);
}

UserOutcome delete_user(const QString& data_file, qint64 user_id, const db::RetryPolicy& policy) {
    if (user_id <= 0) return refused(QString(), QString(), Focus::List);
    if (user_id == kSuperUser) return refused(t::kSuperOnlyModified, t::kInvalidOperationTitle);
    struct Use {
        const char* sql;
        const QString& message;
    };
    const Use uses[] = {
        {"SELECT 1 FROM daybok WHERE userid = ? LIMIT 1", t::kInDayBook},
        {"SELECT 1 FROM inventory WHERE usercode = ? LIMIT 1", t::kInPurchases},
        {"SELECT 1 FROM bills WHERE userid = ? LIMIT 1", t::kInBookings},
    };
    try {
        db::Event event(data_file, policy);
        for (const Use& u : uses) {
            if (event.db().query_one(QString::fromLatin1(u.sql), {user_id}))
                return refused(u.message, t::kRegretTitle, Focus::List);
        }
        const int gone =
            event.db().exec(QStringLiteral("DELETE FROM users WHERE userid = ?"), {user_id});
        event.commit();
        if (gone == 0) return refused(t::kDataNotTraced, t::kDataMissingTitle);
    } catch (const db::DbError& e) {
        return UserOutcome::write_failed(e.message());
    }
    return done_saying(t::kDeleted);
}

}  // namespace qb::shell
