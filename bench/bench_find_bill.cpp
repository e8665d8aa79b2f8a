// Find Bill's search by name over five years of bills: the search as the
// window runs it (the shared read-only open, the grouped statement, the rows
// made into the grid's texts) beside a twin on a bare SQLite connection that
// makes the same texts. Two names: one no customer carries (the cost of the
// scan alone) and one every cash bill carries (every bill a row). Both sides
// hand in the grid's rows, each as its serial and six cells, so that a row
// that differs in any cell or place fails the run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <cmath>

#include "bare_sqlite.h"
#include "billing/find_bill.h"
#include "five_years.h"

namespace {

const char* const kNames[] = {"rao", "ash"};

std::string key_of(benchmark::State& state) {
    return std::string("find_bill/") + kNames[state.range(0)];
}

// The grid's rows, each as one text of its serial and its cells, read with
// the clock stopped: the check's work, not the search's.
qb::bench::Rows untimed_grid_rows(benchmark::State& state,
                                  const std::vector<qb::billing::FoundBill>& grid) {
    state.PauseTiming();
    qb::bench::Rows rows;
    for (size_t i = 0; i < grid.size(); ++i) {
        const qb::billing::FoundBill& b = grid[i];
        rows.add_text(QString::number(i + 1) + u'\t' + b.name + u'\t' + QString::number(b.bill_no) +
                      u'\t' + b.date + u'\t' + b.amount + u'\t' + b.doctor + u'\t' + b.phone);
    }
    state.ResumeTiming();
    return rows;
}

void BM_FindBillByName(benchmark::State& state) {
    const QString file = qb::bench::program_file();
    qb::billing::FindRequest r;
    r.by = qb::billing::FindBy::Name;
    r.text = QString::fromLatin1(kNames[state.range(0)]);
    qb::bench::Rows rows;
    for (auto _ : state) {
        const auto found = qb::billing::find_bills(file, qb::db::Numbered::CashBillNo, r);
        rows = untimed_grid_rows(state, found.rows);
    }
    qb::bench::same_rows(state, key_of(state), rows);
}
BENCHMARK(BM_FindBillByName)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The cash bills whose customer's name holds the text, newest first, each
// with its first line's date, customer, doctor and phone and the sum of its
// lines' units times rate (ten-thousandths, exact for whole units).
const char* const kFindSql =
    "SELECT inv_no_cash, MIN(count), inv_date, SUM(sqty * rate), cuscode, doctor, phone "
    "FROM bills WHERE cuscode LIKE ?1 ESCAPE '\\' AND inv_no_cash > 0 "
    "GROUP BY inv_no_cash ORDER BY inv_date DESC, inv_no_cash DESC";

// Ten-thousandths as the grid's amount: two decimals, half away from zero.
QString amount_text(double raw) {
    const auto r = static_cast<qint64>(std::llround(raw));
    const qint64 hundredths = r < 0 ? -((50 - r) / 100) : (r + 50) / 100;
    return QString::number(static_cast<double>(hundredths) / 100, 'f', 2);
}

// A stored day (yyyy-MM-dd, a time after it or not) as dd/MM/yy.
QString day_text(const QString& stored) {
    if (stored.size() < 10) return {};
    return stored.mid(8, 2) + u'/' + stored.mid(5, 2) + u'/' + stored.mid(2, 2);
}

// The typed name matched anywhere in the customer's name, every character
// literal.
QString contains(const char* typed) {
    QString p = QStringLiteral("%");
    for (const QChar c : QString::fromLatin1(typed)) {
        if (c == u'%' || c == u'_' || c == u'\\') p += u'\\';
        p += c;
    }
    return p + u'%';
}

void BM_FindBillByNameBareSqlite(benchmark::State& state) {
    const QByteArray file = qb::bench::program_file().toUtf8();
    const QString pattern = contains(kNames[state.range(0)]);
    qb::bench::Rows rows;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(file.constData(), &db);
        sqlite3_stmt* st = qb::bench::bare_prepare(db, QString::fromLatin1(kFindSql));
        qb::bench::bare_bind(st, {pattern});
        std::vector<qb::billing::FoundBill> grid;
        while (sqlite3_step(st) == SQLITE_ROW)
            grid.push_back({qb::bench::bare_text(st, 4).toUpper(), sqlite3_column_int64(st, 0),
                            day_text(qb::bench::bare_text(st, 2)),
                            amount_text(sqlite3_column_double(st, 3)),
                            qb::bench::bare_text(st, 5).toUpper(), qb::bench::bare_text(st, 6)});
        sqlite3_finalize(st);
        sqlite3_close(db);
        rows = untimed_grid_rows(state, grid);
        state.ResumeTiming();
    }
    qb::bench::same_rows(state, key_of(state), rows);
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
    return qb::bench::twin_mismatches() ? 1 : 0;
}
