// The VAT preparation on old SQLite files made here, laid out as an old
// edition's data file without accounts.

#include "vat/preparation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/db/database.h"
#include "core/program_dir.h"
#include "golden.h"
#include "support/books.h"
#include "support/shop.h"

namespace qb {
namespace {

// The preparation, its lock and the menu's access code accept user number 1. The tests send user 2
// to see each of them refuse.
constexpr std::int32_t kSuper = 1;

// An old edition's file: its own column types (money as Double, packing as
// text), only the fields it had.
QString make_old_file(const QString& path, bool with_medicines = true) {
    // QFileInfo(path).path() is the folder part. It is made first because SQLite creates a missing
    // file but not a missing folder.
    QDir().mkpath(QFileInfo(path).path());
    auto db = db::Database::create(path);
    // This inventory has no op, med_pak, prno, vdate, bar_code or ch_vat column, yet dump() reads
    // all six from the prepared file. The preparation therefore has to work those values out and
    // cannot copy them.
    db->exec_script(QStringLiteral(
        "CREATE TABLE category (code INTEGER PRIMARY KEY, Name TEXT);"
        "CREATE TABLE doctors (doctors TEXT);"
        "CREATE TABLE suppliers (supcode INTEGER, supplier TEXT, phone TEXT, addr1 TEXT, addr2 "
        "TEXT, "
        "  city TEXT);"
        "CREATE TABLE manufacturers (man_code INTEGER PRIMARY KEY, man_name TEXT, shortname TEXT, "
        "  sup1 INTEGER, sup2 INTEGER, sup3 INTEGER);"
        "CREATE TABLE inventory (counter INTEGER PRIMARY KEY, mcode INTEGER, batch TEXT, "
        "  exp_dt DATE, packing TEXT, pur_sqty REAL, pur_fqty REAL, pur_rate REAL, extra1 TEXT, "
        "  sale_rate REAL, mrp REAL, unit_mrp REAL, unit_rate REAL, a_sqty REAL, sup_code INTEGER, "
        "  pur_bill_no TEXT, pur_bill_dt DATE, scheme TEXT, usercode INTEGER);"
        "CREATE TABLE compose (Type INTEGER, Description TEXT);"));
    // Passing false leaves the file a readable database with every other table filled. A refusal
    // of it then comes from the missing medicines table alone.
    if (with_medicines)
        db->exec_script(QStringLiteral(
            "CREATE TABLE medicines (mcode INTEGER PRIMARY KEY, mname TEXT, packing TEXT, "
            "  manufacturer INTEGER, category INTEGER, ext2 TEXT, stock_Level REAL, com INTEGER, "
            "  discontinue INTEGER);"));
    // Keys are kept apart from the row order so that renumbering shows. Maker 21 names supplier 3,
    // which exists, and supplier 9, which does not. The compose rows stand as 101, 103, 102, and
    // dump() reads that table by rowid, so the order of writing shows in the golden text.
    db->exec_script(QStringLiteral(
        "INSERT INTO category VALUES (7, 'TABLETS'), (8, 'SYRUPS');"
        "INSERT INTO doctors VALUES ('DR MEHTA'), ('DR RAO');"
        "INSERT INTO suppliers VALUES (3, 'MEDI DISTRIBUTORS', '2345', 'MG ROAD', '-', 'SALEM'), "
        "  (4, 'APEX PHARMA', '9876', '-', '-', 'ERODE');"
        "INSERT INTO manufacturers VALUES (21, 'CIPLA', 'CIP', 3, 0, 9), (22, 'SUN', '', 4, 0, 0);"
        "INSERT INTO compose VALUES (101, 'PARACETAMOL 500MG'), (103, 'NOT IMPORTED'), "
        "  (102, 'PARACETAMOL 650MG');"));
    // DOLO's category 99 and ZINC's maker 77 are the only dangling references among the products.
    // They match the MAN=1 and CAT =1 in the message that the import test expects, so another
    // product with a bad code would change those counts.
    if (with_medicines)
        db->exec_script(QStringLiteral(
            "INSERT INTO medicines VALUES (101, 'CROCIN', '10 TAB', 21, 7, 'R1', 5, 0, 0), "
            "  (102, 'DOLO', '15', 22, 99, '-', 0, 0, 0), "    // category not there
            "  (103, 'LOOSE', 'TAB', 21, 7, '-', 0, 0, 0), "   // no packing: not imported
            "  (104, 'ZINC', '10', 77, 8, '-', 0, 0, -1);"));  // maker not there
    // counter, mcode, batch, exp, packing, sqty, fqty, pur_rate, disc, sale_rate, mrp, unit_mrp,
    // unit_rate, a_sqty, sup_code, bill no, bill date
    db->exec_script(
        QStringLiteral("INSERT INTO inventory VALUES "
                       " (1, 101, 'C1', '2027-06-01', '10', 10, 2, 8, '10', 9.6, 112.5, 112.5, "
                       "12.375, 50, 3, 'P1', '2004-11-02', '0', 1),"  // r 1.10
                       " (2, 101, 'C2', '2027-07-01', '10', 10, 0, 8, '0', 9, 112.5, 112.5, "
                       "10.0125, 20, 4, 'P2', '2004-11-03', '0', 1),"  // r 0.89
                       " (3, 102, 'D1', '2026-01-01', '15', 5, 0, 20, '0', 25, 30, 30, 2.06, 15, "
                       "0, 'P3', '2004-12-01', '0', 1),"  // r 1.03
                       " (4, 102, 'D2', '2026-02-01', '15', 5, 0, 20, '0', 25, 30, 30, 2, 0, 3, "
                       "'P3', '2004-12-01', '0', 1),"  // sold out
                       " (5, 102, 'D3', '2026-03-01', '1', 0, 0, 0, '0', 0, 30, 30, 2, 5, -1, '-', "
                       "NULL, '0', 1),"  // N.P.
                       " (6, 103, 'L1', '2026-03-01', '1', 5, 0, 1, '0', 1, 10, 10, 1, 5, 0, 'P4', "
                       "'2004-12-01', '0', 1),"  // no product
                       " (7, 104, 'Z1', '2026-03-01', '10', 1, 0, 50, '0', 60, 0, 0, 5, 8, 0, "
                       "'P5', '2004-12-01', '0', 1),"  // MRP 0
                       " (8, 104, 'Z2', '2026-04-01', '10', 0, 0, 50, '0', 60, 66, 66, 5.8, 4, 9, "
                       "'P5', '2004-12-01', '0', 1);"));  // no bought qty
    return path;
}

// Turns the tables the preparation touches into one text, so that two states of the file can be
// compared with a single string comparison. A change in a table or column not listed, such as
// bills, goes unseen. It opens the file afresh on each call and so reads what has been committed.
QString dump(testing::Shop& shop) {
    QString out;
    auto db = shop.open();
    // Tables that can hold several rows are read in a fixed order, since SQLite promises none
    // without ORDER BY and equal data could then give different texts. The ledger query takes only
    // codes above 51, so lower accounts are not compared.
    const std::pair<const char*, const char*> tables[] = {
        {"category", "SELECT code, Name, old_code FROM category ORDER BY code"},
        {"doctors", "SELECT doctors FROM doctors ORDER BY doctors"},
        {"ledger_acts",
         "SELECT code, Name, Type, ph, city, old_code FROM ledger_acts WHERE code > 51 ORDER BY "
         "code"},
        {"manufacturers",
         "SELECT man_code, man_name, shortname, sup1, sup2, sup3, old_code FROM manufacturers "
         "ORDER BY man_code"},
        {"medicines",
         "SELECT mcode, mname, packing, manufacturer, category, ext2, stock_Level, discontinue, "
         "old_code FROM medicines ORDER BY mcode"},
        {"inventory",
         "SELECT counter, mcode, batch, exp_dt, op, packing, med_pak, pur_sqty, a_sqty, prno, "
         "sup_code, vdate, bar_code, mrp, unit_rate, ch_vat, pur_rate, pur_bill_no FROM inventory "
         "ORDER BY counter"},
        {"compose", "SELECT Type, Description, old_code FROM compose ORDER BY rowid"},
        {"super", "SELECT sales_tax, ready FROM super"},
    };
    for (const auto& [name, sql] : tables) {
        // A table gives its name on one line and then each row indented by two blanks with its
        // cells joined by bars, as in "  DR MEHTA". An empty table still leaves its name, so a
        // lost row and a lost table read differently.
        out += QString::fromLatin1(name) + u'\n';
        for (const db::Row& r : db->query(QString::fromLatin1(sql))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) {
                // Money is written with four decimals so that a difference below a paisa shows,
                // and dates in ISO form so that the text does not depend on the locale. A NULL
                // becomes an empty cell, the same as an empty text.
                const QVariant v = r.at(i);
                cells << (v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().to_text4()
                          : v.userType() == QMetaType::QDate      ? v.toDate().toString(Qt::ISODate)
                                                                  : v.toString());
            }
            out += QStringLiteral("  ") + cells.join(u'|') + u'\n';
        }
    }
    return out;
}

// Holds a new data file with a product, a batch and a supplier of its own, and an old file beside
// it under old/. A test changes old to point run() at another file. The constructor body runs
// after the members are built, so shop.dir is ready when the old file is made.
class Preparation : public ::testing::Test {
  protected:
    Preparation() {
        old = make_old_file(shop.dir.file(QStringLiteral("old/OLDFIRM.db")));
        src.scratch_dir = scratch_dir(shop.dir.path());
        // The file's own rows that the preparation replaces.
        const qint64 p = shop.add_product(QStringLiteral("MINE"), QStringLiteral("10"));
        // With stock already in the file, the import has rows to clear away, and a refused run has
        // rows it could wrongly lose.
        testing::BatchRow b;
        b.product = p;
        b.paid = 1;
        shop.add_batch(b);
        shop.add_supplier(QStringLiteral("OWN SUPPLIER"));
    }
    // Runs the preparation as the super user. The path is padded with blanks on both sides, so
    // every successful run also shows that the path is trimmed. Without a code the request carries
    // an empty optional, which is enough as long as the file is not locked.
    vat::PrepareResult run(vat::ImportOptions o = {}, std::optional<QString> code = {}) {
        vat::PrepareRequest r;
        r.old_file = QStringLiteral("  ") + old + QStringLiteral(" ");
        r.options = o;
        r.rerun_code = code;
        return vat::prepare_for_vat(shop.file(), kSuper, r, src);
    }
    testing::Shop shop;
    QString old;
    purchases::ImportSource src;
};

TEST_F(Preparation, ImportsTheOldMastersAndStockWithNewKeysAndVatClasses) {
    vat::ImportOptions o;
    o.transfer_suppliers = true;
    const vat::PrepareResult r = run(o);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    // One maker and one category were not found, and two stock rows were left out. These are notes
    // on a run that succeeded, so ok is true although there is a message.
    EXPECT_EQ(r.outcome.message.text,
              QStringLiteral("NOTE SKIP MAN=1   SKIP CAT =1   SKIP STK =2"));
    EXPECT_EQ(r.outcome.message.title, QString());
    // The golden text fixes the price of every imported batch. The r noted beside the stock rows
    // is unit_rate over the MRP of one unit, mrp / packing: for C1 it is 12.375 / (112.5 / 10) =
    // 1.10, for C2 10.0125 / 11.25 = 0.89, and for D1 2.06 / (30 / 15) = 1.03.
    testing::expect_golden(QStringLiteral("prepare_import"), dump(shop));
    EXPECT_TRUE(testing::stock_agrees(shop.file()));
    // The private copy is gone.
    EXPECT_TRUE(QDir(src.scratch_dir).entryList(QDir::Files).isEmpty());
}

TEST_F(Preparation, CotAndAyurvedicPriceEveryBatchTheirWay) {
    struct Case {
        bool cot, ayurvedic;
        const char* rates;
    };
    // Each group is unit rate, VAT and purchase rate for C1, C2 and D1. Under COT the unit rate is
    // the MRP of one unit, 112.5 / 10 = 11.25 and 30 / 15 = 2.00, with VAT 0. Ayurvedic takes 4 %
    // out of it: 11.25 / 1.04 = 10.82 and 2.00 / 1.04 = 1.92. With both set, COT wins.
    const Case cases[] = {
        {true, false, "11.25|0|0.00 11.25|0|0.00 2.00|0|0.00"},
        {false, true, "10.82|4|0.00 10.82|4|0.00 1.92|4|0.00"},
        {true, true, "11.25|0|0.00 11.25|0|0.00 2.00|0|0.00"},
    };
    // The three runs work on the same file. A run is allowed again until the preparation is
    // locked, and it replaces the stock of the run before, so the first three counters belong to
    // the latest one.
    for (const Case& c : cases) {
        vat::ImportOptions o;
        o.under_cot = c.cot;
        o.ayurvedic = c.ayurvedic;
        ASSERT_TRUE(run(o).outcome.ok);
        QStringList got;
        for (const db::Row& row : shop.open()->query(QStringLiteral(
                 "SELECT unit_rate, ch_vat, pur_rate FROM inventory ORDER BY counter LIMIT 3")))
            got << QStringLiteral("%1|%2|%3")
                       .arg(row.currency(QStringLiteral("unit_rate")).to_text2(),
                            QString::number(row.real(QStringLiteral("ch_vat"))),
                            row.currency(QStringLiteral("pur_rate")).to_text2());
        EXPECT_EQ(got.join(u' '), QString::fromLatin1(c.rates)) << c.cot << c.ayurvedic;
    }
}

TEST_F(Preparation, RefusalsLeaveTheFileAsItWas) {
    const QString before = dump(shop);
    // The result is an argument, so the run is over before the lambda takes its dump. Comparing
    // with the one text taken at the start also catches a change left by an earlier refusal.
    auto expect_refused = [&](const vat::PrepareResult& r, const QString& text) {
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, text);
        EXPECT_EQ(dump(shop), before);
    };
    old = QStringLiteral("   ");
    expect_refused(run(), QStringLiteral("INVALID PATH"));
    old = shop.dir.file(QStringLiteral("old/missing.db"));
    expect_refused(run(), QStringLiteral("INVALID DATA FILE NAME"));
    old = make_old_file(shop.dir.file(QStringLiteral("old/nomeds.db")), false);
    expect_refused(run(), QStringLiteral("INVALID DATA FILE NAME"));
    // The good path is put back so that the next refusal can come only from the bill and not from
    // the file name.
    old = shop.dir.file(QStringLiteral("old/OLDFIRM.db"));
    // A file with sales keeps its stock: deleting it would orphan the bills.
    shop.open()->exec(
        QStringLiteral("INSERT INTO bills (op, inv_no_cash, medcode, sqty) VALUES (1, 1, 1, 0)"));
    // A second snapshot is taken because this refusal is measured from the state with the bill in
    // it.
    const QString with_bill = dump(shop);
    const vat::PrepareResult r = run();
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_TRUE(r.outcome.message.text.startsWith(QStringLiteral("THIS DATA FILE HOLDS BILLS")));
    EXPECT_EQ(dump(shop), with_bill);
    // Another user is refused without a box.
    shop.open()->exec(QStringLiteral("DELETE FROM bills"));
    // The request is built by hand because run() always sends the super user.
    vat::PrepareRequest req;
    req.old_file = old;
    const vat::PrepareResult other = vat::prepare_for_vat(shop.file(), 2, req, src);
    EXPECT_FALSE(other.outcome.ok);
    EXPECT_FALSE(other.outcome.has_message());
    EXPECT_EQ(dump(shop), before);
}

