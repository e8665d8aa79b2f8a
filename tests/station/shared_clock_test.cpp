/*
 * Drives the shared station clock through its file: reset_shared_clock sets the stamp outright,
 * advance_shared_clock moves it and reports whether it wrote, and stamp() reads it back as one
 * string to compare. Each test lays out its own temporary directory, so no stamp carries over
 * between tests. One test also ticks from a forked child, which shares nothing with the parent but
 * the file.
 */
#include "station/shared_clock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "core/db/database.h"
#include "core/program_dir.h"
#include "core/schema/schema.h"
#include "support/temp_dir.h"

using namespace qb;
using namespace qb::station;
using qb::testing::LaidOutDir;

namespace {

QDateTime at(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Folds what was read into one string: "none" when there is no stamp, "- 00:00" when it has a time
// but no valid day, and otherwise "2024-03-15 10:07".
QString stamp(const LaidOutDir& d) {
    const auto s = read_shared_clock(d.path());
    if (!s) return QStringLiteral("none");
    return (s->day.isValid() ? s->day.toString(Qt::ISODate) : QStringLiteral("-")) + u' ' + s->hhmm;
}

// Runs a station's tick in another process; true when that process wrote.
bool tick_in_other_process(const QString& dir, const QDateTime& now) {
    const pid_t pid = fork();
    // _exit skips destructors and exit handlers, so the child does not delete the temporary
    // directory that the parent still uses. The exit code carries the answer back, 0 meaning that
    // the child wrote.
    if (pid == 0) _exit(advance_shared_clock(dir, now) ? 0 : 1);
    int status = 0;
    // Waiting here finishes the child's tick before the parent goes on, so the ticks of a test
    // happen in a fixed order.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(SharedClock, MovesOnlyForward) {
    struct Step {
        const char* now;
        bool writes;
        const char* stamp;
    };
    LaidOutDir d;
    ASSERT_TRUE(reset_shared_clock(d.path(), at("2024-03-15T10:05:00")));
    EXPECT_EQ(stamp(d), QStringLiteral("2024-03-15 10:05"));
    // Each row starts from the stamp the row before it left, so the order matters. In the last one
    // 23:59 is above 00:01 as a time alone; it is refused because the day counts first.
    const Step steps[] = {
        {"2024-03-15T10:07:30", true, "2024-03-15 10:07"},   // the faster station
        {"2024-03-15T10:05:59", false, "2024-03-15 10:07"},  // a slower one never sets it back
        {"2024-03-15T10:07:59", false, "2024-03-15 10:07"},  // the same minute
        {"2024-03-15T10:08:00", true, "2024-03-15 10:08"},
        {"2024-03-15T23:59:00", true, "2024-03-15 23:59"},
        {"2024-03-16T00:01:00", true, "2024-03-16 00:01"},   // past midnight: the new day
        {"2024-03-15T23:59:30", false, "2024-03-16 00:01"},  // a station still before midnight
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        EXPECT_EQ(advance_shared_clock(d.path(), at(s.now)), s.writes);
        EXPECT_EQ(stamp(d), QString::fromLatin1(s.stamp));
    }
}

TEST(SharedClock, LoadSetsTheStationsTimeEvenWhenTheClockReadLater) {
    LaidOutDir d;
    advance_shared_clock(d.path(), at("2024-03-15T17:30:00"));
    ASSERT_EQ(stamp(d), QStringLiteral("2024-03-15 17:30"));
    EXPECT_TRUE(reset_shared_clock(d.path(), at("2024-03-15T09:00:00")));
    EXPECT_EQ(stamp(d), QStringLiteral("2024-03-15 09:00"));
}

TEST(SharedClock, TwoProcessesKeepTheLatestTime) {
    LaidOutDir d;
    reset_shared_clock(d.path(), at("2024-03-15T10:05:00"));
    EXPECT_TRUE(tick_in_other_process(d.path(), at("2024-03-15T10:07:00")));
    // The parent itself last set 10:05, so a refusal here has to come from the 10:07 that the
    // child left in the file.
    EXPECT_FALSE(advance_shared_clock(d.path(), at("2024-03-15T10:05:00")));
    EXPECT_EQ(stamp(d), QStringLiteral("2024-03-15 10:07"));
    EXPECT_FALSE(tick_in_other_process(d.path(), at("2024-03-15T10:06:00")));
    EXPECT_TRUE(advance_shared_clock(d.path(), at("2024-03-15T10:08:00")));
    EXPECT_EQ(stamp(d), QStringLiteral("2024-03-15 10:08"));
}

TEST(SharedClock, AMissingFileOrRowChangesNothing) {
    LaidOutDir d;
    {
        // The inner scope closes this exclusive handle before the clock functions open the same
        // file.
        auto db = db::Database::open(d.file(kClockFileName), db::OpenMode::Exclusive);
        db->exec(QStringLiteral("DELETE FROM emit"));
    }
    EXPECT_FALSE(reset_shared_clock(d.path(), at("2024-03-15T10:00:00")));
    EXPECT_FALSE(advance_shared_clock(d.path(), at("2024-03-15T10:00:00")));
    QFile::remove(d.file(kClockFileName));
    EXPECT_FALSE(advance_shared_clock(d.path(), at("2024-03-15T10:00:00")));
    EXPECT_FALSE(QFile::exists(d.file(kClockFileName)));
}

// A clock file made before the stamp kept its day: its "hh:mm" is read as it
// is (a reset "0" reads as 00:00) and the day is added at the first tick.
TEST(SharedClock, AnOlderClockFileGainsItsDay) {
    LaidOutDir d;
    // The laid-out clock file goes first, so that the table created below has the jkl column and
    // no other.
    QFile::remove(d.file(kClockFileName));
    {
        auto db = db::Database::create(d.file(kClockFileName));
        db->exec(QStringLiteral("CREATE TABLE emit (jkl TEXT)"));
        db->exec(QStringLiteral("INSERT INTO emit (jkl) VALUES ('0')"));
    }
    EXPECT_EQ(stamp(d), QStringLiteral("- 00:00"));
    EXPECT_TRUE(advance_shared_clock(d.path(), at("2024-03-15T08:15:00")));
    EXPECT_EQ(stamp(d), QStringLiteral("2024-03-15 08:15"));
}
