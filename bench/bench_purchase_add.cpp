// One purchase line added the way the purchase window adds it: the checks, a
// shared read of the product's N.P. batches, then one exclusive open and one
// transaction that writes the rack, reads the packing, takes the entry serial
// and the bar code and inserts the batch. Measured on a data file of five
// years (500,000 batches, 2,500,000 bill lines, 20,000 products) through the
// purchases logic and through a bare SQLite connection with the same
// statements.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>

#include "bare_sqlite.h"
#include "core/db/database.h"
#include "core/schema/schema.h"
#include "purchases/stock_entry.h"

namespace {

// The counts take effect only when the file is made. data_file() returns an existing file as it
// stands, so a changed count also needs a new file name there, or pick() and the stored rows no
// longer agree.
constexpr int kProducts = 20000;
constexpr int kBatches = 500000;
constexpr int kLines = 2500000;

// An unset and an empty variable both give the temporary directory.
QString data_dir() {
    const QByteArray env = qgetenv("QUORBEL_BENCH_DATA");
    return env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
}

// sqlite3_exec runs every statement in the string in turn, which callers use to send pairs such as
// "BEGIN EXCLUSIVE; SAVEPOINT sp".
void run(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Makes the data file once and keeps it for later runs.
QString data_file() {
    const QString path = QDir(data_dir()).filePath(QStringLiteral("purchase_add_bench_v1.qdt"));
    // Existence alone counts as complete. That holds because the rows are written under the .part
    // name and renamed only after the commit and close.
    if (QFileInfo::exists(path)) return path;
    const QString tmp = path + QStringLiteral(".part");
    // A .part left by an interrupted run is dropped, so the tables are created in a new file.
    QFile::remove(tmp);
    std::fprintf(stderr, "making %s (%d products, %d batches, %d bill lines)...\n",
                 qPrintable(path), kProducts, kBatches, kLines);
    // The handle is released at once, before the plain connection below opens the same file.
    qb::schema::create_database(tmp, qb::schema::company_tables()).reset();
    sqlite3* db = nullptr;
    sqlite3_open(tmp.toUtf8().constData(), &db);
    run(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    // A fixed seed gives the same products and batches each time the file is made.
    std::mt19937 rng(7);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO medicines (mname, packing, ext2) VALUES (?, '10', 'R1')",
                       -1, &st, nullptr);
    for (int i = 0; i < kProducts; ++i) {
        const std::string n = "PRODUCT " + std::to_string(i);
        sqlite3_bind_text(st, 1, n.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Registered purchases over five years; one batch in a hundred is an N.P. batch.
    sqlite3_prepare_v2(
        db,
        "INSERT INTO inventory (mcode, batch, exp_dt, packing, pur_sqty, pur_fqty, "
        "pur_rate, a_sqty, sup_code, op, prno, srno, bar_code, unit_rate, mrp, "
        "ch_vat, vdate) VALUES (?, ?, '2027-06-01', ?, 10, 0, 250000, ?, ?, ?, ?, 0, "
        "?, 25000, 300000, 12.5, '2024-05-01')",
        -1, &st, nullptr);
    for (int i = 0; i < kBatches; ++i) {
        // Batches 99, 199, 299 and so on: 5,000 of the 500,000, about one for every four products.
        // Supplier code -1 is what the bare benchmark's shared read looks for.
        const bool np = i % 100 == 99;
        // The remainder runs from 0 to 19,999, so adding 1 gives codes 1 to 20,000, the same range
        // pick() draws from.
        sqlite3_bind_int(st, 1, static_cast<int>(rng() % kProducts) + 1);
        const std::string b = "B" + std::to_string(i);
        sqlite3_bind_text(st, 2, b.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, np ? "1" : "10", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 4, np ? 0 : 100);
        sqlite3_bind_int(st, 5, np ? -1 : 900);
        sqlite3_bind_int(st, 6, np ? 3 : 0);
        // Twenty batches share a purchase number: batches 0 to 19 get 1, and the last twenty get
        // 25,000.
        sqlite3_bind_int(st, 7, i / 20 + 1);
        sqlite3_bind_int(st, 8, i + 1);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db,
                       "INSERT INTO bills (op, inv_no_cash, inv_date, medcode, invt_ref, sqty, "
                       "rate, mrp, vat_tax, vat_amt, userid, cuscode) VALUES "
                       "(1, ?, '2025-05-01', ?, ?, 2, 25000, '0', 12.5, 300000, 1, 'Cash')",
                       -1, &st, nullptr);
    for (int i = 0; i < kLines; ++i) {
        // Five lines to a bill number, so 2,500,000 lines make bills 1 to 500,000.
        sqlite3_bind_int(st, 1, i / 5 + 1);
        sqlite3_bind_int(st, 2, static_cast<int>(rng() % kProducts) + 1);
        sqlite3_bind_int(st, 3, static_cast<int>(rng() % kBatches) + 1);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    run(db, "COMMIT");
    sqlite3_close(db);
    // Must stay after COMMIT and the close, since the final name is what marks the file as
    // finished.
    QFile::rename(tmp, path);
    return path;
}

// Both benchmarks draw from this with a generator seeded with 11, so they add lines for the same
// sequence of products.
std::uniform_int_distribution<int> pick(1, kProducts);

// The fields hold text as it is typed. The bare benchmark's INSERT has the same line written out
// as stored values, so a change here needs the matching change there.
qb::purchases::EntryLine line(qint64 product) {
    qb::purchases::EntryLine l;
    l.product = product;
    l.product_text = QStringLiteral("PRODUCT >> 10");
    l.rack = QStringLiteral("R2");
    l.batch = QStringLiteral("NEW1");
    l.expiry = QStringLiteral("06/2028");
    l.paid = QStringLiteral("10");
    l.free = QStringLiteral("2");
    l.rate = QStringLiteral("100");
    l.vat = QStringLiteral("5");
    l.mrp = QStringLiteral("150");
    l.discount = QStringLiteral("10");
    l.unit_price = QStringLiteral("12");
    l.input_date = QStringLiteral("01/05/26");
    l.sale_vat = QStringLiteral("5");
    l.tax_type1 = l.tax_type2 = l.tax_type3 = 0;
    return l;
}

// A purchase bill of ten lines: its first line takes a new entry serial.
void BM_PurchaseLineThroughAdd(benchmark::State& state) {
    const QString path = data_file();
    std::mt19937 rng(11);
    using namespace qb::purchases;
    // The input date in line(), 1 May 2026, falls between these two dates.
    const Settings s{1, QDate(2026, 4, 1), QDate(2027, 3, 31), 1};
    // The two callbacks stand in for the user: every question is answered yes, and the N.P. choice
    // returns 0 whatever batches are offered.
    const Ask yes = [](const qb::msg::Message&) { return true; };
    const ChooseNp none = [](const std::vector<NpBatch>&) { return qint64{0}; };
    Document doc;
    int lines = 0;
    for (auto _ : state) {
        if (lines++ % 10 == 0) doc.entry_srno = 0;
        const AddResult r = press_add(path, Window::Purchase, doc, line(pick(rng)), s, yes, none);
        if (!r.outcome.ok) state.SkipWithError(qPrintable(r.outcome.message.text));
        doc.entry_srno = r.entry_srno;
    }
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return st;
}

// For a query without parameters that returns one row. max() over an empty table yields NULL,
// which SQLite reads as 0, so a caller adding 1 starts at 1.
sqlite3_int64 scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = prepare(db, sql);
    sqlite3_step(st);
    const sqlite3_int64 v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

void BM_PurchaseLineOnBareSqlite(benchmark::State& state) {
    const QByteArray path = data_file().toUtf8();
    std::mt19937 rng(11);
    sqlite3_int64 srno = 0;
    int lines = 0;
    for (auto _ : state) {
        const int product = pick(rng);
        if (lines++ % 10 == 0) srno = 0;
        // the N.P. batches, read shared
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db);
        run(db, "BEGIN");
        sqlite3_stmt* st = prepare(db,
                                   "SELECT counter, batch, exp_dt, t_sqty FROM inventory "
                                   "WHERE mcode = ? AND sup_code = -1 ORDER BY counter");
        sqlite3_bind_int(st, 1, product);
        // The rows are stepped through and dropped, so that fetching them is part of the measured
        // time.
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        run(db, "COMMIT");
        sqlite3_close(db);
        // the line, under the exclusive open
        qb::bench::bare_open(path.constData(), &db, SQLITE_OPEN_READWRITE);
        // The exclusive lock is taken before the max() reads below. Another connection therefore
        // cannot take the same serial or bar code between the read and the insert.
        run(db, "BEGIN EXCLUSIVE; SAVEPOINT sp");
        st = prepare(db, "UPDATE medicines SET ext2 = ? WHERE mcode = ?");
        sqlite3_bind_text(st, 1, "R2", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 2, product);
        sqlite3_step(st);
        sqlite3_finalize(st);
        st = prepare(db, "SELECT packing FROM medicines WHERE mcode = ?");
        sqlite3_bind_int(st, 1, product);
        // The packing is fetched for its cost only. The INSERT has '10' written in, the value
        // data_file() gives every product.
        sqlite3_step(st);
        sqlite3_finalize(st);
        // Zero marks the first line of a bill, so the serial is looked up once in ten lines, while
        // the bar code is looked up for each line.
        if (srno == 0) srno = scalar(db, "SELECT max(srno) FROM inventory") + 1;
        const sqlite3_int64 bar = scalar(db, "SELECT max(bar_code) FROM inventory") + 1;
        // Money is in ten-thousandths: the rate 100 becomes 1000000 and the unit price 12 becomes
        // 120000. The stock of 120 is 10 paid plus 2 free packs, times a packing of 10.
        st =
            prepare(db,
                    "INSERT INTO inventory (mcode, batch, exp_dt, pur_sqty, pur_fqty, pur_rate, "
                    "sale_rate, mrp, unit_mrp, scheme, unit_rate, a_sqty, packing, sup_code, srno, "
                    "extra1, vdate, ch_vat, bar_code, tax_type1, tax_type2, tax_type3, usercode, "
                    "op, t_sqty) VALUES (?, 'NEW1', '2028-06-01', 10, 2, 1000000, 5, 1500000, "
                    "1500000, '0', 120000, 120, '10', 0, ?, '10.00', '2026-05-01', 5, ?, 0, 0, 0, "
                    "1, 0, 0)");
        sqlite3_bind_int(st, 1, product);
        sqlite3_bind_int64(st, 2, srno);
        sqlite3_bind_int64(st, 3, bar);
        sqlite3_step(st);
        sqlite3_finalize(st);
        // The added batch stays in the kept data file, so the table grows by one row per pass and
        // later runs continue from higher serials and bar codes.
        run(db, "RELEASE sp; COMMIT");
        sqlite3_close(db);
    }
}

}  // namespace

// A minimum time rather than a fixed count, so the two benchmarks may add different numbers of
// lines.
BENCHMARK(BM_PurchaseLineThroughAdd)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_PurchaseLineOnBareSqlite)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
