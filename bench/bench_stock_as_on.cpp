// Stock as on a day and stock by criteria on the five-year file (500,000
// lots, 2,500,000 sold lines): the fill of the scratch table and the report's
// rows through the engine, each beside its hand-written twin (the same
// statement run bare, and one plain query for the same rows). The file is a
// working copy brought up to the declared indexes as the login's upgrade does.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bare_sqlite.h"
#include "bench_main.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "peak_memory.h"
#include "reports/stock/stock_as_on.h"
#include "reports/stock/stock_threshold.h"

namespace {

using namespace qb::stock_reports;

// Today (every lot and line of the five years) and a year before the last
// day of the data.
const QDate kDays[] = {QDate::currentDate(), QDate(2025, 3, 31)};

using Fixture = qb::bench::ProgramCopy;

Fixture& fixture() {
    static Fixture f(QStringLiteral(QB_LAYOUTS_DIR));
    return f;
}

StockRequest as_on(QDate day, Detail d) {
    StockRequest r;
    r.detail = d;
    r.display = qb::stock_reports::Display::Preview;
    r.suppliers = ListChoice::everything();
    r.makers = ListChoice::everything();
    r.as_on = day;
    return r;
}

// Fill, then the report's rows (alphabetical, 0 every lot, 1 by product and packing).
void BM_StockAsOn(benchmark::State& state) {
    Fixture& f = fixture();
    const StockRequest r =
        as_on(kDays[state.range(0)], state.range(1) ? Detail::ProductPacking : Detail::Batch);
    const auto run = plan_stock_as_on(r, nullptr);
    qb::bench::Rows rows;
    double peak = 0;
    for (auto _ : state) {
        qb::bench::reset_peak();
        const AsOnFill filled = fill_stock_as_on(f.company, f.dir.path(), r.as_on);
        if (!filled.outcome.ok) {
            state.SkipWithError(filled.outcome.message.text.toStdString().c_str());
            return;
        }
        qb::report::ReportControl c;
        load_run(*run, c, f.company, qb::module1().program_file(run->layout), filled.scratch);
        QString error;
        const auto doc = qb::report::render(c, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.counters["lots"] = filled.lots;
        state.counters["records"] = doc->records;
        rows = qb::bench::untimed_column_rows(state, *doc, QStringLiteral("Stock"));
        peak = std::max(peak, qb::bench::peak_mb());
    }
    state.counters["peak_MB"] = peak;
    qb::bench::same_rows(
        state, "as on/" + std::to_string(state.range(0)) + "/" + std::to_string(state.range(1)),
        rows);
}
BENCHMARK(BM_StockAsOn)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The fill alone.
void BM_StockAsOnFill(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const AsOnFill filled = fill_stock_as_on(f.company, f.dir.path(), kDays[state.range(0)]);
        state.counters["lots"] = filled.lots;
    }
}
BENCHMARK(BM_StockAsOnFill)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same fill as one bare statement, then the rows of the lots with stock
// in product order (or summed by product and packing) in one plain query,
// all on a bare SQLite connection (a packing's units are its leading number).
void BM_StockAsOnHandWritten(benchmark::State& state) {
    Fixture& f = fixture();
    const QString scratch = qb::scratch_db_path(f.dir.path(), qb::ScratchDb::Temp);
    const QString next = kDays[state.range(0)].addDays(1).toString(Qt::ISODate);
    const QString stock = QStringLiteral("s.t_sqty + s.t_fqty - s.b_sqty - s.b_fqty");
    const QString rows_sql =
        state.range(1) ? QStringLiteral(
                             "SELECT min(m.mname), min(m.packing), SUM(%1) AS st FROM stk_rpt s "
                             "JOIN co.medicines m ON m.mcode = s.mcode WHERE s.sup_code <> -1 "
                             "AND %1 <> 0 GROUP BY upper(m.mname) || ' ' || m.packing "
                             "ORDER BY upper(m.mname) || ' ' || m.packing")
                             .arg(stock)
                       : QStringLiteral(
                             "SELECT m.mname, m.packing, s.batch, s.Exp, %1, s.p_rate FROM stk_rpt "
                             "s JOIN co.medicines m ON m.mcode = s.mcode WHERE s.sup_code <> -1 "
                             "AND %1 <> 0 ORDER BY upper(m.mname) || ' ' || m.packing, s.Exp, "
                             "s.batch")
                             .arg(stock);
    const QString fill = QStringLiteral(
        "INSERT INTO stk_rpt (ref, sup_code, mcode, manu, batch, Exp, packing, t_sqty, "
        "t_fqty, p_rate, disc, b_sqty, b_fqty) SELECT i.counter, i.sup_code, i.mcode, "
        "m.manufacturer, i.batch, i.exp_dt, i.packing, i.pur_sqty * CAST(i.packing AS REAL), "
        "i.pur_fqty * CAST(i.packing AS REAL), i.mrp, CAST(i.extra1 AS REAL), "
        "COALESCE(s.sqty, 0), COALESCE(s.fqty, 0) FROM co.inventory i JOIN co.medicines m "
        "ON m.mcode = i.mcode LEFT JOIN (SELECT invt_ref, SUM(sqty) AS sqty, SUM(fqty) AS fqty "
        "FROM co.bills WHERE inv_date < ?1 GROUP BY invt_ref) s ON s.invt_ref = i.counter "
        "WHERE i.vdate < ?1");
    qb::bench::Rows rows;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(scratch.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE);
        sqlite3_stmt* attach = qb::bench::bare_prepare(db, QStringLiteral("ATTACH ? AS co"));
        qb::bench::bare_bind(attach, {f.company});
        sqlite3_step(attach);
        sqlite3_finalize(attach);
        sqlite3_exec(db, "BEGIN; DELETE FROM stk_rpt", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = qb::bench::bare_prepare(db, fill);
        qb::bench::bare_bind(st, {next});
        sqlite3_step(st);
        sqlite3_finalize(st);
        state.counters["lots"] = sqlite3_changes(db);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        st = qb::bench::bare_prepare(db, rows_sql);
        rows = qb::bench::bare_step(st, state.range(1) ? 2 : 4);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    qb::bench::same_rows(
        state, "as on/" + std::to_string(state.range(0)) + "/" + std::to_string(state.range(1)),
        rows);
}
BENCHMARK(BM_StockAsOnHandWritten)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Criteria: 0 product-and-packing totals above 500 units (every maker), 1
// the same at MRP value above 5000, 2 lots under a unit rate of 5, 3 lots
// by supplier with more than 100 units.
ThresholdRequest criteria(int which, ThresholdWindow* w) {
    ThresholdRequest r;
    r.display = qb::stock_reports::Display::Preview;
    r.makers = ListChoice::everything();
    r.suppliers = ListChoice::everything();
    r.all_chosen = true;
    r.chosen = {ListChoice::everything()};
    r.detail = Detail::ProductPacking;
    *w = ThresholdWindow::Totals;
    switch (which) {
        case 0:
            r.measure = Measure::Quantity;
            r.comparison = Comparison::Greater;
            r.number = QStringLiteral("500");
            break;
        case 1:
            r.measure = Measure::Value;
            r.comparison = Comparison::Greater;
            r.number = QStringLiteral("5000");
            break;
        case 2:
            *w = ThresholdWindow::Lots;
            r.measure = Measure::UnitRate;
            r.comparison = Comparison::Less;
            r.number = QStringLiteral("5");
            r.detail = Detail::Batch;
            break;
        default:
            *w = ThresholdWindow::Lots;
            r.measure = Measure::Quantity;
            r.comparison = Comparison::Greater;
            r.number = QStringLiteral("100");
            r.group = Group::Supplier;
            r.detail = Detail::Batch;
            break;
    }
    return r;
}

void BM_StockCriteria(benchmark::State& state) {
    Fixture& f = fixture();
    ThresholdWindow w;
    const ThresholdRequest r = criteria(static_cast<int>(state.range(0)), &w);
    const auto run = plan_threshold(w, r, nullptr);
    qb::report::ReportControl c;
    load_run(*run, c, f.company, qb::module1().program_file(run->layout));
    qb::bench::Rows rows;
    for (auto _ : state) {
        QString error;
        const auto doc = qb::report::render(c, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.counters["records"] = doc->records;
        rows = qb::bench::untimed_column_rows(state, *doc, QStringLiteral("Stock"));
    }
    qb::bench::same_rows(state, "criteria/" + std::to_string(state.range(0)), rows);
}
BENCHMARK(BM_StockCriteria)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same rows on a bare connection: the totals of a product and packing
// under their maker kept by HAVING (a pack's MRP over its units for the
// value), or the lots that pass, with every printed column read. A
// packing's units are its leading number.
void BM_StockCriteriaHandWritten(benchmark::State& state) {
    Fixture& f = fixture();
    const QString from = QStringLiteral(
        " FROM inventory i JOIN medicines m ON m.mcode = i.mcode LEFT JOIN manufacturers f ON "
        "f.man_code = m.manufacturer WHERE i.a_sqty <> 0");
    const QString pp = QStringLiteral("f.man_name, upper(m.mname) || ' ' || m.packing");
    QString sql;
    int counted = 3;
    switch (state.range(0)) {
        case 0:
            // Each product's units summed first, from the (mcode, units) index
            // alone, then the products under their names.
            sql = QStringLiteral(
                      "SELECT f.man_name, min(m.mname), min(m.packing), SUM(s.q) FROM (SELECT "
                      "mcode, SUM(a_sqty) AS q FROM inventory WHERE a_sqty <> 0 GROUP BY mcode) "
                      "s JOIN medicines m ON m.mcode = s.mcode LEFT JOIN manufacturers f ON "
                      "f.man_code = m.manufacturer GROUP BY %1 HAVING SUM(s.q) > 500 ORDER BY %1")
                      .arg(pp);
            break;
        case 1:
            // Valued as the report values each lot (units times a pack's MRP
            // over its units), so the same totals pass: a product's units and
            // units times MRP summed first, in one scan of the lots, then
            // over its units.
            sql = QStringLiteral(
                      "SELECT f.man_name, min(m.mname), min(m.packing), SUM(s.q), "
                      "SUM(CASE WHEN CAST(m.packing AS REAL) = 0 THEN 0 ELSE s.qm / 10000.0 "
                      "/ CAST(m.packing AS REAL) END) AS v FROM (SELECT mcode, SUM(a_sqty) AS q, "
                      "SUM(a_sqty * mrp) AS qm FROM inventory NOT INDEXED WHERE a_sqty <> 0 GROUP "
                      "BY mcode) s JOIN medicines m ON m.mcode = s.mcode LEFT JOIN manufacturers f "
                      "ON f.man_code = m.manufacturer GROUP BY %1 HAVING v > 5000 ORDER BY %1")
                      .arg(pp);
            break;
        case 2:
            counted = 4;
            sql = QStringLiteral(
                      "SELECT m.mname, m.packing, i.batch, i.exp_dt, i.a_sqty, i.mrp, "
                      "i.unit_rate, CASE WHEN CAST(m.packing AS REAL) = 0 THEN 0 ELSE "
                      "i.a_sqty * i.mrp / 10000.0 / CAST(m.packing AS REAL) END") +
                  from +
                  QStringLiteral(
                      " AND i.unit_rate < 50000 ORDER BY upper(m.mname) || ' ' || m.packing, "
                      "i.exp_dt, i.batch");
            break;
        default:
            counted = 5;
            sql = QStringLiteral(
                "SELECT a.name, m.mname, m.packing, i.batch, i.exp_dt, i.a_sqty, i.mrp, "
                "i.pur_bill_no FROM inventory i NOT INDEXED JOIN medicines m ON m.mcode = i.mcode "
                "LEFT JOIN ledger_acts a ON a.code = i.sup_code WHERE i.a_sqty <> 0 AND "
                "i.a_sqty > 100 ORDER BY a.name, upper(m.mname) || ' ' || m.packing, i.exp_dt, "
                "i.batch");
            break;
    }
    qb::bench::Rows rows;
    for (auto _ : state) rows = qb::bench::bare_rows(f.company, sql, {}, counted);
    qb::bench::same_rows(state, "criteria/" + std::to_string(state.range(0)), rows);
}
BENCHMARK(BM_StockCriteriaHandWritten)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return qb::bench::run_benchmarks(argc, argv, fixture); }
