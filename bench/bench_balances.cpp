// Balances as on a date on the five-year file (2,000,000 journal rows), on a
// working copy carrying the declared (account, Date, amount) indexes: every
// account's balance as the statements read it beside hand-written SQL on a
// bare connection, the balance sheet's and the profit-and-loss account's Show
// (read, tclosebal written, grids built), the closing list's fill and report,
// and the carry of closing balances from the five-year file as last year's
// file (as made, without those indexes).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "bare_sqlite.h"
#include "core/db/database.h"
#include "core/report/report_control.h"
#include "core/schema/schema.h"
#include "five_years.h"
#include "ledgers/balance_lists.h"
#include "ledgers/carry.h"
#include "ledgers/statement.h"

namespace {

// The last day that counts. The hand-written SQL binds the next day, 2025-04-01, with a strict
// less-than, so rows of 31 March are summed there, and the statements and the closing list carry
// the same day as the text "31/03/25". Change them together, or the timings compare different
// spans of the journal.
const QDate kAsOn(2025, 3, 31);

// Two files serve the benchmarks: old_file stays as made and is only the source of the carry,
// while file is the copy that gets the daybok indexes and the old_code values.
struct Setup {
    QString old_file;
    QString file;
    QTemporaryDir program_dir;
    Setup() {
        old_file = qb::bench::five_year_file();
        file = qb::bench::working_copy(old_file);
        auto db = qb::db::Database::open(file, qb::db::OpenMode::Exclusive);
        for (const qb::schema::Table& t : qb::schema::company_tables())
            if (t.name == QStringLiteral("daybok"))
                for (const QString& sql : qb::schema::create_index_sql(t)) db->exec(sql);
        // Every account remembers itself as its code in last year's file.
        db->exec(QStringLiteral("UPDATE ledger_acts SET old_code = code"));
        // Gives up the exclusive connection before the benchmarks open the same file on
        // connections of their own.
        db.reset();
        const QDir layouts(QStringLiteral(QB_LAYOUTS_DIR));
        for (const QString& f : layouts.entryList(QDir::Files))
            QFile::copy(layouts.filePath(f), QDir(program_dir.path()).filePath(f));
    }
    // Runs at program exit, since the one Setup is a static. Only the working copy is deleted; the
    // five-year file stays for the next run, and QTemporaryDir clears away the layouts itself.
    ~Setup() { QFile::remove(file); }
};

// Built on the first call and shared from then on. Each benchmark calls it ahead of its loop, so
// copying and indexing stay out of the timings.
Setup& setup() {
    static Setup s;
    return s;
}

void BM_AllBalancesAsOnADate(benchmark::State& state) {
    Setup& s = setup();
    // Opened once outside the loop, so an iteration times the reading of balances and not the
    // opening of the file. The bare version does the same.
    auto db = qb::db::Database::open(s.file, qb::db::OpenMode::SharedReadOnly);
    size_t accounts = 0;
    for (auto _ : state) {
        const qb::ledgers::BalancesAsOn b = qb::ledgers::read_balances(*db, kAsOn);
        accounts = b.accounts.size();
        benchmark::DoNotOptimize(b.opening_sum());
    }
    state.counters["accounts"] = static_cast<double>(accounts);
}

// The same figures by hand: the opening balances and one grouped sum per side.
void BM_AllBalancesAsOnADateHandSql(benchmark::State& state) {
    Setup& s = setup();
    sqlite3* db = nullptr;
    qb::bench::bare_open(s.file.toUtf8().constData(), &db);
    // Each journal row moves two accounts: an amount of 500 with recact 10 and payact 20 adds 500
    // to account 10 and takes 500 from account 20. Side 0 is therefore added below and side 1
    // subtracted.
    const char* sums[] = {"SELECT recact, SUM(amount) FROM daybok WHERE Date < ?1 GROUP BY recact",
                          "SELECT payact, SUM(amount) FROM daybok WHERE Date < ?1 GROUP BY payact"};
    for (auto _ : state) {
        std::map<long long, long long> balance;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT code, opbal FROM ledger_acts", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            balance[sqlite3_column_int64(st, 0)] = sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        // An account found in the journal but not in ledger_acts still gets an entry, because the
        // map starts it at zero.
        for (int side = 0; side < 2; ++side) {
            sqlite3_prepare_v2(db, sums[side], -1, &st, nullptr);
            sqlite3_bind_text(st, 1, "2025-04-01", -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW)
                balance[sqlite3_column_int64(st, 0)] +=
                    side == 0 ? sqlite3_column_int64(st, 1) : -sqlite3_column_int64(st, 1);
            sqlite3_finalize(st);
        }
        benchmark::DoNotOptimize(balance.size());
    }
    sqlite3_close(db);
}

// Only the path is handed over, so whatever opening and closing the build needs is part of each
// iteration's time.
void Statement(benchmark::State& state, qb::ledgers::StatementKind kind) {
    Setup& s = setup();
    for (auto _ : state) {
        qb::ledgers::StatementRun run;
        const auto o =
            qb::ledgers::build_balance_sheet(QStringLiteral("31/03/25"), kAsOn, kind, s.file, &run);
        if (!o.ok) state.SkipWithError("the statement was not built");
        benchmark::DoNotOptimize(run.statement.upper.size());
    }
}
void BM_BalanceSheetShow(benchmark::State& state) {
    Statement(state, qb::ledgers::StatementKind::BalanceSheet);
}
void BM_ProfitAndLossShow(benchmark::State& state) {
    Statement(state, qb::ledgers::StatementKind::ProfitAndLoss);
}

void BM_ClosingListShowAndReport(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        // A fresh control for each iteration, so no list is filled over the last one. The list is
        // filled first and the report is then rendered from the same control.
        qb::report::ReportControl crpt;
        qb::ledgers::ListRequest r;
        r.closing = true;
        r.group = qb::Choice{QStringLiteral(" ALL "), 0};
        r.date_text = QStringLiteral("31/03/25");
        r.criterion = qb::ledgers::ListCriterion::NonZero;
        if (!qb::ledgers::run_balance_list(r, s.file, s.program_dir.path(), crpt).ok)
            state.SkipWithError("the list was not filled");
        QString error;
        const auto doc = qb::report::render(crpt, &error);
        if (!doc) state.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(doc);
    }
}

void BM_CarryFromAFiveYearOldFile(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        const qb::Outcome o = qb::ledgers::carry_from_old_file(
            qb::ledgers::CarryKind::ClosingBalances, s.old_file, s.file);
        if (!o.ok) state.SkipWithError(o.message.text.toStdString().c_str());
    }
}

}  // namespace

BENCHMARK(BM_AllBalancesAsOnADate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllBalancesAsOnADateHandSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceSheetShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfitAndLossShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosingListShowAndReport)->Unit(benchmark::kMillisecond);
// Three iterations are fixed instead of left to the library. It is registered last, so the
// benchmarks that read the same working copy run before the carry.
BENCHMARK(BM_CarryFromAFiveYearOldFile)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
