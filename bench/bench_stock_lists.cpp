// The excess, not-sold, sales-with-stock, expiry and purchase lists and the
// stock statements on the five-year file (20,000 products, 500,000 lots,
// 2,500,000 sold lines), each beside its hand-written twin: plain SQL on a
// bare connection for the same rows, the two compared. The file is a working
// copy brought up to the declared indexes as the login's upgrade does.
#include <benchmark/benchmark.h>

#include "bare_sqlite.h"
#include "bench_main.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "reports/stock/advance_lists.h"
#include "reports/stock/lot_statements.h"

namespace {

using namespace qb::stock_reports;

// The last day of the data and a day a year before it.
const QDate kLastDay(2026, 3, 31);
const QDate kYearBefore(2025, 4, 1);

using Fixture = qb::bench::ProgramCopy;

Fixture& fixture() {
    static Fixture f(QStringLiteral(QB_LAYOUTS_DIR));
    return f;
}

// A run through the engine: its lines, each with the number it prints under
// `heading`.
qb::bench::Rows rendered(benchmark::State& state, const StockRun& run, const QString& heading,
                         const QString& scratch = {}) {
    Fixture& f = fixture();
    qb::report::ReportControl c;
    load_run(run, c, f.company, qb::module1().program_file(run.layout), scratch);
    QString error;
    const auto doc = qb::report::render(c, &error);
    if (!doc) {
        state.SkipWithError(error.toStdString().c_str());
        return {};
    }
    state.counters["records"] = doc->records;
    return qb::bench::untimed_column_rows(state, *doc, heading);
}

// A plain query on a bare connection, every column of its rows read; the
// rows are column `counted` added.
qb::bench::Rows hand_written(const QString& sql, int counted,
                             const std::vector<qb::bench::BareValue>& values = {}) {
    return qb::bench::bare_rows(fixture().company, sql, values, counted);
}

// The rows the excess fill left in its scratch list: the units each says
// are beyond need.
qb::bench::Rows excess_listed(const QString& scratch) {
    return qb::bench::bare_rows(scratch, QStringLiteral("SELECT qty FROM orders"), {}, 0);
}

// Excess of every product: the grouped pass and the refill of orders.
void BM_Excess(benchmark::State& state) {
    Fixture& f = fixture();
    QString scratch;
    for (auto _ : state) {
        const ScratchFill filled = fill_excess_stock(f.company, f.dir.path(), 0, kLastDay);
        if (!filled.outcome.ok) state.SkipWithError("no rows");
        scratch = filled.scratch;
    }
    qb::bench::same_rows(state, "excess", excess_listed(scratch));
}
BENCHMARK(BM_Excess)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same list by hand: one statement on a bare connection sums each
// product's lots, works out its units beyond 75 days of its average daily
// outflow since its first input (the outflow undivided when that input is
// today or later) and writes the products with any into a scratch list.
void BM_ExcessHandWritten(benchmark::State& state) {
    Fixture& f = fixture();
    const QString scratch = f.dir.filePath(QStringLiteral("excess_twin.db"));
    const QString fill = QStringLiteral(
        "WITH p AS (SELECT i.mcode AS mc, avg(i.unit_rate / 10000.0) AS urate, "
        "sum((i.pur_sqty + i.pur_fqty) * CAST(i.packing AS REAL)) AS tqty, "
        "sum(i.a_sqty) AS asqty, min(nullif(i.vdate, '')) AS first FROM co.inventory i "
        "NOT INDEXED JOIN co.medicines m ON m.mcode = i.mcode JOIN co.manufacturers f ON "
        "f.man_code = m.manufacturer GROUP BY i.mcode), "
        "d AS (SELECT mc, urate, asqty, tqty - asqty AS outflow, CASE WHEN first IS NULL "
        "THEN 0 ELSE CAST(julianday(?1) - julianday(date(first)) AS INTEGER) END AS days "
        "FROM p), "
        "l AS (SELECT mc, urate, asqty, CASE WHEN days <= 0 THEN outflow ELSE outflow / days "
        "END * 75 AS lim FROM d) "
        "INSERT INTO orders (mcode, qty, num1, num2) SELECT mc, round(asqty - lim), asqty, "
        "urate FROM l WHERE asqty > lim AND round(asqty - lim) > 0");
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(scratch.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_stmt* attach = qb::bench::bare_prepare(db, QStringLiteral("ATTACH ? AS co"));
        qb::bench::bare_bind(attach, {f.company});
        sqlite3_step(attach);
        sqlite3_finalize(attach);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS orders (mcode INTEGER, qty REAL, num1 REAL, "
                     "num2 REAL); BEGIN EXCLUSIVE; DELETE FROM orders",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = qb::bench::bare_prepare(db, fill);
        qb::bench::bare_bind(st, {kLastDay.toString(Qt::ISODate)});
        if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    qb::bench::same_rows(state, "excess", excess_listed(scratch));
}
BENCHMARK(BM_ExcessHandWritten)->Unit(benchmark::kMillisecond)->Iterations(2);

// Products not sold since the day: the summary, a line per product.
void BM_NotSold(benchmark::State& state) {
    NotSoldRequest r;
    r.since = state.range(0) ? kYearBefore : kLastDay.addDays(-30);
    r.summary = true;
    const auto run = plan_not_sold(r, nullptr);
    qb::bench::Rows rows;
    for (auto _ : state) rows = rendered(state, *run, QStringLiteral("Stock"));
    qb::bench::same_rows(state, "not sold/" + std::to_string(state.range(0)), rows);
}
BENCHMARK(BM_NotSold)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(2);

// A product not sold since the day: one seek into its lines by product and
// day, its lots summed by product, then the sums under its name and packing.
void BM_NotSoldHandWritten(benchmark::State& state) {
    const QDate since = state.range(0) ? kYearBefore : kLastDay.addDays(-30);
    qb::bench::Rows rows;
    for (auto _ : state)
        rows = hand_written(
            QStringLiteral("SELECT min(m.mname), min(m.packing), sum(s.q) FROM (SELECT i.mcode, "
                           "sum(i.a_sqty) AS q FROM medicines m CROSS JOIN inventory i ON i.mcode "
                           "= m.mcode WHERE NOT EXISTS (SELECT 1 FROM bills b WHERE b.medcode = "
                           "m.mcode AND b.inv_date >= ?) GROUP BY i.mcode) s JOIN medicines m ON "
                           "m.mcode = s.mcode GROUP BY upper(m.mname) || ' ' || m.packing ORDER BY "
                           "upper(m.mname) || ' ' || m.packing"),
            2, {since.toString(Qt::ISODate)});
    qb::bench::same_rows(state, "not sold/" + std::to_string(state.range(0)), rows);
}
BENCHMARK(BM_NotSoldHandWritten)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(2);

// A year of sales by product and kind with the stock now: the fill, the fill and
// its report, and the report alone.
void BM_SalesWithStock(benchmark::State& state) {
    Fixture& f = fixture();
    SalesStockRequest r;
    r.makers = ListChoice::everything();
    r.from = kYearBefore;
    r.to = kLastDay;
    const auto run = plan_sales_with_stock(r, nullptr);
    // 0: the fill, 1: the fill and the report, 2: the report of one fill.
    const auto fill = [&] {
        const ScratchFill filled = fill_sales_with_stock(f.company, f.dir.path(), r.from, r.to);
        if (!filled.outcome.ok) state.SkipWithError("no rows");
        state.counters["rows"] = filled.rows;
        return filled.scratch;
    };
    const QString once = state.range(0) == 2 ? fill() : QString();
    qb::bench::Rows rows;
    for (auto _ : state) {
        const QString scratch = state.range(0) == 2 ? once : fill();
        if (state.range(0)) rows = rendered(state, *run, QStringLiteral("Sold"), scratch);
    }
    if (state.range(0)) qb::bench::same_rows(state, "sales with stock", rows);
}
BENCHMARK(BM_SalesWithStock)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);

// The period's units by product and kind from the index that carries them,
// each product's stock now from its (mcode, units) index, named and in the
// report's order.
void BM_SalesWithStockHandWritten(benchmark::State& state) {
    qb::bench::Rows rows;
    for (auto _ : state)
        rows = hand_written(
            QStringLiteral(
                "SELECT m.mname, m.packing, f.man_name, s.op, s.sal, coalesce((SELECT "
                "sum(a_sqty) FROM inventory i WHERE i.mcode = s.medcode), 0) FROM (SELECT "
                "medcode, op, sum(sqty) AS sal FROM bills INDEXED BY bills_day_sales WHERE "
                "inv_date >= ? AND inv_date < ? GROUP BY medcode, op) s JOIN medicines m ON "
                "m.mcode = s.medcode LEFT JOIN manufacturers f ON f.man_code = m.manufacturer "
                "ORDER BY upper(m.mname) || ' ' || m.packing, s.op"),
            4, {kYearBefore.toString(Qt::ISODate), kLastDay.addDays(1).toString(Qt::ISODate)});
    qb::bench::same_rows(state, "sales with stock", rows);
}
BENCHMARK(BM_SalesWithStockHandWritten)->Unit(benchmark::kMillisecond)->Iterations(2);

// Lots with units expiring in a month, by supplier.
void BM_Expiry(benchmark::State& state) {
    ExpiryRequest r;
    r.list = ListChoice::everything();
    r.test = ExpiryTest::Equal;
    r.month = QStringLiteral("06/2026");
    r.display = qb::stock_reports::Display::Preview;
    const auto run = plan_expiry(r, nullptr);
    Fixture& f = fixture();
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
        rows = qb::bench::untimed_column_rows(state, *doc, QStringLiteral("Units"));
    }
    qb::bench::same_rows(state, "expiry", rows);
}
BENCHMARK(BM_Expiry)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same lines by hand on a bare connection: each lot's group as the report
// names it, then its cells as printed (expiry as month and year, units whole,
// money in rupees with its value).
void BM_ExpiryHandWritten(benchmark::State& state) {
    const QByteArray path = fixture().company.toUtf8();
    qb::bench::Rows rows;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db);
        sqlite3_stmt* st = qb::bench::bare_prepare(
            db, QStringLiteral(
                    "SELECT CASE WHEN i.sup_code = 0 THEN 'OPENING STOCK / CREDIT NOTES' "
                    "WHEN i.sup_code = -1 THEN 'N.P. BATCHES' WHEN coalesce(a.name, '') = '' "
                    "THEN 'NO SUPPLIER' ELSE a.name END AS grp, m.mname, m.packing, i.batch, "
                    "i.exp_dt, i.a_sqty, i.unit_rate FROM inventory i JOIN medicines m ON "
                    "m.mcode = i.mcode LEFT JOIN ledger_acts a ON a.code = i.sup_code "
                    "WHERE i.exp_dt = ? AND i.a_sqty > 0 ORDER BY grp, upper(m.mname), i.exp_dt"));
        qb::bench::bare_bind(st, {QStringLiteral("2026-06-01")});
        const auto text = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                     sqlite3_column_bytes(st, i));
        };
        rows = {};
        QStringList line;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double units = sqlite3_column_double(st, 5);
            const double rate = static_cast<double>(sqlite3_column_int64(st, 6)) / 1e4;
            line = {text(0),
                    text(1),
                    text(2),
                    text(3),
                    QDate::fromString(text(4).left(10), Qt::ISODate)
                        .toString(QStringLiteral("MM/yyyy")),
                    QString::number(units, 'f', 0),
                    QString::number(rate, 'f', 2),
                    QString::number(units * rate, 'f', 2)};
            rows.add_number(units);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    qb::bench::same_rows(state, "expiry", rows);
}
BENCHMARK(BM_ExpiryHandWritten)->Unit(benchmark::kMillisecond)->Iterations(2);

