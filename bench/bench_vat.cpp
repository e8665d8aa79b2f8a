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
#include <cmath>
#include <limits>
#include <optional>

#include "bare_sqlite.h"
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
    qb::bench::Rows rows;
    for (auto _ : state) {
        const auto r = qb::vat::rates_entered(g_copy, kind);
        if (!r.outcome.ok && !r.rates.empty()) state.SkipWithError("read failed");
        rows = {};
        for (double v : r.rates) rows.add_number(v);
    }
    qb::bench::same_rows(state, "rates/" + std::to_string(int(kind)), rows);
}

// The least value of a column above `above` (a seek on an index), or none.
std::optional<double> next_value(sqlite3_stmt* st, double above) {
    sqlite3_reset(st);
    sqlite3_bind_double(st, sqlite3_bind_parameter_count(st), above);
    if (sqlite3_step(st) != SQLITE_ROW || sqlite3_column_type(st, 0) == SQLITE_NULL) return {};
    return sqlite3_column_double(st, 0);
}

// The rates of a kind as they are listed (to the cent, each once, ascending):
// the distinct kinds between `op_from` and `op_to`, then each kind's distinct
// rates, one index seek per value on (op, ch_vat); a credit note's rate
// (`without_np`) only where a lot of it is not an N.P. batch. Sales (op_from
// above op_to) take the bill lines' rates on their own index.
void rates_sql(benchmark::State& state, int op_from, int op_to, bool without_np) {
    const double below_every = -std::numeric_limits<double>::max();
    const auto listed = [](double v) { return std::round(v * 100.0) / 100.0; };
    qb::bench::Rows rows;
    for (auto _ : state) {
        const qb::bench::BareConnection b(g_copy);
        std::vector<double> all;
        if (op_from > op_to) {
            sqlite3_stmt* next =
                qb::bench::bare_prepare(b.db, QStringLiteral("SELECT min(vat_tax) FROM bills "
                                                             "WHERE vat_tax > ?"));
            for (auto v = next_value(next, below_every); v; v = next_value(next, *v))
                all.push_back(*v);
            sqlite3_finalize(next);
        } else {
            sqlite3_stmt* ops = qb::bench::bare_prepare(
                b.db, QStringLiteral("SELECT min(op) FROM inventory WHERE op <= ? AND op > ?"));
            sqlite3_bind_int(ops, 1, op_to);
            sqlite3_stmt* next = qb::bench::bare_prepare(
                b.db, QStringLiteral("SELECT min(ch_vat) FROM inventory WHERE op = ? AND "
                                     "ch_vat > ?"));
            for (auto op = next_value(ops, op_from - 0.5); op; op = next_value(ops, *op)) {
                sqlite3_bind_double(next, 1, *op);
                for (auto v = next_value(next, below_every); v; v = next_value(next, *v))
                    all.push_back(*v);
            }
            sqlite3_finalize(ops);
            sqlite3_finalize(next);
            std::sort(all.begin(), all.end());
        }
        sqlite3_stmt* real = qb::bench::bare_prepare(
            b.db, QStringLiteral("SELECT 1 FROM inventory WHERE op >= ? AND op <= ? AND ch_vat "
                                 ">= ? AND ch_vat < ? AND sup_code <> -1 LIMIT 1"));
        rows = {};
        double last = std::numeric_limits<double>::quiet_NaN();
        for (double v : all) {
            const double r = listed(v);
            if (without_np) {
                sqlite3_reset(real);
                qb::bench::bare_bind(real, {qint64(op_from), qint64(op_to), r - 0.005, r + 0.005});
                if (sqlite3_step(real) != SQLITE_ROW) continue;
            }
            if (r == last) continue;
            rows.add_number(r);
            last = r;
        }
        sqlite3_finalize(real);
    }
    qb::bench::same_rows(state, "rates/" + std::to_string(state.range(0)), rows);
}

// The entries at 5 % through the kind's layout, their pages handed on as
// they are made, as the preview takes them: every page, or (first_page) the
// time until the first page is laid out, the run stopped there.
void run_details(benchmark::State& state, EntryKind kind, bool first_page) {
    int rows = 0, pages = 0, page_rows = 0;
    qb::bench::Rows listed;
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
        if (!first_page) listed = qb::bench::untimed_column_rows(state, *doc, QStringLiteral("Qty"));
    }
    state.counters["pages"] = pages;
    if (first_page)
        state.counters["rows"] = rows;
    else
        qb::bench::same_rows(state, "details/" + std::to_string(int(kind)), listed);
}

void details(benchmark::State& state, EntryKind kind) { run_details(state, kind, false); }
void details_first_page(benchmark::State& state, EntryKind kind) { run_details(state, kind, true); }

