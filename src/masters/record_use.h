#pragma once
// The statements a store gives for deleting a master record that other
// records may still use. Each binds the record's code as its only value.

#include <QString>

namespace qb::masters::store {

struct RecordUse {
    QString used_sql;  // finds a row that uses the record
    QString delete_sql;
    QString exists_sql = {};  // when given: finds the record itself
};

}  // namespace qb::masters::store
