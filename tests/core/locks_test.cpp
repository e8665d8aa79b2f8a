// The locks between stations: a second process holds the data file.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/db/database.h"
#include "support/temp_dir.h"

using namespace qb::db;
using qb::testing::helper_path;
using qb::testing::TempProgramDir;

namespace {

// Runs lock_holder as a second process. The constructor returns after the child has reported its
// lock, so a test can count on the file being held from the next line on.
class Station {
public:
    // hold_ms counts from the moment the child has its lock. A negative value holds until the
    // process is killed, so finish() cannot succeed for such a station.
    Station(const QString& file, const QString& mode, int hold_ms, bool write = false) {
        QStringList args{file, mode, QString::number(hold_ms)};
        if (write) args << QStringLiteral("write");
        p_.start(helper_path(QStringLiteral("lock_holder")), args);
        // EXPECT and not ASSERT, because googletest's fatal assertions return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(p_.waitForStarted(5000));
        QByteArray out;
        QElapsedTimer t;
        t.start();
        // Output may arrive in pieces, so it is gathered until the word is complete. The 10 second
        // limit turns a child that never gets its lock into a failed test instead of a hang.
        while (!out.contains("LOCKED") && t.elapsed() < 10000) {
            p_.waitForReadyRead(100);
            out += p_.readAllStandardOutput();
        }
        EXPECT_TRUE(out.contains("LOCKED")) << p_.readAllStandardError().toStdString();
    }
    // Ends a child that is still running, so that one holding forever does not outlive its test
    // and keep the file locked. After kill() or finish() there is nothing left to do.
    ~Station() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }
    // The child gets no chance to close its handle. Waiting for its end matters, as the system
    // releases the locks only when the process is gone.
    void kill() {
        p_.kill();
        p_.waitForFinished(5000);
    }
    // True only for a child that ended by itself with code 0. Call it once: QProcess answers false
    // when asked to wait for a process it already knows has finished.
    bool finish() { return p_.waitForFinished(15000) && p_.exitCode() == 0; }

private:
    QProcess p_;
};

// Each test starts with a new file whose table t holds one row, so a count of 1 later means that
// nothing was added.
class LocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = dir_.file(QStringLiteral("shop.qdt"));
        auto db = Database::create(file_);
        db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
        db->exec(QStringLiteral("INSERT INTO t (v) VALUES ('first')"));
    }
    TempProgramDir dir_;
    QString file_;
};

// Makes a single attempt without retrying and drops the handle at once, so a true answer leaves no
// lock behind. A busy file is a plain false; another DbError also gives false but fails the test,
// so a broken file cannot pass for a locked one.
bool opens_now(const QString& file, OpenMode mode) {
    try {
        Database::open(file, mode);
        return true;
    } catch (const DbError& e) {
        EXPECT_TRUE(e.is_busy()) << e.what();
        return false;
    }
}

}  // namespace

// The two single attempts have to fall within the 1200 ms hold. The retrying open then outlasts
// it, reporting busy at least once and cleared when it gets through.
TEST_F(LocksTest, AnExclusiveHolderShutsOutEveryOtherOpenUntilItCloses) {
    Station other(file_, QStringLiteral("exclusive"), 1200);
    EXPECT_FALSE(opens_now(file_, OpenMode::Exclusive));
    EXPECT_FALSE(opens_now(file_, OpenMode::SharedReadOnly));

    int busy_calls = 0;
    bool cleared = false;
    RetryPolicy policy;
    policy.on_busy = [&](int) { ++busy_calls; };
    policy.on_cleared = [&] { cleared = true; };
    auto db = open_with_retry(file_, OpenMode::SharedReadOnly, policy);
    ASSERT_NE(db, nullptr);
    EXPECT_GT(busy_calls, 0);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    // Closes this reader before waiting for the other station to end.
    db.reset();
    EXPECT_TRUE(other.finish());
}

