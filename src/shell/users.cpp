/*
 * Holds the rules for adding, listing, choosing, changing and deleting users, and reports results
 * as outcomes that can carry a message and the field to focus. Each public function opens the data
 * file for itself and keeps nothing between calls. What can be judged from the arguments alone is
 * checked before the file is touched. Checks against stored rows are made inside db::write_event
 * together with the change itself, so that both see the same data.
 */
#include "shell/users.h"

#include "core/db/event.h"
#include "core/messages.h"
#include "core/password.h"
#include "shell/admin_text.h"
#include "shell/messages.h"
#include "shell/users_store.h"

namespace qb::shell {

namespace {

using Focus = UserFocus;
namespace t = admin_text;

// The user whose password opens the list of names and whom delete_user refuses to remove;
// modify_user makes no exception for this id.
constexpr qint64 kSuperUser = 1;

// A refusal; one without a message only moves the focus.
UserOutcome refused(const QString& message, const QString& title, Focus focus = Focus::None) {
    if (message.isEmpty()) return UserOutcome::cancelled(focus);
    return UserOutcome::refuse(message, title, msg::Icon::Information, focus);
}

// Done, saying so in a box without a title of its own.
UserOutcome done_saying(const QString& message) {
    UserOutcome o = UserOutcome::done_saying(text::plain_box(message));
    o.focus = Focus::List;
    return o;
}

std::unique_ptr<db::Database> open_exclusive(const QString& data_file,
                                             const db::RetryPolicy& policy) {
    return db::open_with_retry(data_file, db::OpenMode::Exclusive, policy);
}

}  // namespace

UserOutcome add_user(const QString& data_file, const QString& name, const QString& password,
                     const QString& retype, const Confirm& confirm, const db::RetryPolicy& policy) {
    const QString user = name.trimmed();
    const QString pass = password.trimmed();
    if (user.isEmpty()) return refused(t::kInvalidUserName, t::kInvalidDataTitle, Focus::Name);
    if (pass.isEmpty()) return refused(t::kNullPassword, t::kInvalidDataDotTitle);
    // Both sides are compared trimmed, so "abc " and "abc" agree, and the hash below is made from
    // "abc".
    if (retype.trimmed() != pass) return refused(t::kConfirmAgain, t::kRegretTitle, Focus::Retype);
    // The name is checked before the question, and again under the lock:
    // another station may have taken it while the question was open.
    try {
        // The handle lives only in this try block, so it is gone before the question is asked and
        // before write_event opens the file again.
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        if (store::user_name_taken(*db, user))
            return refused(t::kNameCreated, t::kRegretTitle, Focus::Name);
    } catch (const db::DbError& e) {
        return UserOutcome::write_failed(e.message());
    }
    // A caller that passes no function is not asked and goes straight on to the write.
    if (confirm && !confirm()) return UserOutcome::cancelled();
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            if (store::user_name_taken(db, user))
                return refused(t::kNameCreated, t::kRegretTitle, Focus::Name);
            store::insert_user(db, user, hash_password(pass));
            return UserOutcome::done();
        },
        policy);
}

// On success the outcome keeps its default value and only the rows are filled in. The rows carry
// names and logged-in marks, not ids or passwords.
UserListing list_users(const QString& data_file, const QString& super_password,
                       const db::RetryPolicy& policy) {
    UserListing listing;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        const auto super = store::user_password(*db, kSuperUser);
        // A missing super user row and a wrong password end the same way, as cancelled and without
        // rows, so the caller cannot tell them apart.
        if (!super || !password_matches(*super, super_password)) {
            listing.outcome = UserOutcome::cancelled();
            return listing;
        }
        for (const store::UserRow& u : store::users_by_name(*db))
            listing.users.push_back({u.name, u.logged});
    } catch (const db::DbError& e) {
        listing.outcome = UserOutcome::read_failed(e.message());
    }
    return listing;
}

