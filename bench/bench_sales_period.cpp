// The sales of a period and the VAT sales register on the five-year file
// (2,500,000 bill lines): a month's detailed cash listing, a year's day-wise
// cash summary, the year's VAT register by day and by bill, each to its laid-
// out rows beside its hand-written twin (one plain query for the same lines,
// the grouped ones summed by SQL); and the window's lists: the products
// (Load) and the names on the bills (Pick). The file is only read.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "core/bill_arithmetic.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "core/text_rules.h"
#include "five_years.h"
#include "reports/sales/sales_of_period.h"
#include "reports/sales/sales_store.h"

namespace {

using namespace qb::sales_reports;

const QString& file() {
    static const QString f = qb::bench::five_year_file();
    return f;
}

struct Span {
    const char* from;
    const char* to;
};
constexpr Span kMonth{"01/01/26", "31/01/26"};
constexpr Span kYear{"01/04/25", "31/03/26"};

void run(benchmark::State& state, const SalesPlan& plan) {
    int rows = 0;
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        crpt.data_files[0] = file();
        crpt.report_file_name = QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(plan.layout);
        crpt.selection_formula = plan.selection;
        for (const auto& [i, f] : plan.formulas) crpt.formulas[i] = f;
        QString error;
        const auto doc = qb::report::render(crpt, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        rows = doc->records;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["lines"] = rows;
}

void sales(benchmark::State& state, SalesFormat f, Span s) {
    SalesRequest r;
    r.kind = SalesKind::Cash;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.format = f;
    SalesOutcome refusal;
    const auto period = check_sales_dates(r, &refusal);
    run(state, *plan_sales(r, *period, &refusal));
}

void vat(benchmark::State& state, VatFormat f, Span s) {
    VatRequest r;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.format = f;
    r.mode = DisplayMode::Preview;
    SalesOutcome refusal;
    run(state, *plan_vat_register(r, &refusal));
}

QString iso(const char* dmy, int days = 0) {
    return QDate::fromString(QString::fromLatin1(dmy), QStringLiteral("dd/MM/yy"))
        .addYears(100)
        .addDays(days)
        .toString(Qt::ISODate);
}

// The hand-written detailed listing: the same lines in the same order, each
// line's amount worked by the bill arithmetic.
void hand_lines(benchmark::State& state, Span s) {
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        qb::db::Statement st(
            *db,
            QStringLiteral("SELECT b.inv_no_cash, b.inv_date, b.cuscode, m.mname, b.batch, b.sqty, "
                           "b.rate, b.mrp, b.vat_tax, b.vat_amt, b.tax_rate, b.packing, i.ex_long "
                           "FROM bills b LEFT JOIN inventory i ON i.counter = b.invt_ref "
                           "LEFT JOIN medicines m ON m.mcode = b.medcode "
                           "WHERE b.inv_no_cash > 0 AND b.inv_date >= ? AND b.inv_date < ? "
                           "ORDER BY b.inv_date, b.inv_no_cash"));
        st.bind_all({iso(s.from), iso(s.to, 1)});
        rows = 0;
        qb::Currency sum;
        while (st.step()) {
            const qb::LineValues v{st.currency(6).to_double(), st.row().at(5).toDouble(),
                                   qb::val(st.text(7)), st.row().at(8).toDouble(),
                                   st.currency(9).to_double()};
            const auto a =
                qb::line_amount_value(v, st.integer(10) != 0, static_cast<int>(st.integer(11)), 0);
            sum += qb::Currency::from_raw(a->rounded_raw(2) * 100);
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lines"] = rows;
}

// The hand-written summaries: value, VAT and amount summed by SQL per day or
// per bill.
void hand_grouped(benchmark::State& state, const char* where, const char* group, Span s) {
    const QString sql =
        QStringLiteral(
            "SELECT %2, sum((b.rate - b.rate * b.mrp / 100) * b.sqty), "
            "sum(CASE WHEN b.tax_rate = 0 OR b.vat_tax <> 4 THEN (b.rate - b.rate * b.mrp / 100) "
            "* .01 * b.vat_tax * b.sqty ELSE b.vat_amt / 10 * .04 * b.sqty END), "
            "sum(round((b.rate - round(b.rate * b.mrp / 100, 2)) * (1 + b.vat_tax / 100), 2) * "
            "b.sqty), count(*) FROM bills b LEFT JOIN inventory i ON i.counter = b.invt_ref "
            "WHERE %1 AND b.inv_date >= ? AND b.inv_date < ? GROUP BY %2 ORDER BY %2")
            .arg(QLatin1String(where), QLatin1String(group));
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        qb::db::Statement st(*db, sql);
        st.bind_all({iso(s.from), iso(s.to, 1)});
        rows = 0;
        double sum = 0;
        while (st.step()) {
            const auto r = st.row();
            sum += r.at(r.size() - 2).toDouble();
            rows += r.at(r.size() - 1).toInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lines"] = rows;
}

void load(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        n = static_cast<int>(product_choices(*db).size()) +
            static_cast<int>(doctor_names(*db).size());
    }
    state.counters["entries"] = n;
}

void pick(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        n = static_cast<int>(patient_names(*db).size());
    }
    state.counters["names"] = n;
}

const char* kCash = "b.inv_no_cash > 0";
const char* kVat = "(b.inv_no_cash > 0 OR b.inv_no_counter > 0 OR b.inv_no_credit > 0)";

}  // namespace

BENCHMARK_CAPTURE(sales, detailed_cash_month, SalesFormat::Detailed, kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_lines, detailed_cash_month_sql, kMonth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sales, daywise_cash_year, SalesFormat::Daywise, kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, daywise_cash_year_sql, kCash, "b.inv_date", kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat, vat_daywise_year, VatFormat::Daywise, kYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_daywise_year_sql, kVat, "b.inv_date", kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat, vat_bilwise_year, VatFormat::Billwise, kYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_bilwise_year_sql, kVat,
                  "b.inv_date, b.op, b.inv_no_cash, b.inv_no_counter, b.inv_no_credit", kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(load)->Unit(benchmark::kMillisecond);
BENCHMARK(pick)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    qb::module1().program_dir = dir.path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
