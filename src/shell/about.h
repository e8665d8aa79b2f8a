#pragma once
// What the About window reads: the firm's name of the open company file.

#include <QString>

#include "core/db/database.h"

namespace qb::shell {

// super.co_name, read under a shared read-only open; empty when the file or
// the row cannot be read.
QString firm_name(const QString& data_file, const db::RetryPolicy& policy = {});

}  // namespace qb::shell
