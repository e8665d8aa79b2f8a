// One event, one open, one transaction: a failure in its last store leaves
// nothing of it, and two stations running events at once never interleave.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "event_steps.h"
#include "support/temp_dir.h"

namespace {

using namespace qb;
using db::Database;
using db::OpenMode;
namespace steps = qb::testing::event_steps;

// Gives each test a new file with empty tables a, b and c and the counter at 0, so expected counts
// and ticks can be worked out from the events the test itself runs. The temporary directory is
// deleted with the object.
struct EventFile {
    EventFile() {
        file = dir.filePath(QStringLiteral("event.qdt"));
        auto db = Database::create(file);
        steps::make_tables(*db);
    }
    // Runs any query that yields one number, over a new connection that lasts for this one
    // statement. It therefore sees what was committed and not the pending work of an event.
    qint64 count(const char* sql) const {
        return Database::open(file, OpenMode::Shared)
            ->scalar(QString::fromLatin1(sql))
            .toLongLong();
    }
    QTemporaryDir dir;
    QString file;
};

// The trigger lets stores a and b succeed and stops the third. In SQLite, RAISE(ABORT) undoes only
// the failing statement and leaves the transaction open, so the rows in a and b disappear only
// because the event itself rolls back.
TEST(EventTest, AFailureInTheThirdStoreLeavesNothingAndSaysTheWriteFailed) {
    EventFile f;
    ASSERT_TRUE(steps::record(f.file, QStringLiteral("A"), 1).ok);
    // The handle is a temporary and closes at the end of the statement; kept open, its exclusive
    // lock would stand in the way of the next record.
    Database::open(f.file, OpenMode::Exclusive)
        ->exec_script(QStringLiteral("CREATE TRIGGER refuse_c BEFORE INSERT ON c BEGIN "
                                     "SELECT RAISE(ABORT, 'the third store failed'); END"));

    const Outcome o = steps::record(f.file, QStringLiteral("A"), 2);
    EXPECT_FALSE(o.ok);
    // The message opens with the general wording and carries the database's own text after it.
    EXPECT_TRUE(o.message.text.startsWith(outcome_texts::write_failed()));
    EXPECT_TRUE(o.message.text.contains(QStringLiteral("the third store failed")));
    EXPECT_EQ(o.message.icon, msg::Icon::Critical);
    // Nothing of round 2, not even the counter's ticks; round 1 stays whole.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM a WHERE round = 2"), 0);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM b WHERE round = 2"), 0);
    // Round 1 used ticks 1 to 3. Round 2 had moved the counter on to 6 before its last insert
    // failed, and the rollback brings it back to 3.
    EXPECT_EQ(f.count("SELECT n FROM clock"), 3);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM c"), 1);
    // The file is free again: the next event runs.
    Database::open(f.file, OpenMode::Exclusive)
        ->exec_script(QStringLiteral("DROP TRIGGER refuse_c"));
    EXPECT_TRUE(steps::record(f.file, QStringLiteral("A"), 3).ok);
}

// Three ways out of write_event's work: a refusal rolls back and keeps its own message, a DbError
// rolls back with the write-failed message, and done commits.
TEST(EventTest, AWrittenEventCommitsOnlyWhenItsWorkAnswersDone) {
    EventFile f;
    const Outcome refused = db::write_event(f.file, [](Database& db) {
        steps::store(db, "a", QStringLiteral("A"), 1);
        return Outcome::refuse(QStringLiteral("NO"), QString());
    });
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message.text, QStringLiteral("NO"));
    // The store had already run when the work refused, so a count of 0 shows the rollback.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM a"), 0);

    const Outcome failed = db::write_event(f.file, [](Database& db) {
        steps::store(db, "a", QStringLiteral("A"), 2);
        // There is no such table, so exec throws and the return below is not reached.
        db.exec(QStringLiteral("INSERT INTO missing VALUES (1)"));
        return Outcome::done();
    });
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.text.startsWith(outcome_texts::write_failed()));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM a"), 0);

    EXPECT_TRUE(db::write_event(f.file, [](Database& db) {
                    steps::store(db, "a", QStringLiteral("A"), 3);
                    return Outcome::done(7);
                }).ok);
    // One row, from the third call alone; a leftover of the first two would make it 2 or 3.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM a"), 1);
}

// OnRefusal::Keep changes what a refusal does to the rows, not what the caller is told: the
// outcome is still not ok, yet the row is committed. A thrown DbError rolls back all the same.
TEST(EventTest, ARefusalThatKeepsWritesWhatCameBeforeItAndAFailureStillLeavesNothing) {
    EventFile f;
    const Outcome refused = db::write_event(
        f.file,
        [](Database& db) {
            steps::store(db, "a", QStringLiteral("A"), 1);
            return Outcome::refuse(QStringLiteral("NO"), QString());
        },
        {}, NoField::None, db::OnRefusal::Keep);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM a"), 1);

    const Outcome failed = db::write_event(
        f.file,
        [](Database& db) {
            steps::store(db, "a", QStringLiteral("A"), 2);
            db.exec(QStringLiteral("INSERT INTO missing VALUES (1)"));
            return Outcome::refuse(QStringLiteral("NO"), QString());
        },
        {}, NoField::None, db::OnRefusal::Keep);
    EXPECT_TRUE(failed.message.text.startsWith(outcome_texts::write_failed()));
    // Still the one row of the first call; the second call's row went with its rollback.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM a"), 1);
}

