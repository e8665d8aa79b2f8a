#include "core/db/database.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

using namespace qb;
using namespace qb::db;
using qb::testing::TempProgramDir;

namespace {
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = dir_.file(QStringLiteral("shop.qdt"));
        auto db = Database::create(file_);
        db->exec_script(QStringLiteral(
            "CREATE TABLE lot (counter INTEGER PRIMARY KEY AUTOINCREMENT, batch TEXT COLLATE "
            "NOCASE,"
            " exp_dt DATE, price CURRENCY, qty REAL, units INTEGER, purchased YESNO DEFAULT 0);"));
    }
    std::unique_ptr<Database> open(OpenMode m = OpenMode::Exclusive) {
        return open_with_retry(file_, m);
    }
    TempProgramDir dir_;
    QString file_;
};
}  // namespace

TEST_F(DatabaseTest, DeclaredTypesComeBackAsTheirValues) {
    {
        auto db = open();
        db->exec(QStringLiteral("INSERT INTO lot (batch, exp_dt, price, qty, units, purchased) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("B1"), QDate(2007, 6, 1),
                  QVariant::fromValue(Currency::from_raw(123456)), 2.5, 12, true});
    }
    auto db = open(OpenMode::SharedReadOnly);
    const auto r = db->query_one(QStringLiteral("SELECT * FROM lot"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(QStringLiteral("price")).value<Currency>().raw(), 123456);
    EXPECT_EQ(r->value(QStringLiteral("EXP_DT")).toDate(), QDate(2007, 6, 1));
    EXPECT_EQ(r->value(QStringLiteral("purchased")).metaType(), QMetaType::fromType<bool>());
    EXPECT_TRUE(r->yes(QStringLiteral("purchased")));
    EXPECT_EQ(r->value(QStringLiteral("qty")).metaType(), QMetaType::fromType<double>());
    EXPECT_EQ(r->integer(QStringLiteral("units")), 12);
    EXPECT_EQ(r->text(QStringLiteral("batch")), QStringLiteral("B1"));
    // A sum over a currency column is a count of ten-thousandths.
    const auto s = db->query_one(QStringLiteral("SELECT sum(price) AS total FROM lot"));
    EXPECT_EQ(s->currency(QStringLiteral("total")).raw(), 123456);
    // Text compares without case where the column says so.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM lot WHERE batch = ?"),
                         {QStringLiteral("b1")})
                  .toInt(),
              1);
}

// A statement read column by column through a sink hands each value in the
// type a row gives it, whatever the declared type and the stored form.
TEST_F(DatabaseTest, AColumnReadThroughASinkIsTheRowsValue) {
    struct Rebuilt final : ColumnSink {
        QVariant v;
        int calls = 0;
        void null() override { v = QVariant(), ++calls; }
        void integer(qint64 x) override { v = QVariant::fromValue<qlonglong>(x), ++calls; }
        void real(double x) override { v = x, ++calls; }
        void money(Currency x) override { v = QVariant::fromValue(x), ++calls; }
        void yes(bool x) override { v = x, ++calls; }
        void date(QDate x) override { v = x, ++calls; }
        void date_time(const QDateTime& x) override { v = x, ++calls; }
        void text(const char* s, int n) override { v = QString::fromUtf8(s, n), ++calls; }
        void blob(const char* s, int n) override { v = QByteArray(s, n), ++calls; }
    };
    auto db = open();
    // Each row stores a column in a form of its own: as written, as a float,
    // as text, with a time, bad text, a blob, nothing.
    db->exec_script(
        QStringLiteral("INSERT INTO lot (batch, exp_dt, price, qty, units, purchased) VALUES"
                       " ('B1', '2007-06-01', 123456, 2.5, 12, -1),"
                       " ('', '2007-06-01 10:20:30', 12.34567, 3, 2.75, 0),"
                       " (x'4142', '2007-6-1', '12.50', '7', 'x', 1),"
                       " (NULL, NULL, NULL, NULL, NULL, NULL);"));
    Statement st(*db,
                 QStringLiteral("SELECT batch, exp_dt, price, qty, units, purchased, counter,"
                                " price * 2 AS \"twice [CURRENCY]\", units + 0.5, 'é' FROM lot"));
    int rows = 0;
    while (st.step()) {
        ++rows;
        const Row r = st.row();
        for (int i = 0; i < r.size(); ++i) {
            Rebuilt out;
            st.read(i, out);
            EXPECT_EQ(out.calls, 1);
            EXPECT_EQ(out.v.metaType(), r.at(i).metaType()) << "row " << rows << " column " << i;
            EXPECT_EQ(out.v, r.at(i)) << "row " << rows << " column " << i;
            // A number read straight from the statement is the row's.
            EXPECT_EQ(st.real(i), r.real(r.names().at(i))) << "row " << rows << " column " << i;
        }
    }
    EXPECT_EQ(rows, 4);
}

