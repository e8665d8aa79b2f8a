// The sales analyses, the revenue details, the batch-wise sales and the cash
// sales against credit notes on the five-year file (2,500,000 bill lines,
// 500,000 lots), read as it is: a month in detail and a year summed, each up
// to the laid-out rows beside its hand-written twin (one plain query for the
// same lines with the same joins in the same order, each line valued as the
// layouts value it: value, VAT and the bill's amount); the lists of the
// windows' loads; a year of cash sales set against the credit notes.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <optional>

#include "core/bill_arithmetic.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "core/text_rules.h"
#include "five_years.h"
#include "reports/sales/analyses.h"
#include "reports/sales/analyses_store.h"

namespace {

using namespace qb::sales_reports;

QString& file() {
    static QString f;
    return f;
}

struct Span {
    const char* from;
    const char* to;
};
constexpr Span kMonth{"01/01/26", "31/01/26"};
constexpr Span kYear{"01/04/25", "31/03/26"};

void render(benchmark::State& state, const SalesRunPlan& plan) {
    int rows = 0;
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        crpt.data_files[0] = file();
        crpt.report_file_name = QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(plan.layout);
        crpt.selection_formula = plan.selection;
        for (size_t i = 0; i < plan.formulas.size(); ++i)
            crpt.formulas[static_cast<int>(i)] = plan.formulas[i];
        QString error;
        const auto doc = qb::report::render(crpt, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        rows = doc->records;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void analysis(benchmark::State& state, Analysis a, AnalysisFormat f, Span s) {
    const ListPick all{QStringLiteral("ALL"), 0, true};
    AnalysisRequest r;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.format = f;
    r.mode = DisplayMode::Preview;
    r.combo1 = all;
    r.combo2 = a == Analysis::Category ? ListPick{QStringLiteral("Cash Sales"), 0, false} : all;
    r.combo3 = all;
    AnalysisOutcome refusal;
    render(state, *plan_analysis(a, r, &refusal));
}

void revenue(benchmark::State& state, RevenueFormat f, Span s) {
    RevenueRequest r;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.format = f;
    r.mode = DisplayMode::Preview;
    AnalysisOutcome refusal;
    render(state, *plan_revenue(r, &refusal));
}

QDate day(const char* dmy) {
    return QDate::fromString(QString::fromLatin1(dmy), QStringLiteral("dd/MM/yy")).addYears(100);
}

// A twin's running totals: each line valued as the layouts value it (value,
// VAT and the bill's amount). Each statement starts with the line's rate,
// units, discount, VAT %, MRP, MRP basis and units per pack (QB_LINE_MONEY).
struct Money {
    double value = 0, vat = 0;
    qb::Currency amount;
    // Adds the current line of `st`. `per_pack`: the product's units per pack,
    // for the VAT of a 4 % line on MRP basis (on the MRP); without it every
    // line's VAT is on its value.
    void add(const qb::db::Statement& st, std::optional<double> per_pack = std::nullopt) {
        qb::LineValues v;
        v.rate = st.currency(0);
        v.quantity = st.text(1).toDouble();
        v.discount = qb::val(st.text(2));
        v.vat = st.text(3).toDouble();
        v.mrp = st.currency(4);
        const bool mrp_basis = st.integer(5) != 0;
        const double rate = v.rate.to_double();
        const double net = (rate - rate * v.discount / 100) * v.quantity;
        value += net;
        if (!per_pack || !mrp_basis || v.vat != 4)
            vat += net * 0.01 * v.vat;
        else if (*per_pack != 0)
            vat += v.mrp.to_double() / *per_pack * .04 * v.quantity;
        if (const auto a = qb::line_amount(v, mrp_basis, static_cast<int>(st.integer(6)), 0))
            amount += *a;
    }
    void keep() {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(vat);
        benchmark::DoNotOptimize(amount);
    }
};

// The hand-written twin: the same lines, read and valued one by one.
void hand(benchmark::State& state, const char* sql, Span s) {
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        qb::db::Statement st(*db, QString::fromLatin1(sql));
        st.bind_all({day(s.from).toString(Qt::ISODate), day(s.to).toString(Qt::ISODate)});
        rows = 0;
        Money m;
        while (st.step()) {
            m.add(st);
            ++rows;
        }
        m.keep();
    }
    state.counters["rows"] = rows;
}

// The columns a line's money is worked from, first in each statement.
#define QB_LINE_MONEY "SELECT b.rate, b.sqty, b.mrp, b.vat_tax, b.vat_amt, b.tax_rate, b.packing, "

// The twin of a detailed analysis: the lines the report prints, with the
// columns it prints and nothing else (the bill's kind and number, date,
// party, product, batch, rate, discount, VAT %, units, value, VAT, amount,
// and the group's name), the same joins, in the report's order (group, day,
// kind, number, then the file's order); each line valued as the layout
// values it.
void hand_lines(benchmark::State& state, const char* sql, Span s) {
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        qb::db::Statement st(*db, QString::fromLatin1(sql));
        st.bind_all({day(s.from).toString(Qt::ISODate), day(s.to).toString(Qt::ISODate)});
        rows = 0;
        Money m;
        qint64 number = 0;
        qsizetype letters = 0;
        while (st.step()) {
            m.add(st, st.text(7).toDouble());
            // The bill's kind columns, its date and the texts.
            for (int c = 8; c <= 12; ++c) number += st.integer(c);
            number += st.date(13).day();
            for (int c = 14; c <= 17; ++c) letters += st.text(c).size();
            ++rows;
        }
        m.keep();
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(letters);
    }
    state.counters["rows"] = rows;
}

// The columns of a detailed analysis after the money: the product's units per
// pack, the bill's kind columns, date, party, batch, product and the group's
// name; the lines of the sold kinds of the period.
#define QB_LINE_COLUMNS                                                             \
    QB_LINE_MONEY                                                                   \
    "m.packing, b.inv_no_cash, b.inv_no_counter, b.inv_no_credit, b.inv_no_debit, " \
    "b.inv_no_kit, b.inv_date, b.cuscode, b.batch, m.mname, "
#define QB_SOLD_LINES                                \
    "WHERE b.inv_date >= ? AND b.inv_date <= ? AND " \
    "(b.inv_no_cash > 0 OR b.inv_no_credit > 0 OR b.inv_no_counter > 0) "
#define QB_BILL_ORDER                                                                      \
    "b.inv_date, b.op, b.inv_no_cash, b.inv_no_counter, b.inv_no_credit, b.inv_no_debit, " \
    "b.count"
// By doctor: the bill's own doctor, no manufacturer.
const char* kDoctorLinesSql = QB_LINE_COLUMNS
    "b.doctor FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode " QB_SOLD_LINES
    "ORDER BY b.doctor, " QB_BILL_ORDER;
// By manufacturer: the product's manufacturer, its name in the report's order
// (letter by letter).
const char* kMakerLinesSql = QB_LINE_COLUMNS
    "f.man_name FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "
    "LEFT JOIN manufacturers f ON f.man_code = m.manufacturer " QB_SOLD_LINES
    "ORDER BY f.man_name COLLATE BINARY, " QB_BILL_ORDER;
// Lines of the sold kinds with product, manufacturer and category, by
// manufacturer and day (the year's lines, against the summaries).
const char* kLinesSql = QB_LINE_MONEY
    "b.inv_date, b.inv_no_cash, b.inv_no_counter, b.inv_no_credit, b.cuscode, m.mname, "
    "b.batch, f.man_name, c.Name, m.packing "
    "FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "
    "LEFT JOIN manufacturers f ON f.man_code = m.manufacturer "
    "LEFT JOIN category c ON c.code = m.category "
    "WHERE b.inv_date >= ? AND b.inv_date <= ? AND "
    "(b.inv_no_cash > 0 OR b.inv_no_credit > 0 OR b.inv_no_counter > 0) "
    "ORDER BY f.man_name, b.inv_date";
// Cash lines by category and day.
const char* kCashSql = QB_LINE_MONEY
    "b.inv_date, c.Name, m.packing "
    "FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "
    "LEFT JOIN category c ON c.code = m.category "
    "WHERE b.inv_no_cash > 0 AND b.inv_date >= ? AND b.inv_date <= ? "
    "ORDER BY c.Name, b.inv_date";
// Revenue: lines with a cost, by day.
const char* kRevenueSql = QB_LINE_MONEY
    "b.inv_date, f.man_name, money_to_number(b.pc) * b.sqty "
    "FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "
    "LEFT JOIN manufacturers f ON f.man_code = m.manufacturer "
    "WHERE b.inv_date >= ? AND b.inv_date <= ? AND b.pc <> 0 AND "
    "(b.inv_no_cash > 0 OR b.inv_no_counter > 0 OR b.inv_no_credit > 0) ORDER BY b.inv_date";

// A year's summary as one grouped statement by hand: units, value, VAT and
// an amount each line rounded to the paisa (the plain rule, without the MRP
// basis), by manufacturer or by category and day.
void hand_grouped(benchmark::State& state, const char* sql, Span s) {
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        qb::db::Statement st(*db, QString::fromLatin1(sql));
        st.bind_all({day(s.from).toString(Qt::ISODate), day(s.to).toString(Qt::ISODate)});
        rows = 0;
        while (st.step()) ++rows;
    }
    state.counters["groups"] = rows;
}

