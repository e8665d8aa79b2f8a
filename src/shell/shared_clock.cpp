/*
 * Keeps a day and a time of day in the first row of the clock file's `emit` table, as a stamp that
 * moves only forward unless it is reset. Readers open the file shared and take it as it is;
 * advancing and resetting open it exclusively through open_clock, which first adds a missing day
 * column, and both write the new time through tick. A missing file, a missing row or a database
 * error gives an empty or false answer instead of an exception.
 */
#include "shell/shared_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include "core/program_dir.h"
#include "core/schema/schema.h"

namespace qb::shell {

namespace {

const QString kDayColumn = QStringLiteral("jkl_date");

// Pads the hour so that times compare correctly as text: "9:05" becomes "09:05", which sorts
// before "10:00" as it should. Text that is no time counts as midnight.
QString normalised(const QString& jkl) {
    const QTime t = QTime::fromString(jkl.trimmed(), QStringLiteral("H:mm"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00");
}

// Opens the clock file exclusively; nullptr when it does not exist. A file
// made before the stamp kept its day gets the day column here.
std::unique_ptr<db::Database> open_clock(const QString& program_dir,
                                         const db::RetryPolicy& policy) {
    const QString path = QDir(program_dir).filePath(kClockFileName);
    if (!QFileInfo::exists(path)) return nullptr;
    auto db = db::open_with_retry(path, db::OpenMode::Exclusive, policy);
    if (db && db->has_table(QStringLiteral("emit")) &&
        !db->has_column(QStringLiteral("emit"), kDayColumn)) {
        for (const schema::Table& t : schema::clock_tables()) {
            if (const schema::Column* c = t.column(kDayColumn))
                db->exec(QStringLiteral("ALTER TABLE emit ADD COLUMN ") +
                         schema::column_definition(*c));
        }
    }
    return db;
}

std::optional<db::Row> first_row(db::Database& db) {
    return db.query_one(
        QStringLiteral("SELECT rowid AS rid, jkl, jkl_date FROM emit ORDER BY rowid"));
}

// Builds a text key that sorts by day, then time. Without a valid day the key starts with the
// space, which sorts before any digit, so a stamp with no day is older than every dated one.
QString key_of(const QDate& day, const QString& hhmm) {
    return (day.isValid() ? day.toString(Qt::ISODate) : QString()) + u' ' + hhmm;
}

bool tick(db::Database& db, const QDateTime& now) {
    const auto row = first_row(db);
    if (!row) return false;
    const QString stored =
        key_of(row->date(QStringLiteral("jkl_date")), normalised(row->text(QStringLiteral("jkl"))));
    const QString current = now.time().toString(QStringLiteral("HH:mm"));
    // Only a strictly later minute is written. With 09:05 stored for today, a call at 09:05 or
    // 09:04 changes nothing and one at 09:06 writes; a station whose clock runs behind cannot pull
    // the stamp back.
    if (!(stored < key_of(now.date(), current))) return false;
    db.exec(QStringLiteral("UPDATE emit SET jkl = ?, jkl_date = ? WHERE rowid = ?"),
            {current, now.date(), row->integer(QStringLiteral("rid"))});
    return true;
}

}  // namespace

std::optional<ClockStamp> read_shared_clock(const QString& program_dir,
                                            const db::RetryPolicy& policy) {
    const QString path = QDir(program_dir).filePath(kClockFileName);
    if (!QFileInfo::exists(path)) return std::nullopt;
    try {
        auto db = db::open_with_retry(path, db::OpenMode::SharedReadOnly, policy);
        if (!db) return std::nullopt;
        // A read-only open cannot add the day column as open_clock does, so an older file is read
        // without it and yields a stamp with an invalid day.
        const bool has_day = db->has_column(QStringLiteral("emit"), kDayColumn);
        const auto row =
            db->query_one(has_day ? QStringLiteral("SELECT jkl, jkl_date FROM emit ORDER BY rowid")
                                  : QStringLiteral("SELECT jkl FROM emit ORDER BY rowid"));
        if (!row) return std::nullopt;
        return ClockStamp{normalised(row->text(QStringLiteral("jkl"))),
                          has_day ? row->date(QStringLiteral("jkl_date")) : QDate()};
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

// True means that the stamp was written; false covers both a stamp already as late as `now` and a
// file that could not be used.
bool advance_shared_clock(const QString& program_dir, const QDateTime& now,
                          const db::RetryPolicy& policy) {
    try {
        auto db = open_clock(program_dir, policy);
        if (!db) return false;
        const bool wrote = tick(*db, now);
        db->close();
        return wrote;
    } catch (const db::DbError&) {
        return false;
    }
}

bool reset_shared_clock(const QString& program_dir, const QDateTime& now,
                        const db::RetryPolicy& policy) {
    try {
        auto db = open_clock(program_dir, policy);
        if (!db) return false;
        const auto row = first_row(*db);
        if (!row) return false;
        // Tick refuses to go back, so the stamp is blanked first. Its key then sorts before any
        // dated one, and the tick below takes `now` even when the old stamp lay in the future.
        db->exec(QStringLiteral("UPDATE emit SET jkl = '00:00', jkl_date = NULL WHERE rowid = ?"),
                 {row->integer(QStringLiteral("rid"))});
        tick(*db, now);
        db->close();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

}  // namespace qb::shell
