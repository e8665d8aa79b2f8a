#include "station/shared_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

#include "core/db/event.h"
#include "core/program_dir.h"
#include "station/clock_store.h"

namespace qb::station {

namespace {

QString normalised(const QString& jkl) {
    const QTime t = QTime::fromString(jkl.trimmed(), QStringLiteral("H:mm"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00");
}

QString clock_path(const QString& program_dir) {
    return QDir(program_dir).filePath(kClockFileName);
}

// One event on the clock file; nullptr when the file does not exist. A file
// made before the stamp kept its day gets the day column here.
std::unique_ptr<db::Event> open_clock(const QString& program_dir, const db::RetryPolicy& policy) {
    const QString path = clock_path(program_dir);
    if (!QFileInfo::exists(path)) return nullptr;
    auto event = std::make_unique<db::Event>(path, policy);
    if (event->db().has_table(QStringLiteral("emit")) && !store::clock_has_day(event->db()))
        store::add_clock_day(event->db());
    return event;
}

QString key_of(const QDate& day, const QString& hhmm) {
    return (day.isValid() ? day.toString(Qt::ISODate) : QString()) + u' ' + hhmm;
}

bool tick(db::Database& db, const QDateTime& now) {
    const auto stamp = store::clock_stamp(db);
    if (!stamp) return false;
    const QString current = now.time().toString(QStringLiteral("HH:mm"));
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
    try {
        auto event = open_clock(program_dir, policy);
        if (!event) return false;
        const bool wrote = tick(event->db(), now);
        event->commit();
        return wrote;
    } catch (const db::DbError&) {
        return false;
    }
}

bool reset_shared_clock(const QString& program_dir, const QDateTime& now,
                        const db::RetryPolicy& policy) {
    try {
        auto event = open_clock(program_dir, policy);
        if (!event) return false;
        const auto stamp = store::clock_stamp(event->db());
        if (!stamp) {
            event->commit();  // keeps the day column an older file was given
            return false;
        }
        store::write_clock_stamp(event->db(), stamp->row, QStringLiteral("00:00"), QDate());
        tick(event->db(), now);
        event->commit();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

}  // namespace qb::station
