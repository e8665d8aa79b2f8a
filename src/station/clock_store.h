#pragma once
// The shared clock's statements (table emit of emit.mdb), on a file the caller
// has open.

#include <QDate>
#include <QString>
#include <optional>

#include "core/db/database.h"

namespace qb::station::store {

struct StoredStamp {
    qint64 row = 0;
    QString jkl;  // as stored
    QDate day;    // invalid when none, or when the file keeps no day
};

// Whether the file keeps the stamp's day.
bool clock_has_day(db::Database& db);
// Gives a file made before the stamp kept its day the day column.
void add_clock_day(db::Database& db);
// The first row's stamp; none when the table has no row. A file without the
// day column reads as having no day.
std::optional<StoredStamp> clock_stamp(db::Database& db);
// Writes a row's stamp; an invalid day is stored as none.
void write_clock_stamp(db::Database& db, qint64 row, const QString& jkl, const QDate& day);

}  // namespace qb::station::store
