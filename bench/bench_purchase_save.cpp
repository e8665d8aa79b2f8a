// The SAVE of a 60-line purchase bill on five years of data (500,000 batches,
// 2,000,000 journal rows): the shared voucher number, the 60 batches stamped
// and the bill's PR voucher posted under one exclusive open and one
// transaction, through the purchases logic and through a bare SQLite
// connection with the same statements. The bill's unsaved batches are written
// before each run, outside the timing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <random>

#include "bare_sqlite.h"
#include "core/db/database.h"
#include "five_years.h"
#include "purchase_bills.h"
#include "purchases/purchase_register.h"

namespace {

constexpr int kLines = 60;

using WorkingFile = qb::bench::SupplierFile;
WorkingFile& working() { return qb::bench::supplier_file(); }

// A new bill's unsaved batches, as ADD leaves them; returns their keys.
std::vector<qint64> key_lines(const QString& path, std::mt19937& rng) {
    // Codes must stay within the file's 20,000 products. A product may be drawn more than once for
    // the same bill.
    std::uniform_int_distribution<int> product(1, 20000);
    std::vector<qint64> products;
    for (int i = 0; i < kLines; ++i) products.push_back(product(rng));
    return qb::bench::key_purchase_lines(path, products);
}

qb::purchases::PurchaseBill bill_of(const std::vector<qint64>& keys, qint64 supplier) {
    return qb::bench::purchase_bill(keys, supplier);
}

void BM_PurchaseSaveThroughTheLogic(benchmark::State& state) {
    WorkingFile& w = working();
    // The same seed as in the bare benchmark, so both save bills for the same sequence of
    // products.
    std::mt19937 rng(5);
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs newly keyed batches, because saving a bill stamps its batches and they
        // no longer count as unsaved.
        const qb::purchases::PurchaseBill bill = bill_of(key_lines(w.path, rng), w.supplier);
        state.ResumeTiming();
        const qb::purchases::Registration r = qb::purchases::register_bill(w.path, bill);
        if (!r.outcome.ok) state.SkipWithError(qPrintable(r.outcome.message.text));
    }
}

void run(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A NULL from max() on an empty table reads as 0, so the voucher number below still comes out as 1
// when both tables are empty.
sqlite3_int64 scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_step(st);
    const sqlite3_int64 v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

void BM_PurchaseSaveOnBareSqlite(benchmark::State& state) {
    WorkingFile& w = working();
    const QByteArray path = w.path.toUtf8();
    std::mt19937 rng(5);
    // One journal row: dr is bound to recact and cr to payact, with the amount in ten-thousandths.
    struct Row {
        sqlite3_int64 dr, cr, amount;
    };
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<qint64> keys = key_lines(w.path, rng);
        const sqlite3_int64 sup = w.supplier;
        // Six rows credit the supplier and the last two debit it. The credits come to 580465000
        // and the debits to 125000, which leaves 580340000, or 58,034.00, owed to the supplier.
        // The amounts are fixed and do not depend on the keyed batches.
        const std::vector<Row> rows{{12, sup, 540000000}, {13, sup, 9000000}, {15, sup, 1215000},
                                    {14, sup, 3000000},   {5, sup, 27000000}, {10, sup, 250000},
                                    {sup, 41, 120000},    {sup, 8, 5000}};
        state.ResumeTiming();
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db, SQLITE_OPEN_READWRITE);
        // Locking before the two max() reads keeps another connection from taking the same voucher
        // number before this one is written.
        run(db, "BEGIN EXCLUSIVE; SAVEPOINT sp");
        // The number must be new to both tables, so the larger maximum counts: with 900 in daybok
        // and 950 in inventory the bill gets 951.
        const sqlite3_int64 vno = std::max(scalar(db, "SELECT max(vno) FROM daybok"),
                                           scalar(db, "SELECT max(prno) FROM inventory")) +
                                  1;
        sqlite3_stmt* st = nullptr;
        // The conditions on op and srno let only an unsaved batch match. Setting srno to 0 takes
        // it out of that state, so a second stamp of the same key would change no row.
        sqlite3_prepare_v2(db,
                           "UPDATE inventory SET prno = ?, sup_code = ?, pur_bill_no = ?, "
                           "pur_bill_dt = ?, ex_long = ?, srno = 0, mrp_inv = ?, purchased = 0 "
                           "WHERE counter = ? AND op = 0 AND srno > 0",
                           -1, &st, nullptr);
        for (qint64 k : keys) {
            sqlite3_bind_int64(st, 1, vno);
            sqlite3_bind_int64(st, 2, sup);
            sqlite3_bind_text(st, 3, "MD/1", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, "2026-05-02", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 5, 1);
            sqlite3_bind_int(st, 6, 0);
            sqlite3_bind_int64(st, 7, k);
            sqlite3_step(st);
            // Read straight after the step, since the count belongs to the latest write on the
            // connection. SkipWithError does not leave the pass: the remaining statements and the
            // commit still run.
            if (sqlite3_changes(db) != 1) state.SkipWithError("batch not stamped");
            // SQLite refuses new bindings on a stepped statement until it is reset.
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
        sqlite3_finalize(st);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Only the first row carries add2_amt, so the text differs and the statement is
            // prepared anew for each row. The four parameters keep the same order in both texts,
            // so one set of binds serves either.
            const bool add2 = i == 0;
            sqlite3_prepare_v2(db,
                               add2 ? "INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                                      "payact, billno, bill_dt, due_dt, narration, add2_amt) "
                                      "VALUES ('PR', ?, '2026-05-02', ?, ?, ?, 'MD/1', "
                                      "'2026-05-02', '2026-05-02', '-', 900000000)"
                                    : "INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                                      "payact, billno, bill_dt, due_dt, narration) "
                                      "VALUES ('PR', ?, '2026-05-02', ?, ?, ?, 'MD/1', "
                                      "'2026-05-02', '2026-05-02', '-')",
                               -1, &st, nullptr);
            sqlite3_bind_int64(st, 1, vno);
            sqlite3_bind_int64(st, 2, rows[i].amount);
            sqlite3_bind_int64(st, 3, rows[i].dr);
            sqlite3_bind_int64(st, 4, rows[i].cr);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        // The stamped batches and the eight journal rows become visible together at this commit.
        run(db, "RELEASE sp; COMMIT");
        sqlite3_close(db);
    }
}

}  // namespace

// A fixed count makes both benchmarks do equal work on the growing file: 40 bills each, which is
// 2,400 batches keyed and stamped.
BENCHMARK(BM_PurchaseSaveThroughTheLogic)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PurchaseSaveOnBareSqlite)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_MAIN();
