/*
 * Keeps one shared time stamp that moves forward with the stations' clocks. Reading uses a shared
 * read-only open, while advancing and resetting go through clock_event, which compares and writes
 * within one event so that no other station's write falls between. Stamps are compared as text,
 * which works because normalised and key_of give them a sortable form.
 */
#include "station/shared_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include "core/db/event.h"
#include "core/program_dir.h"
#include "station/clock_store.h"

namespace qb::station {

namespace {

// "9:05" becomes "09:05"; text that is no time counts as "00:00". The fixed width matters, since
// as text "9:05" would sort after "10:00".
QString normalised(const QString& jkl) {
    const QTime t = QTime::fromString(jkl.trimmed(), QStringLiteral("H:mm"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00");
}

QString clock_path(const QString& program_dir) {
    return QDir(program_dir).filePath(kClockFileName);
}

// One event on the clock file, answering what `work` answers; false when the
// file does not exist or the event fails. A file made before the stamp kept
// its day gets the day column here, whatever `work` answers.
template <typename Work>
bool clock_event(const QString& program_dir, const db::RetryPolicy& policy, Work&& work) {
    const QString path = clock_path(program_dir);
    if (!QFileInfo::exists(path)) return false;
    bool answer = false;
    const Outcome o = db::write_event(
        path,
        [&](db::Database& db) {
            // The column is added before `work` runs, because the write inside tick names it.
            if (db.has_table(QStringLiteral("emit")) && !store::clock_has_day(db))
                store::add_clock_day(db);
            answer = work(db);
            return Outcome::done();
        },
        policy);
    // `answer` is set before the event has finished, so it counts only when the event itself
    // succeeded.
    return o.ok && answer;
}

// The ISO day leads, so "2024-03-01 23:59" sorts before "2024-03-02 00:00". Without a day the key
// starts with a space, which sorts before any digit, so a dayless stamp is older than every dated
// one.
QString key_of(const QDate& day, const QString& hhmm) {
    return (day.isValid() ? day.toString(Qt::ISODate) : QString()) + u' ' + hhmm;
}

bool tick(db::Database& db, const QDateTime& now) {
    const auto stamp = store::clock_stamp(db);
    if (!stamp) return false;
    const QString current = now.time().toString(QStringLiteral("HH:mm"));
    // The comparison is strict: a second tick within the same minute writes nothing and returns
    // false.
    if (!(key_of(stamp->day, normalised(stamp->jkl)) < key_of(now.date(), current))) return false;
    store::write_clock_stamp(db, stamp->row, current, now.date());
    return true;
}

}  // namespace

std::optional<ClockStamp> read_shared_clock(const QString& program_dir,
                                            const db::RetryPolicy& policy) {
    const QString path = clock_path(program_dir);
    if (!QFileInfo::exists(path)) return std::nullopt;
    try {
        auto db = db::open_with_retry(path, db::OpenMode::SharedReadOnly, policy);
        if (!db) return std::nullopt;
        const auto stamp = store::clock_stamp(*db);
        if (!stamp) return std::nullopt;
        return ClockStamp{normalised(stamp->jkl), stamp->day};
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

bool advance_shared_clock(const QString& program_dir, const QDateTime& now,
                          const db::RetryPolicy& policy) {
    return clock_event(program_dir, policy, [&](db::Database& db) { return tick(db, now); });
}

bool reset_shared_clock(const QString& program_dir, const QDateTime& now,
                        const db::RetryPolicy& policy) {
    return clock_event(program_dir, policy, [&](db::Database& db) {
        const auto stamp = store::clock_stamp(db);
        if (!stamp) return false;
        store::write_clock_stamp(db, stamp->row, QStringLiteral("00:00"), QDate());
        // tick reads the stamp again and finds the one just cleared, so a later time left by
        // another station cannot hold it back. Its answer is not needed, as the reset has already
        // written.
        tick(db, now);
        return true;
    });
}

}  // namespace qb::station