// The hand-written statement on a bare connection, each line's columns made
// into the texts it prints (quantity and rate to two places, the amount from
// the rate in ten-thousandths): every row, or (limit) the first page's rows.
// The rows are the quantities, as the report prints them.
void run_details_sql(benchmark::State& state, const char* sql, int limit, EntryKind kind) {
    qb::bench::Rows rows;
    for (auto _ : state) {
        const qb::bench::BareConnection b(g_copy);
        sqlite3_stmt* st = qb::bench::bare_prepare(b.db, QString::fromLatin1(sql));
        qb::bench::bare_bind(st, {4.995, 5.005});
        rows = {};
        QStringList line;
        while ((limit == 0 || rows.count < limit) && sqlite3_step(st) == SQLITE_ROW) {
            const double qty = sqlite3_column_double(st, 5);
            const double rate = static_cast<double>(sqlite3_column_int64(st, 6)) / 1e4;
            line = {qb::bench::bare_text(st, 0),
                    QDate::fromString(qb::bench::bare_text(st, 1).left(10), Qt::ISODate)
                        .toString(QStringLiteral("dd/MM/yy")),
                    qb::bench::bare_text(st, 2),
                    qb::bench::bare_text(st, 3),
                    qb::bench::bare_text(st, 4),
                    QString::number(qty, 'f', 2),
                    QString::number(rate, 'f', 2),
                    QString::number(sqlite3_column_double(st, 7), 'f', 2),
                    QString::number(sqlite3_column_double(st, 8) * rate, 'f', 2)};
            rows.add_number(qty);
        }
        sqlite3_finalize(st);
    }
    if (limit == 0)
        qb::bench::same_rows(state, "details/" + std::to_string(int(kind)), rows);
    else
        state.counters["rows"] = static_cast<double>(rows.count);
}

void details_sql(benchmark::State& state, const char* sql, EntryKind kind) {
    run_details_sql(state, sql, 0, kind);
}

constexpr const char* kPurchasesAt =
    "SELECT i.pur_bill_no, i.pur_bill_dt, s.Name, m.mname, i.batch, "
    "i.pur_sqty + i.pur_fqty, i.pur_rate, i.ch_vat, i.pur_sqty "
    "FROM inventory i LEFT JOIN medicines m ON m.mcode = i.mcode "
    "LEFT JOIN ledger_acts s ON s.code = i.sup_code "
    "WHERE i.op < 2 AND i.ch_vat >= ? AND i.ch_vat < ? "
    "ORDER BY i.pur_bill_dt, i.pur_bill_no, i.counter";

// The hand-written statement until it has handed over as many rows as the
// layout's first page holds (the argument; see the first-page run's counter).
void purchases_first_page_sql(benchmark::State& state) {
    run_details_sql(state, kPurchasesAt, static_cast<int>(state.range(0)), EntryKind::Purchases);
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
    qb::bench::Rows lots;
    lots.count = changed;
    qb::bench::same_rows(state, "do changes", lots);
}

// The same change on a bare connection: one exclusive transaction and one
// UPDATE joined to the products.
void do_changes_sql(benchmark::State& state) {
    bool up = true;
    int changed = 0;
    for (auto _ : state) {
        const qb::bench::BareConnection b(g_copy, SQLITE_OPEN_READWRITE);
        const double from = up ? 12.5 : 13.5, to = up ? 13.5 : 12.5;
        sqlite3_exec(b.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = qb::bench::bare_prepare(
            b.db, QStringLiteral(
                      "UPDATE inventory SET unit_rate = CAST(ROUND(mrp / CAST(m.packing AS REAL) "
                      "/ ?) AS INTEGER), ch_vat = ? FROM medicines m WHERE m.mcode = "
                      "inventory.mcode AND CAST(m.packing AS REAL) > 0 AND inventory.ch_vat = ?"));
        qb::bench::bare_bind(st, {(100.0 + to) / 100.0, to, from});
        if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(b.db));
        sqlite3_finalize(st);
        changed = sqlite3_changes(b.db);
        sqlite3_exec(b.db, "COMMIT", nullptr, nullptr, nullptr);
        up = !up;
    }
    qb::bench::Rows lots;
    lots.count = changed;
    qb::bench::same_rows(state, "do changes", lots);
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

// The argument of a twin names its kind's key, as the program's side does.
BENCHMARK_CAPTURE(rates, credit_notes, EntryKind::CreditNotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates_sql, credit_notes_sql, 3, 3, true)
    ->Arg(int(EntryKind::CreditNotes))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates, purchases, EntryKind::Purchases)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates_sql, purchases_sql, std::numeric_limits<int>::min(), 1, false)
    ->Arg(int(EntryKind::Purchases))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates, sales, EntryKind::Sales)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates_sql, sales_sql, 1, 0, false)
    ->Arg(int(EntryKind::Sales))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates, delivery_notes, EntryKind::DeliveryNotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rates_sql, delivery_notes_sql, 4, 4, false)
    ->Arg(int(EntryKind::DeliveryNotes))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(details, credit_notes, EntryKind::CreditNotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(details_sql, credit_notes_sql,
                  "SELECT i.pur_bill_no, i.pur_bill_dt, i.cr_name, m.mname, i.batch, "
                  "i.pur_sqty + i.pur_fqty, i.pur_rate, i.ch_vat, i.pur_sqty "
                  "FROM inventory i LEFT JOIN medicines m ON m.mcode = i.mcode "
                  "WHERE i.op = 3 AND i.sup_code <> -1 AND i.ch_vat >= ? AND i.ch_vat < ? "
                  "ORDER BY i.pur_bill_dt, i.pur_bill_no, i.counter",
                  EntryKind::CreditNotes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(details, purchases, EntryKind::Purchases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(details_sql, purchases_sql, kPurchasesAt, EntryKind::Purchases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// A first page takes about a millisecond: as many runs as the minimum time
// holds, three being too few to tell the two sides apart.
BENCHMARK_CAPTURE(details_first_page, purchases, EntryKind::Purchases)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(purchases_first_page_sql)->Arg(55)->Unit(benchmark::kMillisecond);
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
    return qb::bench::twin_mismatches() ? 1 : 0;
}