// Read-only opens share the file with each other but keep an exclusive one out. The reader that
// opens_now lets in is closed again at once, so the exclusive open waits for the station alone.
TEST_F(LocksTest, ASharedReaderMakesAnExclusiveOpenWaitButLetsOtherReadersIn) {
    Station reader(file_, QStringLiteral("readonly"), 1000);
    EXPECT_FALSE(opens_now(file_, OpenMode::Exclusive));
    EXPECT_TRUE(opens_now(file_, OpenMode::SharedReadOnly));

    int busy_calls = 0;
    RetryPolicy policy;
    policy.on_busy = [&](int) { ++busy_calls; };
    auto db = open_with_retry(file_, OpenMode::Exclusive, policy);
    ASSERT_NE(db, nullptr);
    EXPECT_GT(busy_calls, 0);
    EXPECT_TRUE(reader.finish());
}

// Running out of tries gives a null pointer, not an exception, so callers that set max_tries must
// test the result. on_busy is called for each failed try, the last included: 5 tries, 5 calls.
TEST_F(LocksTest, ALimitedRetryGivesUpAfterItsTries) {
    Station other(file_, QStringLiteral("exclusive"), -1);
    int busy_calls = 0;
    RetryPolicy policy;
    policy.max_tries = 5;
    policy.pause_ms = 1;
    policy.on_busy = [&](int) { ++busy_calls; };
    EXPECT_EQ(open_with_retry(file_, OpenMode::Exclusive, policy), nullptr);
    EXPECT_EQ(busy_calls, 5);
}

// The child inserts its row before it says LOCKED, so the kill is certain to fall after the write
// and before the close.
TEST_F(LocksTest, AStationKilledInsideAnExclusiveOpenLeavesNoHalfEvent) {
    {
        Station dying(file_, QStringLiteral("exclusive"), -1, /*write=*/true);
        dying.kill();
    }
    // The next read-only open finds the file sound and the event absent.
    auto db = open_with_retry(file_, OpenMode::SharedReadOnly);
    // Only the row from SetUp; the child's insert would have made it 2.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    EXPECT_EQ(db->integrity_check(), QStringList{QStringLiteral("ok")});
}

// Only a busy file is worth waiting for. This runs with the default policy, so retrying on other
// errors too would keep the test from ending soon.
TEST_F(LocksTest, AMissingFileIsAnErrorNotAnEndlessWait) {
    EXPECT_THROW(open_with_retry(dir_.file(QStringLiteral("none.qdt")), OpenMode::SharedReadOnly),
                 DbError);
}

// ---- a second file attached to an exclusive handle

namespace {

// The table is the same as in the fixture's file but has no rows, so counts here start at 0 and
// not at 1.
QString make_file(const TempProgramDir& dir, const QString& name) {
    const QString path = dir.file(name);
    auto db = Database::create(path);
    db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
    return path;
}

// Opens with retry, so call it after an exclusive handle on the file is closed; otherwise it waits
// for that handle.
qint64 rows_in(const QString& file) {
    auto db = open_with_retry(file, OpenMode::SharedReadOnly);
    return db->scalar(QStringLiteral("SELECT count(*) FROM t")).toLongLong();
}

}  // namespace

TEST_F(LocksTest, AnAttachedFileIsLockedWithTheHandleAndCommitsWithItWholeOrNotAtAll) {
    const QString other = make_file(dir_, QStringLiteral("other station.qdt"));
    {
        auto db = open_with_retry(file_, OpenMode::Exclusive);
        ASSERT_TRUE(db->attach_exclusive(other, QStringLiteral("station"), RetryPolicy{}));
        // The attached file is locked from the attach on, before any transaction has begun.
        EXPECT_FALSE(opens_now(other, OpenMode::SharedReadOnly));
        {
            // Leaving the block without commit() makes the destructor roll back, in both files.
            Transaction txn(*db);
            db->exec(QStringLiteral("INSERT INTO main.t (v) VALUES ('own')"));
            db->exec(QStringLiteral("INSERT INTO station.t (v) VALUES ('theirs')"));
        }  // rolled back: neither file keeps its row
        Transaction txn(*db);
        db->exec(QStringLiteral("INSERT INTO main.t (v) VALUES ('own')"));
        db->exec(QStringLiteral("INSERT INTO station.t (v) VALUES ('theirs')"));
        txn.commit();
        db->close();
    }
    // The fixture's first row plus the committed one; had the first transaction stuck, the counts
    // would be 3 and 2.
    EXPECT_EQ(rows_in(file_), 2);
    EXPECT_EQ(rows_in(other), 1);
    EXPECT_TRUE(opens_now(other, OpenMode::Exclusive));
}