// Opens the file exclusively although it only reads, where list_users makes do with a shared open.
UserList refresh_users(const QString& data_file, const db::RetryPolicy& policy) {
    UserList list;
    try {
        auto db = open_exclusive(data_file, policy);
        for (const store::UserRow& u : store::users_by_name(*db))
            list.users.push_back({u.id, u.name});
        db->close();
    } catch (const db::DbError& e) {
        list.outcome = UserOutcome::read_failed(e.message());
        return list;
    }
    // An empty table counts as a refusal, not as an empty success, so usr_mod's refresh stops
    // before it clears its list.
    list.outcome = list.users.empty() ? refused(t::kNoUsers, t::kRegretTitle, Focus::Name)
                                      : UserOutcome::done();
    return list;
}

ChosenUser choose_user(const QString& data_file, qint64 user_id, const db::RetryPolicy& policy) {
    ChosenUser chosen;
    try {
        auto db = open_exclusive(data_file, policy);
        const auto name = store::user_name(*db, user_id);
        // Closed before the name is looked at, so the file is released whether or not the user was
        // found.
        db->close();
        if (!name) {
            chosen.outcome = refused(t::kRequiredNotTraced, t::kDataMissingTitle, Focus::List);
            return chosen;
        }
        chosen.name = *name;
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
    // All three passwords are required, even for a plain rename: typing the old one again as the
    // new one changes the name and keeps the password. The refusal has no message and only moves
    // the focus.
    if (old_pass.isEmpty() || new_pass.isEmpty() || retype.trimmed().isEmpty())
        return refused(QString(), QString(), Focus::OldPassword);
    if (confirm && !confirm()) return UserOutcome::cancelled();
    const UserOutcome changed = db::write_event(
        data_file,
        [&](db::Database& db) {
            // The id goes along so that a user who keeps the same name is not refused as a
            // duplicate.
            if (store::user_name_taken(db, user, user_id))
                return refused(t::kNameInUse, t::kDuplicateTitle, Focus::Name);
            const auto stored = store::user_password(db, user_id);
            if (!stored) return refused(t::kUserNotTraced, t::kDataMissingTitle);
            if (!password_matches(stored->trimmed(), old_pass))
                return refused(t::kInvalidOldPassword, t::kRegretTitle, Focus::Name);
            // Compared only after the old password: when both are wrong, the old password is the
            // one reported.
            if (retype.trimmed() != new_pass)
                return refused(t::kConfirmAgain, t::kRegretTitle, Focus::Retype);
            store::update_user(db, user_id, user, hash_password(new_pass));
            return UserOutcome::done();
        },
        policy);
    // Covers the refusals above as well as a write that failed; the message of success is made
    // only after the write event has ended.
    if (!changed.ok) return changed;
    return done_saying(t::kChanged);
}

UserOutcome delete_user(const QString& data_file, qint64 user_id, const db::RetryPolicy& policy) {
    // The window sends 0 when no entry is chosen; this moves the focus to the list without a
    // message.
    if (user_id <= 0) return refused(QString(), QString(), Focus::List);
    if (user_id == kSuperUser) return refused(t::kSuperOnlyModified, t::kInvalidOperationTitle);
    const UserOutcome deleted = db::write_event(
        data_file,
        [&](db::Database& db) {
            // Asked within the write event, so entries that other stations saved up to that moment
            // count too. One kind of use is enough to refuse, and only that one is named.
            switch (store::user_in_use(db, user_id)) {
                case store::UserUse::DayBook:
                    return refused(t::kInDayBook, t::kRegretTitle, Focus::List);
                case store::UserUse::Purchases:
                    return refused(t::kInPurchases, t::kRegretTitle, Focus::List);
                case store::UserUse::Bills:
                    return refused(t::kInBookings, t::kRegretTitle, Focus::List);
                case store::UserUse::None:
                    break;
            }
            // No row deleted means the user was already gone, for instance removed at another
            // station since the list was filled.
            if (store::delete_user_row(db, user_id) == 0)
                return refused(t::kDataNotTraced, t::kDataMissingTitle);
            return UserOutcome::done();
        },
        policy);
    if (!deleted.ok) return deleted;
    return done_saying(t::kDeleted);
}

}  // namespace qb::shell
