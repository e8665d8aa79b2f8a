// The ledgers on the five-year file (2,000,000 journal rows), on a working
// copy carrying the declared (account, Date, amount) indexes: the busiest
// account's ledger of a year as the ledger view reads it, and a year's trial
// balance of every account, each beside hand-written SQL for the same rows on
// a bare connection.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>

#include "bare_sqlite.h"
#include "core/db/database.h"
#include "core/schema/schema.h"
#include "five_years.h"
#include "ledgers/ledger.h"
#include "twin_check.h"

namespace {

const QDate kFrom(2024, 4, 1);
// The last day counts as part of the year. The hand-written SQL tests for a Date below the day
// after, 2025-04-01, which also takes in a stored 2025-03-31 with a time behind it.
const QDate kTo(2025, 3, 31);

// Makes the indexed copy once and picks the two accounts the benchmarks read. The destructor
// removes the file when the static in setup() ends with the program.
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
        // Counts rows by recact alone, so an account's payact rows do not weigh in; the quiet one
        // is the other end of the same count and still has at least one such row.
        busiest = db->scalar(QStringLiteral("SELECT recact FROM daybok GROUP BY recact "
                                            "ORDER BY COUNT(*) DESC LIMIT 1"))
                      .toLongLong();
        quiet = db->scalar(QStringLiteral("SELECT recact FROM daybok GROUP BY recact "
                                          "ORDER BY COUNT(*) LIMIT 1"))
                    .toLongLong();
    }
    ~Setup() { QFile::remove(file); }
};

// Built by the first benchmark to call it. All callers do so ahead of their timed loop, so the
// copy and the indexes stay out of the figures.
Setup& setup() {
    static Setup s;
    return s;
}

// The connection is opened once, outside the loop, so what is timed is read_ledger plus the
// closing balance, on pages that later passes may find cached.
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
        // Asking for the texts of the first 30 rows makes the model produce them; summing their
        // lengths gives the optimizer a result it must keep.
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
    qb::bench::bare_open(s.file.toUtf8().constData(), &db);
    const char* sums[] = {"SELECT SUM(amount) FROM daybok WHERE recact = ?1 AND Date < ?2",
                          "SELECT SUM(amount) FROM daybok WHERE payact = ?1 AND Date < ?2"};
    // An amount counts plus where the account is recact and minus where it is payact: a voucher
    // with 500 received and 200 paid comes out as one line of 300. With a single MIN in the query,
    // SQLite takes billno and chqno from the row with the lowest rec_counter.
    const char* lines =
        "SELECT Date, vouctype, vno, SUM(CASE WHEN recact = ?1 THEN amount ELSE 0 END) - "
        "SUM(CASE WHEN payact = ?1 THEN amount ELSE 0 END), MIN(rec_counter), billno, chqno "
        "FROM daybok WHERE (recact = ?1 OR payact = ?1) AND Date >= ?2 AND Date < ?3 "
        "GROUP BY Date, vouctype, vno ORDER BY Date, vouctype, vno";
    for (auto _ : state) {
        // total only gives the reads a use; it adds the opening sums and the lines together and is
        // not a balance.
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
    qb::bench::Rows rows;
    for (auto _ : state) {
        const auto trial = qb::ledgers::trial_rows(*db, kFrom, kTo);
        // Cleared per pass, so the check after the loop sees one trial balance and not several.
        // The text layout (code, opening, debit, credit) has to match the twin's.
        rows = {};
        for (const auto& r : *trial)
            rows.add_text(QStringLiteral("%1 %2 %3 %4")
                              .arg(r.code)
                              .arg(r.op_bal.raw())
                              .arg(r.debit.raw())
                              .arg(r.credit.raw()));
    }
    qb::bench::same_rows(state, "trial balance", rows);
}

// The same rows by hand: every account, and per account and side the sums
// of its rows before the period and within it, each a range of its
// (account, Date) index read by one statement kept prepared.
void BM_TrialBalanceYearHandSql(benchmark::State& state) {
    Setup& s = setup();
    sqlite3* db = nullptr;
    qb::bench::bare_open(s.file.toUtf8().constData(), &db);
    const std::string from = kFrom.toString(Qt::ISODate).toStdString();
    const std::string end = kTo.addDays(1).toString(Qt::ISODate).toStdString();
    qb::bench::Rows rows;
    for (auto _ : state) {
        // One transaction around the accounts and all their sums gives them a single view of the
        // file and spares taking the read lock anew per statement.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* accounts = nullptr;
        sqlite3_prepare_v2(db, "SELECT code, opbal FROM ledger_acts", -1, &accounts, nullptr);
        sqlite3_stmt* sum[2] = {nullptr, nullptr};
        sqlite3_prepare_v2(db,
                           "SELECT SUM(amount) FROM daybok WHERE recact = ? AND Date >= ? "
                           "AND Date < ?",
                           -1, &sum[0], nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT SUM(amount) FROM daybok WHERE payact = ? AND Date >= ? "
                           "AND Date < ?",
                           -1, &sum[1], nullptr);
        // Sums one side (0 recact, 1 payact) from lo up to but not including hi; no rows give
        // NULL, read as 0. SQLITE_STATIC leaves the text with the caller, which holds because the
        // step and the reset are done before the strings go.
        const auto range = [&](int side, sqlite3_int64 code, const std::string& lo,
                               const std::string& hi) {
            sqlite3_bind_int64(sum[side], 1, code);
            sqlite3_bind_text(sum[side], 2, lo.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(sum[side], 3, hi.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(sum[side]);
            const sqlite3_int64 v = sqlite3_column_int64(sum[side], 0);
            sqlite3_reset(sum[side]);
            return v;
        };
        rows = {};
        while (sqlite3_step(accounts) == SQLITE_ROW) {
            // The opening is the stored opbal plus what the account received before the year minus
            // what it paid: 1000, 500 and 200 make 1300. The year's own debit and credit follow as
            // separate figures.
            const sqlite3_int64 code = sqlite3_column_int64(accounts, 0);
            // Every stored Date sorts after the empty text.
            const sqlite3_int64 op = sqlite3_column_int64(accounts, 1) + range(0, code, "", from) -
                                     range(1, code, "", from);
            rows.add_text(QStringLiteral("%1 %2 %3 %4")
                              .arg(code)
                              .arg(op)
                              .arg(range(0, code, from, end))
                              .arg(range(1, code, from, end)));
        }
        // The statements are prepared anew in each pass, so they have to be finalized in it; one
        // left over would make sqlite3_close refuse the connection.
        for (sqlite3_stmt* st : {accounts, sum[0], sum[1]}) sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The key is the one BM_TrialBalanceYear uses, so the two sets of rows are held against each
    // other.
    qb::bench::same_rows(state, "trial balance", rows);
    sqlite3_close(db);
}

}  // namespace

// No fixed iteration count: these benchmarks only read, so a pass leaves the file as it was for
// the next.
BENCHMARK(BM_LedgerBusiestYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerBusiestYearInGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerBusiestYearHandSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerQuietYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialBalanceYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialBalanceYearHandSql)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
