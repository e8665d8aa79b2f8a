// One bill line written the way the bill windows write it: exclusive open,
// read the batch, take the units, insert the line, commit, close. Measured on
// the shared five-year file (500,000 batches, 2,500,000 bill lines, 2,000,000
// journal rows), through the data layer, through the bill windows' own ADD
// (checks, the lock, the stock taken, the entry serial, the line and its grid
// row with the totals), and through a bare SQLite connection with the same
// statements.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>
#include <vector>

#include "bill_keying.h"
#include "billing/bill_entry.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "five_years.h"

namespace {

// The shared five-year file, copied once per run because the lines write to it.
QString data_file() {
    static const QString copy = qb::bench::working_copy(qb::bench::five_year_file());
    return copy;
}

// Batches with units enough for every run of the three benchmarks, so a line
// is never refused for stock that an earlier benchmark took.
const std::vector<int>& stocked_batches() {
    static const std::vector<int> ids = [] {
        std::vector<int> v;
        auto db = qb::db::open_with_retry(data_file(), qb::db::OpenMode::Shared);
        for (const auto& r :
             db->query(QStringLiteral("SELECT counter FROM inventory WHERE a_sqty >= 40 "
                                      "ORDER BY counter LIMIT 50000")))
            v.push_back(static_cast<int>(r.integer(QStringLiteral("counter"))));
        return v;
    }();
    return ids;
}

int pick(std::mt19937& rng) {
    const auto& ids = stocked_batches();
    return ids[std::uniform_int_distribution<size_t>(0, ids.size() - 1)(rng)];
}

const char* kReadBatch =
    "SELECT counter, mcode, a_sqty, unit_rate, mrp, ch_vat FROM inventory WHERE counter = ?";
const char* kTake = "UPDATE inventory SET a_sqty = a_sqty - ? WHERE counter = ? AND a_sqty >= ?";
const char* kInsertLine =
    "INSERT INTO bills (op, inv_date, medcode, invt_ref, sqty, rate, mrp, vat_tax, vat_amt, "
    "srno, userid, cuscode) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

void BM_BillLineThroughTheDataLayer(benchmark::State& state) {
    const QString path = data_file();
    std::mt19937 rng(11);
    using namespace qb::db;
    for (auto _ : state) {
        const int counter = pick(rng);
        auto db = open_with_retry(path, OpenMode::Exclusive);
        Transaction t(*db);
        const auto batch = db->query_one(QString::fromLatin1(kReadBatch), {counter});
        if (!batch) state.SkipWithError("no batch");
        db->exec(QString::fromLatin1(kTake), {2.0, counter, 2.0});
        db->exec(QString::fromLatin1(kInsertLine),
                 {QDate(2026, 12, 13), batch->integer(QStringLiteral("mcode")), counter, 2.0,
                  batch->value(QStringLiteral("unit_rate")), QStringLiteral("0"),
                  batch->real(QStringLiteral("ch_vat")), batch->value(QStringLiteral("mrp")), 7, 1,
                  QStringLiteral("Cash")});
        t.commit();
        db->close();
    }
}

// The bill windows' ADD: ten lines a bill, so one line in ten takes a new
// entry serial, as the first line of a bill does.
void BM_BillLineThroughAdd(benchmark::State& state) {
    const QString path = data_file();
    std::mt19937 rng(11);
    using namespace qb::billing;
    qb::Module1& m = qb::module1();
    m.data_file_path = path;
    m.user_id = 1;
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    m.max_bill_items = 20;
    AddContext c = add_context();
    c.today = QDate(2026, 12, 13);
    const Ask yes = [](const qb::msg::Message&) { return true; };
    auto bill = std::make_unique<BillState>(BillKind::Cash);
    int lines = 0;
    for (auto _ : state) {
        if (lines++ % 10 == 0) {
            state.PauseTiming();
            bill = std::make_unique<BillState>(BillKind::Cash);
            bill->current_slot = 1;
            bill->units_per_pack = 10;
            state.ResumeTiming();
        }
        const LineEntry e = qb::bench::keyed_line(*bill, pick(rng), QStringLiteral("2"));
        const AddResult r = add_line(*bill, e, c, yes);
        if (!r.outcome.ok) state.SkipWithError(qPrintable(r.outcome.message.text));
    }
}

void BM_BillLineOnBareSqlite(benchmark::State& state) {
    const QByteArray path = data_file().toUtf8();
    std::mt19937 rng(11);
    for (auto _ : state) {
        const int counter = pick(rng);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "SAVEPOINT s", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kReadBatch, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, counter);
        sqlite3_step(st);
        const sqlite3_int64 mcode = sqlite3_column_int64(st, 1);
        const sqlite3_int64 rate = sqlite3_column_int64(st, 3);
        const sqlite3_int64 mrp = sqlite3_column_int64(st, 4);
        const double vat = sqlite3_column_double(st, 5);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, kTake, -1, &st, nullptr);
        sqlite3_bind_double(st, 1, 2.0);
        sqlite3_bind_int(st, 2, counter);
        sqlite3_bind_double(st, 3, 2.0);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, kInsertLine, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "2026-12-13", -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 2, mcode);
        sqlite3_bind_int(st, 3, counter);
        sqlite3_bind_double(st, 4, 2.0);
        sqlite3_bind_int64(st, 5, rate);
        sqlite3_bind_text(st, 6, "0", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 7, vat);
        sqlite3_bind_int64(st, 8, mrp);
        sqlite3_bind_int(st, 9, 7);
        sqlite3_bind_int(st, 10, 1);
        sqlite3_bind_text(st, 11, "Cash", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_exec(db, "RELEASE s", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

BENCHMARK(BM_BillLineThroughTheDataLayer)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BillLineThroughAdd)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BillLineOnBareSqlite)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Prints the two times and their ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const double ms = r.GetAdjustedRealTime();  // in the run's unit (ms)
            if (r.benchmark_name().find("DataLayer") != std::string::npos) layer_ = ms;
            if (r.benchmark_name().find("ThroughAdd") != std::string::npos) add_ = ms;
            if (r.benchmark_name().find("Bare") != std::string::npos) bare_ = ms;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (layer_ > 0 && bare_ > 0)
            std::printf("bill line: data layer %.3f ms, bare SQLite %.3f ms, ratio %.2f\n", layer_,
                        bare_, layer_ / bare_);
        if (add_ > 0 && bare_ > 0)
            std::printf("bill line: ADD %.3f ms, bare SQLite %.3f ms, ratio %.2f\n", add_, bare_,
                        add_ / bare_);
    }

  private:
    double layer_ = 0, bare_ = 0, add_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    data_file();  // made (or found) before the clock runs
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QFile::remove(data_file());
    return 0;
}
