// The printed ledgers on the five-year file (2,000,000 journal rows), on a
// working copy carrying the declared (account, Date, amount) indexes: a year
// of the busiest party's ledger, of the cash book, of 50 parties and of every
// account outside cash and bank, each to its rows in the private scratch file
// and beside hand-written SQL on bare connections that reads the same lines
// and writes them into the same table in one transaction; and all accounts'
// year as far as the PDF. Each pair's two fills of the table are checked to
// be the same lines, column for column.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bare_sqlite.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/report_control.h"
#include "core/schema/schema.h"
#include "five_years.h"
#include "ledgers/ledger_print.h"
#include "ledgers/ledger_store.h"
#include "peak_memory.h"

namespace {

using namespace qb::ledgers;

const QString kFromText = QStringLiteral("01/04/24");
const QString kToText = QStringLiteral("31/03/25");
const char* const kFrom = "2024-04-01";
const char* const kEnd = "2025-04-01";  // the day after the period
// The days the opening and closing lines of a year's print carry.
const char* const kDayBefore = "2024-03-31";
const char* const kDayAfter = "2025-04-01";

struct Setup {
    QTemporaryDir dir;
    QString file;
    qint64 busiest = 0;
    std::vector<qint64> fifty;  // 50 parties of one group, by name
    std::vector<qint64> all;    // every account outside cash and bank, by name
    Setup() {
        qb::module1().program_dir = dir.path();
        const QDir src(QStringLiteral(QB_LAYOUTS_DIR));
        for (const QString& f : src.entryList(QDir::Files))
            QFile::copy(src.filePath(f), dir.filePath(f));
        file = qb::bench::working_copy(qb::bench::five_year_file());
        auto db = qb::db::Database::open(file, qb::db::OpenMode::Exclusive);
        for (const qb::schema::Table& t : qb::schema::company_tables())
            if (t.name == QStringLiteral("daybok"))
                for (const QString& sql : qb::schema::create_index_sql(t)) db->exec(sql);
        busiest = db->scalar(QStringLiteral("SELECT recact FROM daybok WHERE recact <> 1 "
                                            "GROUP BY recact ORDER BY COUNT(*) DESC LIMIT 1"))
                      .toLongLong();
        for (const qb::db::Row& r : db->query(QStringLiteral(
                 "SELECT code FROM ledger_acts WHERE Type = 24 ORDER BY Name LIMIT 50")))
            fifty.push_back(r.integer(QStringLiteral("code")));
        for (const PrintAccount& a : store::print_accounts(*db)) all.push_back(a.code);
    }
    ~Setup() { QFile::remove(file); }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The lines of the last fill of led_sum, each as the text of its columns
// (an empty one apart from an empty text), read on a bare connection after
// the timed runs; both sides of a pair hand them in under one key.
void checked(benchmark::State& state, const std::string& key) {
    const QString scratch = qb::scratch_db_path(setup().dir.path(), qb::ScratchDb::Report);
    sqlite3* db = nullptr;
    qb::bench::bare_open(scratch.toUtf8().constData(), &db);
    sqlite3_stmt* st = qb::bench::bare_prepare(
        db, QStringLiteral("SELECT line, Dat, vtype, debit, credit, run_bal, billno, chqno, vno, "
                           "recact, payact, nar, party_act, grp, pgcnt, pgnum, Show FROM led_sum "
                           "ORDER BY line"));
    qb::bench::Rows rows;
    QString line;
    while (sqlite3_step(st) == SQLITE_ROW) {
        line.clear();
        for (int c = 0; c < 17; ++c)
            line += sqlite3_column_type(st, c) == SQLITE_NULL
                        ? QStringLiteral("\t~")
                        : QStringLiteral("\t") + qb::bench::bare_text(st, c);
        rows.add_text(line);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["lines"] = static_cast<double>(rows.count);
    qb::bench::same_rows(state, "ledger_print/" + key, rows);
}

void fail(benchmark::State& state, const PrintOutcome& o) {
    state.SkipWithError(o.message.text.toStdString().c_str());
}

void BM_PrintOneAccountYear(benchmark::State& state) {
    Setup& s = setup();
    const QDate fy_start(2024, 4, 1), fy_end(2025, 3, 31);
    double peak = 0;
    for (auto _ : state) {
        qb::bench::reset_peak();
        qb::report::ReportControl crpt;
        const PrintOutcome o = print_single(
            {s.busiest, kFromText, kToText, static_cast<PrintFormat>(state.range(0)), 1}, s.file,
            s.dir.path(), fy_start, fy_end, crpt);
        if (!o.ok) return fail(state, o);
        peak = std::max(peak, qb::bench::peak_mb());
    }
    state.counters["peak_MB"] = peak;
    checked(state, "one/" + std::to_string(state.range(0)));
}

void BM_CashBookYear(benchmark::State& state) {
    Setup& s = setup();
    double peak = 0;
    for (auto _ : state) {
        qb::bench::reset_peak();
        qb::report::ReportControl crpt;
        const PrintOutcome o =
            print_book({qb::Choice{QStringLiteral("CASH"), 1}, kFromText, kToText}, s.file,
                       s.dir.path(), QDate(2024, 4, 1), QDate(2025, 3, 31), crpt);
        if (!o.ok) return fail(state, o);
        peak = std::max(peak, qb::bench::peak_mb());
    }
    state.counters["peak_MB"] = peak;
    checked(state, "cash_book");
}

void BM_PrintManyYear(benchmark::State& state, bool all) {
    Setup& s = setup();
    double peak = 0;
    for (auto _ : state) {
        qb::bench::reset_peak();
        qb::report::ReportControl crpt;
        const PrintOutcome o = fill_many(
            {all ? s.all : s.fifty, std::nullopt, kFromText, kToText, QStringLiteral("1"), false},
            s.file, s.dir.path(), crpt);
        if (!o.ok) return fail(state, o);
        peak = std::max(peak, qb::bench::peak_mb());
    }
    state.counters["peak_MB"] = peak;
    checked(state, all ? "all" : "fifty");
}
void BM_PrintFiftyYear(benchmark::State& state) { BM_PrintManyYear(state, false); }
void BM_PrintAllYear(benchmark::State& state) { BM_PrintManyYear(state, true); }

// Every account's year to PDF: the fill, the index and the ledgers rendered
// and written as one PDF each.
void BM_PrintAllYearToPdf(benchmark::State& state) {
    Setup& s = setup();
    const ManyPrintRequest r{s.all, std::nullopt, kFromText, kToText, QStringLiteral("1"), false};
    size_t pages = 0;
    double peak = 0;
    for (auto _ : state) {
        qb::bench::reset_peak();
        qb::report::ReportControl crpt;
        const PrintOutcome o = fill_many(r, s.file, s.dir.path(), crpt);
        if (!o.ok) return fail(state, o);
        pages = 0;
        for (int run = 0; run < 2; ++run) {
            if (run == 1) set_up_ledgers_run(r, s.dir.path(), crpt);
            QString error;
            const auto doc = qb::report::render(crpt, &error);
            if (!doc ||
                !qb::report::write_pdf(*doc, s.dir.filePath(QStringLiteral("out.pdf")), &error)) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
            pages += doc->pages.size();
        }
        peak = std::max(peak, qb::bench::peak_mb());
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_MB"] = peak;
}

// ---------------------------------------------------------------- by hand

// A ledger print's twin: the same lines read on a bare read-only connection
// of the company file (one read transaction) and written into led_sum of the
// scratch file in one transaction, each with the page it prints on.
class Hand {
  public:
    enum class Lines { ByVoucher, ByRow, ByRowWithNarration };

    void begin() {
        Setup& s = setup();
        qb::bench::bare_open(s.file.toUtf8().constData(), &co_);
        sqlite3_exec(co_, "BEGIN; SELECT 1 FROM super LIMIT 1", nullptr, nullptr, nullptr);
        const QString scratch = qb::scratch_db_path(s.dir.path(), qb::ScratchDb::Report);
        qb::bench::bare_open(scratch.toUtf8().constData(), &out_, SQLITE_OPEN_READWRITE);
        sqlite3_exec(out_, "BEGIN; DELETE FROM led_sum", nullptr, nullptr, nullptr);
        prepare(out_, &ins_,
                "INSERT INTO led_sum (line, Dat, vtype, debit, credit, run_bal, billno, chqno, "
                "vno, recact, payact, nar, party_act, grp, pgcnt, pgnum, Show) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        line_ = 0;
    }
    void commit() {
        sqlite3_finalize(ins_);
        sqlite3_exec(out_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(out_);
        sqlite3_exec(co_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(co_);
    }

    // One account's ledger of the year: the opening dated the day before the
    // year, its lines 58 to a page (29 with the narration), the closing dated
    // the day after.
    void single(qint64 code, Lines lines) {
        const int per_page = lines == Lines::ByRowWithNarration ? 29 : 58;
        open_account(code);
        opening(kDayBefore, 1, 1, true);
        int n = 0;
        read(code, lines, nullptr, [&](sqlite3_stmt* st) {
            line(st, lines, false);
            place(1 + n / per_page, 1 + n / per_page);
            ++n;
            put(true);
        });
        closing(kDayAfter, 0, 1 + n / per_page);
    }

    // The cash or bank book: the rows other than sales entries, with their
    // narration and number, 29 to a page; then the sales entries one line per
    // voucher, the page count starting again and the page number going on.
    void book(qint64 code) {
        open_account(code);
        opening(kDayBefore, 1, 1, true);
        int n = 0;
        read(code, Lines::ByRowWithNarration, "<> 'SR'", [&](sqlite3_stmt* st) {
            line(st, Lines::ByRowWithNarration, true);
            place(1 + n / 29, 1 + n / 29);
            ++n;
            put(true);
        });
        const int after_rows = 1 + n / 29;
        int m = 0;
        read(code, Lines::ByVoucher, "= 'SR'", [&](sqlite3_stmt* st) {
            line(st, Lines::ByVoucher, true);
            place(1 + m / 29, after_rows + m / 29);
            ++m;
            put(true);
        });
        closing(kDayAfter, 0, after_rows + m / 29);
    }

    // Many accounts' ledgers one after another, a line per voucher, each
    // account from a new page and the page counters going on; an opening of
    // 0 is hidden, and an account with no more than that has no closing.
    void many(const std::vector<qint64>& codes) {
        int c = 1, pg = 1;
        for (const qint64 code : codes) {
            open_account(code);
            opening(nullptr, c, pg, run_ != 0);
            int n = 0;
            read(code, Lines::ByVoucher, nullptr, [&](sqlite3_stmt* st) {
                line(st, Lines::ByVoucher, false);
                place(c, pg);
                put(true);
                if (++n % 58 == 0) ++c, ++pg;
            });
            if (run_opening_ == 0 && n == 0) continue;
            closing(nullptr, c, pg);
            ++c, ++pg;
        }
    }

  private:
    static void prepare(sqlite3* db, sqlite3_stmt** st, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }

    // The account's opening balance (its own opening and the rows before the
    // period) and group.
    void open_account(qint64 code) {
        sqlite3_stmt* st = nullptr;
        prepare(co_, &st,
                "SELECT coalesce(opbal, 0) + (SELECT coalesce(sum(amount), 0) FROM daybok WHERE "
                "recact = ?1 AND Date < ?2) - (SELECT coalesce(sum(amount), 0) FROM daybok "
                "WHERE payact = ?1 AND Date < ?2), Type FROM ledger_acts WHERE code = ?1");
        sqlite3_bind_int64(st, 1, code);
        sqlite3_bind_text(st, 2, kFrom, -1, SQLITE_STATIC);
        run_ = grp_ = 0;
        if (sqlite3_step(st) == SQLITE_ROW) {
            run_ = sqlite3_column_int64(st, 0);
            grp_ = sqlite3_column_int64(st, 1);
        }
        sqlite3_finalize(st);
        run_opening_ = run_;
        code_ = code;
    }

    // The account's lines of the period in date, type and number order: one
    // per voucher (its rows' debits less credits, the first row's bill,
    // cheque and party), or one per row; `types`: a condition on the type.
    template <typename Each>
    void read(qint64 code, Lines lines, const char* types, Each each) {
        const std::string filter = types ? std::string(" AND vouctype ") + types : std::string();
        const std::string sql =
            lines == Lines::ByVoucher
                ? "SELECT Date, vouctype, vno, sum(CASE WHEN recact = ?1 THEN amount ELSE 0 END) "
                  "- sum(CASE WHEN payact = ?1 THEN amount ELSE 0 END), billno, chqno, "
                  "party_act, min(rec_counter) FROM daybok WHERE (recact = ?1 OR payact = ?1) "
                  "AND Date >= ?2 AND Date < ?3" +
                      filter + " GROUP BY Date, vouctype, vno ORDER BY Date, vouctype, vno"
                : "SELECT Date, vouctype, vno, CASE WHEN recact = ?1 THEN amount ELSE 0 END, "
                  "CASE WHEN payact = ?1 THEN amount ELSE 0 END, billno, chqno, recact, payact, "
                  "narration FROM daybok WHERE (recact = ?1 OR payact = ?1) AND Date >= ?2 "
                  "AND Date < ?3" +
                      filter + " ORDER BY Date, vouctype, vno, rec_counter";
        sqlite3_stmt* st = nullptr;
        prepare(co_, &st, sql.c_str());
        sqlite3_bind_int64(st, 1, code);
        sqlite3_bind_text(st, 2, kFrom, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, kEnd, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) each(st);
        sqlite3_finalize(st);
    }

    // Binds the columns every line has: its place, account and running total.
    void common() {
        sqlite3_bind_int(ins_, 1, line_++);
        sqlite3_bind_int64(ins_, 6, run_);
        sqlite3_bind_int64(ins_, 13, code_);
    }
    // A debit (positive) or a credit: the other side empty.
    void split(long long x) {
        if (x > 0)
            sqlite3_bind_int64(ins_, 4, x);
        else
            sqlite3_bind_int64(ins_, 5, -x);
    }
    void place(long long pgcnt, long long pgnum) {
        sqlite3_bind_int64(ins_, 15, pgcnt);
        sqlite3_bind_int64(ins_, 16, pgnum);
    }
    void put(bool show) {
        sqlite3_bind_int(ins_, 17, show ? -1 : 0);
        sqlite3_step(ins_);
        sqlite3_reset(ins_);
        sqlite3_clear_bindings(ins_);
    }

    void opening(const char* day, int pgcnt, int pgnum, bool show) {
        common();
        if (day) sqlite3_bind_text(ins_, 2, day, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins_, 3, "Op Bal", -1, SQLITE_STATIC);
        split(run_);
        sqlite3_bind_int64(ins_, 14, grp_);
        place(pgcnt, pgnum);
        put(show);
    }
    // A line of the period from the row `st` stands on; a book's lines carry
    // the voucher's number, and its sales entries no account.
    void line(sqlite3_stmt* st, Lines lines, bool book) {
        auto copy = [&](int to, int from) {
            sqlite3_bind_value(ins_, to, sqlite3_column_value(st, from));
        };
        if (lines == Lines::ByVoucher) {
            const long long eff = sqlite3_column_int64(st, 3);
            run_ += eff;
            common();
            split(eff);
            copy(7, 4);
            copy(8, 5);
            if (!book) copy(10, 6);
        } else {
            const long long debit = sqlite3_column_int64(st, 3);
            const long long credit = sqlite3_column_int64(st, 4);
            run_ += debit - credit;
            common();
            sqlite3_bind_int64(ins_, 4, debit);
            sqlite3_bind_int64(ins_, 5, credit);
            copy(7, 5);
            copy(8, 6);
            copy(10, 7);
            copy(11, 8);
            if (lines == Lines::ByRowWithNarration) copy(12, 9);
        }
        copy(2, 0);
        copy(3, 1);
        if (book) copy(9, 2);
        sqlite3_bind_int64(ins_, 14, grp_);
    }
    // The closing line: the running total only; a print of many accounts
    // (`pgcnt` not 0) places it on the page and names the group, one
    // account's only numbers its page.
    void closing(const char* day, int pgcnt, int pgnum) {
        common();
        if (day) sqlite3_bind_text(ins_, 2, day, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins_, 3, "Cl Bal", -1, SQLITE_STATIC);
        if (pgcnt) {
            sqlite3_bind_int64(ins_, 14, grp_);
            sqlite3_bind_int64(ins_, 15, pgcnt);
        }
        sqlite3_bind_int64(ins_, 16, pgnum);
        put(true);
    }

    sqlite3* co_ = nullptr;
    sqlite3* out_ = nullptr;
    sqlite3_stmt* ins_ = nullptr;
    int line_ = 0;
    qint64 code_ = 0;
    long long run_ = 0, run_opening_ = 0, grp_ = 0;
};

void BM_PrintOneAccountYearHandSql(benchmark::State& state) {
    const Setup& s = setup();
    Hand h;
    for (auto _ : state) {
        h.begin();
        h.single(s.busiest, static_cast<Hand::Lines>(state.range(0)));
        h.commit();
    }
    checked(state, "one/" + std::to_string(state.range(0)));
}

void BM_CashBookYearHandSql(benchmark::State& state) {
    setup();
    Hand h;
    for (auto _ : state) {
        h.begin();
        h.book(1);
        h.commit();
    }
    checked(state, "cash_book");
}

void BM_PrintManyYearHandSql(benchmark::State& state, bool all) {
    const Setup& s = setup();
    Hand h;
    for (auto _ : state) {
        h.begin();
        h.many(all ? s.all : s.fifty);
        h.commit();
    }
    checked(state, all ? "all" : "fifty");
}
void BM_PrintFiftyYearHandSql(benchmark::State& state) { BM_PrintManyYearHandSql(state, false); }
void BM_PrintAllYearHandSql(benchmark::State& state) { BM_PrintManyYearHandSql(state, true); }

}  // namespace

// 0 summary, 1 by row, 2 by row with the narration
BENCHMARK(BM_PrintOneAccountYear)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOneAccountYearHandSql)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashBookYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CashBookYearHandSql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintFiftyYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintFiftyYearHandSql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintAllYear)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PrintAllYearHandSql)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PrintAllYearToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return qb::bench::twin_mismatches() ? 1 : 0;
}
