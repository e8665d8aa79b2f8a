// Bill-wise settlement on the five-year file (2,000,000 journal rows, about
// 75,000 credit bills over 300 customers), on a working copy where every
// sales entry has a due date, one customer has about 500 bills and a part of
// them is settled: "Adj Bill No" for that customer, and the receivables
// report for "ALL". Each has its hand-written twin: one grouped query on a
// bare SQLite connection giving the same bills (the report's twin also writes
// them into a scratch table), so the ratio reads directly.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <string>

#include "bare_sqlite.h"
#include "core/db/database.h"
#include "core/program_dir.h"
#include "five_years.h"
#include "vouchers/pending_bills.h"
#include "vouchers/voucher_entry.h"

namespace {

using namespace qb::vouchers;

constexpr qint64 kParty = 6001;  // the first customer of the five-year file
// Both sides of the receivables pair derive their due limit from this one date, so changing it
// keeps them comparable.
const QDate kDueBy(2026, 3, 31);

// State shared by all four benchmarks. The constructor does the slow preparation once; afterwards
// the benchmarks only read the data file by its path, while the report's scratch data goes under
// program_dir.
struct Setup {
    QString file;
    QTemporaryDir program_dir;
    int party_bills = 0;
    Setup() {
        file = qb::bench::working_copy(qb::bench::five_year_file());
        auto db = qb::db::Database::open(file, qb::db::OpenMode::Exclusive);
        // Sales entries fall due a month after their date.
        db->exec(
            QStringLiteral("UPDATE daybok SET due_dt = date(Date, '+30 days') "
                           "WHERE vouctype = 'SR'"));
        // The maximum is taken over every voucher type, so the numbers counted up from it clash
        // with no existing voucher.
        qint64 vno = db->scalar(QStringLiteral("SELECT MAX(vno) FROM daybok")).toLongLong();
        // The fixed seed gives the same amounts on each run, which keeps timings comparable.
        std::mt19937 rng(3);
        const int have = db->scalar(QStringLiteral("SELECT COUNT(DISTINCT vno) FROM daybok WHERE "
                                                   "vouctype = 'SR' AND recact = ?"),
                                    {kParty})
                             .toInt();
        // Tops the customer up to 500 bills; if there are already that many, nothing is added.
        // Bills are three days apart, so the last possible one (i = 499) is dated 2025-05-07 and
        // falls due before kDueBy.
        for (int i = have; i < 500; ++i) {
            const QDate on = QDate(2021, 4, 1).addDays(i * 3);
            db->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                                    "payact, billno, due_dt, modify) VALUES ('SR', ?, ?, ?, ?, 3, "
                                    "?, ?, 0)"),
                     {++vno, on, QVariant::fromValue(qb::Currency::from_units(100 + rng() % 5000)),
                      kParty, QString::number(vno), on.addDays(30)});
        }
        // A receipt against every third of the customer's bills.
        const auto bills = db->query(
            QStringLiteral("SELECT vno, billno FROM daybok WHERE vouctype = 'SR' AND recact = ?"),
            {kParty});
        party_bills = static_cast<int>(bills.size());
        qint64 rv = 900000;
        // Takes rows 0, 3, 6 and so on: 500 rows get 167 receipts. Each is for 50, less than the
        // smallest added bill, so it lowers such a bill's balance without closing it.
        for (size_t i = 0; i < bills.size(); i += 3)
            db->exec(
                QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                               "payact, billno, adj1, adj1_vtype, modify) VALUES ('RV', ?, "
                               "'2025-01-10', ?, 1, ?, ?, ?, 'SR', 0)"),
                {++rv, QVariant::fromValue(qb::Currency::from_units(50)), kParty,
                 bills[i].text(QStringLiteral("billno")), bills[i].integer(QStringLiteral("vno"))});
        // The statistics brought up to the added rows, when they are kept.
        if (qb::bench::keep_statistics()) db->exec(QStringLiteral("ANALYZE"));
    }
    ~Setup() { QFile::remove(file); }
};

Setup& setup() {
    // Built on the first call and kept until the program exits. Each benchmark calls this before
    // its loop, so the preparation stays out of the timings even when the library runs a function
    // several times.
    static Setup s;
    return s;
}

// The open bills of one customer or of all, by one grouped query.
const char* kHandQuery =
    "WITH g AS (SELECT recact AS act, vouctype, vno, MIN(rec_counter) AS fr, SUM(amount) AS amt, "
    "MAX(COALESCE(add1_amt,0)) + MAX(COALESCE(add2_amt,0)) - MAX(COALESCE(less1_amt,0)) - "
    "MAX(COALESCE(less2_amt,0)) AS adj FROM daybok WHERE vouctype IN ('SR','DN','JV') AND %s "
    "GROUP BY recact, vouctype, vno), "
    "t AS (SELECT d.payact AS act, d.vouctype, d.vno, SUM(d.amount) AS s FROM daybok d JOIN g ON "
    "d.vouctype = g.vouctype AND d.vno = g.vno AND d.payact = g.act GROUP BY 1, 2, 3), "
    "s AS (SELECT g.act, g.vouctype, g.vno, SUM(CASE WHEN d.payact = g.act THEN d.amount ELSE "
    "-d.amount END) AS s FROM g JOIN daybok d ON d.adj1 = g.vno AND d.adj1_vtype = g.vouctype "
    "AND (d.payact = g.act OR d.recact = g.act) GROUP BY 1, 2, 3) "
    "SELECT g.act, g.vouctype, g.vno, f.billno, f.Date, f.due_dt, "
    "g.amt - COALESCE(t.s, 0) - COALESCE(s.s, 0) AS bal, g.adj FROM g "
    "JOIN daybok f ON f.rec_counter = g.fr "
    "LEFT JOIN t ON t.act = g.act AND t.vouctype = g.vouctype AND t.vno = g.vno "
    "LEFT JOIN s ON s.act = g.act AND s.vouctype = g.vouctype AND s.vno = g.vno "
    "WHERE g.amt - COALESCE(t.s, 0) - COALESCE(s.s, 0) > 0 ORDER BY g.act, f.due_dt, g.vouctype, "
    "g.vno";

