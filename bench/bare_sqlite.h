#pragma once
// The twins' side of a comparison: a statement on a bare SQLite connection
// of its own (the C interface straight, no layer of the program), opened
// read-only as a report opens its file (bare_open), every row's columns made
// into the texts a printed line needs.
//
//   const qb::bench::Rows rows = qb::bench::bare_rows(path, sql, {supplier}, 2);

#include <sqlite3.h>

#include <QString>
#include <stdexcept>
#include <variant>
#include <vector>

#include "twin_check.h"

namespace qb::bench {

using BareValue = std::variant<qint64, double, QString>;

inline void bare_bind(sqlite3_stmt* st, const std::vector<BareValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        if (const auto* n = std::get_if<qint64>(&values[i])) sqlite3_bind_int64(st, at, *n);
        if (const auto* d = std::get_if<double>(&values[i])) sqlite3_bind_double(st, at, *d);
        if (const auto* t = std::get_if<QString>(&values[i])) {
            const QByteArray u = t->toUtf8();
            sqlite3_bind_text(st, at, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        }
    }
}

inline sqlite3_stmt* bare_prepare(sqlite3* db, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return st;
}

// Column `i` of the row `st` stands on, as text.
inline QString bare_text(sqlite3_stmt* st, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                             sqlite3_column_bytes(st, i));
}

// Steps `st` to its end; each row's columns read as texts, and the number of
// column `counted` (from 0) added to the rows.
inline Rows bare_step(sqlite3_stmt* st, int counted) {
    Rows rows;
    const int n = sqlite3_column_count(st);
    QStringList line;
    while (sqlite3_step(st) == SQLITE_ROW) {
        line.clear();
        for (int i = 0; i < n; ++i)
            line << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                      sqlite3_column_bytes(st, i));
        rows.add_number(sqlite3_column_double(st, counted));
    }
    return rows;
}

// Opens a twin's connection to `path` as the program opens its own: for
// reading (`access` SQLITE_OPEN_READONLY) or writing, without SQLite's own
// locks (the program's connections are SQLITE_OPEN_NOMUTEX).
inline int bare_open(const char* path, sqlite3** db, int access = SQLITE_OPEN_READONLY) {
    return sqlite3_open_v2(path, db, access | SQLITE_OPEN_NOMUTEX, nullptr);
}

// A twin's connection of its own (bare_open), closed when it goes; a file
// that does not open stops the benchmark with its name.
struct BareConnection {
    sqlite3* db = nullptr;
    explicit BareConnection(const QString& path, int access = SQLITE_OPEN_READONLY) {
        if (bare_open(path.toUtf8().constData(), &db, access) != SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("cannot open " + path.toStdString());
        }
    }
    ~BareConnection() { sqlite3_close(db); }
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;
};

inline Rows bare_rows(const QString& path, const QString& sql, const std::vector<BareValue>& values,
                      int counted) {
    const BareConnection bare(path);
    sqlite3_stmt* st = bare_prepare(bare.db, sql);
    bare_bind(st, values);
    const Rows rows = bare_step(st, counted);
    sqlite3_finalize(st);
    return rows;
}

}  // namespace qb::bench
