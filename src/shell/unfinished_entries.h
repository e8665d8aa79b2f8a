#pragma once
// The unfinished entries: bills and stock documents whose lines still carry a
// temporary serial (srno above 0), with the user who keys them and their kind.

#include <QString>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::shell {

// The kind of a bill by its `op` ("" for an unknown one).
QString bill_kind(qint64 op);
// The kind of a stock document by its `op` ("" for an unknown one).
QString stock_kind(qint64 op);

struct UnfinishedEntry {
    int serial = 0;     // numbered from 1, bills and stock documents each on their own
    QString user_name;  // "" when the user no longer exists
    QString kind;
    qint64 srno = 0;
    bool stock = false;  // false: a bill
};

struct UnfinishedEntries {
    // Refused with the box to show when the read failed or found nothing.
    Outcome outcome;
    std::vector<UnfinishedEntry> rows;  // the bills first, then the stock documents
};

// One row per distinct serial, user and kind, each part ordered by user id.
// Read under a shared read-only open.
UnfinishedEntries list_unfinished_entries(const QString& data_file,
                                          const db::RetryPolicy& policy = {});

}  // namespace qb::shell
