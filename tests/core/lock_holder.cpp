// A second station for the lock tests: opens a data file in a mode, says
// "LOCKED" on stdout, holds it, then closes it.
//   lock_holder FILE exclusive|readonly|shared HOLD_MS [write]
// With "write" it inserts a row into table t inside the open before saying
// LOCKED (the half-done event of a station that is killed). HOLD_MS < 0 holds
// until killed.
#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/db/database.h"

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString m = QString::fromLocal8Bit(argv[2]);
    const int hold = std::atoi(argv[3]);
    const bool write = argc > 4 && QString::fromLocal8Bit(argv[4]) == QStringLiteral("write");
    using qb::db::OpenMode;
    const OpenMode mode = m == QStringLiteral("exclusive") ? OpenMode::Exclusive
                          : m == QStringLiteral("readonly") ? OpenMode::SharedReadOnly
                                             : OpenMode::Shared;
    try {
        auto db = qb::db::open_with_retry(file, mode);
        if (write) db->exec(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {QStringLiteral("half")});
        std::printf("LOCKED\n");
        std::fflush(stdout);
        if (hold < 0) {
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(hold));
        db->close();
    } catch (const qb::db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
