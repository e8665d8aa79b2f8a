/*
 * Runs repair_company_file on real company files in four states: sound, damaged, damaged with a
 * crafted schema row, and held by someone else. The tests then compare bytes or open the file
 * again to see what the repair left behind. damage() supplies the broken file, and the bytes it
 * returns are what the safety copy must match.
 */
#include "shell/repair.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/db/database.h"
#include "held_file.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

using namespace qb;
using namespace qb::shell;
using qb::testing::bytes_of;

namespace {

// Fills the company file with doctors and damages the pages where their index
// lies, so that the file can no longer be copied whole; returns its bytes.
QByteArray damage(const QString& file) {
    {
        // The inner block ends the use of the database before the raw bytes are read; the 2000
        // rows make the file grow, so that there are pages enough to spoil.
        auto db = db::open_with_retry(file, db::OpenMode::Exclusive);
        for (int i = 0; i < 2000; ++i)
            db->exec(QStringLiteral("INSERT INTO doctors (doctors, address) VALUES (?, ?)"),
                     {QStringLiteral("Doctor %1").arg(i), QStringLiteral("Street %1").arg(i)});
    }
    QByteArray data = bytes_of(file);
    const qsizetype page = 4096;
    // Overwrites one page, the third from the end: in a file of 100 pages, bytes 397312 up to
    // 401407.
    for (qsizetype i = data.size() - 3 * page; i < data.size() - 2 * page; ++i) data[i] = '\x5a';
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
    return data;
}
}  // namespace

TEST(Repair, ASoundFileIsCopiedAsideAndLeftAsItWas) {
    qb::testing::TempProgramDir dir;
    const QString file = qb::testing::make_company(dir, QStringLiteral("Apex"));
    const QByteArray before = bytes_of(file);
    const Repair r = repair_company_file(dir.path(), file);
    EXPECT_TRUE(r.outcome.ok);
    EXPECT_EQ(r.outcome.message.text, u"RECTIFIED DATABASE. CLOSE THIS AND LOG ON.");
    EXPECT_FALSE(r.held_elsewhere);
    EXPECT_EQ(bytes_of(safety_copy_path(dir.path())), before);
    EXPECT_EQ(bytes_of(file), before);
}

TEST(Repair, ADamagedFileIsReplacedOnlyByACopyThatPassesTheCheck) {
    qb::testing::TempProgramDir dir;
    const QString file = qb::testing::make_company(dir, QStringLiteral("Apex"));
    const QByteArray data = damage(file);
    {
        auto db = db::Database::open(file, db::OpenMode::SharedReadOnly);
        // Makes sure the check notices the damage; a file that still passed would be treated as
        // sound and prove nothing here.
        ASSERT_NE(db->integrity_check(), QStringList{QStringLiteral("ok")});
    }
    const Repair r = repair_company_file(dir.path(), file);
    EXPECT_EQ(bytes_of(safety_copy_path(dir.path())), data);  // the damaged file kept aside
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    auto db = db::Database::open(file, db::OpenMode::SharedReadOnly);
    EXPECT_EQ(db->integrity_check(), QStringList{QStringLiteral("ok")});
    // What could be read came across: the users and the settings row.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM super")).toInt(), 1);
    EXPECT_GE(db->scalar(QStringLiteral("SELECT count(*) FROM users")).toInt(), 1);
}

TEST(Repair, RunsOnlySingleCreateStatementsFromTheDamagedFile) {
    qb::testing::TempProgramDir dir;
    const QString file = qb::testing::make_company(dir, QStringLiteral("Apex"));
    const QString elsewhere = dir.file(QStringLiteral("elsewhere.db"));
    {
        // A crafted schema row: a table followed by statements that write elsewhere.
        auto db = db::open_with_retry(file, db::OpenMode::Exclusive);
        db->exec(QStringLiteral("CREATE TABLE crafted (a)"));
        // Lets an ordinary UPDATE change sqlite_master, which SQLite otherwise refuses.
        db->exec(QStringLiteral("PRAGMA writable_schema = ON"));
        db->exec(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = 'crafted'"),
                 {QStringLiteral("CREATE TABLE crafted (a); ATTACH DATABASE '%1' AS other; "
                                 "CREATE TABLE other.t (x)")
                      .arg(elsewhere)});
    }
    // Needed to force a rebuild; a sound file would be left as it was and the crafted row not put
    // to the test.
    damage(file);
    const Repair r = repair_company_file(dir.path(), file);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    // The attached file would exist if the statements after the first semicolon had run.
    EXPECT_FALSE(QFile::exists(elsewhere));
    auto db = db::Database::open(file, db::OpenMode::SharedReadOnly);
    // The whole entry is dropped, its first statement included, while users still comes across.
    EXPECT_FALSE(db->has_table(QStringLiteral("crafted")));
    EXPECT_TRUE(db->has_table(QStringLiteral("users")));
}

TEST(Repair, AFileHeldByAnotherStationIsLeftAloneWithTheEnginesWordsFirst) {
    qb::testing::TempProgramDir dir;
    const QString file = qb::testing::make_company(dir, QStringLiteral("Apex"));
    const QByteArray before = bytes_of(file);
    qb::testing::HeldFile holder(file);
    ASSERT_TRUE(holder.held());
    const Repair r = repair_company_file(dir.path(), file);
    // Let go before the bytes are read back for the comparison below.
    holder.release();
    // Must stop here if there is no value, since the next line dereferences it.
    ASSERT_TRUE(r.held_elsewhere);
    EXPECT_FALSE(r.held_elsewhere->isEmpty());
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_TRUE(r.outcome.message.text.startsWith(
        u"Attempt to rectify failed because the DATABASE is locked."));
    EXPECT_EQ(bytes_of(file), before);
}
