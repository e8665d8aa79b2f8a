// The VAT tools on the five-year file (500,000 lots, 2,500,000 bill lines),
// each beside its hand-written twin: the rates of each kind of entry, the
// entries at one rate printed through the kind's layout, Do Changes over
// 200,000 lots, and the preparation of a file from an old edition's data
// (20,000 products, 100,000 lots); and the first page of the purchases at a
// rate on screen, in the preview. Everything runs on one working copy, made
// as the program has its files (brought up to the current tables and indexes
// by the login's upgrade, without the planner statistics that the cached file
// carries and no file of the program does) and deleted at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/report/report_control.h"
#include "core/schema/template.h"
#include "core/schema/upgrade.h"
#include "five_years.h"
#include "ui/report_preview.h"
#include "vat/preparation.h"
#include "vat/reprice.h"
#include "vat/vat_tools.h"

namespace {

using qb::vat::EntryKind;

QString g_copy;     // the working copy
QString g_scratch;  // a program directory for the preparation

QString layout_path(const QString& name) {
    return QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(name);
}

void rates(benchmark::State& state, EntryKind kind) {
    size_t n = 0;
    for (auto _ : state) {
        const auto r = qb::vat::rates_entered(g_copy, kind);
        if (!r.outcome.ok && !r.rates.empty()) state.SkipWithError("read failed");
        n = r.rates.size();
    }
    state.counters["rates"] = double(n);
}

void rates_sql(benchmark::State& state, const char* sql) {
    int n = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(g_copy, qb::db::OpenMode::SharedReadOnly);
        qb::db::Statement st(*db, QString::fromLatin1(sql));
        n = 0;
        while (st.step()) ++n;
    }
    state.counters["rates"] = n;
}