#define QB_GROUPED_MONEY                                                                    \
    "SUM(b.sqty), SUM(money_to_number(b.rate) * (1 - val(b.mrp) / 100) * b.sqty), "         \
    "SUM(money_to_number(b.rate) * (1 - val(b.mrp) / 100) * b.vat_tax / 100 * b.sqty), "    \
    "SUM(round(money_to_number(b.rate) * (1 - val(b.mrp) / 100) * (1 + b.vat_tax / 100) * " \
    "b.sqty, "                                                                              \
    "2)) "
const char* kMakersGroupedSql =
    "SELECT f.man_name, " QB_GROUPED_MONEY
    "FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "
    "LEFT JOIN manufacturers f ON f.man_code = m.manufacturer "
    "WHERE b.inv_date >= ? AND b.inv_date <= ? AND "
    "(b.inv_no_cash > 0 OR b.inv_no_credit > 0 OR b.inv_no_counter > 0) "
    "GROUP BY f.man_name ORDER BY f.man_name";
const char* kCashGroupedSql = "SELECT c.Name, b.inv_date, " QB_GROUPED_MONEY
                              "FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "
                              "LEFT JOIN category c ON c.code = m.category "
                              "WHERE b.inv_no_cash > 0 AND b.inv_date >= ? AND b.inv_date <= ? "
                              "GROUP BY c.Name, b.inv_date ORDER BY c.Name, b.inv_date";
