// The helper that copies Access (Jet) tables into SQLite, on real Jet files
// read from a temporary copy, and on files broken in the ways a disk or a
// sender breaks them: the helper fails and the import says so and goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "core/db/database.h"
#include "purchases/purchases_text.h"
#include "purchases/supplier_bill.h"

using namespace qb;
using namespace qb::purchases;

namespace {

// Looks one level and then two levels above the project directory and takes the first folder that
// holds nwind.mdb. An empty result means neither did.
QString fixtures() {
    for (const char* up : {"/../shared/fixtures/access", "/../../shared/fixtures/access"}) {
        const QString d = QDir::cleanPath(QStringLiteral(QB_PROJECT_DIR) + QLatin1String(up));
        if (QFile::exists(d + QStringLiteral("/nwind.mdb"))) return d;
    }
    return {};
}

struct MdbCopyTest : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests below use fixtures()
        // without checking it for empty.
        if (fixtures().isEmpty())
            GTEST_SKIP() << "the real Access files of ../shared/fixtures/access are not here";
    }
    // A writable copy of a fixture in the temporary folder.
    QString copy_of(const char* name) {
        const QString to = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(fixtures() + u'/' + QString::fromLatin1(name), to));
        // QFile::copy carries the permissions over too, so a read-only fixture would otherwise
        // give a read-only copy.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    // Runs the helper; its exit code, or -1 when it crashed.
    static int run(const QString& source, const QString& target, const QStringList& tables) {
        QProcess p;
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral(QB_MDB_COPY), QStringList{source, target} + tables);
        // -2 stands for a helper that did not start or did not end within 30 seconds. A caller
        // that only asks for "not 0" accepts this, a crash (-1) and a plain error code alike.
        if (!p.waitForFinished(30000)) return -2;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    static qint64 count(db::Database& db, const QString& table) {
        // The double quotes let a name with a space or an umlaut pass as one identifier. The name
        // is pasted in because SQLite binds values, not table names.
        return db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLongLong();
    }
};

TEST_F(MdbCopyTest, TablesOfARealJetFileCopyWithTheirNumbersMoneyDatesAndText) {
    const QString target = dir.filePath(QStringLiteral("nwind.db"));
    // The list has one name in another case than the count below uses, one with an umlaut and one
    // of no table. The helper must still exit with 0: a missing table is left out, not treated as
    // a failure.
    ASSERT_EQ(run(copy_of("nwind.mdb"), target,
                  {QStringLiteral("Products"), QStringLiteral("order details"),
                   QStringLiteral("Umsätze"), QStringLiteral("NoSuchTable")}),
              0);
    auto db = db::Database::open(target, db::OpenMode::SharedReadOnly);
    EXPECT_EQ(count(*db, QStringLiteral("Products")), 77);
    EXPECT_EQ(count(*db, QStringLiteral("Order Details")), 2155);
    EXPECT_EQ(count(*db, QStringLiteral("Umsätze")), 830);
    EXPECT_FALSE(db->has_table(QStringLiteral("NoSuchTable")));

    // Currency exact to the fourth decimal, row by row and summed.
    Currency sum;
    for (const db::Row& r : db->query(QStringLiteral("SELECT UnitPrice FROM Products")))
        sum += r.currency(QStringLiteral("UnitPrice"));
    // Raw values are ten-thousandths, so 22227100 is 2222.71. A price that went through a rounded
    // floating-point value could shift this exact sum.
    EXPECT_EQ(sum, Currency::from_raw(22227100));
    const auto cote = db->query_one(QStringLiteral("SELECT * FROM Products WHERE ProductName = ?"),
                                    {QStringLiteral("Côte de Blaye")});
    ASSERT_TRUE(cote);
    EXPECT_EQ(cote->currency(QStringLiteral("UnitPrice")), Currency::from_raw(2635000));
    EXPECT_EQ(cote->integer(QStringLiteral("ProductID")), 38);
    EXPECT_FALSE(cote->yes(QStringLiteral("Discontinued")));

    // Dates as dates, non-ASCII text intact, in a table whose name is not ASCII.
    const auto order =
        db->query_one(QStringLiteral("SELECT * FROM \"Umsätze\" WHERE OrderID = ?"), {10330});
    ASSERT_TRUE(order);
    EXPECT_EQ(order->date(QStringLiteral("OrderDate")), QDate(1994, 11, 16));
    EXPECT_EQ(order->text(QStringLiteral("ShipAddress")),
              QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));
    Currency freight;
    for (const db::Row& r : db->query(QStringLiteral("SELECT Freight FROM \"Umsätze\"")))
        freight += r.currency(QStringLiteral("Freight"));
    // 64942.69 over the 830 orders, again compared without tolerance.
    EXPECT_EQ(freight, Currency::from_raw(649426900));
}

