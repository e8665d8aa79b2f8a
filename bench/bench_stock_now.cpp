// The stock-now reports on the five-year file (500,000 lots, 20,000
// products): Show up to the laid-out rows (reading, selecting, grouping and
// totalling through the report engine), each beside its hand-written twin,
// one plain query for the same rows in the same order. The file is a working
// copy brought up to the declared indexes as the login's upgrade does.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>

#include "bare_sqlite.h"
#include "bench_main.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "core/schema/upgrade.h"
#include "five_years.h"
#include "peak_memory.h"
#include "reports/stock/stock_now.h"

namespace {

using namespace qb::stock_reports;

struct Fixture {
    QTemporaryDir dir;
    QString company;
    qint64 supplier = 0, maker = 0, category = 0;
    QString rack;
    Fixture() {
        qb::module1().program_dir = dir.path();
        const QDir src(QStringLiteral(QB_LAYOUTS_DIR));
        for (const QString& f : src.entryList(QDir::Files))
            QFile::copy(src.filePath(f), dir.filePath(f));
        company = qb::bench::working_copy(qb::bench::five_year_file());
        {
            auto db = qb::db::Database::open(company, qb::db::OpenMode::Exclusive);
            qb::schema::upgrade_company_file(*db);
            // The generated products share one category and rack: spread them
            // so that one category or rack is a twentieth or a fiftieth of the shop.
            // Their minimums are raised so that the minimum-stock list prints
            // some three thousand of them, not none.
            db->exec(
                QStringLiteral("UPDATE medicines SET category = mcode % 20 + 1, "
                               "ext2 = 'R' || (mcode % 50), stock_Level = stock_Level * 20"));
            db->close();
        }
        auto db = qb::db::Database::open(company, qb::db::OpenMode::SharedReadOnly);
        // The most frequent value of a column: the largest supplier, maker, ...
        const auto most = [&](const char* table, const char* column, const char* where) {
            return db->scalar(
                QStringLiteral("SELECT %2 FROM %1 WHERE %3 GROUP BY %2 "
                               "ORDER BY COUNT(*) DESC LIMIT 1")
                    .arg(QLatin1String(table), QLatin1String(column), QLatin1String(where)));
        };
        supplier = most("inventory", "sup_code", "sup_code > 0").toLongLong();
        maker = most("medicines", "manufacturer", "1").toLongLong();
        category = most("medicines", "category", "1").toLongLong();
        rack = most("medicines", "ext2", "1").toString();
        db->close();
    }
    ~Fixture() {
        QFile::remove(company);
        QFile::remove(company + QStringLiteral("-journal"));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

StockRequest request(Group g, Detail d) {
    StockRequest r;
    r.group = g;
    r.detail = d;
    r.display = qb::stock_reports::Display::Preview;
    r.suppliers = ListChoice::everything();
    r.makers = ListChoice::everything();
    r.list = ListChoice::everything();
    return r;
}

// The key under which a benchmark's two sides compare their rows: what it
// runs and its first `args` arguments.
std::string key_of(const benchmark::State& state, const char* what, int args) {
    std::string k = what;
    for (int i = 0; i < args; ++i) k += "/" + std::to_string(state.range(static_cast<size_t>(i)));
    return k;
}
int args_of(const char* what) {
    const std::string w = what;
    return w == "now" || w == "value" ? 2 : w == "one" ? 1 : 0;
}

void show(benchmark::State& state, StockWindow w, const StockRequest& r, const char* what) {
    Fixture& f = fixture();
    const auto run = plan_stock_run(w, r, nullptr);
    qb::report::ReportControl c;
    load_run(*run, c, f.company, qb::module1().program_file(run->layout));
    qb::bench::Rows rows;
    double peak = 0;
    for (auto _ : state) {
        qb::bench::reset_peak();
        QString error;
        const auto doc = qb::report::render(c, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.counters["records"] = doc->records;
        rows = qb::bench::untimed_column_rows(state, *doc, QStringLiteral("Stock"));
        peak = std::max(peak, qb::bench::peak_mb());
    }
    state.counters["peak_MB"] = peak;
    qb::bench::same_rows(state, key_of(state, what, args_of(what)), rows);
}

// The twin: `sql` on a bare connection, its column `stock` the printed stock.
void hand(benchmark::State& state, const char* what, const QString& sql, int stock,
          const std::vector<qb::bench::BareValue>& values = {}) {
    Fixture& f = fixture();
    qb::bench::Rows rows;
    for (auto _ : state) rows = qb::bench::bare_rows(f.company, sql, values, stock);
    qb::bench::same_rows(state, key_of(state, what, args_of(what)), rows);
}

const Group kGroups[] = {Group::Alphabetical, Group::Supplier, Group::Maker};
const Detail kDetails[] = {Detail::Batch, Detail::ProductPacking, Detail::Product};

// Every group (0 alphabetical, 1 supplier, 2 maker) and detail (0 lots,
// 1 product and packing, 2 product), all suppliers or makers.
void BM_StockNow(benchmark::State& state) {
    show(state, StockWindow::Plain, request(kGroups[state.range(0)], kDetails[state.range(1)]),
         "now");
}
BENCHMARK(BM_StockNow)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

QString hand_sql(int group, int detail) {
    const QString join[] = {
        QString(), QStringLiteral(" LEFT JOIN ledger_acts a ON a.code = i.sup_code"),
        QStringLiteral(" LEFT JOIN manufacturers f ON f.man_code = m.manufacturer")};
    const QString outer[] = {QString(), QStringLiteral("a.name, "), QStringLiteral("f.man_name, ")};
    const QString product = detail == 2 ? QStringLiteral("upper(m.mname)")
                                        : QStringLiteral("upper(m.mname) || ' ' || m.packing");
    // Every lot: a plain scan of the lots is faster than reading them
    // through the (expiry, units) index, which has them all.
    if (detail == 0)
        return QStringLiteral("SELECT ") + outer[group] +
               QStringLiteral(
                   "m.mname, m.packing, i.batch, i.exp_dt, i.a_sqty, i.mrp FROM "
                   "inventory i NOT INDEXED LEFT JOIN medicines m ON m.mcode = i.mcode") +
               join[group] + QStringLiteral(" WHERE i.a_sqty <> 0 ORDER BY ") + outer[group] +
               product + QStringLiteral(", i.exp_dt, i.batch");
    // The lots are summed by product first (by product and supplier), then
    // the products read and grouped: 20,000 lookups into the products, not
    // 500,000. By product the sums come from the index on (mcode, a_sqty);
    // by supplier a plain scan is faster than that index.
    const QString lots = group == 1
                             ? QStringLiteral(
                                   "SELECT mcode, sup_code, SUM(a_sqty) AS a_sqty FROM inventory "
                                   "NOT INDEXED WHERE a_sqty <> 0 GROUP BY mcode, sup_code")
                             : QStringLiteral(
                                   "SELECT mcode, SUM(a_sqty) AS a_sqty FROM inventory "
                                   "WHERE a_sqty <> 0 GROUP BY mcode");
    return QStringLiteral("SELECT ") + outer[group] +
           QStringLiteral("min(m.mname), min(m.packing), SUM(i.a_sqty) FROM (") + lots +
           QStringLiteral(") i LEFT JOIN medicines m ON m.mcode = i.mcode") + join[group] +
           QStringLiteral(" GROUP BY ") + outer[group] + product + QStringLiteral(" ORDER BY ") +
           outer[group] + product;
}

void BM_StockNowHandWritten(benchmark::State& state) {
    const int group = static_cast<int>(state.range(0)), detail = static_cast<int>(state.range(1));
    hand(state, "now", hand_sql(group, detail), (group ? 1 : 0) + (detail ? 2 : 4));
}
BENCHMARK(BM_StockNowHandWritten)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One supplier, maker, category and rack, every lot.
void BM_StockNowOne(benchmark::State& state) {
    Fixture& f = fixture();
    switch (state.range(0)) {
        case 0: {
            StockRequest r = request(Group::Supplier, Detail::Batch);
            r.suppliers = ListChoice::one(QStringLiteral("S"), f.supplier);
            show(state, StockWindow::Plain, r, "one");
            break;
        }
        case 1: {
            StockRequest r = request(Group::Maker, Detail::Batch);
            r.makers = ListChoice::one(QStringLiteral("M"), f.maker);
            show(state, StockWindow::Plain, r, "one");
            break;
        }
        case 2: {
            StockRequest r = request(Group::Alphabetical, Detail::Batch);
            r.list = ListChoice::one(QStringLiteral("C"), f.category);
            show(state, StockWindow::Category, r, "one");
            break;
        }
        default: {
            StockRequest r = request(Group::Alphabetical, Detail::Batch);
            r.list = ListChoice{1, f.rack, 0};
            show(state, StockWindow::Rack, r, "one");
            break;
        }
    }
}
BENCHMARK(BM_StockNowOne)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StockNowOneHandWritten(benchmark::State& state) {
    Fixture& f = fixture();
    const QString head = QStringLiteral(
        "SELECT m.mname, m.packing, i.batch, i.exp_dt, i.a_sqty, i.mrp FROM inventory i "
        "JOIN medicines m ON m.mcode = i.mcode WHERE i.a_sqty <> 0 AND ");
    const QString order =
        QStringLiteral(" ORDER BY upper(m.mname) || ' ' || m.packing, i.exp_dt, i.batch");
    switch (state.range(0)) {
        case 0:
            hand(state, "one", head + QStringLiteral("i.sup_code = ?") + order, 4, {f.supplier});
            break;
        case 1:
            hand(state, "one", head + QStringLiteral("m.manufacturer = ?") + order, 4, {f.maker});
            break;
        case 2:
            hand(state, "one", head + QStringLiteral("m.category = ?") + order, 4, {f.category});
            break;
        default:
            hand(state, "one", head + QStringLiteral("m.ext2 = ?") + order, 4, {f.rack});
            break;
    }
}
BENCHMARK(BM_StockNowOneHandWritten)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Valued summaries, alphabetical: 0 landed cost, 1 MRP; detail 1 product and
// packing, 2 product.
void BM_StockValue(benchmark::State& state) {
    StockRequest r = request(Group::Alphabetical, kDetails[state.range(1)]);
    r.rate = state.range(0) ? Rate::Mrp : Rate::LandedCost;
    show(state, StockWindow::Valued, r, "value");
}
BENCHMARK(BM_StockValue)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_StockValueHandWritten(benchmark::State& state) {
    // Money is stored in ten-thousandths; a packing's units are its leading
    // number. A lot's value is its units times its rate, the rate over the
    // packing's units where the report divides it so. Each product's units
    // and values are summed first in one scan of the lots (the part to be
    // divided apart from the rest), then divided by its packing once: the
    // same totals, with 20,000 lookups into the products instead of 500,000.
    const QString net = QStringLiteral(
        "((pur_rate / 1e4 - pur_rate / 1e4 * CAST(extra1 AS REAL) * .01) "
        "+ (pur_rate / 1e4 - pur_rate / 1e4 * CAST(extra1 AS REAL) * .01) "
        "* sale_rate * .01) * pur_sqty / (pur_sqty + pur_fqty)");
    // Landed cost: an opening lot (op 1) and a credit note's (op 3) at their
    // own rate, the others at theirs over the packing's units.
    const QString landed =
        QStringLiteral(
            "SELECT mcode, SUM(a_sqty) AS q, SUM(CASE WHEN pur_sqty + pur_fqty > 0 AND op NOT "
            "IN (1, 3) THEN a_sqty * %1 ELSE 0 END) AS per_pack, SUM(CASE WHEN pur_sqty + "
            "pur_fqty <= 0 THEN 0 WHEN op = 1 THEN a_sqty * (pur_rate / 1e4 + pur_rate / 1e4 "
            "* (sale_rate / 100.0)) WHEN op = 3 THEN a_sqty * %1 ELSE 0 END) AS own FROM "
            "inventory NOT INDEXED WHERE a_sqty <> 0 GROUP BY mcode")
            .arg(net);
    const QString mrp = QStringLiteral(
        "SELECT mcode, SUM(a_sqty) AS q, SUM(a_sqty * mrp) / 1e4 AS per_pack, 0 AS own FROM "
        "inventory NOT INDEXED WHERE a_sqty <> 0 GROUP BY mcode");
    const QString product = state.range(1) == 2
                                ? QStringLiteral("upper(m.mname)")
                                : QStringLiteral("upper(m.mname) || ' ' || m.packing");
    hand(state, "value",
         QStringLiteral("SELECT min(m.mname), min(m.packing), SUM(s.q), SUM(s.own + CASE WHEN "
                        "CAST(m.packing AS REAL) = 0 THEN 0 ELSE s.per_pack / CAST(m.packing AS "
                        "REAL) END) FROM (%1) s LEFT JOIN medicines m ON m.mcode = s.mcode "
                        "GROUP BY %2 ORDER BY %2")
             .arg(state.range(0) ? mrp : landed, product),
         2);
}
BENCHMARK(BM_StockValueHandWritten)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Products below their minimum stock, and a month of lots by bill date, valued.
void BM_MinimumStock(benchmark::State& state) {
    show(state, StockWindow::MinStock, request(Group::Alphabetical, Detail::Batch), "minimum");
}
BENCHMARK(BM_MinimumStock)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MinimumStockHandWritten(benchmark::State& state) {
    hand(state, "minimum",
         QStringLiteral(
             "SELECT m.mname, m.packing, m.stock_Level, COALESCE(SUM(i.a_sqty), 0) AS units "
             "FROM medicines m LEFT JOIN inventory i ON i.mcode = m.mcode "
             "GROUP BY m.mcode HAVING units < m.stock_Level "
             "ORDER BY upper(m.mname) || ' ' || m.packing"),
         3);
}
BENCHMARK(BM_MinimumStockHandWritten)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MonthByInputDate(benchmark::State& state) {
    StockRequest r = request(Group::Alphabetical, Detail::Batch);
    r.from = QDate(2024, 3, 1);
    r.to = QDate(2024, 3, 31);
    show(state, StockWindow::InputDate, r, "input date");
}
BENCHMARK(BM_MonthByInputDate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MonthByInputDateHandWritten(benchmark::State& state) {
    hand(state, "input date",
         QStringLiteral("SELECT m.mname, m.packing, i.batch, i.exp_dt, i.a_sqty, i.pur_rate, "
                        "i.extra1, i.sale_rate, i.pur_sqty, i.pur_fqty, i.op FROM inventory i "
                        "LEFT JOIN medicines m ON m.mcode = i.mcode "
                        "WHERE i.pur_bill_dt >= ? AND i.pur_bill_dt < ? AND i.a_sqty <> 0 "
                        "ORDER BY upper(m.mname) || ' ' || m.packing, i.exp_dt, i.batch"),
         4, {QStringLiteral("2024-03-01"), QStringLiteral("2024-04-01")});
}
BENCHMARK(BM_MonthByInputDateHandWritten)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (!qb::bench::listing_only(argc, argv)) fixture();  // the copy made before any clock runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return qb::bench::twin_mismatches() ? 1 : 0;
}
