// The locks between stations: a second process holds the data file.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include "core/db/database.h"
#include "support/temp_dir.h"

using namespace qb::db;
using qb::testing::helper_path;
using qb::testing::TempProgramDir;

namespace {

class Station {
public:
    Station(const QString& file, const QString& mode, int hold_ms, bool write = false) {
        QStringList args{file, mode, QString::number(hold_ms)};
        if (write) args << QStringLiteral("write");
        p_.start(helper_path(QStringLiteral("lock_holder")), args);
        EXPECT_TRUE(p_.waitForStarted(5000));
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (!out.contains("LOCKED") && t.elapsed() < 10000) {
            p_.waitForReadyRead(100);
            out += p_.readAllStandardOutput();
        }
        EXPECT_TRUE(out.contains("LOCKED")) << p_.readAllStandardError().toStdString();
    }
    ~Station() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }
    void kill() {
        p_.kill();
        p_.waitForFinished(5000);
    }
    bool finish() { return p_.waitForFinished(15000) && p_.exitCode() == 0; }

private:
    QProcess p_;
};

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
    db.reset();
    EXPECT_TRUE(other.finish());
}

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

TEST_F(LocksTest, AStationKilledInsideAnExclusiveOpenLeavesNoHalfEvent) {
    {
        Station dying(file_, QStringLiteral("exclusive"), -1, /*write=*/true);
        dying.kill();
    }
    // The next read-only open finds the file sound and the event absent.
    auto db = open_with_retry(file_, OpenMode::SharedReadOnly);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    EXPECT_EQ(db->integrity_check(), QStringList{QStringLiteral("ok")});
}

TEST_F(LocksTest, AMissingFileIsAnErrorNotAnEndlessWait) {
    EXPECT_THROW(open_with_retry(dir_.file(QStringLiteral("none.qdt")), OpenMode::SharedReadOnly),
                 DbError);
}
