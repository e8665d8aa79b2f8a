// The sales of a period and the VAT sales register on the five-year file
// (2,500,000 bill lines): a month's detailed cash listing, a year's day-wise
// cash summary, the VAT register of a month and of a year by day and by bill,
// each to its laid-out rows beside its hand-written twin (one query for the
// same lines and values, the grouped ones summed by SQL); and the window's
// lists: the products (Load) and the names on the bills (Pick). The file is
// only read.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "core/bill_arithmetic.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "core/report/sql_translate.h"
#include "core/text_rules.h"
#include "five_years.h"
#include "reports/sales/sales_of_period.h"
#include "reports/sales/sales_store.h"

namespace {

using namespace qb::sales_reports;

const QString& file() {
    static const QString f = qb::bench::program_file();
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

// The firm's tax mode, which the amounts are worked under.
qint64 tax_mode(qb::db::Database& db) {
    qb::db::Statement st(db, QStringLiteral("SELECT sales_tax FROM super"));
    return st.step() ? st.integer(0) : 0;
}

// The hand-written detailed listing: the same lines in the same order with
// what each prints (party, doctor, product, batch, units, rate, discount,
// VAT %), its value, its VAT (by the product's units per pack for a 4 % line
// on MRP basis) and its amount by the bill arithmetic.
void hand_lines(benchmark::State& state, Span s) {
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        const int mode = static_cast<int>(tax_mode(*db));
        qb::db::Statement st(
            *db, QStringLiteral("SELECT b.inv_no_cash, b.inv_date, b.cuscode, b.doctor, m.mname, "
                                "b.batch, b.sqty, b.rate, b.mrp, b.vat_tax, b.vat_amt, b.tax_rate, "
                                "b.packing, m.packing FROM bills b "
                                "LEFT JOIN medicines m ON m.mcode = b.medcode "
                                "WHERE b.inv_no_cash > 0 AND b.inv_date >= ? AND b.inv_date < ? "
                                "ORDER BY b.inv_date, b.inv_no_cash"));
        st.bind_all({iso(s.from), iso(s.to, 1)});
        rows = 0;
        qb::Currency sum;
        double value_sum = 0;
        double vat_sum = 0;
        while (st.step()) {
            const qb::LineValues v{st.currency(7), st.row().at(6).toDouble(), qb::val(st.text(8)),
                                   st.row().at(9).toDouble(), st.currency(10)};
            const bool mrp_basis = st.integer(11) != 0;
            const double rate = v.rate.to_double();
            const double net = rate - rate * v.discount / 100;
            const double value = net * v.quantity;
            double vat = net * .01 * v.vat * v.quantity;
            if (mrp_basis && v.vat == 4) {
                const double units = qb::val(st.text(13));
                vat = units == 0 ? 0 : v.mrp.to_double() / units * .04 * v.quantity;
            }
            const auto a = qb::line_amount(v, mrp_basis, static_cast<int>(st.integer(12)), mode);
            if (a) sum += qb::Currency::from_raw(a->rounded_raw(2) * 100);
            value_sum += value;
            vat_sum += vat;
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(value_sum);
        benchmark::DoNotOptimize(vat_sum);
    }
    state.counters["lines"] = rows;
}

// The hand-written summaries: a row per day, or per bill with its party, as
// the report prints them, each with its value, its VAT (by the product's
// units per pack for the 4 % lines on MRP basis), the VAT register's MRP
// value of those lines, and its amount, all summed by SQL in one statement.
// The amount is the bill arithmetic through the report's own line-amount SQL
// function, and value, VAT and MRP value are added as the report's totals
// add them (each line taken to money first), both registered on this
// connection: the same figures to the paisa.
void hand_grouped(benchmark::State& state, const char* where, const char* group, const char* shown,
                  bool mrp4, Span s) {
    const QString net =
        QStringLiteral("(money_to_number(b.rate) - money_to_number(b.rate) * val(b.mrp) / 100)");
    const QString units = QStringLiteral("coalesce(val(m.packing), 0)");
    const QString on_mrp = QStringLiteral("b.tax_rate <> 0 AND b.vat_tax = 4");
    QString sums =
        QStringLiteral(
            "qb_number_sum(%1 * b.sqty), "
            "qb_number_sum(CASE WHEN NOT (%2) THEN %1 * .01 * b.vat_tax * b.sqty "
            "WHEN %3 = 0 THEN 0 ELSE money_to_number(b.vat_amt) / %3 * .04 * b.sqty END)")
            .arg(net, on_mrp, units);
    if (mrp4)
        sums += QStringLiteral(
                    ", qb_number_sum(CASE WHEN NOT (%1) OR %2 = 0 THEN 0 "
                    "ELSE money_to_number(b.vat_amt) / %2 * b.sqty END)")
                    .arg(on_mrp, units);
    sums += QStringLiteral(
        ", sum(qb_line_amount(money_to_number(b.rate), b.sqty, val(b.mrp), b.vat_tax, "
        "money_to_number(b.vat_amt), b.tax_rate, b.packing, ?3))");
    const QString query = QStringLiteral(
                              "SELECT %2%3%4, count(*) FROM bills b "
                              "LEFT JOIN medicines m ON m.mcode = b.medcode "
                              "WHERE %1 AND b.inv_date >= ?1 AND b.inv_date < ?2 "
                              "GROUP BY %2 ORDER BY %2")
                              .arg(QLatin1String(where), QLatin1String(group),
                                   *shown ? QStringLiteral(", ") + QLatin1String(shown) : QString(),
                                   QStringLiteral(", ") + sums);
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        qb::report::detail::register_sql_functions(*db);
        const qint64 mode = tax_mode(*db);
        qb::db::Statement st(*db, query);
        st.bind_all({iso(s.from), iso(s.to, 1), mode});
        rows = 0;
        qint64 sum = 0;
        while (st.step()) {
            const auto r = st.row();
            sum += r.at(r.size() - 2).toLongLong();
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
BENCHMARK_CAPTURE(hand_grouped, daywise_cash_year_sql, kCash, "b.inv_date", "", false, kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat, vat_daywise_year, VatFormat::Daywise, kYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_daywise_year_sql, kVat, "b.inv_date", "", true, kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat, vat_bilwise_year, VatFormat::Billwise, kYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_bilwise_year_sql, kVat,
                  "b.inv_date, b.op, b.inv_no_cash, b.inv_no_counter, b.inv_no_credit", "b.cuscode",
                  true, kYear)
    ->Unit(benchmark::kMillisecond);
// The register as it is filed: one month.
BENCHMARK_CAPTURE(vat, vat_daywise_month, VatFormat::Daywise, kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_daywise_month_sql, kVat, "b.inv_date", "", true, kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat, vat_bilwise_month, VatFormat::Billwise, kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_bilwise_month_sql, kVat,
                  "b.inv_date, b.op, b.inv_no_cash, b.inv_no_counter, b.inv_no_credit", "b.cuscode",
                  true, kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(load)->Unit(benchmark::kMillisecond);
BENCHMARK(pick)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    qb::module1().program_dir = dir.path();
    benchmark::Initialize(&argc, argv);
    file();  // the working copy made before any clock runs
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
