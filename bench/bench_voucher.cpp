// The voucher window's operations on a journal of five years (2,000,000 rows,
// 2,000 accounts, the cash account on a fifth of the rows): Add of a voucher's
// 20th line and the SAVE of a 20-line voucher, each through the voucher logic
// and through a bare SQLite connection with the same statements, and the
// closing balance of the busiest account.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>

#include "core/db/database.h"
#include "core/schema/schema.h"
#include "core/schema/template.h"
#include "vouchers/journal_store.h"
#include "vouchers/voucher_entry.h"

namespace {

using namespace qb::vouchers;

// Filler accounts take codes 100 to 2099 (100 + kAccounts - 1), which keeps them clear of the low
// codes 1 and 2 that the generator also posts to. Changing either count has no effect on a data
// file that already exists.
constexpr int kAccounts = 2000;
constexpr int kRows = 2000000;
constexpr qint64 kBusiest = 1;  // CASH

QString data_dir() {
    const QByteArray env = qgetenv("QUORBEL_BENCH_DATA");
    return env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
}

void run(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Makes the data file once and keeps it for later runs, without planner
// statistics, as the program has its files.
QString data_file() {
    // An existing file is returned as it is, so a change to the generator below shows up only
    // under a new name or after the old file is deleted.
    const QString path = QDir(data_dir()).filePath(QStringLiteral("voucher_bench_v3.qdt"));
    if (QFileInfo::exists(path)) return path;
    // The rows are built under a second name and renamed as the last step, so an interrupted run
    // never leaves a half-filled file at the path tested above. A leftover from such a run is
    // removed first.
    const QString tmp = path + QStringLiteral(".part");
    QFile::remove(tmp);
    std::fprintf(stderr, "making %s (%d accounts, %d journal rows)...\n", qPrintable(path),
                 kAccounts, kRows);
    {
        // The inner scope ends this connection before the bare one opens the same file.
        auto db = qb::schema::create_database(tmp, qb::schema::company_tables());
        qb::schema::fill_template(*db, QDate(2026, 12, 1));
    }
    sqlite3* db = nullptr;
    sqlite3_open(tmp.toUtf8().constData(), &db);
    // One transaction without a rollback journal or disk syncs keeps the bulk insert quick. It
    // gives up recovery after a crash, which is acceptable because a broken .part file is simply
    // made again.
    run(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ledger_acts (code, Name, Type, city, opbal) "
                       "VALUES (?, ?, 24, 'SALEM', 0)",
                       -1, &st, nullptr);
    for (int i = 100; i < 100 + kAccounts; ++i) {
        const std::string n = "PARTY " + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the text, since n dies at the end of each pass.
        sqlite3_bind_text(st, 2, n.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Vouchers of four rows on average over five years, every type.
    const char* types[] = {"RV", "PV", "CE", "JV", "SR", "PR", "CN", "DN"};
    sqlite3_prepare_v2(db,
                       "INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                       "billno, narration, modify) VALUES (?, ?, ?, ?, ?, ?, '-', '-', 0)",
                       -1, &st, nullptr);
    // The fixed seed gives the same rows on every machine. Adding, removing or reordering rng()
    // calls changes all rows drawn after that point.
    std::mt19937 rng(11);
    // One running number per voucher type, starting at 1 and not restarted at a new year.
    int vno[8] = {};
    const QDate first(2022, 4, 1);
    // i counts rows, not vouchers, and is advanced by the inner loop. That loop tests kRows too,
    // so the last voucher may be cut short to land on the exact total.
    for (int i = 0; i < kRows;) {
        const int t = static_cast<int>(rng() % 8);
        ++vno[t];
        const int lines = 1 + static_cast<int>(rng() % 7);
        // Spreads the rows evenly over 1826 days: row 0 falls on 2022-04-01, row 1,000,000 on day
        // 913 (2024-09-30) and the last row on day 1825 (2027-03-31). The LL is needed because
        // 2,000,000 * 1826 exceeds a 32-bit int. The date is taken once per voucher, so its rows
        // agree.
        const std::string date =
            first.addDays(i * 1826LL / kRows).toString(Qt::ISODate).toStdString();
        for (int l = 0; l < lines && i < kRows; ++l, ++i) {
            qint64 dr = 100 + static_cast<qint64>(rng() % kAccounts);
            qint64 cr = rng() % 5 == 0 ? kBusiest : 100 + static_cast<qint64>(rng() % kAccounts);
            // Keeps a row from having the same account on both sides. Cash cannot cause this, as
            // dr is at least 100 here.
            if (dr == cr) cr = 2;
            // Puts cash on the debit side about as often as on the credit side.
            if (rng() % 2) std::swap(dr, cr);
            sqlite3_bind_text(st, 1, types[t], -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, vno[t]);
            sqlite3_bind_text(st, 3, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 4, static_cast<sqlite3_int64>(1 + rng() % 50000) * 100);
            sqlite3_bind_int64(st, 5, dr);
            sqlite3_bind_int64(st, 6, cr);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    run(db, "COMMIT");
    sqlite3_close(db);
    QFile::rename(tmp, path);
    return path;
}

// The financial year is the last of the five in the data and contains the 10 December 2026 that
// line() keys.
VoucherContext context(const QString& file) {
    VoucherContext c;
    c.data_file = file;
    c.fy_start = QDate(2026, 4, 1);
    c.fy_end = QDate(2027, 3, 31);
    c.user_id = 1;
    return c;
}

// Account code and amount both follow i, so line(19) credits account 119 with an amount of 119.
// The code exists in the data file for i from 0 to kAccounts - 1.
VoucherInputs line(int i) {
    VoucherInputs in;
    in.date = QStringLiteral("10/12/26");
    in.credit = qb::Choice{QStringLiteral("PARTY"), 100 + i};
    in.debit = qb::Choice{QStringLiteral("CASH"), kBusiest};
    in.amount = QString::number(100 + i);
    in.narration = QStringLiteral("bench");
    return in;
}

// A receipt of `lines` lines keyed through the logic.
void key(VoucherState& s, const VoucherContext& c, int lines) {
    // Aborts on a refused line, since a shorter voucher would make the timings meaningless.
    // Afterwards s.current_vno holds the number that callers use to drop the voucher.
    for (int i = 0; i < lines; ++i) {
        VoucherInputs in = line(i);
        if (!add_line(s, in, c).outcome.ok) std::abort();
    }
}

// Removes a benchmark's voucher from the shared data file, so that later benchmarks and runs start
// from the same rows.
void drop(const QString& file, const QString& type, qint64 vno) {
    auto db = qb::db::Database::open(file, qb::db::OpenMode::Exclusive);
    journal::delete_voucher(*db, type, vno);
}

void BM_AddTwentiethLine(benchmark::State& state) {
    const QString file = data_file();
    const VoucherContext c = context(file);
    VoucherState s(*voucher_kind(QStringLiteral("rec_couch")));
    key(s, c, 19);
    for (auto _ : state) {
        VoucherInputs in = line(19);
        if (!add_line(s, in, c).outcome.ok) std::abort();
        // Taking the line back is left out of the timing and returns the voucher to 19 lines, so
        // each timed Add is again that of the 20th.
        state.PauseTiming();
        VoucherInputs back;
        take_back_line(s, s.lines.count() - 1, back, c);
        state.ResumeTiming();
    }
    drop(file, QStringLiteral("RV"), s.current_vno);
}

// The same statements on a bare connection: the exclusive open, the number
// only on a first line, the insert, the re-stamp, the commit.
void BM_AddTwentiethLineBareSqlite(benchmark::State& state) {
    const QString file = data_file();
    const VoucherContext c = context(file);
    VoucherState s(*voucher_kind(QStringLiteral("rec_couch")));
    key(s, c, 19);
    // The 19 lines come from the voucher logic; the loop adds its row under the same number.
    const qint64 vno = s.current_vno;
    sqlite3* db = nullptr;
    for (auto _ : state) {
        sqlite3_open(file.toUtf8().constData(), &db);
        run(db, "BEGIN EXCLUSIVE");
        run(db, "SAVEPOINT line");
        sqlite3_stmt* ins = nullptr;
        // The literals mirror line(19): cash (1) in recact, account 119 in payact, and 1190000 for
        // the keyed amount of 119.
        sqlite3_prepare_v2(db,
                           "INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                           "billno, chqno, chqdate, post, chq_clrd_dt, narration, adj1, "
                           "adj1_vtype, modify, userid) VALUES ('RV', ?, '2026-12-10', 1190000, "
                           "1, 119, '-', NULL, NULL, NULL, NULL, 'bench', NULL, NULL, -1, 1)",
                           -1, &ins, nullptr);
        sqlite3_bind_int64(ins, 1, vno);
        sqlite3_step(ins);
        sqlite3_finalize(ins);
        sqlite3_stmt* up = nullptr;
        // Touches all 20 rows of the voucher, not just the new one.
        sqlite3_prepare_v2(db,
                           "UPDATE daybok SET modify = -1, Date = '2026-12-10' WHERE vouctype = "
                           "'RV' AND vno = ?",
                           -1, &up, nullptr);
        sqlite3_bind_int64(up, 1, vno);
        sqlite3_step(up);
        sqlite3_finalize(up);
        run(db, "RELEASE line");
        run(db, "COMMIT");
        sqlite3_close(db);
        state.PauseTiming();
        sqlite3_open(file.toUtf8().constData(), &db);
        // Takes out the row just inserted by its highest rec_counter, so nothing else may add to
        // daybok between the insert and this delete.
        run(db, "DELETE FROM daybok WHERE rec_counter = (SELECT max(rec_counter) FROM daybok)");
        sqlite3_close(db);
        state.ResumeTiming();
    }
    drop(file, QStringLiteral("RV"), vno);
}

void BM_SaveTwentyLines(benchmark::State& state) {
    const QString file = data_file();
    const VoucherContext c = context(file);
    VoucherState s(*voucher_kind(QStringLiteral("rec_couch")));
    key(s, c, 20);
    const qint64 vno = s.current_vno;
    std::vector<LineCells> cells;
    // Copies the lines before the first save. The loop appends them again and restores the number
    // after each save, which relies on save_voucher leaving the list empty.
    for (int r = 0; r < s.lines.count(); ++r) cells.push_back(s.lines.line(r));
    for (auto _ : state) {
        if (!save_voucher(s, c).outcome.ok) std::abort();
        state.PauseTiming();
        for (const LineCells& l : cells) s.lines.append(l);
        s.current_vno = vno;
        state.ResumeTiming();
    }
    drop(file, QStringLiteral("RV"), vno);
}

void BM_SaveTwentyLinesBareSqlite(benchmark::State& state) {
    const QString file = data_file();
    const VoucherContext c = context(file);
    VoucherState s(*voucher_kind(QStringLiteral("rec_couch")));
    key(s, c, 20);
    const std::vector<qint64> rows = s.lines.rec_counters();
    sqlite3* db = nullptr;
    for (auto _ : state) {
        sqlite3_open(file.toUtf8().constData(), &db);
        run(db, "BEGIN EXCLUSIVE");
        run(db, "SAVEPOINT save");
        for (qint64 r : rows) {
            // Preparing and finalizing for each row is part of the measured cost, as are the open
            // and close around the transaction.
            sqlite3_stmt* up = nullptr;
            sqlite3_prepare_v2(db, "UPDATE daybok SET modify = 0 WHERE rec_counter = ?", -1, &up,
                               nullptr);
            sqlite3_bind_int64(up, 1, r);
            sqlite3_step(up);
            sqlite3_finalize(up);
        }
        run(db, "RELEASE save");
        run(db, "COMMIT");
        sqlite3_close(db);
    }
    // The bare statements never touch s, so its number is still the one that key() left.
    drop(file, QStringLiteral("RV"), s.current_vno);
}

void BM_ClosingBalanceOfTheBusiestAccount(benchmark::State& state) {
    const QString file = data_file();
    const VoucherContext c = context(file);
    // DoNotOptimize keeps the compiler from discarding the unused result. No voucher is keyed
    // here, so there is none to drop.
    for (auto _ : state) benchmark::DoNotOptimize(closing_balance(kBusiest, c).text);
}

}  // namespace

// Benchmarks run in this order, so the first one makes the data file if it is missing. That
// happens ahead of its timed loop and does not count in its result.
BENCHMARK(BM_AddTwentiethLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddTwentiethLineBareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTwentyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTwentyLinesBareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosingBalanceOfTheBusiestAccount)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