TEST_F(MdbCopyTest, DatesFarInThePastAndFutureKeepTheirYears) {
    const QString target = dir.filePath(QStringLiteral("dates.db"));
    ASSERT_EQ(run(copy_of("DateTestDatabase.mdb"), target, {QStringLiteral("DateTest")}), 0);
    auto db = db::Database::open(target, db::OpenMode::SharedReadOnly);
    // The checks below go by row index, so the order has to be fixed by the key.
    const db::Rows rows = db->query(QStringLiteral("SELECT * FROM DateTest ORDER BY IDCol"));
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0].date(QStringLiteral("DateTimeCol")), QDate(2021, 12, 2));
    EXPECT_EQ(rows[1].date(QStringLiteral("DateTimeCol")).year(), 9999);
    // Jet counts days from 30 December 1899, so dates before that are negative numbers. Row 3 must
    // lie between the years 1 and 999: a year moved into a later century fails the upper bound,
    // and an invalid QDate, whose year() is 0, fails the lower one.
    EXPECT_LT(rows[2].date(QStringLiteral("DateTimeCol")).year(), 1900);
    EXPECT_LT(rows[3].date(QStringLiteral("DateTimeCol")).year(), 1000);
    EXPECT_GT(rows[3].date(QStringLiteral("DateTimeCol")).year(), 0);
    // The line break inside the text must arrive as both of its characters, CR and LF.
    EXPECT_EQ(rows[5].text(QStringLiteral("LongTextCol")), QStringLiteral("New line\r\nin field"));
}

TEST_F(MdbCopyTest, ABrokenFileFailsTheHelperAndTheImportSaysSoAndGoesOn) {
    const QString whole = copy_of("nwind.mdb");
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    source.close();

    // Writes a file into the temporary folder and returns its path. The QFile is closed and
    // flushed when the lambda returns, so the helper started later reads the full content.
    const auto write = [this](const char* name, const QByteArray& content) {
        const QString p = dir.filePath(QString::fromLatin1(name));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return p;
    };
    QByteArray garbled = bytes;
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator noise(25);
    // The first 4096 bytes stay intact: the file still begins like a Jet file, and the damage
    // shows only when the helper reads on.
    for (qsizetype i = 4096; i < garbled.size(); ++i)
        garbled[i] = static_cast<char>(noise.generate() & 0xff);
    const QStringList broken = {write("truncated.mdb", bytes.left(100000)),
                                write("garbled.mdb", garbled),
                                write("header_only.mdb", bytes.left(2048))};

    ImportSource src;
    src.helper = QStringLiteral(QB_MDB_COPY);
    src.scratch_dir = dir.filePath(QStringLiteral("scratch"));
    for (const QString& file : broken) {
        // Here the helper runs on its own; get_data then goes through the same file by way of the
        // import, which must turn the helper's failure into a message.
        EXPECT_NE(run(file, file + QStringLiteral(".db"), {QStringLiteral("Products")}), 0)
            << file.toStdString();
        // A failed copy must not leave a partly filled database that could pass for a good one.
        EXPECT_FALSE(QFile::exists(file + QStringLiteral(".db")));
        const GetDataResult r = get_data(file, src);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, text::kNoProductRecords);
        EXPECT_TRUE(r.bill.lines.empty());
    }
    // The whole file is read, but holds no supplier bill.
    EXPECT_EQ(get_data(whole, src).outcome.message.text, text::kNoProductRecords);
}

// Replaces the helper with small shell scripts, so that each way of failing can be produced at
// will.
TEST(MdbCopyHelper, AHelperThatCrashesOrHangsIsAFailureAndIsStopped) {
    QTemporaryDir dir;
    const QString jet = dir.filePath(QStringLiteral("bill.mdb"));
    {
        QFile f(jet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length 20 is given because the text contains zero bytes, at which a plain C string
        // would end: 4 bytes, the 15 of the name and a closing zero. The zeros after it hold no
        // tables.
        f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4096, '\0'));
    }
    const auto script = [&dir](const char* name, const char* body) {
        const QString p = dir.filePath(QString::fromLatin1(name));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\n") + body + '\n');
        f.close();
        // The execute permission lets the script be started directly through its first line.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    };
    // A death by signal, a run far beyond the 300 ms limit, an exit code 0 without any output, and
    // a program that does not exist. With exec, sleep takes the place of the shell, so stopping
    // the process stops the sleep itself and leaves no child behind.
    for (const QString& helper :
         {script("crashes", "kill -SEGV $$"), script("hangs", "exec sleep 30"),
          script("lies", "exit 0"), dir.filePath(QStringLiteral("missing"))}) {
        ImportSource src;
        src.helper = helper;
        src.timeout_ms = 300;
        const QString copy = dir.filePath(QStringLiteral("copy.db"));
        EXPECT_FALSE(copy_supplier_file(jet, copy, src)) << helper.toStdString();
        // The "lies" script shows why the exit code alone proves nothing: it reports success, yet
        // there is no copy.
        EXPECT_FALSE(QFile::exists(copy));
    }
}

}  // namespace
