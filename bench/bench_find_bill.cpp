// Find Bill's search by name over five years of bills: the search as the
// window runs it (the shared read-only open, the grouped statement, the rows
// made into the grid's texts) beside the same statement stepped through the
// bare SQLite interface. Two names: one no customer carries (the cost of the
// scan alone) and one every cash bill carries (every bill a row).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include "billing/find_bill.h"
#include "five_years.h"

namespace {

const char* const kNames[] = {"rao", "ash"};

void BM_FindBillByName(benchmark::State& state) {
    const QString file = qb::bench::program_file();
    qb::billing::FindRequest r;
    r.by = qb::billing::FindBy::Name;
    r.text = QString::fromLatin1(kNames[state.range(0)]);
    for (auto _ : state) {
        const auto found = qb::billing::find_bills(file, qb::db::Numbered::CashBillNo, r);
        state.counters["rows"] = static_cast<double>(found.rows.size());
    }
}
BENCHMARK(BM_FindBillByName)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same statement, with the money read as a plain number.
void BM_FindBillByNameBareSqlite(benchmark::State& state) {
    const QByteArray file = qb::bench::program_file().toUtf8();
    const QByteArray pattern = QByteArray("%") + kNames[state.range(0)] + "%";
    const char* sql =
        "SELECT bills.inv_no_cash AS fbn, MIN(bills.count) AS first_line, bills.inv_date AS fdt, "
        "SUM(bills.sqty * bills.rate) / 10000.0 AS amt, bills.cuscode AS fcus, bills.doctor AS "
        "fdc, bills.phone AS fph FROM bills WHERE bills.cuscode LIKE ? ESCAPE '\\' AND "
        "bills.inv_no_cash > 0 GROUP BY bills.inv_no_cash ORDER BY fdt DESC, fbn DESC";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
        int rows = 0;
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            sum += sqlite3_column_double(st, 3);
            benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 4));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 5));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 6));
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(st);
        sqlite3_close(db);
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_FindBillByNameBareSqlite)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
