#pragma once
// Deleting a master record that other records may still use: a manufacturer
// or category that medicines name, a medicine that stands in the inventory.

#include <QString>
#include <functional>

#include "core/db/database.h"
#include "masters/products_outcome.h"

namespace qb::masters {

// The statements of one such delete; each binds the record's code as its
// only value.
struct UnusedRecordDelete {
    QString used_sql;  // finds a row that uses the record
    Outcome in_use;    // the refusal when one is found
    QString delete_sql;
    // When given: finds the record itself after the confirmation; a record
    // gone meanwhile is refused with `gone`.
    QString exists_sql = {};
    Outcome gone = {};
};

// A record still in use is refused; then `confirm` (when given), asked while
// the file is free, may decline; then, under one exclusive open and one
// transaction, the use is checked again and the record is deleted. A data file
// that fails is a refusal that says so. *refusal (when given) takes the
// refusal's message.
DeleteResult delete_unused_record(const QString& data_file, qint64 code,
                                  const UnusedRecordDelete& d, const std::function<bool()>& confirm,
                                  Outcome* refusal, const db::RetryPolicy& retry = {});

}  // namespace qb::masters