// A month of purchases.
void BM_Purchases(benchmark::State& state) {
    PurchaseRequest r;
    r.from = QDate(2026, 3, 1);
    r.to = kLastDay;
    r.suppliers = ListChoice::everything();
    const auto run = plan_purchases(r, nullptr);
    qb::bench::Rows rows;
    for (auto _ : state) rows = rendered(state, *run, QStringLiteral("Qty"));
    qb::bench::same_rows(state, "purchases", rows);
}
BENCHMARK(BM_Purchases)->Unit(benchmark::kMillisecond)->Iterations(2);

// The lots of the bill dates from their index, under the group the report
// names.
void BM_PurchasesHandWritten(benchmark::State& state) {
    qb::bench::Rows rows;
    for (auto _ : state)
        rows = hand_written(
            QStringLiteral("SELECT CASE WHEN i.sup_code = 0 THEN 'OPENING STOCK / CREDIT NOTES' "
                           "WHEN i.sup_code = -1 THEN 'N.P. BATCHES' WHEN coalesce(a.name, '') = "
                           "'' THEN 'NO SUPPLIER' ELSE a.name END AS grp, i.pur_bill_dt, "
                           "i.pur_bill_no, m.mname, i.packing, i.batch, i.pur_sqty, i.pur_fqty, "
                           "i.pur_rate FROM inventory i JOIN medicines m ON m.mcode = i.mcode "
                           "LEFT JOIN ledger_acts a ON a.code = i.sup_code WHERE i.pur_bill_dt "
                           ">= ? AND i.pur_bill_dt <= ? ORDER BY grp, i.pur_bill_dt, "
                           "i.pur_bill_no, upper(m.mname)"),
            6, {QDate(2026, 3, 1).toString(Qt::ISODate), kLastDay.toString(Qt::ISODate)});
    qb::bench::same_rows(state, "purchases", rows);
}
BENCHMARK(BM_PurchasesHandWritten)->Unit(benchmark::kMillisecond)->Iterations(2);