// Returns the number of open bills, also storing them when scratch is given. The balance is the
// bill's amount less entries crediting the account in the same voucher and less the net of entries
// adjusted against it: 100 with one receipt of 50 leaves 50, and a balance of zero or below is
// dropped. The condition is pasted in as SQL text, and with the query it must fit the buffer.
int hand_query(sqlite3* db, const std::string& where, sqlite3* scratch = nullptr) {
    char sql[4096];
    std::snprintf(sql, sizeof sql, kHandQuery, where.c_str());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_stmt* ins = nullptr;
    if (scratch) {
        // Emptying the table keeps rows of an earlier iteration from piling up, and the single
        // transaction spares a commit per inserted row. The bills table must already exist, as it
        // is not created here.
        sqlite3_exec(scratch, "BEGIN; DELETE FROM bills", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(scratch,
                           "INSERT INTO bills (act, Type, num, bdate, due_dt, balamount) VALUES "
                           "(?,?,?,?,?,?)",
                           -1, &ins, nullptr);
    }
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        if (ins) {
            // act, Type, num, bdate, due_dt, balamount from the query's columns.
            const int from[] = {0, 1, 3, 4, 5, 6};
            for (int c = 0; c < 6; ++c)
                sqlite3_bind_value(ins, c + 1, sqlite3_column_value(st, from[c]));
            sqlite3_step(ins);
            // A stepped statement must be reset before it can take new bindings; all six are
            // overwritten for the next row.
            sqlite3_reset(ins);
        }
    }
    sqlite3_finalize(st);
    if (ins) {
        sqlite3_finalize(ins);
        sqlite3_exec(scratch, "COMMIT", nullptr, nullptr, nullptr);
    }
    return n;
}

void BM_AdjBillNo(benchmark::State& state) {
    Setup& s = setup();
    VoucherContext c;
    c.data_file = s.file;
    VoucherInputs in;
    // The customer stands on the credit side, as in the receipts that Setup adds.
    in.credit = qb::Choice{QStringLiteral("CUSTOMER 1"), kParty};
    const VoucherKind& kind = *voucher_kind(QStringLiteral("rec_couch"));
    size_t listed = 0;
    for (auto _ : state) {
        const BillList l = list_open_bills(kind, in, c);
        listed = l.bills.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["bills"] = s.party_bills;
    // The twin reports a counter of the same name, so the two lists can be checked against each
    // other.
    state.counters["open"] = static_cast<double>(listed);
}

void BM_AdjBillNo_HandWritten(benchmark::State& state) {
    Setup& s = setup();
    int n = 0;
    for (auto _ : state) {
        // Opening and closing inside the loop makes every iteration pay for a new connection, with
        // nothing left in its page cache from the one before.
        sqlite3* db = nullptr;
        qb::bench::bare_open(s.file.toUtf8().constData(), &db);
        n = hand_query(db, "recact = " + std::to_string(kParty));
        sqlite3_close(db);
    }
    state.counters["open"] = n;
}

void BM_ReceivablesAll(benchmark::State& state) {
    Setup& s = setup();
    PendingRequest r;
    r.chosen = qb::Choice{QStringLiteral("ALL"), 0};
    r.all = true;
    r.due_text = kDueBy.toString(QStringLiteral("dd/MM/yy"));
    int rows = 0;
    for (auto _ : state) {
        rows = fill_pending_bills(r, s.file, s.program_dir.path()).rows;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_ReceivablesAll_HandWritten(benchmark::State& state) {
    Setup& s = setup();
    const QString scratch_path = qb::scratch_db_path(s.program_dir.path(), qb::ScratchDb::Temp);
    int rows = 0;
    // Comparing with the day after, 2026-04-01, keeps all of 31 March even if a stored value
    // carries a time after the date. The condition limits only which bills are picked; settlements
    // are joined from the whole journal, whatever their due date.
    const std::string where = "due_dt < '" + kDueBy.addDays(1).toString(Qt::ISODate).toStdString() +
                              "' AND recact IN (SELECT ledger_acts.code FROM ledger_acts, "
                              "ledger_grps WHERE ledger_acts.Type = ledger_grps.code AND "
                              "ledger_grps.Parent = 24)";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3* scratch = nullptr;
        qb::bench::bare_open(s.file.toUtf8().constData(), &db);
        // The scratch connection is separate from the data file's, so rows pass between them
        // through bound values, not through one INSERT ... SELECT.
        sqlite3_open(scratch_path.toUtf8().constData(), &scratch);
        rows = hand_query(db, where, scratch);
        sqlite3_close(scratch);
        sqlite3_close(db);
    }
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_AdjBillNo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdjBillNo_HandWritten)->Unit(benchmark::kMillisecond);
// The receivables pair runs a fixed five iterations, while the library chooses the count for the
// single-customer pair.
BENCHMARK(BM_ReceivablesAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReceivablesAll_HandWritten)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
