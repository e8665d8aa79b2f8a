// The printed ledgers on the five-year file (2,000,000 journal rows), on a
// working copy carrying the declared (account, Date, amount) indexes: a year
// of the busiest party's ledger, of the cash book, of 50 parties and of every
// account outside cash and bank, each to its rows in the private scratch file
// and beside hand-written SQL on bare connections that reads the same lines
// and writes them into the same table in one transaction; and all accounts'
// year as far as the PDF.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/report_control.h"
#include "core/schema/schema.h"
#include "five_years.h"
#include "ledgers/ledger_print.h"
#include "ledgers/ledger_store.h"

namespace {

using namespace qb::ledgers;

const QString kFromText = QStringLiteral("01/04/24");
const QString kToText = QStringLiteral("31/03/25");
const char* const kFrom = "2024-04-01";
const char* const kEnd = "2025-04-01";  // the day after the period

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

qint64 led_sum_rows() {
    auto db = qb::db::Database::open(qb::scratch_db_path(setup().dir.path(), qb::ScratchDb::Report),
                                     qb::db::OpenMode::SharedReadOnly);
    return db->scalar(QStringLiteral("SELECT COUNT(*) FROM led_sum")).toLongLong();
}

void fail(benchmark::State& state, const PrintOutcome& o) {
    state.SkipWithError(o.message.text.toStdString().c_str());
}

void BM_PrintOneAccountYear(benchmark::State& state) {
    Setup& s = setup();
    const QDate fy_start(2024, 4, 1), fy_end(2025, 3, 31);
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        const PrintOutcome o = print_single(
            {s.busiest, kFromText, kToText, static_cast<PrintFormat>(state.range(0)), 1}, s.file,
            s.dir.path(), fy_start, fy_end, crpt);
        if (!o.ok) return fail(state, o);
    }
    state.counters["lines"] = static_cast<double>(led_sum_rows());
}

void BM_CashBookYear(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        const PrintOutcome o =
            print_book({qb::Choice{QStringLiteral("CASH"), 1}, kFromText, kToText}, s.file,
                       s.dir.path(), QDate(2024, 4, 1), QDate(2025, 3, 31), crpt);
        if (!o.ok) return fail(state, o);
    }
    state.counters["lines"] = static_cast<double>(led_sum_rows());
}

void BM_PrintManyYear(benchmark::State& state, bool all) {
    Setup& s = setup();
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        const PrintOutcome o = fill_many(
            {all ? s.all : s.fifty, std::nullopt, kFromText, kToText, QStringLiteral("1"), false},
            s.file, s.dir.path(), crpt);
        if (!o.ok) return fail(state, o);
    }
    state.counters["lines"] = static_cast<double>(led_sum_rows());
}
void BM_PrintFiftyYear(benchmark::State& state) { BM_PrintManyYear(state, false); }
void BM_PrintAllYear(benchmark::State& state) { BM_PrintManyYear(state, true); }

// Every account's year to PDF: the fill, the index and the ledgers rendered
// and written as one PDF each.
void BM_PrintAllYearToPdf(benchmark::State& state) {
    Setup& s = setup();
    const ManyPrintRequest r{s.all, std::nullopt, kFromText, kToText, QStringLiteral("1"), false};
    size_t pages = 0;
    for (auto _ : state) {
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
    }
    state.counters["pages"] = static_cast<double>(pages);
}

// ---------------------------------------------------------------- by hand