// The VAT statement of the opening-stock lots still in stock.
void BM_VatStatement(benchmark::State& state) {
    const StockRun run = plan_vat_statement(VatStatement::PreviousYear, false);
    qb::bench::Rows rows;
    for (auto _ : state) rows = rendered(state, run, QStringLiteral("Units"));
    qb::bench::same_rows(state, "vat statement", rows);
}
BENCHMARK(BM_VatStatement)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_VatStatementHandWritten(benchmark::State& state) {
    qb::bench::Rows rows;
    for (auto _ : state)
        rows = hand_written(
            QStringLiteral("SELECT m.mname, m.packing, i.batch, i.exp_dt, i.ch_vat, "
                           "i.a_sqty + i.a_fqty, i.unit_rate, (i.a_sqty + i.a_fqty) * "
                           "i.unit_rate FROM inventory i JOIN medicines m ON m.mcode = i.mcode "
                           "WHERE i.op = 1 AND (i.a_sqty > 0 OR i.a_fqty > 0) ORDER BY "
                           "upper(m.mname) || ' ' || m.packing, i.exp_dt"),
            5);
    qb::bench::same_rows(state, "vat statement", rows);
}
BENCHMARK(BM_VatStatementHandWritten)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return qb::bench::run_benchmarks(argc, argv, fixture); }