// The entries at 5 % through the kind's layout, their pages handed on as
// they are made, as the preview takes them: every page, or (first_page) the
// time until the first page is laid out, the run stopped there.
void run_details(benchmark::State& state, EntryKind kind, bool first_page) {
    int rows = 0, pages = 0, page_rows = 0;
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        crpt.report_file_name = layout_path(qb::vat::details_layout(kind));
        crpt.data_files[0] = g_copy;
        crpt.selection_formula = qb::vat::details_selection(kind, 5);
        QString error;
        bool stopped = false;
        pages = 0;
        const auto doc = qb::report::render(
            crpt, &error,
            [&](const qb::report::Document& so_far) {
                if (++pages == 1) {
                    page_rows = 0;
                    for (const auto& l : so_far.pages.front().lines)
                        page_rows += l.kind == qb::report::Line::Kind::Detail;
                }
                return !first_page;
            },
            &stopped);
        if (!doc && !(first_page && stopped)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        rows = first_page ? page_rows : doc->records;
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
}

void details(benchmark::State& state, EntryKind kind) { run_details(state, kind, false); }
void details_first_page(benchmark::State& state, EntryKind kind) { run_details(state, kind, true); }

// The hand-written statement: every row, or (limit) the first page's rows.
void run_details_sql(benchmark::State& state, const char* sql, int limit) {
    int rows = 0;
    for (auto _ : state) {
        auto db = qb::db::open_with_retry(g_copy, qb::db::OpenMode::SharedReadOnly);
        qb::db::Statement st(*db, QString::fromLatin1(sql));
        st.bind_all({4.995, 5.005});
        rows = 0;
        double sum = 0;
        while ((limit == 0 || rows < limit) && st.step()) {
            const auto r = st.row();
            sum += r.at(r.size() - 1).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = rows;
}

void details_sql(benchmark::State& state, const char* sql) { run_details_sql(state, sql, 0); }

constexpr const char* kPurchasesAt =
    "SELECT i.pur_bill_no, i.pur_bill_dt, s.Name, m.mname, i.batch, "
    "i.pur_sqty + i.pur_fqty, i.pur_rate, i.ch_vat, i.pur_sqty * i.pur_rate "
    "FROM inventory i LEFT JOIN medicines m ON m.mcode = i.mcode "
    "LEFT JOIN ledger_acts s ON s.code = i.sup_code "
    "WHERE i.op < 2 AND i.ch_vat >= ? AND i.ch_vat < ? "
    "ORDER BY i.pur_bill_dt, i.pur_bill_no, i.counter";

// The hand-written statement until it has handed over as many rows as the
// layout's first page holds (the argument; see the first-page run's counter).
void purchases_first_page_sql(benchmark::State& state) {
    run_details_sql(state, kPurchasesAt, static_cast<int>(state.range(0)));
}

// The purchases at 5 % run to the preview as the window runs them, in the
// main window's area on screen: the time until the first page is painted
// (the counter `first_page_ms`) and until the run has handed over its last
// page (the benchmark's time).
QMdiArea* g_area = nullptr;

class FirstPaint : public QObject {
  public:
    QElapsedTimer clock;
    qint64 at = -1;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (at < 0 && e->type() == QEvent::Paint && o->objectName() == u"Page")
            at = clock.elapsed();
        return false;
    }
};

void details_on_screen(benchmark::State& state) {
    double first = 0;
    int n = 0;
    for (auto _ : state) {
        qb::report::ReportControl crpt;
        crpt.report_file_name = layout_path(qb::vat::details_layout(EntryKind::Purchases));
        crpt.data_files[0] = g_copy;
        crpt.selection_formula = qb::vat::details_selection(EntryKind::Purchases, 5);
        FirstPaint paint;
        qApp->installEventFilter(&paint);
        paint.clock.start();
        const bool ok = crpt.run();
        qApp->removeEventFilter(&paint);
        if (!ok || paint.at < 0) {
            state.SkipWithError(ok ? "no page painted" : qPrintable(crpt.last_error()));
            return;
        }
        first += static_cast<double>(paint.at);
        ++n;
        state.PauseTiming();
        g_area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["first_page_ms"] = n ? first / n : 0;
}

// 200,000 lots are moved between 12.5 and 13.5 and back, one event each.
void do_changes(benchmark::State& state) {
    bool up = true;
    qint64 changed = 0;
    for (auto _ : state) {
        const auto r = qb::vat::change_vat_rate(g_copy, 1, up ? 12.5 : 13.5, up ? 13.5 : 12.5);
        if (!r.outcome.ok) state.SkipWithError(r.outcome.message.text.toStdString().c_str());
        changed = r.changed;
        up = !up;
    }
    state.counters["lots"] = double(changed);
}

void do_changes_sql(benchmark::State& state) {
    bool up = true;
    int changed = 0;
    for (auto _ : state) {
        auto db = qb::db::Database::open(g_copy, qb::db::OpenMode::Exclusive);
        const double from = up ? 12.5 : 13.5, to = up ? 13.5 : 12.5;
        changed = db->exec(
            QStringLiteral(
                "UPDATE inventory SET unit_rate = CAST(ROUND(mrp / CAST(m.packing AS REAL) "
                "/ ?) AS INTEGER), ch_vat = ? FROM medicines m WHERE m.mcode = "
                "inventory.mcode AND CAST(m.packing AS REAL) > 0 AND inventory.ch_vat = ?"),
            {(100.0 + to) / 100.0, to, from});
        db->close();
        up = !up;
    }
    state.counters["lots"] = changed;
}

// An old edition's file: 20,000 products and 100,000 lots in hand, with
// their makers and categories, laid out as the old tables.
QString make_old_file() {
    const QString old = QDir(g_scratch).filePath(QStringLiteral("old.db"));
    QFile::remove(old);
    auto db = qb::db::Database::create(old);
    db->exec_script(QStringLiteral("ATTACH '%1' AS f").arg(g_copy));
    db->exec_script(QStringLiteral(
        "CREATE TABLE category AS SELECT code, Name FROM f.category;"
        "CREATE TABLE manufacturers AS SELECT man_code, man_name, shortname, sup1, sup2, sup3 "
        "FROM f.manufacturers;"
        "CREATE TABLE medicines AS SELECT mcode, mname, packing, manufacturer, category, ext2, "
        "stock_Level, com, discontinue FROM f.medicines;"
        "CREATE TABLE inventory AS SELECT counter, mcode, batch, exp_dt, packing, pur_sqty, "
        "pur_fqty, money_to_number(pur_rate) AS pur_rate, extra1, sale_rate, "
        "money_to_number(mrp) AS mrp, money_to_number(unit_rate) AS unit_rate, "
        "a_sqty + 1 AS a_sqty, sup_code, pur_bill_no, pur_bill_dt FROM f.inventory "
        "WHERE sup_code <> -1 ORDER BY counter LIMIT 100000;"
        "CREATE TABLE compose AS SELECT Type, Description FROM f.compose;"
        "DETACH f;"));
    return old;
}

void preparation(benchmark::State& state) {
    const QString old = make_old_file();
    qint64 lots = 0, products = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString company = QDir(g_scratch).filePath(QStringLiteral("prep.qdt"));
        QFile::remove(company);
        qb::schema::make_template(company);
        state.ResumeTiming();
        qb::vat::PrepareRequest req;
        req.old_file = old;
        qb::purchases::ImportSource src;
        src.scratch_dir = qb::scratch_dir(g_scratch);
        const auto r = qb::vat::prepare_for_vat(company, 1, req, src);
        if (!r.outcome.ok) state.SkipWithError(r.outcome.message.text.toStdString().c_str());
        lots = r.counts.batches;
        products = r.counts.products;
    }
    state.counters["lots"] = double(lots);
    state.counters["products"] = double(products);
}

}  // namespace

BENCHMARK_CAPTURE(rates, credit_notes, EntryKind::CreditNotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates_sql, credit_notes_sql,
                  "SELECT DISTINCT ch_vat FROM inventory WHERE op = 3 AND sup_code <> -1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates, purchases, EntryKind::Purchases)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates_sql, purchases_sql, "SELECT DISTINCT ch_vat FROM inventory WHERE op < 2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates, sales, EntryKind::Sales)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates_sql, sales_sql, "SELECT DISTINCT vat_tax FROM bills")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates, delivery_notes, EntryKind::DeliveryNotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates_sql, delivery_notes_sql,
                  "SELECT DISTINCT ch_vat FROM inventory WHERE op = 4")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(details, credit_notes, EntryKind::CreditNotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(details_sql, credit_notes_sql,
                  "SELECT i.pur_bill_no, i.pur_bill_dt, i.cr_name, m.mname, i.batch, "
                  "i.pur_sqty + i.pur_fqty, i.pur_rate, i.ch_vat, i.pur_sqty * i.pur_rate "
                  "FROM inventory i LEFT JOIN medicines m ON m.mcode = i.mcode "
                  "WHERE i.op = 3 AND i.sup_code <> -1 AND i.ch_vat >= ? AND i.ch_vat < ? "
                  "ORDER BY i.pur_bill_dt, i.pur_bill_no, i.counter")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(details, purchases, EntryKind::Purchases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(details_sql, purchases_sql, kPurchasesAt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(details_first_page, purchases, EntryKind::Purchases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(purchases_first_page_sql)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(details_on_screen)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(do_changes)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(do_changes_sql)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(preparation)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMdiArea area;
    area.resize(1280, 760);
    area.show();
    g_area = &area;
    qb::ui::install_report_destinations();
    qb::ui::set_report_preview_area(&area);
    QTemporaryDir dir;
    qb::module1().program_dir = dir.path();
    g_scratch = dir.path();
    // The working copy, named for its owner, as the login leaves it, with
    // 200,000 of its lots at 12.5 % for Do Changes.
    g_copy = QDir(qb::bench::data_dir()).filePath(QStringLiteral("W_vat_working.qdt"));
    QFile::remove(g_copy);
    if (!QFile::copy(qb::bench::five_year_file(), g_copy)) return 1;
    QFile::setPermissions(g_copy, QFile::ReadOwner | QFile::WriteOwner);
    qb::bench::drop_statistics(g_copy);
    {
        auto db = qb::db::Database::open(g_copy, qb::db::OpenMode::Exclusive);
        qb::schema::upgrade_company_file(*db);
        db->exec(
            QStringLiteral("UPDATE inventory SET ch_vat = 12.5 WHERE counter IN "
                           "(SELECT counter FROM inventory WHERE op = 0 ORDER BY counter "
                           "LIMIT 200000)"));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* end : {"", "-journal"}) QFile::remove(g_copy + QLatin1String(end));
    return 0;
}
