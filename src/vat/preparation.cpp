/*
 * Runs the VAT preparation from request to outcome and guards it with the super user check, the
 * access codes and the lock. A run copies the old file to a scratch path, opens that copy
 * read-only, and then does its remaining checks, the deletes, the import and the switch to VAT
 * mode inside one write event on the company file. The code and lock queries open the company file
 * read-only for themselves, so their answers can be out of date by the time a run starts.
 */
#include "vat/preparation.h"

#include <QDir>
#include <QFile>

#include "core/db/event.h"
#include "core/password.h"
#include "vat/preparation_store.h"
#include "vat/vat_store.h"
#include "vat/vat_text.h"

namespace qb::vat {

namespace {

constexpr std::int32_t kSuperUser = 1;

// The tables read from an old file.
const QStringList kOldTables{QStringLiteral("category"),      QStringLiteral("doctors"),
                             QStringLiteral("ledger_acts"),   QStringLiteral("suppliers"),
                             QStringLiteral("manufacturers"), QStringLiteral("medicines"),
                             QStringLiteral("inventory"),     QStringLiteral("compose")};

// The bounds of the copy of an older company file.
constexpr int kOldFileRows = 2'000'000;
constexpr qint64 kOldFileBytes = qint64{1} << 30;

// The private copy, removed however the run ends.
struct ScratchCopy {
    // The base name; the destructor also removes the files that share it under the listed endings.
    QString path;
    ~ScratchCopy() {
        for (const char* end : {"", ".part", "-journal", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(end));
    }
};

// One answer for an old file that cannot be copied, cannot be opened or has no medicines table.
PrepareOutcome invalid_file() {
    return PrepareOutcome::refuse(text::plain_box(text::kInvalidDataFileName), PrepareField::Path);
}

}  // namespace

// False covers a wrong code, another user and a file that could not be opened or read, so the
// caller cannot tell these apart.
bool preparation_code_matches(const QString& data_file, std::int32_t user_id, const QString& typed,
                              const db::RetryPolicy& policy) {
    if (user_id != kSuperUser) return false;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        return db && verify_password(store::vat_preparation_code(*db), typed);
    } catch (const db::DbError&) {
        return false;
    }
}

// An unreadable file gives nullopt rather than false, so that it is not taken for an unlocked one.
std::optional<bool> preparation_locked(const QString& data_file, const db::RetryPolicy& policy) {
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        if (!db) return std::nullopt;
        return store::preparation_locked(*db);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

PrepareResult prepare_for_vat(const QString& data_file, std::int32_t user_id,
                              const PrepareRequest& request, purchases::ImportSource src,
                              const db::RetryPolicy& policy) {
    PrepareResult r;
    if (user_id != kSuperUser) {
        r.outcome = PrepareOutcome::cancelled();
        return r;
    }
    const QString path = request.old_file.trimmed();
    if (path.isEmpty()) {
        r.outcome = PrepareOutcome::refuse(text::kInvalidPath, text::kProductTitle, msg::Icon::None,
                                           PrepareField::Path);
        return r;
    }
    QDir().mkpath(src.scratch_dir);
    // Declared before the database handle, so it is destroyed after it: the copy is closed by the
    // time its files are removed, on the early returns too.
    ScratchCopy copy{QDir(src.scratch_dir).filePath(QStringLiteral("vat_old_file.db"))};
    // src was passed by value, so these settings replace the caller's for this run without
    // changing the caller's object.
    src.tables = kOldTables;
    // The shop's own older file holds its whole stock and accounts, not one bill.
    src.max_rows = kOldFileRows;
    src.max_bytes = kOldFileBytes;
    if (!purchases::copy_supplier_file(path, copy.path, src)) {
        r.outcome = invalid_file();
        return r;
    }
    std::unique_ptr<db::Database> old;
    try {
        old = db::Database::open(copy.path, db::OpenMode::SharedReadOnly);
        // Without products no batch or composition could be placed, and the run would only empty
        // the company's stock.
        if (!old->has_table(QStringLiteral("medicines"))) {
            r.outcome = invalid_file();
            return r;
        }
    } catch (const db::DbError&) {
        r.outcome = invalid_file();
        return r;
    }
    // Both refusals come before the first delete, so a refused run has changed nothing. The import
    // comes after the deletes because it only adds rows.
    r.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            // The lock may have been set since the code was asked.
            if (store::preparation_locked(db) &&
                !(request.rerun_code &&
                  verify_password(store::vat_accounts_code(db), *request.rerun_code)))
                return PrepareOutcome::refuse(text::plain_box(text::kInvalidPassword));
            if (store::holds_sales_or_vouchers(db))
                return PrepareOutcome::refuse(text::kFileInUse, text::kProductTitle,
                                              msg::Icon::Critical);
            store::delete_replaced_rows(db);
            r.counts = import_old_file(db, *old, request.options);
            store::switch_to_vat_mode(db);
            return PrepareOutcome::done_saying(skip_note(r.counts));
        },
        policy, PrepareField::Path);
    // The lambda fills the counts before the event has ended, so after a failure they would
    // describe rows that are not in the file.
    if (!r.outcome.ok) r.counts = {};
    return r;
}

// Products dropped for their packing are not named here; they show only through their batches in
// the last figure.
msg::Message skip_note(const ImportCounts& c) {
    return text::plain_box(text::kSkipNote + QString::number(c.skipped_makers) + text::kSkipCat +
                           QString::number(c.skipped_categories) + text::kSkipStock +
                           QString::number(c.skipped_batches));
}

// Once this has succeeded, prepare_for_vat refuses any request without the right re-run code.
Outcome lock_preparation(const QString& data_file, std::int32_t user_id,
                         const db::RetryPolicy& policy) {
    if (user_id != kSuperUser) return Outcome::cancelled();
    return db::write_event(
        data_file,
        [](db::Database& db) {
            store::lock_preparation(db);
            return Outcome::done();
        },
        policy);
}

}  // namespace qb::vat