TEST_F(Preparation, AFailureMidImportLeavesTheFileAsItWas) {
    const QString before = dump(shop);
    // The fifth product written fails.
    shop.open()->exec(
        QStringLiteral("CREATE TRIGGER fail_zinc BEFORE INSERT ON medicines "
                       "WHEN NEW.mname = 'ZINC' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // RAISE(ABORT) undoes only the statement that fired it and leaves the earlier ones of the
    // transaction in place. An unchanged dump therefore needs the whole import to be rolled back,
    // the clearing of the old rows included.
    const vat::PrepareResult r = run();
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_TRUE(r.outcome.message.text.contains(QStringLiteral("disk full")));
    EXPECT_EQ(dump(shop), before);
}

// Running the preparation does not lock it; lock_preparation does. After that a run needs the
// rerun code, which is a different word from the menu's access code, and neither opens the other's
// door.
TEST_F(Preparation, TheLockAsksForTheRerunCodeAndTheMenuForItsOwn) {
    ASSERT_TRUE(run().outcome.ok);
    EXPECT_TRUE(vat::preparation_locked(shop.file()).has_value());
    EXPECT_FALSE(*vat::preparation_locked(shop.file()));
    ASSERT_TRUE(vat::lock_preparation(shop.file(), kSuper).ok);
    EXPECT_TRUE(*vat::preparation_locked(shop.file()));
    // Emptying doctors leaves a mark: a refused run must keep the table empty, and an accepted one
    // fills it again with the two names of the old file.
    shop.open()->exec(QStringLiteral("DELETE FROM doctors"));
    const QString locked = dump(shop);
    // The refused codes are none at all, the right word in capitals, and the menu's code. The
    // comparison is case-sensitive and the two codes are not interchangeable.
    for (const std::optional<QString>& code :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("BLUEMANGO")),
          std::optional<QString>(QStringLiteral("purgestocktables"))}) {
        const vat::PrepareResult r = run({}, code);
        EXPECT_EQ(r.outcome.message.text, QStringLiteral("INVALID PASSWORD"));
        EXPECT_EQ(dump(shop), locked);
    }
    EXPECT_TRUE(run({}, QStringLiteral("bluemango")).outcome.ok);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM doctors")), 2);
    // The right user has locked the file already, and user 2 is still answered with a failure.
    EXPECT_FALSE(vat::lock_preparation(shop.file(), 2).ok);
    // The menu's access code.
    EXPECT_TRUE(
        vat::preparation_code_matches(shop.file(), kSuper, QStringLiteral("purgestocktables")));
    EXPECT_FALSE(
        vat::preparation_code_matches(shop.file(), kSuper, QStringLiteral("PURGESTOCKTABLES")));
    EXPECT_FALSE(vat::preparation_code_matches(shop.file(), 2, QStringLiteral("purgestocktables")));
}

TEST_F(Preparation, AnAccessFileWithoutProductsIsRefused) {
    QString nwind;
    // The fixtures may lie beside the source folder or one level further up. If both places have
    // the file, the later one is taken.
    for (const char* up : {"/../shared/fixtures/access", "/../../shared/fixtures/access"}) {
        const QString d = QDir::cleanPath(QStringLiteral(QB_SOURCE_DIR) + QLatin1String(up));
        if (QFile::exists(d + QStringLiteral("/nwind.mdb")))
            nwind = d + QStringLiteral("/nwind.mdb");
    }
    if (nwind.isEmpty())
        GTEST_SKIP() << "the real Access files of ../shared/fixtures/access are not here";
    // The preparation gets a copy in the test's own folder, so the shared fixture is not opened by
    // it.
    old = shop.dir.file(QStringLiteral("old/nwind.mdb"));
    QDir().mkpath(QFileInfo(old).path());
    ASSERT_TRUE(QFile::copy(nwind, old));
    const QString before = dump(shop);
    const vat::PrepareResult r = run();
    EXPECT_EQ(r.outcome.message.text, QStringLiteral("INVALID DATA FILE NAME"));
    EXPECT_EQ(dump(shop), before);
}

}  // namespace
}  // namespace qb