// Each kind of value is bound in the form of its type: whole numbers of
// every width as integers, yes/no as -1 and 0, money as its count of
// ten-thousandths, days and times as text, bytes as a blob, no value as NULL
// (a text with nothing in it stays a text).
TEST_F(DatabaseTest, EachKindOfValueIsBoundInItsOwnForm) {
    auto db = open();
    // Texts up to 256 characters of ASCII alone are copied as they are;
    // others go through UTF-8.
    const QString ascii256(256, u'a'), ascii257(257, u'b');
    const QString hindi = QString::fromUtf8("\u20b9 5 \u0926\u0935\u093e");
    const struct {
        QVariant value;
        const char* type;
        QString stored;
    } cases[] = {
        {QVariant(int(-7)), "integer", "-7"},
        {QVariant(qlonglong(1) << 40), "integer", "1099511627776"},
        {QVariant(uint(7)), "integer", "7"},
        {QVariant::fromValue(short(-3)), "integer", "-3"},
        {QVariant::fromValue(long(9)), "integer", "9"},
        {QVariant(qulonglong(11)), "integer", "11"},
        {QVariant(2.5), "real", "2.5"},
        {QVariant(0.5f), "real", "0.5"},
        {QVariant(true), "integer", "-1"},
        {QVariant(false), "integer", "0"},
        {QVariant::fromValue(Currency::from_raw(123456)), "integer", "123456"},
        {QVariant(QDate(2024, 4, 1)), "text", "2024-04-01"},
        {QVariant(QDateTime(QDate(2024, 4, 1), QTime(9, 5, 7))), "text", "2024-04-01 09:05:07"},
        {QVariant(QByteArray("ab")), "blob", "ab"},
        {QVariant(QStringLiteral("B1")), "text", "B1"},
        {QVariant(QString()), "text", ""},
        {QVariant(ascii256), "text", ascii256},
        {QVariant(ascii257), "text", ascii257},
        {QVariant(hindi), "text", hindi},
        {QVariant(QString::fromUtf8("caf\u00e9")), "text", QString::fromUtf8("caf\u00e9")},
        {QVariant(QChar(u'x')), "text", "x"},
        {QVariant(), "null", ""},
    };
    for (const auto& c : cases) {
        const auto r = db->query_one(
            QStringLiteral("SELECT typeof(?1) AS t, CAST(?1 AS TEXT) AS v"), {c.value});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text(QStringLiteral("t")), QLatin1String(c.type)) << c.value.typeName();
        EXPECT_EQ(r->text(QStringLiteral("v")), c.stored) << c.value.typeName();
    }
}

// A bound date is stored as the text Qt writes for it (ISO), whatever its
// year; one that is not a date is stored as Qt writes it too.
TEST_F(DatabaseTest, ABoundDateIsItsIsoText) {
    auto db = open();
    for (const QDate& d : {QDate(2024, 4, 1), QDate(1, 1, 1), QDate(999, 12, 31),
                           QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-5, 3, 9), QDate()})
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT ?"), {d}).toString(),
                  d.toString(Qt::ISODate))
            << d.toString(Qt::ISODate).toStdString();
}

