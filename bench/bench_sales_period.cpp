// The sales of a period and the VAT sales register on the five-year file
// (2,500,000 bill lines): a month's detailed cash listing, a year's day-wise
// cash summary, the VAT register of a month and of a year by day and by bill,
// each to its laid-out rows beside its hand-written twin (one query for the
// same lines and values; the summaries on a bare connection, summed as they
// are read, their printed amounts compared with the report's); and the
// window's lists: the products (Load) and the names on the bills (Pick). The
// file is only read.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <array>
#include <map>

#include "bare_sqlite.h"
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
    static const QString f = qb::bench::program_file();
    return f;
}

struct Span {
    const char* from;
    const char* to;
};
constexpr Span kMonth{"01/01/26", "31/01/26"};
constexpr Span kYear{"01/04/25", "31/03/26"};

// The plan run to its laid-out document; `key` names the twin whose rows
// (the amount each printed line shows) it must match, if any.
void run(benchmark::State& state, const SalesPlan& plan, const char* key = nullptr) {
    int rows = 0;
    qb::bench::Rows printed;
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
        if (key) printed = qb::bench::untimed_column_rows(state, *doc, QStringLiteral("Amount"));
    }
    state.counters["lines"] = rows;
    if (key) qb::bench::same_rows(state, key, printed);
}

void sales(benchmark::State& state, SalesFormat f, Span s, const char* key = nullptr) {
    SalesRequest r;
    r.kind = SalesKind::Cash;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.format = f;
    SalesOutcome refusal;
    const auto period = check_sales_dates(r, &refusal);
    run(state, *plan_sales(r, *period, &refusal), key);
}

void vat(benchmark::State& state, VatFormat f, Span s, const char* key) {
    VatRequest r;
    r.from_text = QString::fromLatin1(s.from);
    r.to_text = QString::fromLatin1(s.to);
    r.format = f;
    r.mode = DisplayMode::Preview;
    SalesOutcome refusal;
    run(state, *plan_vat_register(r, &refusal), key);
}

QString iso(const char* dmy, int days = 0) {
    return QDate::fromString(QString::fromLatin1(dmy), QStringLiteral("dd/MM/yy"))
        .addYears(100)
        .addDays(days)
        .toString(Qt::ISODate);
}

// The hand-written detailed listing on a bare connection: the same lines in
// the same order with what each prints (party, doctor, product, batch,
// units, rate, discount, VAT %), its value, its VAT (by the product's units
// per pack for a 4 % line on MRP basis) and its amount by the bill
// arithmetic. The rows are the amounts printed.
void hand_lines(benchmark::State& state, Span s) {
    const QByteArray path = file().toUtf8();
    qb::bench::Rows rows;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db);
        sqlite3_stmt* super =
            qb::bench::bare_prepare(db, QStringLiteral("SELECT sales_tax FROM super"));
        const int mode = sqlite3_step(super) == SQLITE_ROW ? sqlite3_column_int(super, 0) : 0;
        sqlite3_finalize(super);
        sqlite3_stmt* st = qb::bench::bare_prepare(
            db, QStringLiteral("SELECT b.inv_no_cash, b.inv_date, b.cuscode, b.doctor, m.mname, "
                               "b.batch, b.sqty, b.rate, b.mrp, b.vat_tax, b.vat_amt, b.tax_rate, "
                               "b.packing, m.packing FROM bills b "
                               "LEFT JOIN medicines m ON m.mcode = b.medcode "
                               "WHERE b.inv_no_cash > 0 AND b.inv_date >= ? AND b.inv_date < ? "
                               "ORDER BY b.inv_date, b.inv_no_cash"));
        qb::bench::bare_bind(st, {iso(s.from), iso(s.to, 1)});
        rows = {};
        QStringList line;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const qb::LineValues v{
                qb::Currency::from_raw(sqlite3_column_int64(st, 7)), sqlite3_column_double(st, 6),
                qb::val(qb::bench::bare_text(st, 8)), sqlite3_column_double(st, 9),
                qb::Currency::from_raw(sqlite3_column_int64(st, 10))};
            const bool mrp_basis = sqlite3_column_double(st, 11) != 0;
            const double rate = v.rate.to_double();
            const double net = rate - rate * v.discount / 100;
            const double value = net * v.quantity;
            double vat = net * .01 * v.vat * v.quantity;
            if (mrp_basis && v.vat == 4) {
                const double units = qb::val(qb::bench::bare_text(st, 13));
                vat = units == 0 ? 0 : v.mrp.to_double() / units * .04 * v.quantity;
            }
            const auto a = qb::line_amount(v, mrp_basis, sqlite3_column_int(st, 12), mode);
            const double amount = a ? static_cast<double>(a->rounded_raw(2)) / 100 : 0;
            line = {qb::bench::bare_text(st, 0),          qb::bench::bare_text(st, 1),
                    qb::bench::bare_text(st, 2).left(16), qb::bench::bare_text(st, 4).left(20),
                    qb::bench::bare_text(st, 5).left(8),  QString::number(v.quantity, 'f', 0),
                    QString::number(rate, 'f', 2),        QString::number(v.discount, 'f', 2),
                    QString::number(v.vat, 'f', 2),       QString::number(value, 'f', 2),
                    QString::number(vat, 'f', 2),         QString::number(amount, 'f', 2)};
            rows.add_number(amount);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.counters["lines"] = static_cast<double>(rows.count);
    qb::bench::same_rows(state, "cash lines/month", rows);
}

