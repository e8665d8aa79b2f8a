#pragma once
// The statements of the unfinished-entries list, on a file the caller has open.

#include <QString>
#include <vector>

#include "core/db/database.h"

namespace qb::shell::store {

struct OpenEntry {
    qint64 srno = 0;
    qint64 op = 0;
    QString user_name;  // "" when the user no longer exists
};

// The bills whose lines still carry a temporary serial: one row per distinct
// serial, user and kind, ordered by user id, serial and kind.
std::vector<OpenEntry> open_bills(db::Database& db);
// The same for the stock documents.
std::vector<OpenEntry> open_stock_documents(db::Database& db);

}  // namespace qb::shell::store