// The same lines read on a bare read-only connection and written into
// led_sum of the scratch file in one transaction.
class Hand {
  public:
    Hand() {
        Setup& s = setup();
        sqlite3_open_v2(s.file.toUtf8().constData(), &co_, SQLITE_OPEN_READONLY, nullptr);
        const QString scratch = qb::scratch_db_path(s.dir.path(), qb::ScratchDb::Report);
        sqlite3_open_v2(scratch.toUtf8().constData(), &out_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Hand() {
        sqlite3_close(co_);
        sqlite3_close(out_);
    }
    void begin() {
        sqlite3_exec(out_, "BEGIN; DELETE FROM led_sum", nullptr, nullptr, nullptr);
        prepare(out_, &ins_,
                "INSERT INTO led_sum (line, Dat, vtype, debit, credit, run_bal, billno, chqno, "
                "vno, recact, payact, nar, party_act, grp, pgcnt, pgnum, Show) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, -1)");
        line_ = 0;
    }
    void commit() {
        sqlite3_finalize(ins_);
        sqlite3_exec(out_, "COMMIT", nullptr, nullptr, nullptr);
    }
    // An account's opening, lines by voucher (or by row, optionally only of
    // one side of the sales entries) and closing.
    void account(qint64 code, bool by_row, const char* types = nullptr) {
        sqlite3_stmt* st = nullptr;
        prepare(co_, &st,
                "SELECT opbal + (SELECT COALESCE(SUM(amount), 0) FROM daybok WHERE recact = ?1 "
                "AND Date < ?2) - (SELECT COALESCE(SUM(amount), 0) FROM daybok WHERE payact = ?1 "
                "AND Date < ?2), Type FROM ledger_acts WHERE code = ?1");
        sqlite3_bind_int64(st, 1, code);
        sqlite3_bind_text(st, 2, kFrom, -1, SQLITE_STATIC);
        long long run = 0, grp = 0;
        if (sqlite3_step(st) == SQLITE_ROW) {
            run = sqlite3_column_int64(st, 0);
            grp = sqlite3_column_int64(st, 1);
        }
        sqlite3_finalize(st);
        write(code, grp, "Op Bal", nullptr, run, run);
        const std::string filter = types ? std::string(" AND vouctype ") + types : std::string();
        const std::string sql =
            by_row ? "SELECT Date, vouctype, vno, CASE WHEN recact = ?1 THEN amount ELSE 0 END - "
                     "CASE WHEN payact = ?1 THEN amount ELSE 0 END, billno, chqno, recact, payact, "
                     "narration FROM daybok WHERE (recact = ?1 OR payact = ?1) AND Date >= ?2 "
                     "AND Date < ?3" +
                         filter + " ORDER BY Date, vouctype, vno, rec_counter"
                   : "SELECT Date, vouctype, vno, SUM(CASE WHEN recact = ?1 THEN amount ELSE 0 "
                     "END) - SUM(CASE WHEN payact = ?1 THEN amount ELSE 0 END), billno, chqno, "
                     "party_act, NULL, NULL, MIN(rec_counter) FROM daybok WHERE (recact = ?1 OR "
                     "payact = ?1) AND Date >= ?2 AND Date < ?3" +
                         filter + " GROUP BY Date, vno, vouctype ORDER BY Date, vouctype, vno";
        prepare(co_, &st, sql.c_str());
        sqlite3_bind_int64(st, 1, code);
        sqlite3_bind_text(st, 2, kFrom, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, kEnd, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const long long eff = sqlite3_column_int64(st, 3);
            run += eff;
            write(code, grp, nullptr, st, eff, run);
        }
        sqlite3_finalize(st);
        write(code, grp, "Cl Bal", nullptr, 0, run);
    }

  private:
    static void prepare(sqlite3* db, sqlite3_stmt** st, const char* sql) {
        sqlite3_prepare_v2(db, sql, -1, st, nullptr);
    }
    void write(qint64 code, long long grp, const char* vtype, sqlite3_stmt* from, long long eff,
               long long run) {
        sqlite3_stmt* i = ins_;
        sqlite3_bind_int(i, 1, line_++);
        if (from) {
            sqlite3_bind_value(i, 2, sqlite3_column_value(from, 0));
            sqlite3_bind_value(i, 3, sqlite3_column_value(from, 1));
            sqlite3_bind_value(i, 7, sqlite3_column_value(from, 4));
            sqlite3_bind_value(i, 8, sqlite3_column_value(from, 5));
            sqlite3_bind_value(i, 9, sqlite3_column_value(from, 2));
            sqlite3_bind_value(i, 10, sqlite3_column_value(from, 6));
            sqlite3_bind_value(i, 11, sqlite3_column_value(from, 7));
            sqlite3_bind_value(i, 12, sqlite3_column_value(from, 8));
        } else {
            for (int k : {2, 7, 8, 9, 10, 11, 12}) sqlite3_bind_null(i, k);
            sqlite3_bind_text(i, 3, vtype, -1, SQLITE_STATIC);
        }
        if (eff > 0) {
            sqlite3_bind_int64(i, 4, eff);
            sqlite3_bind_null(i, 5);
        } else {
            sqlite3_bind_null(i, 4);
            sqlite3_bind_int64(i, 5, -eff);
        }
        sqlite3_bind_int64(i, 6, run);
        sqlite3_bind_int64(i, 13, code);
        sqlite3_bind_int64(i, 14, grp);
        sqlite3_bind_int(i, 15, 1);
        sqlite3_step(i);
        sqlite3_reset(i);
    }
    sqlite3* co_ = nullptr;
    sqlite3* out_ = nullptr;
    sqlite3_stmt* ins_ = nullptr;
    int line_ = 0;
};

void BM_PrintOneAccountYearHandSql(benchmark::State& state) {
    Hand h;
    for (auto _ : state) {
        h.begin();
        h.account(setup().busiest, state.range(0) != 0);
        h.commit();
    }
}

void BM_CashBookYearHandSql(benchmark::State& state) {
    Hand h;
    for (auto _ : state) {
        h.begin();
        h.account(1, true, "<> 'SR'");
        h.account(1, false, "= 'SR'");
        h.commit();
    }
}

void BM_PrintManyYearHandSql(benchmark::State& state, bool all) {
    Hand h;
    for (auto _ : state) {
        h.begin();
        for (qint64 code : all ? setup().all : setup().fifty) h.account(code, false);
        h.commit();
    }
}
void BM_PrintFiftyYearHandSql(benchmark::State& state) { BM_PrintManyYearHandSql(state, false); }
void BM_PrintAllYearHandSql(benchmark::State& state) { BM_PrintManyYearHandSql(state, true); }

}  // namespace

// 0 summary, 1 by row, 2 by row with the narration
BENCHMARK(BM_PrintOneAccountYear)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOneAccountYearHandSql)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashBookYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CashBookYearHandSql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintFiftyYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintFiftyYearHandSql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintAllYear)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PrintAllYearHandSql)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PrintAllYearToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
