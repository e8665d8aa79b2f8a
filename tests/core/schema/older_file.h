#pragma once
// A company file in the shape an older release made: the fields that the
// upgrade adds are missing and ledger_acts.code is an AutoNumber.

#include <QString>
#include <QStringList>

namespace qb::testing {

// Makes the file at `path` with a few rows in each upgraded table. Tables
// named in `leave_out` are not made.
void make_older_company_file(const QString& path, const QStringList& leave_out = {});
// Every table's definition and rows, in a stable order, as one text.
QString dump_database(const QString& path);

}  // namespace qb::testing