// The last argument turns the DbError into an Outcome in place of the standard wording. It affects
// the message only, not the rollback.
TEST(EventTest, ACallerWordsAFailureItsOwnWayAndTheEventIsStillRolledBack) {
    EventFile f;
    const Outcome o = db::write_event(
        f.file,
        [](Database& db) {
            steps::store(db, "a", QStringLiteral("A"), 1);
            db.exec(QStringLiteral("INSERT INTO missing VALUES (1)"));
            return Outcome::done();
        },
        {}, [](const db::DbError& e) { return Outcome::refuse(e.message(), QStringLiteral("T")); });
    EXPECT_FALSE(o.ok);
    // The name of the missing table comes from the database's error text, which shows that the
    // handler was given the original error.
    EXPECT_TRUE(o.message.text.contains(QStringLiteral("missing")));
    EXPECT_FALSE(o.message.text.startsWith(outcome_texts::write_failed()));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM a"), 0);
}

TEST(EventTest, AnAttachedFileIsWrittenWithTheEventOrNotAtAll) {
    EventFile own, other;
    // The work takes the Event here, not the Database, because attaching is done through the
    // event. With fail_last the error comes after both files have been written, the latest point
    // at which either could keep a row alone.
    const auto transfer = [&](bool fail_last) {
        return db::write_event(own.file, [&](db::Event& ev) {
            // The attach stands before the first store, as an event that has written refuses it. A
            // false answer means the other file stayed busy, and the work turns that into a
            // refusal.
            if (!ev.attach_exclusive(other.file, QStringLiteral("other"), {}))
                return Outcome::refuse(QStringLiteral("BUSY"), QString());
            steps::store(ev.db(), "a", QStringLiteral("A"), 1);
            ev.db().exec(QStringLiteral("INSERT INTO other.a (station, round) VALUES ('A', 1)"));
            if (fail_last) ev.db().exec(QStringLiteral("INSERT INTO missing VALUES (1)"));
            return Outcome::done();
        });
    };
    EXPECT_FALSE(transfer(true).ok);
    EXPECT_EQ(own.count("SELECT COUNT(*) FROM a"), 0);
    EXPECT_EQ(other.count("SELECT COUNT(*) FROM a"), 0);
    EXPECT_TRUE(transfer(false).ok);
    // The count is 1 and not 2 because the failed transfer left nothing behind.
    EXPECT_EQ(own.count("SELECT COUNT(*) FROM a"), 1);
    EXPECT_EQ(other.count("SELECT COUNT(*) FROM a"), 1);
}

// The work ends with done, yet the outcome is a failure: the late attach breaks off the work, and
// the row and tick already written are rolled back.
TEST(EventTest, AFileIsAttachedOnlyBeforeTheEventWritesAnything) {
    EventFile own, other;
    const Outcome o = db::write_event(own.file, [&](db::Event& ev) {
        steps::store(ev.db(), "a", QStringLiteral("A"), 1);
        ev.attach_exclusive(other.file, QStringLiteral("other"), {});
        return Outcome::done();
    });
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.message.text.contains(QStringLiteral("only before it writes")));
    EXPECT_EQ(own.count("SELECT COUNT(*) FROM a"), 0);
    EXPECT_EQ(own.count("SELECT n FROM clock"), 0);
}

// Needs real processes, since the locks under test are between stations. If events mixed, station
// one could take tick 1, station two tick 2 and station one tick 3, and its row in b would no
// longer be a.tick + 1.
TEST(EventTest, EventsOfTwoStationsAtOnceNeverInterleave) {
    EventFile f;
    constexpr int kRounds = 40;
    QProcess one, two;
    one.start(qb::testing::helper_path(QStringLiteral("event_runner")),
              {f.file, QStringLiteral("one"), QString::number(kRounds)});
    two.start(qb::testing::helper_path(QStringLiteral("event_runner")),
              {f.file, QStringLiteral("two"), QString::number(kRounds)});
    for (QProcess* p : {&one, &two}) {
        // The exit code is meaningful only once the process has ended, hence the assert on the
        // wait before it.
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM a"), 2 * kRounds);
    // Each event's three rows carry three consecutive ticks of the counter.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM a JOIN b USING (station, round) "
                      "JOIN c USING (station, round) "
                      "WHERE b.tick = a.tick + 1 AND c.tick = a.tick + 2"),
              2 * kRounds);
    // Two stations, 40 rounds and three ticks a round make 240; an update lost between the
    // stations would leave the counter lower.
    EXPECT_EQ(f.count("SELECT n FROM clock"), 6 * kRounds);
}

}  // namespace
