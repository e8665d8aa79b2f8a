// SAVE of a bill on the shared five-year file (500,000 batches, 2,500,000 bill
// lines, 2,000,000 journal rows): a ten-line cash bill and a ten-line credit
// bill with its sales entry, through the bill windows' own SAVE (the fetch
// check's open, the exclusive open, the number, every line read back and
// stamped, the posting), and through a bare SQLite connection running the
// same statements. The lines are keyed by ADD outside the clock; each run is
// a fixed count of bills, timed on the wall clock, since a SAVE waits mostly
// on the disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <cstdio>
#include <random>

#include "bare_sqlite.h"
#include "bill_keying.h"
#include "billing/bill_document.h"
#include "billing/bill_entry.h"
#include "core/module1.h"
#include "five_years.h"

namespace {

using namespace qb::billing;

// Makes the working copy on the first call only and hands back the same path after that, so the
// four benchmarks write to one file, one after another, and main can remove it at the end.
QString data_file() {
    static const QString copy = qb::bench::working_copy(qb::bench::five_year_file());
    return copy;
}

const int kBatches = qb::bench::FiveYears{}.batches;
constexpr int kLines = 10;
constexpr qint64 kCustomer = 1;

// Fills the global Module1 before a bill is keyed. The year set here, 1 April 2026 to 31 March
// 2027, has to hold 13 December 2026, the date used in keyed_bill and header; the item limit of 20
// leaves room for kLines.
void set_up_shared_state() {
    qb::Module1& m = qb::module1();
    m.data_file_path = data_file();
    m.program_dir = qb::bench::data_dir();
    m.user_id = 1;
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    m.max_bill_items = 20;
}

// Keys a ten-line bill from random batches, as the clerk would.
std::unique_ptr<BillState> keyed_bill(BillKind kind, std::mt19937& rng) {
    static std::uniform_int_distribution<int> pick(1, kBatches);
    auto bill = std::make_unique<BillState>(kind);
    bill->current_slot = 1;
    bill->units_per_pack = 10;
    AddContext c = add_context();
    c.today = QDate(2026, 12, 13);
    const Ask yes = [](const qb::msg::Message&) { return true; };
    // i moves on only when add_line accepts the line, so the bill leaves with exactly kLines
    // lines; a refused pick just draws another batch.
    for (int i = 0; i < kLines;) {
        const int counter = pick(rng);
        const LineEntry e = qb::bench::keyed_line(
            *bill, counter, qb::bench::product_of(data_file(), counter), QStringLiteral("1"));
        if (add_line(*bill, e, c, yes).outcome.ok) ++i;  // a sold-out batch is skipped
    }
    return bill;
}

BillHeader header(BillKind kind) {
    BillHeader h;
    h.date = QDate(2026, 12, 13);
    h.customer = QStringLiteral("Anita Rao");
    h.ad1 = QStringLiteral("MG Road");
    if (kind == BillKind::Credit) {
        h.account = kCustomer;
        h.account_name = QStringLiteral("Customer");
    }
    return h;
}

// Times save_bill alone: keying the lines and building the context happen with the clock paused. A
// fresh bill is keyed for each pass, since a SAVE numbers the lines it is given.
void save_through_the_window_logic(benchmark::State& state, BillKind kind) {
    set_up_shared_state();
    std::mt19937 rng(11);
    const Ask yes = [](const qb::msg::Message&) { return true; };
    for (auto _ : state) {
        state.PauseTiming();
        auto bill = keyed_bill(kind, rng);
        const DocumentContext c = document_context(kind);
        state.ResumeTiming();
        const SaveResult r = save_bill(*bill, header(kind), c, yes);
        if (!r.saved) state.SkipWithError(qPrintable(r.outcome.message.text));
    }
}

// ---- the same statements on a bare connection

sqlite3* open_exclusive(const QByteArray& path) {
    sqlite3* db = nullptr;
    qb::bench::bare_open(path.constData(), &db, SQLITE_OPEN_READWRITE);
    // BEGIN EXCLUSIVE takes the write lock at once rather than at the first write, so no other
    // connection can change the maxima read later. The savepoint nests inside that transaction.
    sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "SAVEPOINT s", nullptr, nullptr, nullptr);
    return db;
}

