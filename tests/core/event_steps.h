#pragma once
// A small event of three stores on one handle, for the event tests and their
// second station: each store writes its own table and stamps the row with the
// next tick of a shared counter, so that an event's three rows carry three
// consecutive ticks unless another event ran in between.

#include <QString>

#include "core/db/database.h"
#include "core/db/event.h"
#include "core/outcome.h"

namespace qb::testing::event_steps {

inline void make_tables(db::Database& db) {
    db.exec_script(
        QStringLiteral("CREATE TABLE clock (n INTEGER NOT NULL); INSERT INTO clock VALUES (0);"
                       "CREATE TABLE a (station TEXT, round INTEGER, tick INTEGER);"
                       "CREATE TABLE b (station TEXT, round INTEGER, tick INTEGER);"
                       "CREATE TABLE c (station TEXT, round INTEGER, tick INTEGER);"));
}

inline qint64 tick(db::Database& db) {
    db.exec(QStringLiteral("UPDATE clock SET n = n + 1"));
    return db.scalar(QStringLiteral("SELECT n FROM clock")).toLongLong();
}

inline void store(db::Database& db, const char* table, const QString& station, int round) {
    const qint64 t = tick(db);
    db.exec(QStringLiteral("INSERT INTO %1 (station, round, tick) VALUES (?, ?, ?)")
                .arg(QString::fromLatin1(table)),
            {station, round, t});
}

// The event's logic: one open, one transaction, three stores, one commit.
inline Outcome record(const QString& file, const QString& station, int round) {
    try {
        db::Event event(file);
        store(event.db(), "a", station, round);
        store(event.db(), "b", station, round);
        store(event.db(), "c", station, round);
        event.commit();
    } catch (const db::DbError& e) {
        return Outcome::write_failed(e.message());
    }
    return Outcome::done();
}

}  // namespace qb::testing::event_steps