TEST_F(DatabaseTest, BoundTextNeverBecomesSql) {
    auto db = open();
    const QString hostile = QStringLiteral("x'); DROP TABLE lot; --");
    db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES (?)"), {hostile});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT batch FROM lot")).toString(), hostile);
    EXPECT_TRUE(db->has_table(QStringLiteral("lot")));
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES (?)"), {}), DbError);
}

TEST_F(DatabaseTest, ATransactionRollsBackUnlessCommitted) {
    auto db = open();
    {
        Transaction t(*db);
        db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES ('kept')"));
        t.commit();
    }
    try {
        Transaction t(*db);
        db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES ('lost')"));
        db->exec(QStringLiteral("INSERT INTO nowhere VALUES (1)"));
        t.commit();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.sql().contains(QStringLiteral("nowhere")));
    }
    db->close();
    auto r = open(OpenMode::SharedReadOnly);
    EXPECT_EQ(r->scalar(QStringLiteral("SELECT group_concat(batch) FROM lot")).toString(),
              QStringLiteral("kept"));
}

TEST_F(DatabaseTest, AnExclusiveHandleThatDiesByAnExceptionLeavesNothing) {
    try {
        auto db = open();
        db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES ('first')"));
        db->exec(QStringLiteral("INSERT INTO lot (counter, batch) VALUES (1, 'clash')"));
        FAIL() << "the second insert should have failed";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.sql().contains(QStringLiteral("clash")));
    }
    // A handle that ends normally still commits, also after a skipped failure.
    {
        auto db = open();
        db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES ('kept')"));
        EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO nowhere VALUES (1)")), DbError);
    }
    auto r = open(OpenMode::SharedReadOnly);
    EXPECT_EQ(r->scalar(QStringLiteral("SELECT group_concat(batch) FROM lot")).toString(),
              QStringLiteral("kept"));
}

TEST_F(DatabaseTest, AStoredAmountBeyondTheRangeOfMoneyIsAFailedRead) {
    {
        auto db = open();
        db->exec(QStringLiteral("INSERT INTO lot (batch, price) VALUES ('huge', 1e30)"));
    }
    auto db = open(OpenMode::SharedReadOnly);
    EXPECT_THROW(db->query(QStringLiteral("SELECT price FROM lot")), DbError);
    const auto r = db->query_one(QStringLiteral("SELECT 1e30 AS total"));
    EXPECT_THROW(r->currency(QStringLiteral("total")), DbError);
}

TEST_F(DatabaseTest, AutoNumbersAreNeverReused) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES ('a')"));
    db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES ('b')"));
    db->exec(QStringLiteral("DELETE FROM lot WHERE counter = 2"));
    db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES ('c')"));
    EXPECT_EQ(db->last_insert_id(), 3);
}

TEST_F(DatabaseTest, NamedQueriesViewsCompactionAndIntegrity) {
    {
        auto db = open(OpenMode::Shared);
        db->exec(QStringLiteral("INSERT INTO lot (batch, units) VALUES ('a', 5), ('b', 0)"));
        db->define_query(QStringLiteral("in_stock"),
                         QStringLiteral("SELECT batch FROM lot WHERE units > ?"));
        db->create_view(QStringLiteral("q1"), QStringLiteral("SELECT batch FROM lot"));
        db->create_view(QStringLiteral("q1"), QStringLiteral("SELECT batch, units FROM lot"));
        const Rows rows = db->run_query(QStringLiteral("IN_STOCK"), {0});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].text(QStringLiteral("batch")), QStringLiteral("a"));
        EXPECT_EQ(db->query(QStringLiteral("SELECT * FROM q1")).at(0).size(), 2);
        EXPECT_TRUE(db->has_column(QStringLiteral("lot"), QStringLiteral("EXP_DT")));
        EXPECT_EQ(db->declared_type(QStringLiteral("lot"), QStringLiteral("price")),
                  QStringLiteral("CURRENCY"));
    }
    auto db = open();
    const QString copy = dir_.file(QStringLiteral("copy.qdt"));
    db->vacuum_into(copy);
    EXPECT_THROW(db->vacuum_into(copy), DbError);                          // never overwrites
    db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES ('after')"));  // still exclusive
    db.reset();
    auto c = open_with_retry(copy, OpenMode::SharedReadOnly);
    EXPECT_EQ(c->integrity_check(), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM lot")).toInt(), 2);
    EXPECT_EQ(c->run_query(QStringLiteral("in_stock"), {0}).size(), 1u);
}

