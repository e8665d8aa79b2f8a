// The supplier's bill file: Get Data on SQLite files made here, the product
// name cut and the copied line, and the helper that copies real Access files.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <initializer_list>

#include "core/db/database.h"
#include "purchases/purchases_text.h"
#include "purchases/supplier_bill.h"
#include "supplier_files.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::SupplierFile;

namespace {

// The scratch directory lies inside the test's own temporary directory, so a test can look there
// for copies left behind, and everything is removed with the fixture.
struct ImportTest : ::testing::Test {
    QTemporaryDir dir;
    ImportSource src;
    ImportTest() { src.scratch_dir = dir.filePath(QStringLiteral("scratch")); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Hashes the whole content, so comparing the values from before and after an import shows
    // whether the sender's file was changed.
    static QByteArray digest(const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // g6 row r (1 to 10) as "label amount".
    static QString account_row(const SupplierBill& b, int r) {
        // Rows are numbered from 1 and the array from 0. A row without an entry gives a single
        // space, from an empty label and an empty amount.
        const auto& [label, amount] = b.accounts[static_cast<size_t>(r - 1)];
        return label + u' ' + amount;
    }
};

TEST_F(ImportTest, TheBillNumberIsTheCashNumberAboveZeroElseTheCreditNumber) {
    struct Case {
        QVariant cash, credit;
        std::optional<QString> expected;
    };
    // Cash 12 wins over credit 417, while cash 0, -3 or null falls back to the credit number. That
    // number is text, so "CR/88" is valid, and it is cut to 15 characters: the 19 digits become
    // "123456789012345". With neither there is no number, but the import still succeeds.
    const std::initializer_list<Case> cases = {
        {0, 417, QStringLiteral("417")},
        {12, 417, QStringLiteral("12")},
        {QVariant(), QStringLiteral("CR/88"), QStringLiteral("CR/88")},
        {-3, QStringLiteral("1234567890123456789"), QStringLiteral("123456789012345")},
        {0, QVariant(), std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes a file of its own, bill1.db, bill2.db and so on, so rows of an earlier
        // case cannot answer for a later one.
        const QString file = path("bill") + QString::number(++n) + QStringLiteral(".db");
        SupplierFile f(file);
        f.line({{"prod", "ABCD 500 TAB"}, {"inv_no_CASH", c.cash}, {"inv_no_credit", c.credit}});
        const GetDataResult r = get_data(file, src);
        ASSERT_TRUE(r.outcome.ok) << n;
        EXPECT_EQ(r.bill.bill_no, c.expected) << n;
    }
}

TEST_F(ImportTest, AFileFillsTheLinesTheHeadingAndTheSendersAccountsAndStaysUntouched) {
    const QString file = path("supplier.db");
    {
        // The writer goes out of scope before the digest is taken, so the digest is that of the
        // finished file.
        SupplierFile f(file);
        // The heading fields, such as the bill numbers, the date and mrp_bill, are on this line
        // only. The lines after it lack them and must not clear what was read here.
        f.line({{"prod", "ABCD 500 TAB"},
                {"PACK", "10'S"},
                {"inv_no_CASH", 0},
                {"inv_no_credit", 417},
                {"inv_date", QDate(2026, 11, 3)},
                {"batch", "B12345678901"},
                {"exp_dt", QDate(2028, 6, 1)},
                {"sqty", 10},
                {"fqty", 1},
                {"rate", 12.5},
                {"disc", 2},
                {"mrp", 18.75},
                {"tax_rate", 5},
                {"mrp_bill", 1}});
        // a line without a product name keeps its own row
        f.line({{"batch", "X1"}, {"sqty", 4}});
        f.line({{"prod", "SYRUP-KID 100ML"}, {"batch", "S9"}, {"rate", 30}});
        // The arguments are the sign, the account, the amount, the discount and the due date.
        // Account 3 lands in row 2, 5 in row 4 and 8 in row 6, where true makes the rounding
        // negative.
        f.journal(false, 3, 1500.00, 100.00, QDate(2026, 12, 3));
        f.journal(false, 5, 60.00, 100.00, QDate(2026, 12, 3));
        f.journal(true, 8, 0.40, 100.00, QDate(2026, 12, 18));
    }
    const QByteArray before = digest(file);
    const GetDataResult r = get_data(file, src);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    const SupplierBill& b = r.bill;

    ASSERT_EQ(b.lines.size(), 3U);
    // A row has the full number of cells however few fields the file gave it, so cells can be read
    // by index without a length check.
    for (const QStringList& cells : b.lines) EXPECT_EQ(cells.size(), kImportColumns);
    EXPECT_EQ(b.lines[0][0], QStringLiteral("ABCD 500 TAB"));
    EXPECT_EQ(b.lines[0][1], QStringLiteral("10'S"));
    // Dates go into the cells as day, month and year, so 1 June 2028 reads "01/06/2028".
    EXPECT_EQ(b.lines[0][11], QStringLiteral("01/06/2028"));
    EXPECT_EQ(b.lines[0][14], QStringLiteral("12.5"));
    EXPECT_EQ(b.lines[0][27], QStringLiteral("5"));
    EXPECT_EQ(b.lines[0][17], QString());  // a field the file lacks leaves its cell empty
    EXPECT_EQ(b.lines[1][0], QString());
    EXPECT_EQ(b.lines[1][10], QStringLiteral("X1"));
    EXPECT_EQ(b.lines[1][12], QStringLiteral("4"));
    EXPECT_EQ(b.lines[2][0], QStringLiteral("SYRUP-KID 100ML"));

    // The cash number is 0 on the first line, so the credit number 417 is used.
    EXPECT_EQ(b.bill_no, QStringLiteral("417"));
    EXPECT_EQ(b.bill_date, QDate(2026, 11, 3));
    EXPECT_EQ(b.on_mrp, true);
    EXPECT_EQ(b.due_date, QDate(2026, 12, 18));  // the last selection that found a row

    EXPECT_EQ(account_row(b, 1), QStringLiteral(" "));
    EXPECT_EQ(account_row(b, 2), QStringLiteral("VAT Sales 1500.00"));
    EXPECT_EQ(account_row(b, 4), QStringLiteral("VAT 60.00"));
    EXPECT_EQ(account_row(b, 6), QStringLiteral("Round- -0.40"));
    EXPECT_EQ(account_row(b, 7), QStringLiteral(" "));
    // The discount of 100 is repeated on all three journal rows but taken once. The bill is
    // 1500.00 + 60.00 - 0.40 = 1559.60, and 1559.60 - 100.00 = 1459.60 is payable.
    EXPECT_EQ(account_row(b, 8), QStringLiteral("Less CR Notes -100.00"));
    EXPECT_EQ(account_row(b, 9), QStringLiteral("Bill Amount 1559.60"));
    EXPECT_EQ(account_row(b, 10), QStringLiteral("Payable Amount 1459.60"));

    EXPECT_EQ(digest(file), before);
    EXPECT_TRUE(QDir(src.scratch_dir).entryList(QDir::Files).isEmpty());  // the copy is gone

    // A second file without a discount row totals its own rows only.
    const QString second = path("second.db");
    {
        SupplierFile f(second);
        f.line({{"prod", "ZINC"}, {"inv_no_CASH", 12}});
        f.journal(false, 2, 200.00, 0, QDate(2026, 12, 1));
        f.journal(false, 8, 0.25, 0, QDate(2026, 12, 1));
    }
    // The same source settings are used again, so values kept from the first file would show up
    // here, for example in row 2, which must now be blank.
    const GetDataResult again = get_data(second, src);
    ASSERT_TRUE(again.outcome.ok);
    EXPECT_EQ(again.bill.lines.size(), 1U);
    EXPECT_EQ(account_row(again.bill, 1), QStringLiteral("Tax Paid Sales 200.00"));
    EXPECT_EQ(account_row(again.bill, 2), QStringLiteral(" "));
    EXPECT_EQ(account_row(again.bill, 6), QStringLiteral("Round+ 0.25"));
    EXPECT_EQ(account_row(again.bill, 7), QStringLiteral(" "));
    // A discount of zero still has its label and "0.00", while sales and rounding rows without an
    // entry stay blank.
    EXPECT_EQ(account_row(again.bill, 8), QStringLiteral("Less CR Notes 0.00"));
    EXPECT_EQ(account_row(again.bill, 9), QStringLiteral("Bill Amount 200.25"));
    // The second file has no mrp_bill value, which is reported as unknown and not as false.
    EXPECT_EQ(again.bill.on_mrp, std::nullopt);
}

TEST_F(ImportTest, WithoutAJournalTableTheTotalsAreZeroAndTheLinesStillCome) {
    const QString file = path("nojournal.db");
    // The journal is optional: without its table the amounts come out as 0.00 and the due date is
    // unset, but the import does not fail. The writer is a temporary and is gone at the end of
    // this statement.
    SupplierFile(file, /*with_journal=*/false).line({{"prod", "ZINC"}, {"inv_no_CASH", 5}});
    const GetDataResult r = get_data(file, src);
    ASSERT_TRUE(r.outcome.ok);
    EXPECT_EQ(r.bill.lines.size(), 1U);
    EXPECT_EQ(account_row(r.bill, 9), QStringLiteral("Bill Amount 0.00"));
    EXPECT_EQ(account_row(r.bill, 10), QStringLiteral("Payable Amount 0.00"));
    EXPECT_EQ(r.bill.due_date, std::nullopt);
}

TEST_F(ImportTest, FilesThatGiveNoLinesAreRefusedWhole) {
    const QString empty = path("empty.db");
    // The braces matter: with parentheses this line would declare a variable named empty instead
    // of making the file. The result has no bill lines.
    SupplierFile{empty};
    const QString no_bill = path("nobill.db");
    {
        // A valid database with a journal but no bill table, the reverse of the test above.
        auto db = db::Database::create(no_bill);
        db->exec(QStringLiteral("CREATE TABLE accs (payact INTEGER, amount REAL)"));
    }
    const QString garbage = path("garbage.mdb");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // an SQLite file named .mdb is read by its first bytes, and a Jet header
    // over garbage is no bill either
    const QString sqlite_named_mdb = path("real.mdb");
    SupplierFile(sqlite_named_mdb).line({{"prod", "ZINC"}});
    const QString jet_garbage = path("broken.mdb");
    {
        QFile f(jet_garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length of 20 is given because the text starts with a zero byte, and without it the
        // array would be empty.
        f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(8192, '\x5a'));
    }
    // An empty message stands for a file that must be accepted; the checks in the loop turn on
    // that.
    struct Case {
        QString file;
        QString message;
    };
    // An empty path means no file was chosen and has its own message. A missing file is answered
    // like one without product lines.
    for (const Case& c :
         {Case{QString(), text::kInvalidSelectionImport},
          Case{path("missing.db"), text::kNoProductRecords}, Case{empty, text::kNoProductRecords},
          Case{no_bill, text::kNoProductRecords}, Case{garbage, text::kNoProductRecords},
          Case{jet_garbage, text::kNoProductRecords}, Case{sqlite_named_mdb, QString()}}) {
        const GetDataResult r = get_data(c.file, src);
        EXPECT_EQ(r.outcome.ok, c.message.isEmpty()) << c.file.toStdString();
        EXPECT_EQ(r.outcome.message.text, c.message) << c.file.toStdString();
        EXPECT_EQ(r.outcome.message.title, c.message.isEmpty() ? QString() : msg::kProduct);
        if (!r.outcome.ok) {
            EXPECT_TRUE(r.bill.lines.empty());
        }
    }
}

TEST_F(ImportTest, DamagedAndHostileFilesEndInAMessageAndGiveNothing) {
    const auto write = [this](const char* name, const QByteArray& bytes) {
        const QString p = path(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    };
    // A file made by a sender's own SQL: its tables and views as written.
    const auto made = [this](const char* name, const char* script) {
        const QString p = path(name);
        // The database is a temporary, so it is closed when this statement ends and get_data opens
        // a finished file.
        db::Database::create(p)->exec_script(QString::fromLatin1(script));
        return p;
    };
    const QString truncated = path("truncated.db");
    SupplierFile(truncated).lines(400);
    {
        QFile f(truncated);
        // The first third is kept, so the file still begins like a database but the pages its
        // tables need are missing.
        ASSERT_TRUE(f.resize(f.size() / 3));
    }
    QByteArray noise(64 * 1024, '\0');
    // The bytes come from a formula and not from a random source, so a failure repeats in the same
    // way on each run. Byte 1 is 7919 % 251 = 138.
    for (qsizetype i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
    const QString huge_amount = path("huge_amount.db");
    // 1e300 is a valid number in the file but far beyond what an amount can hold, so it has to be
    // refused before it is converted.
    SupplierFile(huge_amount)
        .line({{"prod", "ZINC"}})
        .journal(false, 3, 1e300, 0, QDate(2026, 12, 1));
    const QString huge_rate = path("huge_rate.db");
    SupplierFile(huge_rate).line({{"prod", "ZINC"}, {"rate", 1e300}});
    // each amount fits; their total does not
    const QString huge_total = path("huge_total.db");
    // The range must be checked on the sum as well: 9e14 + 9e14 = 1.8e15 is refused although both
    // parts pass.
    SupplierFile(huge_total)
        .line({{"prod", "ZINC"}})
        .journal(false, 2, 9e14, 0, QDate(2026, 12, 1))
        .journal(false, 3, 9e14, 0, QDate(2026, 12, 1));

    // A view named bill is read like a table. This one gives a row at each step and never ends, so
    // the reader has to stop by itself.
    const char* endless_rows =
        "CREATE VIEW bill AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
        "SELECT 'ZINC' AS prod, x AS srno FROM n";
    // x starts at 1 and grows, so the condition never holds and no row comes out. Counting rows
    // cannot stop this one; the running query itself has to be ended.
    const char* endless_silent =
        "CREATE VIEW bill AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
        "SELECT 'ZINC' AS prod FROM n WHERE x < 0";
    // every row kept to tell it from the next: memory grows without end
    const char* growing =
        "CREATE VIEW bill AS WITH RECURSIVE n(x, pad) AS (SELECT 1, hex(zeroblob(200)) "
        "UNION SELECT x + 1, pad FROM n) SELECT 'ZINC' AS prod FROM n ORDER BY x DESC";
    // The text doubles with each row: 2 characters, then 4, then 8, so row 30 would have over a
    // billion. Here it is the size of a value that needs a limit, not the number of rows.
    const char* doubling =
        "CREATE VIEW bill AS WITH RECURSIVE n(x) AS (SELECT 'ab' UNION ALL SELECT x || x FROM n) "
        "SELECT x AS prod FROM n";
    // The bill line is good and the endless part is the journal, so lines already read have to be
    // dropped again.
    const char* endless_journal =
        "CREATE TABLE bill (prod TEXT); INSERT INTO bill VALUES ('ZINC');"
        "CREATE VIEW accs AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
        "SELECT 3 AS payact, 0 AS recact, 1.5 AS amount FROM n";

    struct Case {
        QString file;
        QString message;
    };
    // Numbers out of range give kInvalidData. Files that cannot be read, or that never finish,
    // give kNoProductRecords like a file without lines. noise_sqlite.db has the right first 16
    // bytes, so it passes for SQLite until its content is read.
    const std::initializer_list<Case> cases = {
        {truncated, text::kNoProductRecords},
        {write("noise.db", noise), text::kNoProductRecords},
        {write("noise_sqlite.db", QByteArray("SQLite format 3\0", 16) + noise),
         text::kNoProductRecords},
        {huge_amount, text::kInvalidData},
        {huge_rate, text::kInvalidData},
        {huge_total, text::kInvalidData},
        {made("endless_rows.db", endless_rows), text::kNoProductRecords},
        {made("endless_silent.db", endless_silent), text::kNoProductRecords},
        {made("growing.db", growing), text::kNoProductRecords},
        {made("doubling.db", doubling), text::kNoProductRecords},
        {made("endless_journal.db", endless_journal), text::kNoProductRecords},
    };
    for (const Case& c : cases) {
        const QByteArray before = digest(c.file);
        const GetDataResult r = get_data(c.file, src);
        EXPECT_FALSE(r.outcome.ok) << c.file.toStdString();
        EXPECT_EQ(r.outcome.message.text, c.message) << c.file.toStdString();
        EXPECT_EQ(r.outcome.message.icon, msg::Icon::Critical) << c.file.toStdString();
        EXPECT_TRUE(r.bill.lines.empty());
        // A refused file must not leave a half-filled bill, so the heading fields are checked as
        // well as the lines.
        EXPECT_FALSE(r.bill.bill_no || r.bill.bill_date || r.bill.due_date || r.bill.on_mrp);
        // the sender's file untouched, and no copy left behind
        EXPECT_EQ(digest(c.file), before) << c.file.toStdString();
        EXPECT_TRUE(QDir(src.scratch_dir).isEmpty(QDir::Files | QDir::Hidden))
            << c.file.toStdString();
    }
}

TEST_F(ImportTest, ABillUpToTheRowBoundIsReadWhole) {
    // The bound is lowered so that small files can reach it. A bill of 50 lines is read in full,
    // and one of 51 is refused rather than cut to 50.
    src.max_rows = 50;
    const QString at_bound = path("at_bound.db");
    SupplierFile(at_bound).lines(50);
    const QString beyond = path("beyond.db");
    SupplierFile(beyond).lines(51);
    EXPECT_EQ(get_data(at_bound, src).bill.lines.size(), 50U);
    EXPECT_EQ(get_data(beyond, src).outcome.message.text, text::kNoProductRecords);
}

// The name ends at the first space. If what is left has a dash, the part before the dash is a
// second choice: "ABCD-EF 625" gives "ABCD-EF" and then "ABCD". Without a space the dash cuts at
// once, so "ABCD-EF" gives just "ABCD". In "A-B 10" the dash comes too early to cut at.
TEST(ImportName, TheProductNameIsCutAsCopyTypesIt) {
    struct Case {
        const char* name;
        const char* first;
        std::optional<QString> second;
    };
    for (const Case& c :
         {Case{"ABCD 500 TAB", "ABCD", std::nullopt},
          Case{"ABCD-EF 625", "ABCD-EF", QStringLiteral("ABCD")},
          Case{"ABCD-EF", "ABCD", std::nullopt}, Case{"ABCDEF", "ABCDEF", std::nullopt},
          Case{"A-B 10", "A-B", std::nullopt},  // a dash at the second character
          Case{"", "", std::nullopt}}) {
        const NameCut cut = cut_import_name(QString::fromLatin1(c.name));
        EXPECT_EQ(cut.first, QString::fromLatin1(c.first)) << c.name;
        EXPECT_EQ(cut.second, c.second) << c.name;
    }
}

TEST(ImportCopy, ARowGoesIntoTheEntryBoxesCutToTheirLengths) {
    QStringList row;
    // The row gets its full width first, because cells up to 27 are set by index below.
    for (int c = 0; c < kImportColumns; ++c) row << QString();
    row[0] = QStringLiteral("ABCD 500 TAB");
    row[10] = QStringLiteral("B12345678901");
    row[11] = QStringLiteral("01/06/2028");
    row[12] = QStringLiteral("10");
    row[13] = QStringLiteral("1");
    row[14] = QStringLiteral("12.5");
    row[15] = QStringLiteral("2");
    row[16] = QStringLiteral("18.75");
    row[27] = QStringLiteral("5");
    const CopiedLine l = copy_import_row(row, QDate(2026, 12, 14));
    EXPECT_EQ(l.name.first, QStringLiteral("ABCD"));
    // The batch number has 12 characters and the box takes 10, so the last two are dropped.
    EXPECT_EQ(l.batch, QStringLiteral("B123456789"));
    // The expiry box holds month and year, so the day is lost: "01/06/2028" becomes "06/2028".
    EXPECT_EQ(l.expiry, QStringLiteral("06/2028"));
    EXPECT_EQ(l.paid + u'|' + l.free + u'|' + l.rate + u'|' + l.discount + u'|' + l.mrp,
              QStringLiteral("10|1|12.5|2|18.75"));
    EXPECT_EQ(l.vat, QStringLiteral("5"));
    // The input date is the one passed in, not today's, and is written with a two-digit year.
    EXPECT_EQ(l.input_date, QStringLiteral("14/12/26"));
    // an ISO date in a text field reads as well; a cell that is no date gives none
    row[11] = QStringLiteral("2027-03-01");
    EXPECT_EQ(copy_import_row(row, QDate(2026, 12, 14)).expiry, QStringLiteral("03/2027"));
    // Text that is no date leaves the expiry empty, and the row is still copied.
    row[11] = QStringLiteral("soon");
    EXPECT_EQ(copy_import_row(row, QDate(2026, 12, 14)).expiry, QString());
}

}  // namespace