// The first half lets the holder go after 600 ms, so the attach gets through. In the second the
// holder never lets go, and the attach must give up without harm to the handle it was called on.
TEST_F(LocksTest, AnAttachWaitsForTheOtherStationAndGivesUpAfterItsTriesKeepingItsOwnLock) {
    const QString other = make_file(dir_, QStringLiteral("other.qdt"));
    {
        Station holder(other, QStringLiteral("exclusive"), 600);
        auto db = open_with_retry(file_, OpenMode::Exclusive);
        int busy = 0;
        RetryPolicy policy;
        policy.on_busy = [&](int) { ++busy; };
        // The attach uses the same RetryPolicy as an open, with the same calls to on_busy.
        EXPECT_TRUE(db->attach_exclusive(other, QStringLiteral("station"), policy));
        EXPECT_GT(busy, 0);
        EXPECT_TRUE(holder.finish());
    }
    Station holder(other, QStringLiteral("exclusive"), -1);
    auto db = open_with_retry(file_, OpenMode::Exclusive);
    RetryPolicy limited;
    limited.max_tries = 20;
    limited.pause_ms = 2;
    int busy = 0;
    limited.on_busy = [&](int) { ++busy; };
    EXPECT_FALSE(db->attach_exclusive(other, QStringLiteral("station"), limited));
    // Every one of the 20 tries found the file busy and was reported.
    EXPECT_EQ(busy, 20);
    // Its own file stayed locked through the tries and the handle goes on.
    EXPECT_FALSE(opens_now(file_, OpenMode::SharedReadOnly));
    db->exec(QStringLiteral("INSERT INTO t (v) VALUES ('after')"));
    // The name was never attached, so SQLite knows no such schema and the insert fails, while the
    // one into the handle's own table goes through.
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO station.t (v) VALUES ('x')")), DbError);
    db->close();
    EXPECT_EQ(rows_in(file_), 2);
}

// A plain SQLite ATTACH creates a missing file, so a mistyped path would quietly yield an empty
// database. Here that is an error, as is a file of another kind.
TEST_F(LocksTest, AnAttachNeverCreatesAFileAndRefusesOneThatIsNoDataFile) {
    QFile text(dir_.file(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a data file, only some text that is long enough to be read");
    text.close();
    // In an SQLite URI file name ? starts the parameters, # the fragment and % an escape. A path
    // put into one unescaped would name a different file, so this case has to attach and take a
    // row.
    const QString odd = make_file(dir_, QStringLiteral("a?b#c%d e.qdt"));
    struct Case {
        QString path;
        bool attaches;
    };
    const Case cases[] = {{dir_.file(QStringLiteral("missing.qdt")), false},
                          {dir_.file(QStringLiteral("no such folder/x.qdt")), false},
                          {dir_.file(QStringLiteral("notes.txt")), false},
                          {odd, true}};
    // One handle serves all the cases, so each failed attach must leave the name station free for
    // the next. The one that succeeds has to stay last, as the insert below relies on it still
    // being attached.
    auto db = open_with_retry(file_, OpenMode::Exclusive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (c.attaches) {
            EXPECT_TRUE(db->attach_exclusive(c.path, QStringLiteral("station"), RetryPolicy{}));
        } else {
            EXPECT_THROW(db->attach_exclusive(c.path, QStringLiteral("station"), RetryPolicy{}),
                         DbError);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir_.file(QStringLiteral("missing.qdt"))));
    db->exec(QStringLiteral("INSERT INTO station.t (v) VALUES ('x')"));
    db->close();
    // make_file left the table empty, so the one row shows that the insert reached this very file.
    EXPECT_EQ(rows_in(odd), 1);
}
