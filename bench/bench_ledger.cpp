// The ledgers on the five-year file (2,000,000 journal rows), on a working
// copy carrying the declared (account, Date, amount) indexes: the busiest
// account's ledger of a year as the ledger view reads it, and a year's trial
// balance of every account, each beside hand-written SQL for the same rows on
// a bare connection.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>

#include "core/db/database.h"
#include "core/schema/schema.h"
#include "five_years.h"
#include "ledgers/ledger.h"

namespace {

const QDate kFrom(2024, 4, 1);
const QDate kTo(2025, 3, 31);

struct Setup {
    QString file;
    qint64 busiest = 0;
    qint64 quiet = 0;
    Setup() {
        file = qb::bench::working_copy(qb::bench::five_year_file());
        auto db = qb::db::Database::open(file, qb::db::OpenMode::Exclusive);
        for (const qb::schema::Table& t : qb::schema::company_tables())
            if (t.name == QStringLiteral("daybok"))
                for (const QString& sql : qb::schema::create_index_sql(t)) db->exec(sql);
        busiest = db->scalar(QStringLiteral("SELECT recact FROM daybok GROUP BY recact "
                                            "ORDER BY COUNT(*) DESC LIMIT 1"))
                      .toLongLong();
        quiet = db->scalar(QStringLiteral("SELECT recact FROM daybok GROUP BY recact "
                                          "ORDER BY COUNT(*) LIMIT 1"))
                    .toLongLong();
    }
    ~Setup() { QFile::remove(file); }
};

Setup& setup() {
    static Setup s;
    return s;
}

void Ledger(benchmark::State& state, bool busiest) {
    Setup& s = setup();
    const qint64 code = busiest ? s.busiest : s.quiet;
    auto db = qb::db::Database::open(s.file, qb::db::OpenMode::SharedReadOnly);
    size_t lines = 0;
    for (auto _ : state) {
        const qb::ledgers::Ledger l = qb::ledgers::read_ledger(*db, code, kFrom, kTo);
        lines = l.lines.size();
        benchmark::DoNotOptimize(l.closing());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
void BM_LedgerBusiestYear(benchmark::State& state) { Ledger(state, true); }

// The busiest account's year as the view shows it: read, handed to the grid's
// model, and the first screen of cells written.
void BM_LedgerBusiestYearInGrid(benchmark::State& state) {
    Setup& s = setup();
    auto db = qb::db::Database::open(s.file, qb::db::OpenMode::SharedReadOnly);
    qb::ledgers::LedgerModel model;
    for (auto _ : state) {
        model.set_ledger(qb::ledgers::read_ledger(*db, s.busiest, kFrom, kTo));
        size_t chars = 0;
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < qb::ledgers::LedgerModel::kColumns; ++c)
                chars += static_cast<size_t>(model.cell(r, c).size());
        benchmark::DoNotOptimize(chars);
    }
    state.counters["rows"] = model.rowCount();
}
void BM_LedgerQuietYear(benchmark::State& state) { Ledger(state, false); }

// The same rows by hand: the opening's two sums and the grouped lines.
void BM_LedgerBusiestYearHandSql(benchmark::State& state) {
    Setup& s = setup();
    sqlite3* db = nullptr;
    sqlite3_open_v2(s.file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char* sums[] = {"SELECT SUM(amount) FROM daybok WHERE recact = ?1 AND Date < ?2",
                          "SELECT SUM(amount) FROM daybok WHERE payact = ?1 AND Date < ?2"};
    const char* lines =
        "SELECT Date, vouctype, vno, SUM(CASE WHEN recact = ?1 THEN amount ELSE 0 END) - "
        "SUM(CASE WHEN payact = ?1 THEN amount ELSE 0 END), MIN(rec_counter), billno, chqno "
        "FROM daybok WHERE (recact = ?1 OR payact = ?1) AND Date >= ?2 AND Date < ?3 "
        "GROUP BY Date, vouctype, vno ORDER BY Date, vouctype, vno";
    for (auto _ : state) {
        long long total = 0;
        for (const char* sql : sums) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            sqlite3_bind_int64(st, 1, s.busiest);
            sqlite3_bind_text(st, 2, "2024-04-01", -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) total += sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, lines, -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, s.busiest);
        sqlite3_bind_text(st, 2, "2024-04-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, "2025-04-01", -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) total += sqlite3_column_int64(st, 3);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(db);
}

void BM_TrialBalanceYear(benchmark::State& state) {
    Setup& s = setup();
    auto db = qb::db::Database::open(s.file, qb::db::OpenMode::SharedReadOnly);
    for (auto _ : state) benchmark::DoNotOptimize(qb::ledgers::trial_rows(*db, kFrom, kTo));
}

void BM_TrialBalanceYearHandSql(benchmark::State& state) {
    Setup& s = setup();
    sqlite3* db = nullptr;
    sqlite3_open_v2(s.file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        long long total = 0;
        for (const char* side : {"recact", "payact"}) {
            const std::string sql =
                std::string("SELECT ") + side +
                ", SUM(CASE WHEN Date < ?1 THEN amount ELSE 0 END), SUM(CASE WHEN Date >= ?1 "
                "THEN amount ELSE 0 END) FROM daybok WHERE Date < ?2 GROUP BY " +
                side;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            sqlite3_bind_text(st, 1, "2024-04-01", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "2025-04-01", -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) total += sqlite3_column_int64(st, 2);
            sqlite3_finalize(st);
        }
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_LedgerBusiestYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerBusiestYearInGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerBusiestYearHandSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerQuietYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialBalanceYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialBalanceYearHandSql)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
