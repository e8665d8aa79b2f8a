#pragma once
// Deleting a master record that other records may still use: a manufacturer
// or category that medicines name, a medicine that stands in the inventory.

#include <QString>
#include <functional>

#include "core/db/database.h"
#include "masters/products_outcome.h"
#include "masters/record_use.h"

namespace qb::masters {

struct UnusedRecordDelete {
    store::RecordUse sql;
    Outcome in_use;  // the refusal when a use is found
    // When the store gives exists_sql: the refusal of a record gone meanwhile.
    Outcome gone = {};
};

// A record still in use is refused; then `confirm` (when given), asked while
// the file is free, may decline: cancelled, with the focus back on the list;
// then, as one event, the use is checked again and the record is deleted. A
// data file that fails is a refusal that says so.
Outcome delete_unused_record(const QString& data_file, qint64 code, const UnusedRecordDelete& d,
                             const std::function<bool()>& confirm,
                             const db::RetryPolicy& retry = {});

}  // namespace qb::masters
