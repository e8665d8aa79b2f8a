/*
 * Keeps one exclusive handle and a savepoint inside its transaction, so that closing the handle
 * commits only what the savepoint kept.
 */
#include "core/db/event.h"

#include <sqlite3.h>

namespace qb::db {

Event::Event(const QString& path, const RetryPolicy& policy) {
    db_ = open_with_retry(path, OpenMode::Exclusive, policy);
    if (!db_)
        throw DbError(QStringLiteral("the data file is held by another station"), QString(),
                      SQLITE_BUSY, SQLITE_BUSY);
    changes_at_start_ = db_->total_changes();
    txn_ = std::make_unique<Transaction>(*db_);
}

bool Event::attach_exclusive(const QString& path, const QString& alias, const RetryPolicy& policy) {
    if (db_->total_changes() != changes_at_start_)
        throw DbError(QStringLiteral("a file is attached to an event only before it writes"),
                      QString(), SQLITE_MISUSE, SQLITE_MISUSE);
    // The handle attaches only with no Transaction open, so the savepoint ends here and begins
    // again after success or a DbError.
    txn_.reset();  // empty: nothing is lost
    bool attached = false;
    try {
        attached = db_->attach_exclusive(path, alias, policy);
    } catch (const DbError&) {
        txn_ = std::make_unique<Transaction>(*db_);
        throw;
    }
    txn_ = std::make_unique<Transaction>(*db_);
    return attached;
}

// The savepoint must go first: closing the handle commits whatever was not rolled back.
Event::~Event() {
    txn_.reset();  // rolls back unless committed
    db_.reset();
}

void Event::commit() {
    txn_->commit();
    txn_.reset();
    // Committing the savepoint makes nothing durable; this close commits the exclusive
    // transaction.
    db_->close();
}

}  // namespace qb::db
