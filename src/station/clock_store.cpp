/*
 * Reads and writes the time stamp held in the first row of table emit, on a file that may lack the
 * day column. Reading copes with both forms, but write_clock_stamp names jkl_date, so
 * add_clock_day must have run first on a file without it.
 */
#include "station/clock_store.h"

#include "core/schema/schema.h"

namespace qb::station::store {

namespace {
const QString kTable = QStringLiteral("emit");
const QString kDayColumn = QStringLiteral("jkl_date");
}  // namespace

bool clock_has_day(db::Database& db) { return db.has_column(kTable, kDayColumn); }

void add_clock_day(db::Database& db) {
    for (const schema::Table& t : schema::clock_tables()) {
        // The column's definition comes from the schema, so an upgraded file gets the same column
        // the schema describes.
        if (const schema::Column* c = t.column(kDayColumn))
            db.exec(QStringLiteral("ALTER TABLE emit ADD COLUMN ") + schema::column_definition(*c));
    }
}

std::optional<StoredStamp> clock_stamp(db::Database& db) {
    // Naming a missing column would fail the whole statement, so the query is chosen by what the
    // file has.
    const bool has_day = clock_has_day(db);
    const auto row = db.query_one(
        has_day ? QStringLiteral("SELECT rowid AS rid, jkl, jkl_date FROM emit ORDER BY rowid")
                : QStringLiteral("SELECT rowid AS rid, jkl FROM emit ORDER BY rowid"));
    if (!row) return std::nullopt;
    return StoredStamp{row->integer(QStringLiteral("rid")), row->text(QStringLiteral("jkl")),
                       has_day ? row->date(kDayColumn) : QDate()};
}

void write_clock_stamp(db::Database& db, qint64 row, const QString& jkl, const QDate& day) {
    db.exec(QStringLiteral("UPDATE emit SET jkl = ?, jkl_date = ? WHERE rowid = ?"),
            {jkl, day.isValid() ? QVariant(day) : QVariant(), row});
}

}  // namespace qb::station::store
