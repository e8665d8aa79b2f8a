/*
 * Carries out the super user's clean-up commands on the company file. Each command first turns
 * away other users with a silent cancel, then runs statements from the store inside
 * db::write_event. Three of them go through as_one_event, which replaces a failed outcome with one
 * common error box; the trouble-shooting command calls write_event itself because it must tell a
 * wrong code from a failure.
 */
#include "shell/cleanup.h"

#include <QDir>
#include <QFileInfo>

#include "core/db/event.h"
#include "core/password.h"
#include "core/program_dir.h"
#include "shell/cleanup_store.h"
#include "shell/exit_text.h"
#include "shell/messages.h"

namespace qb::shell {

namespace {

namespace t = exit_text;

constexpr std::int32_t kSuperUser = 1;

Outcome process_error() {
    return Outcome::refuse(t::kProcessError, t::kRegretTitle, msg::Icon::Critical);
}

// Runs `work` as one event on the company file; a failure says the process
// failed.
template <typename Work>
Outcome as_one_event(const QString& data_file, const db::RetryPolicy& policy, const Outcome& done,
                     Work work) {
    // The success outcome is handed back from inside the event, so it reaches the caller only if
    // write_event itself reports success.
    const Outcome o = db::write_event(
        data_file,
        [&](db::Database& db) {
            work(db);
            return done;
        },
        policy);
    // The detail of the failure is dropped here; the user sees the general process error instead.
    return o.ok ? o : process_error();
}

}  // namespace

Outcome set_all_data_modifiable(const QString& data_file, std::int32_t user_id,
                                const db::RetryPolicy& policy) {
    if (user_id != kSuperUser) return Outcome::cancelled();
    return as_one_event(
        data_file, policy,
        Outcome::done_saying({t::kOperationSuccessful, t::kAcknowledgementTitle, msg::Buttons::Ok,
                              msg::Icon::Information, std::nullopt}),
        store::release_all_documents);
}

Outcome remove_user_permissions(const QString& data_file, const QString& program_dir,
                                std::int32_t user_id, const db::RetryPolicy& policy) {
    if (user_id != kSuperUser) return Outcome::cancelled();
    const QString rights = QDir(program_dir).filePath(kRightsFileName);
    // The rights file's event runs nested inside the company file's event, so the company change
    // is still uncommitted while the rights are deleted. The inner error handler rethrows instead
    // of returning an outcome; a returned one would be ignored here and the company change would
    // go on to commit.
    return as_one_event(data_file, policy, Outcome::done(), [&](db::Database& db) {
        store::clear_company_number(db);
        if (!QFileInfo::exists(rights)) return;
        // Committed before the company file's change; when it fails, that
        // change is rolled back with it.
        db::write_event(
            rights,
            [](db::Database& sec) {
                store::delete_all_rights(sec);
                return Outcome::done();
            },
            policy, [](const db::DbError& e) -> Outcome { throw e; });
    });
}

Outcome trouble_shooting(const QString& data_file, std::int32_t user_id,
                         const QString& typed_code) {
    if (user_id != kSuperUser) return Outcome::cancelled();
    // One try, without the window's busy notice: another station holding the
    // file is a failure.
    db::RetryPolicy once;
    once.max_tries = 1;
    once.on_busy = [](int) {};
    once.on_cleared = [] {};
    const Outcome o = db::write_event(
        data_file,
        [&](db::Database& db) {
            // The code is checked within the same event as the update, and a mismatch leaves
            // before any statement has changed a row.
            if (!verify_password(store::maintenance_code(db), typed_code))
                return Outcome::cancelled();
            store::clear_units_taken(db);
            return Outcome::done();
        },
        once);
    // A wrong code stops without a box; a failure says so.
    return o.ok || !o.has_message() ? o : process_error();
}

Outcome reset_all_users(const QString& data_file, std::int32_t user_id,
                        const db::RetryPolicy& policy) {
    if (user_id != kSuperUser) return Outcome::cancelled();
    return as_one_event(data_file, policy, Outcome::done_saying(text::plain_box(t::kDone)),
                        store::log_out_all_users);
}

}  // namespace qb::shell
