// The order tools on the five-year file (20,000 products, 500,000 lots,
// 2,500,000 sold lines), each beside its hand-written twin: the order list
// from average sales refilled (every product, and one maker's) and printed,
// the trial order run over every product, and the order window's list of a
// supplier's products below their minimum.
#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "purchases/order_list.h"
#include "purchases/orders.h"
#include "purchases/trial_orders.h"

namespace {

using namespace qb::purchases;

// The last day of the data (the stock covers every product) and a day a
// month after the first input (most products short, every one of them
// written); a maker and a supplier (the maker's first preference supplier).
const QDate kLastDay(2026, 3, 31);
const QDate kDays[] = {kLastDay, QDate(2021, 5, 1)};
constexpr qint64 kMaker = 1;
constexpr qint64 kSupplier = 5001;

qb::bench::ProgramCopy& fixture() {
    static qb::bench::ProgramCopy f(QStringLiteral(QB_LAYOUTS_DIR));
    return f;
}

QString orders_file() { return qb::scratch_db_path(fixture().dir.path(), qb::ScratchDb::Orders); }

// The refill of orders.mdb (0 every product, 1 one maker's), and with 1 the
// report orders.rpt over it, on the last day or the early one.
void BM_OrderList(benchmark::State& state) {
    qb::bench::ProgramCopy& f = fixture();
    const QString orders = orders_file();
    const qint64 maker = state.range(0) ? kMaker : 0;
    for (auto _ : state) {
        const OrderListResult r =
            refill_order_list(f.company, orders, maker, kDays[state.range(2)]);
        if (!r.outcome.ok) {
            state.SkipWithError(r.outcome.message.text.toStdString().c_str());
            return;
        }
        state.counters["rows"] = r.rows;
        if (!state.range(1)) continue;
        qb::report::ReportControl c;
        c.data_files[0] = f.company;
        c.data_files[1] = orders;
        c.data_files[2] = f.company;
        c.report_file_name = qb::module1().program_file(QStringLiteral("orders.rpt"));
        c.formulas[0] =
            QStringLiteral("hd=") + qb::report::quote_text(QStringLiteral("Order Report"));
        QString error;
        const auto doc = qb::report::render(c, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.counters["records"] = doc->records;
    }
}
BENCHMARK(BM_OrderList)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same refill by hand: one grouped read of the lots, the rule in code,
// the rows written in one transaction.
void BM_OrderListHandWritten(benchmark::State& state) {
    const QString sql =
        state.range(0)
            ? QStringLiteral(
                  "SELECT i.mcode, sum((i.pur_sqty + i.pur_fqty) * val(i.packing)), "
                  "sum(i.a_sqty), min(i.vdate) FROM inventory i JOIN medicines m ON m.mcode = "
                  "i.mcode JOIN manufacturers f ON f.man_code = m.manufacturer "
                  "WHERE f.man_code = ? GROUP BY i.mcode")
            : QStringLiteral(
                  "SELECT mcode, sum((pur_sqty + pur_fqty) * val(packing)), sum(a_sqty), "
                  "min(vdate) FROM inventory NOT INDEXED GROUP BY mcode");
    const qb::db::Params params = state.range(0) ? qb::db::Params{kMaker} : qb::db::Params{};
    const QString orders = orders_file();
    const QDate today = kDays[state.range(1)];
    for (auto _ : state) {
        auto db = qb::db::Database::open(fixture().company, qb::db::OpenMode::SharedReadOnly);
        auto out = qb::db::Database::open(orders, qb::db::OpenMode::Shared);
        qb::db::Transaction t(*out);
        out->exec(QStringLiteral("DELETE FROM orders"));
        qb::db::Statement insert(
            *out, QStringLiteral("INSERT INTO orders (mcode, qty, num1) VALUES (?, ?, ?)"));
        qb::db::Statement read(*db, sql);
        read.bind_all(params);
        int rows = 0;
        while (read.step()) {
            const double available = read.text(2).toDouble();
            const auto qty =
                order_quantity(read.text(1).toDouble(), available, read.date(3), today);
            if (!qty) continue;
            insert.bind_all({read.integer(0), *qty, available}).exec();
            ++rows;
        }
        t.commit();
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_OrderListHandWritten)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The trial order run over every product on the last day of the data.
void BM_TrialOrders(benchmark::State& state) {
    for (auto _ : state) {
        const TrialOrderResult r = run_trial_orders(fixture().company, 1, kLastDay);
        if (!r.outcome.ok) {
            state.SkipWithError(r.outcome.message.text.toStdString().c_str());
            return;
        }
        state.counters["products"] = r.products;
    }
}
BENCHMARK(BM_TrialOrders)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows by hand: the month's sales and the stock by product, the
// purchases by supplier of the products to order, and their order quantity
// written in one statement (rolled back, leaving the file as it was).
void BM_TrialOrdersHandWritten(benchmark::State& state) {
    const QString from = kLastDay.addMonths(-1).toString(Qt::ISODate);
    const QString to = kLastDay.toString(Qt::ISODate);
    const QString need = QStringLiteral(
        "WITH s AS (SELECT medcode, sum(sqty) AS sold FROM bills WHERE inv_date > ?1 AND "
        "inv_date < ?2 GROUP BY medcode), k AS (SELECT mcode, sum(a_sqty) AS st FROM inventory "
        "NOT INDEXED WHERE exp_dt > ?1 GROUP BY mcode), w AS (SELECT s.medcode AS mcode, "
        "round(s.sold) / 4.0 "
        "AS wk, COALESCE(round(k.st), 0) AS st FROM s LEFT JOIN k ON k.mcode = s.medcode "
        "WHERE round(s.sold) / 4.0 > COALESCE(round(k.st), 0)) ");
    for (auto _ : state) {
        auto db = qb::db::Database::open(fixture().company, qb::db::OpenMode::Exclusive);
        const qb::db::Transaction rolled_back(*db);
        const auto bought = db->query(
            need + QStringLiteral("SELECT i.mcode, i.sup_code, sum(i.pur_sqty), sum(i.pur_fqty) "
                                  "FROM inventory i JOIN w ON w.mcode = i.mcode "
                                  "GROUP BY i.mcode, i.sup_code"),
            {from, to});
        const int products = db->exec(
            need + QStringLiteral("UPDATE medicines SET ord1 = (SELECT round(wk) - st FROM w "
                                  "WHERE w.mcode = medicines.mcode) WHERE mcode IN (SELECT mcode "
                                  "FROM w)"),
            {from, to});
        state.counters["products"] = products;
        state.counters["suppliers"] = static_cast<double>(bought.size());
    }
}
BENCHMARK(BM_TrialOrdersHandWritten)->Unit(benchmark::kMillisecond)->Iterations(3);

// Show of the order window for a supplier: 0 by the maker's preference
// suppliers, 1 by the product's.
void BM_OrderWindowShow(benchmark::State& state) {
    for (auto _ : state) {
        const OrderListing r =
            list_for_order(fixture().company, kSupplier, state.range(0) == 0, false);
        state.counters["rows"] = static_cast<double>(r.rows.size());
    }
}
BENCHMARK(BM_OrderWindowShow)->DenseRange(0, 0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same by hand: the supplier's products with their stock, last rate and
// preference suppliers in one query, and the order quantities of those not
// below their minimum cleared in one statement.
void BM_OrderWindowShowHandWritten(benchmark::State& state) {
    const QString stock = QStringLiteral(
        "(SELECT COALESCE(sum(a_sqty), 0) FROM inventory s WHERE s.mcode = m.mcode)");
    for (auto _ : state) {
        auto db = qb::db::Database::open(fixture().company, qb::db::OpenMode::Exclusive);
        qb::db::Transaction t(*db);
        const auto rows = db->query(
            QStringLiteral(
                "SELECT m.mname, m.packing, m.stock_Level, %1 AS st, a1.name, a2.name, a3.name, "
                "m.order_Level, f.sup1, f.sup2, f.sup3, m.mcode, (SELECT c.pur_rate FROM "
                "inventory c WHERE c.mcode = m.mcode AND c.op = 0 ORDER BY c.counter DESC LIMIT "
                "1) FROM medicines m LEFT JOIN manufacturers f ON f.man_code = m.manufacturer "
                "LEFT JOIN ledger_acts a1 ON a1.code = f.sup1 LEFT JOIN ledger_acts a2 ON "
                "a2.code = f.sup2 LEFT JOIN ledger_acts a3 ON a3.code = f.sup3 WHERE (f.sup1 = "
                "?1 OR f.sup2 = ?1 OR f.sup3 = ?1) AND %1 < m.stock_Level ORDER BY m.mname")
                .arg(stock),
            {kSupplier});
        const QString mstock =
            QString(stock).replace(QStringLiteral("m.mcode"), QStringLiteral("medicines.mcode"));
        db->exec(QStringLiteral("UPDATE medicines SET ord1 = 0, ord2 = 0, ord3 = 0 WHERE "
                                "manufacturer IN (SELECT man_code FROM manufacturers WHERE sup1 "
                                "= ?1 OR sup2 = ?1 OR sup3 = ?1) AND NOT %1 < stock_Level")
                     .arg(mstock),
                 {kSupplier});
        t.commit();
        state.counters["rows"] = static_cast<double>(rows.size());
    }
}
BENCHMARK(BM_OrderWindowShowHandWritten)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return qb::bench::run_benchmarks(argc, argv, fixture); }