const char* kRevenueGroupedSql =
    "SELECT f.man_name, SUM(b.sqty), SUM(money_to_number(b.rate) * (1 - val(b.mrp) / 100) * "
    "b.sqty), SUM(round(money_to_number(b.pc) * b.sqty, 2)) "
    "FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode "
    "LEFT JOIN manufacturers f ON f.man_code = m.manufacturer "
    "WHERE b.inv_date >= ? AND b.inv_date <= ? AND b.pc <> 0 AND "
    "(b.inv_no_cash > 0 OR b.inv_no_counter > 0 OR b.inv_no_credit > 0) "
    "GROUP BY f.man_name ORDER BY f.man_name";

void open_lists(benchmark::State& state, Analysis a) {
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        const AnalysisLists l = load_analysis_lists(a, *db);
        benchmark::DoNotOptimize(l.combo3.size());
    }
}

void doctors(benchmark::State& state) {
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        benchmark::DoNotOptimize(analyses_store::bill_doctors(*db).size());
    }
}

void batches(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        n = static_cast<int>(analyses_store::batches_sold(*db, 4711).size());
    }
    state.counters["batches"] = n;
}

void cash_notes(benchmark::State& state, Span s) {
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        rows = static_cast<int>(cash_against_notes(*db, day(s.from), day(s.to)).size());
    }
    state.counters["rows"] = rows;
}

// The same days by hand: one grouped query of the cash lines' rate times
// units, then each day's notes.
void cash_notes_hand(benchmark::State& state, Span s) {
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(file(), qb::db::OpenMode::SharedReadOnly);
        qb::db::Statement days(
            *db, QStringLiteral("SELECT inv_date, SUM(money_to_number(rate) * sqty) FROM bills "
                                "WHERE inv_date >= ? AND inv_date <= ? AND inv_no_cash > 0 "
                                "GROUP BY inv_date"));
        days.bind_all({day(s.from).toString(Qt::ISODate), day(s.to).toString(Qt::ISODate)});
        qb::db::Statement notes(
            *db, QStringLiteral("SELECT SUM(money_to_number(pur_rate) * pur_sqty) FROM inventory "
                                "WHERE op = 3 AND pur_bill_dt = ?"));
        rows = 0;
        while (days.step()) {
            notes.reset();
            notes.bind(1, days.text(0));
            notes.step();
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK_CAPTURE(analysis, saldocwise_detailed_month, Analysis::Doctor, AnalysisFormat::Detailed,
                  kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_lines, doctor_lines_month_sql, kDoctorLinesSql, kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analysis, salmanfwise_detailed_month, Analysis::Manufacturer,
                  AnalysisFormat::Detailed, kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_lines, maker_lines_month_sql, kMakerLinesSql, kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analysis, salmanfwise_summary_year, Analysis::Manufacturer,
                  AnalysisFormat::Summary, kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analysis, salempwise_monthwise_year, Analysis::SalesMan, AnalysisFormat::Summary,
                  kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, lines_year_sql, kLinesSql, kYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, makers_year_grouped_sql, kMakersGroupedSql, kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analysis, saltypewise_cash_daywise_year, Analysis::Category,
                  AnalysisFormat::Daywise, kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, cash_year_sql, kCashSql, kYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, cash_year_grouped_sql, kCashGroupedSql, kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(revenue, revenue_daywise_month, RevenueFormat::Daywise, kMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, revenue_month_sql, kRevenueSql, kMonth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(revenue, revenue_makers_year, RevenueFormat::Manufacturerwise, kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand, revenue_year_sql, kRevenueSql, kYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, revenue_year_grouped_sql, kRevenueGroupedSql, kYear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(open_lists, saldocwise_open, Analysis::Doctor)->Unit(benchmark::kMillisecond);
BENCHMARK(doctors)->Unit(benchmark::kMillisecond);
BENCHMARK(batches)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cash_notes, sal_cr_year, kYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cash_notes_hand, sal_cr_year_sql, kYear)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    qb::module1().program_dir = dir.path();
    // The runs only read: one copy of the cached file, with every declared
    // index and without the planner statistics.
    file() = qb::bench::program_file();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