// A summary's running sums: money in ten-thousandths, as the report adds it.
struct Sums {
    qint64 amount = 0, value = 0;
    double number_value = 0, vat = 0, mrp4 = 0;
    QString party;
};

// The hand-written summaries on a bare connection: the period's lines of
// the kinds in `where` in date order from the date index, each line's
// amount by the bill arithmetic (two decimals, as the bill writes it), its
// value and VAT as the report works them (the VAT register's value is the
// amount without VAT, its VAT the difference, its MRP value that of the 4 %
// lines on MRP basis), summed a day at a time: a line per day, or per bill
// of the day in the report's order (kind, then its number). No SQL sort.
// The rows are the amounts printed.
void hand_grouped(benchmark::State& state, const char* where, bool by_bill, bool vatreg, Span s,
                  const char* key) {
    const QString sql = QStringLiteral(
                            "SELECT substr(b.inv_date, 1, 10), b.op, b.inv_no_cash, "
                            "b.inv_no_counter, b.inv_no_credit, b.cuscode, b.rate, b.sqty, b.mrp, "
                            "b.vat_tax, b.vat_amt, b.tax_rate, b.packing, %2 FROM bills b%3 "
                            "WHERE %1 AND b.inv_date >= ? AND b.inv_date < ? ORDER BY b.inv_date")
                            .arg(QLatin1String(where),
                                 vatreg ? QStringLiteral("NULL") : QStringLiteral("m.packing"),
                                 vatreg ? QString()
                                        : QStringLiteral(" LEFT JOIN medicines m ON m.mcode = "
                                                         "b.medcode"));
    const QByteArray path = file().toUtf8();
    qb::bench::Rows rows;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db);
        sqlite3_stmt* super =
            qb::bench::bare_prepare(db, QStringLiteral("SELECT sales_tax FROM super"));
        const int mode = sqlite3_step(super) == SQLITE_ROW ? sqlite3_column_int(super, 0) : 0;
        sqlite3_finalize(super);
        sqlite3_stmt* st = qb::bench::bare_prepare(db, sql);
        qb::bench::bare_bind(st, {iso(s.from), iso(s.to, 1)});
        rows = {};
        using Bill = std::array<qint64, 4>;  // kind, cash, counter and credit numbers
        std::map<Bill, Sums> bills;
        Sums day_sums;
        QString day;
        QStringList line;
        const auto print = [&](const Sums& t, const QString& label) {
            line = {label, QString::number(vatreg ? t.value / 1e4 : t.number_value, 'f', 2),
                    QString::number(vatreg ? (t.amount - t.value) / 1e4 : t.vat, 'f', 2),
                    QString::number(t.mrp4, 'f', 2), QString::number(t.amount / 1e4, 'f', 2)};
            rows.add_number(static_cast<double>(t.amount) / 1e4);
        };
        const auto close_day = [&] {
            if (day.isEmpty()) return;
            const QString shown =
                QDate::fromString(day, Qt::ISODate).toString(QStringLiteral("dd/MM/yy"));
            if (!by_bill) print(day_sums, shown);
            for (const auto& [b, t] : bills) {
                const QString kind = b[0] == 1   ? QStringLiteral("Cash ")
                                     : b[0] == 2 ? QStringLiteral("Counter ")
                                                 : QStringLiteral("Credit ");
                print(t,
                      (kind + QString::number(b[1] + b[2] + b[3])).leftJustified(16, u' ', true) +
                          shown + u' ' + t.party.left(24));
            }
            bills.clear();
            day_sums = {};
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString d = qb::bench::bare_text(st, 0);
            if (d != day) {
                close_day();
                day = d;
            }
            Sums* t = &day_sums;
            if (by_bill) {
                t = &bills[Bill{sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2),
                                sqlite3_column_int64(st, 3), sqlite3_column_int64(st, 4)}];
                if (t->party.isNull()) t->party = qb::bench::bare_text(st, 5);
            }
            const qb::Currency rate = qb::Currency::from_raw(sqlite3_column_int64(st, 6));
            const double qty = sqlite3_column_double(st, 7);
            const double disc = qb::val(qb::bench::bare_text(st, 8));
            const double vat = sqlite3_column_double(st, 9);
            const qb::Currency vat_amt = qb::Currency::from_raw(sqlite3_column_int64(st, 10));
            const bool mrp_basis = sqlite3_column_double(st, 11) != 0;
            const int packing = sqlite3_column_int(st, 12);
            const auto amount = [&](double percent) -> qint64 {
                const auto a =
                    qb::line_amount({rate, qty, disc, percent, vat_amt}, mrp_basis, packing, mode);
                return a ? a->rounded_raw(2) * 100 : 0;
            };
            const qint64 with_vat = amount(vat);
            t->amount += with_vat;
            const bool on_mrp = mrp_basis && vat == 4 && mode != 3;
            if (vatreg) {
                t->value += on_mrp && packing == 0 ? 0 : amount(0);
                if (on_mrp && packing != 0) t->mrp4 += vat_amt.to_double() / packing * qty;
            } else {
                const double r = rate.to_double();
                const double net = r - r * disc / 100;
                t->number_value += net * qty;
                const double units = qb::val(qb::bench::bare_text(st, 13));
                t->vat += !mrp_basis || vat != 4 ? net * .01 * vat * qty
                          : units == 0           ? 0
                                                 : vat_amt.to_double() / units * .04 * qty;
            }
        }
        close_day();
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.counters["lines"] = static_cast<double>(rows.count);
    qb::bench::same_rows(state, key, rows);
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

BENCHMARK_CAPTURE(sales, detailed_cash_month, SalesFormat::Detailed, kMonth, "cash lines/month")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_lines, detailed_cash_month_sql, kMonth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sales, daywise_cash_year, SalesFormat::Daywise, kYear, "cash days/year")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, daywise_cash_year_sql, kCash, false, false, kYear, "cash days/year")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat, vat_daywise_year, VatFormat::Daywise, kYear, "vat days/year")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_daywise_year_sql, kVat, false, true, kYear, "vat days/year")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat, vat_bilwise_year, VatFormat::Billwise, kYear, "vat bills/year")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_bilwise_year_sql, kVat, true, true, kYear, "vat bills/year")
    ->Unit(benchmark::kMillisecond);
// The register as it is filed: one month.
BENCHMARK_CAPTURE(vat, vat_daywise_month, VatFormat::Daywise, kMonth, "vat days/month")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_daywise_month_sql, kVat, false, true, kMonth, "vat days/month")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vat, vat_bilwise_month, VatFormat::Billwise, kMonth, "vat bills/month")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_grouped, vat_bilwise_month_sql, kVat, true, true, kMonth, "vat bills/month")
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
    return qb::bench::twin_mismatches() ? 1 : 0;
}
