#include "core/db/event.h"

#include <sqlite3.h>

namespace qb::db {

Event::Event(const QString& path, const RetryPolicy& policy) {
    db_ = open_with_retry(path, OpenMode::Exclusive, policy);
    if (!db_)
        throw DbError(QStringLiteral("the data file is held by another station"), QString(),
                      SQLITE_BUSY, SQLITE_BUSY);
    txn_ = std::make_unique<Transaction>(*db_);
}

Event::~Event() {
    txn_.reset();  // rolls back unless committed
    db_.reset();
}

void Event::commit() {
    txn_->commit();
    txn_.reset();
    db_->close();
}

}  // namespace qb::db
