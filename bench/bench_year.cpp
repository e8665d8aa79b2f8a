// The rebuild commands and the new financial year on the five-year file
// (2,500,000 bill lines, 500,000 batches, 2,000,000 journal rows), on a
// working copy in a program directory of its own carrying the declared
// indexes: Update Credit Bills and Update Product Cost each beside the same
// work as hand-written SQL, Update Records, every account's closing balance in
// one grouped pass, and the Make of a new year with balances (its peak memory
// reported).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>

#include "core/db/database.h"
#include "core/schema/schema.h"
#include "five_years.h"
#include "ledgers/statement.h"
#include "year/new_year.h"
#include "year/rebuild.h"

namespace {

// Owns the benchmark's program directory: made on the first setup() call and deleted with the
// static at process exit. The benchmarks share the one file, so a later one works on the rows that
// earlier ones wrote.
struct Setup {
    QString dir;
    QString file;
    Setup() {
        const QString source = qb::bench::five_year_file();
        dir = QDir(qb::bench::data_dir()).filePath(QStringLiteral("R_year_bench"));
        // A directory left by a run that was killed would still hold Old.qdt, and QFile::copy
        // refuses to overwrite an existing file.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        file = QDir(dir).filePath(QStringLiteral("Old.qdt"));
        if (!QFile::copy(source, file)) throw std::runtime_error("cannot copy the five-year file");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        qb::bench::drop_statistics(file);
        auto db = qb::db::Database::open(file, qb::db::OpenMode::Exclusive);
        for (const qb::schema::Table& t : qb::schema::company_tables())
            if (t.name == QStringLiteral("daybok") || t.name == QStringLiteral("bills") ||
                t.name == QStringLiteral("inventory"))
                for (const QString& sql : qb::schema::create_index_sql(t)) db->exec(sql);
    }
    ~Setup() { QDir(dir).removeRecursively(); }
};

// BM_AllClosingBalances is registered first and calls this before its loop, so a full run makes
// the copy outside timed iterations.
Setup& setup() {
    static Setup s;
    return s;
}

// SkipWithError also ends the timing loop, so a failed call is reported as an error and not as a
// fast time.
void check(benchmark::State& state, const qb::Outcome& o) {
    if (!o.ok) state.SkipWithError(qPrintable(o.message.text));
}

void BM_UpdateCreditBills(benchmark::State& state) {
    for (auto _ : state) check(state, qb::year::update_credit_bills(setup().file, 1));
}

// The same postings as one statement: the line amounts by the default rule in
// SQL arithmetic, rounded to two decimals and summed per bill.
void BM_UpdateCreditBillsHandSql(benchmark::State& state) {
    for (auto _ : state) {
        auto db = qb::db::Database::open(setup().file, qb::db::OpenMode::Exclusive);
        // Clearing the rows first lets each iteration post again; without it a second pass would
        // add another row for each credit bill.
        db->exec(QStringLiteral(
            "DELETE FROM daybok WHERE vouctype = 'SR' AND due_dt IS NULL AND bill_dt IS NULL"));
        // Amounts are stored in ten-thousandths. Each line is rounded before the sum: lines of
        // 10.50 and 3.15 give 13.65, stored as 136500. The outer ROUND comes before CAST because
        // CAST truncates.
        db->exec(QStringLiteral(
            "INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, billno) "
            "SELECT 'SR', vno, inv_date, CAST(ROUND(SUM(ROUND((rate / 10000.0) * (1 - "
            "CAST(mrp AS REAL) / 100) * (1 + vat_tax / 100) * sqty, 2)) * 10000) AS INTEGER), "
            "code, 3, inv_no_credit FROM bills WHERE inv_no_credit > 0 GROUP BY inv_no_credit"));
    }
}

void BM_UpdateProductCost(benchmark::State& state) {
    for (auto _ : state) check(state, qb::year::update_product_cost(setup().file));
}

void BM_UpdateProductCostHandSql(benchmark::State& state) {
    for (auto _ : state) {
        auto db = qb::db::Database::open(setup().file, qb::db::OpenMode::Exclusive);
        // A batch with op 1 gives its pur_rate unchanged. Otherwise 100000 a pack, less 10
        // percent, with 10 packs paid, 2 free and packing 10 gives 10 * 0.9 * 10 / 12 / 10 = 0.75,
        // stored as 7500. The WHERE clause keeps both divisors from being zero; lines of the
        // batches it leaves out keep their old pc.
        db->exec(QStringLiteral(
            "UPDATE bills SET pc = CASE WHEN i.op = 1 THEN i.pur_rate ELSE CAST(ROUND(((i.pur_rate "
            "/ 10000.0) * (1 - CAST(i.extra1 AS REAL) / 100) * i.pur_sqty / (i.pur_sqty + "
            "i.pur_fqty) / CAST(i.packing AS REAL)) * 10000) AS INTEGER) END FROM inventory AS i "
            "WHERE bills.invt_ref = i.counter AND (i.op = 1 OR (i.pur_sqty + i.pur_fqty <> 0 AND "
            "CAST(i.packing AS REAL) <> 0))"));
    }
}

void BM_UpdateRecords(benchmark::State& state) {
    for (auto _ : state)
        check(state, qb::year::update_records(setup().file, 1, QStringLiteral("31/03/23")));
}

void BM_AllClosingBalances(benchmark::State& state) {
    // Opened before the loop, so the time covers the grouped pass alone.
    auto db = qb::db::Database::open(setup().file, qb::db::OpenMode::SharedReadOnly);
    for (auto _ : state) benchmark::DoNotOptimize(qb::ledgers::balances_by_code(*db, QDate()));
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it never falls during the process.
long peak_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_NewYearWithBalances(benchmark::State& state) {
    Setup& s = setup();
    int n = 0;
    // Growth counts only what rises above the peak already reached, so memory used by earlier
    // benchmarks can hide part of it.
    const long before = peak_kb();
    for (auto _ : state) {
        qb::year::NewYearRequest r;
        r.program_dir = s.dir;
        r.old_company = QStringLiteral("Old");
        r.option = qb::year::NewYearOption::WithBalances;
        r.new_name = QStringLiteral("New%1").arg(++n);
        // The day after the generated years end: they run from 1 April 2021 to 31 March 2026.
        r.first_day = QStringLiteral("01/04/2026");
        r.last_day = QStringLiteral("31/03/2027");
        const qb::year::NewYearResult res = qb::year::make_new_year(r);
        if (!res.made) state.SkipWithError(qPrintable(res.outcome.message.text));
        // Deleting the new company's file is kept out of the measured time.
        state.PauseTiming();
        QFile::remove(QDir(s.dir).filePath(r.new_name + QStringLiteral(".qdt")));
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_MB"] = static_cast<double>(peak_kb() - before) / 1024.0;
}

}  // namespace

// Registration order is run order: the balances are read before the rebuilds change the journal,
// and the new year is made last.
BENCHMARK(BM_AllClosingBalances)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateCreditBills)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdateCreditBillsHandSql)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdateProductCost)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdateProductCostHandSql)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpdateRecords)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NewYearWithBalances)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