// Releasing the inner savepoint leaves the changes pending; COMMIT is what puts them in the file.
// Statements on db must be finalized before this call, because sqlite3_close refuses a connection
// that still has one.
void close_committing(sqlite3* db) {
    sqlite3_exec(db, "RELEASE s", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Looks the lines up one by one by key and touches all their columns. A key with no row is passed
// over. The reset after each step is needed because SQLite refuses a new bind on a statement still
// in progress.
void read_lines(sqlite3* db, const std::vector<qint64>& counts) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM bills WHERE count = ?", -1, &st, nullptr);
    for (const qint64 c : counts) {
        sqlite3_bind_int64(st, 1, c);
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) sqlite3_column_value(st, i);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// An aggregate without GROUP BY gives one row even on an empty table; its NULL reads as 0, so a
// caller adding 1 starts numbering at 1.
sqlite3_int64 max_of(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_step(st);
    const sqlite3_int64 v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// Keys its bills through the same keyed_bill, seeded 11 like the other side, and takes only the
// line keys from them; the timed part is then plain SQL.
void save_on_bare_sqlite(benchmark::State& state, BillKind kind) {
    set_up_shared_state();
    const QByteArray path = data_file().toUtf8();
    const bool credit = kind == BillKind::Credit;
    std::mt19937 rng(11);
    for (auto _ : state) {
        state.PauseTiming();
        auto bill = keyed_bill(kind, rng);
        std::vector<qint64> counts;
        for (int r = 1; r < bill->lines.rowCount(); ++r)
            counts.push_back(bill->lines.cell(r, col::kLineId).toLongLong());
        state.ResumeTiming();
        // The fetch check.
        sqlite3* db = open_exclusive(path);
        read_lines(db, counts);
        close_committing(db);
        // SAVE.
        db = open_exclusive(path);
        // The number is read under the exclusive lock and stamped before the lock is released, so
        // two savers cannot get the same one. A highest number of 4200 gives 4201; cash and credit
        // bills count in separate columns.
        const sqlite3_int64 number = max_of(db, credit ? "SELECT max(inv_no_credit) FROM bills"
                                                       : "SELECT max(inv_no_cash) FROM bills") +
                                     1;
        read_lines(db, counts);
        sqlite3_int64 vno = 0;
        if (credit) {
            // The voucher number must lie above both the journal's vno and the inventory's prno:
            // with 700 and 650 it is 701, with 700 and 900 it is 901.
            vno = std::max(max_of(db, "SELECT max(vno) FROM daybok"),
                           max_of(db, "SELECT max(prno) FROM inventory")) +
                  1;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
                               "billno) VALUES ('SR', ?, ?, ?, ?, ?, ?)",
                               -1, &st, nullptr);
            // vouctype is a literal in the SQL, so placeholder 1 is vno and the numbering runs one
            // behind the column list.
            sqlite3_bind_int64(st, 1, vno);
            sqlite3_bind_text(st, 2, "2026-12-13", -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, 3000000);
            sqlite3_bind_int64(st, 4, kCustomer);
            sqlite3_bind_int(st, 5, 3);
            const QByteArray billno = QByteArray::number(number);
            sqlite3_bind_text(st, 6, billno.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        sqlite3_stmt* st = nullptr;
        // Prepared once and run for each line. The cash form has seven placeholders; the credit
        // form has nine, with the account code and the voucher number besides.
        sqlite3_prepare_v2(db,
                           credit ? "UPDATE bills SET inv_no_credit = ?, inv_date = ?, ptime = ?, "
                                    "userid = ?, srno = 0, cuscode = ?, ad1 = ?, code = ?, vno = ? "
                                    "WHERE count = ?"
                                  : "UPDATE bills SET inv_no_cash = ?, inv_date = ?, ptime = ?, "
                                    "userid = ?, srno = 0, cuscode = ?, ad1 = ? WHERE count = ?",
                           -1, &st, nullptr);
        for (const qint64 c : counts) {
            // i restarts at 1 per line and counts through the placeholders, so the key lands on
            // the last one in both forms: 7 for cash, 9 for credit.
            int i = 1;
            sqlite3_bind_int64(st, i++, number);
            sqlite3_bind_text(st, i++, "2026-12-13", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, i++, "10:30", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, i++, 1);
            sqlite3_bind_text(st, i++, credit ? "Customer" : "Anita Rao", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, i++, "MG Road", -1, SQLITE_STATIC);
            if (credit) {
                sqlite3_bind_int64(st, i++, kCustomer);
                sqlite3_bind_int64(st, i++, vno);
            }
            sqlite3_bind_int64(st, i, c);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        close_committing(db);
    }
}

// The benchmark names matter: RatioReporter sorts the times by looking for "Credit" and "Bare" in
// them.
void BM_CashBillSave(benchmark::State& s) { save_through_the_window_logic(s, BillKind::Cash); }
void BM_CashBillSaveOnBareSqlite(benchmark::State& s) { save_on_bare_sqlite(s, BillKind::Cash); }
void BM_CreditBillSave(benchmark::State& s) { save_through_the_window_logic(s, BillKind::Credit); }
void BM_CreditBillSaveOnBareSqlite(benchmark::State& s) {
    save_on_bare_sqlite(s, BillKind::Credit);
}

BENCHMARK(BM_CashBillSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(80);
BENCHMARK(BM_CashBillSaveOnBareSqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(80);
BENCHMARK(BM_CreditBillSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(80);
BENCHMARK(BM_CreditBillSaveOnBareSqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(80);

// Prints each SAVE against its bare twin after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // With repetitions, the medians are compared.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            // Single runs pass the filter too, but the library reports them ahead of the
            // aggregates, so the median overwrites them.
            const std::string name = r.benchmark_name();
            const double ms = r.GetAdjustedRealTime();
            const bool bare = name.find("Bare") != std::string::npos;
            double* slot = name.find("Credit") != std::string::npos
                               ? (bare ? &credit_bare_ : &credit_)
                               : (bare ? &cash_bare_ : &cash_);
            *slot = ms;
        }
    }
    // Runs after the last benchmark. A pair is printed only when both its times are above zero, so
    // a filtered run neither prints half a pair nor divides by zero; 12 ms against 10 ms prints
    // ratio 1.20.
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (cash_ > 0 && cash_bare_ > 0)
            std::printf("cash bill SAVE: %.3f ms, bare SQLite %.3f ms, ratio %.2f\n", cash_,
                        cash_bare_, cash_ / cash_bare_);
        if (credit_ > 0 && credit_bare_ > 0)
            std::printf("credit bill SAVE: %.3f ms, bare SQLite %.3f ms, ratio %.2f\n", credit_,
                        credit_bare_, credit_ / credit_bare_);
    }

  private:
    double cash_ = 0, cash_bare_ = 0, credit_ = 0, credit_bare_ = 0;
};

}  // namespace

// Written out in place of BENCHMARK_MAIN because the run needs its own reporter, and the copy has
// to be there first and removed last.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    data_file();  // made (or found) before the clock runs
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QFile::remove(data_file());
    return 0;
}