// The schema looked up without a statement answers as the table's column
// list does, and only the one key column declared INTEGER is the row's own
// number.
TEST_F(DatabaseTest, ColumnsAndTheRowNumberAreFoundInTheSchemaItself) {
    auto db = open(OpenMode::Shared);
    db->exec_script(
        QStringLiteral("CREATE TABLE desc_key (k INTEGER PRIMARY KEY DESC, v);"
                       "CREATE TABLE two_keys (a INTEGER, b INTEGER, PRIMARY KEY (a, b));"
                       "CREATE TABLE int_key (k INT PRIMARY KEY, v);"
                       "CREATE TABLE no_rowid (k INTEGER PRIMARY KEY, v) WITHOUT ROWID;"
                       "CREATE VIEW lots AS SELECT counter, batch FROM lot;"));
    const QStringList names{QStringLiteral("Counter"), QStringLiteral("batch"),
                            QStringLiteral("price"), QStringLiteral("purchased")};
    const auto facts = db->table_columns(QStringLiteral("LOT"), names);
    ASSERT_TRUE(facts);
    ASSERT_EQ(facts->size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(facts->at(i).type,
                  db->declared_type(QStringLiteral("lot"), names[static_cast<qsizetype>(i)]));
    EXPECT_EQ(facts->at(3).type, QStringLiteral("YESNO"));
    EXPECT_TRUE(facts->at(0).primary_key);
    EXPECT_FALSE(facts->at(1).primary_key);
    EXPECT_TRUE(db->is_row_number(QStringLiteral("lot")));
    // Whatever is not a table's own column is left to the column list.
    for (const auto& [table, column] :
         std::vector<std::pair<const char*, const char*>>{{"lot", "nofield"},
                                                          {"lot", "rowid"},
                                                          {"lot", "OID"},
                                                          {"lots", "batch"},
                                                          {"nothere", "batch"}})
        EXPECT_FALSE(db->table_columns(QLatin1String(table), {QLatin1String(column)}))
            << table << "." << column;
    for (const char* table : {"desc_key", "two_keys", "int_key", "no_rowid"}) {
        const auto key = db->table_columns(QLatin1String(table), {QStringLiteral("k")});
        if (key) {
            EXPECT_TRUE(key->front().primary_key) << table;
        }
        EXPECT_FALSE(db->is_row_number(QLatin1String(table))) << table;
    }
}

TEST_F(DatabaseTest, AReadOnlyOpenCannotWrite) {
    auto db = open(OpenMode::SharedReadOnly);
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO lot (batch) VALUES ('x')")), DbError);
}

// A count given a number of SQLite's steps is its value while it stays
// within them and nothing once it goes past; the limit ends with the call,
// and a failing statement still fails.
TEST_F(DatabaseTest, AScalarWithinItsStepsIsTheValueAndNothingPastThem) {
    auto db = open();
    db->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 5000) INSERT INTO lot (units) SELECT i FROM n"));
    const QString count = QStringLiteral("SELECT count(*) FROM lot WHERE units > ?");
    const auto all = db->scalar_within(count, {0}, 1000000);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->toLongLong(), 5000);
    EXPECT_FALSE(db->scalar_within(count, {0}, 500));
    const auto none = db->scalar_within(
        QStringLiteral("SELECT units FROM lot WHERE units > ?"), {10000}, 1000000);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isNull());
    // Past the call, a long statement runs to its end.
    EXPECT_EQ(db->scalar(count, {0}).toLongLong(), 5000);
    EXPECT_EQ(db->query(QStringLiteral("SELECT units FROM lot")).size(), 5000u);
    EXPECT_THROW(db->scalar_within(QStringLiteral("SELECT nothing FROM lot"), {}, 100), DbError);
}
