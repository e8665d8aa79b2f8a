// Reports, tickers and the product windows on the shared five-year company
// file: 2,500,000 bill lines (bills of five lines), 500,000 batches, 20,000
// products. Each report figure has its hand-written twin (the same rows by
// one plain query, plus the same PDF writing), so the ratio reads directly.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>

#include "bare_sqlite.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "core/rate_of_sale.h"
#include "core/report/document.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "core/schema/upgrade.h"
#include "core/text_rules.h"
#include "five_years.h"
#include "masters/ui/equi.h"
#include "masters/ui/mod_med.h"
#include "peak_memory.h"
#include "shell/tickers.h"
#include "twin_check.h"

namespace {

// Days within the file's five years (1 April 2021 to 31 March 2026).
const QDate kToday(2025, 12, 15);

// Shared by the report and window benchmarks. The constructor points the global program_dir and
// data_file_path at the temporary directory and the company file, then gathers the copied and the
// written layouts in that one directory. The object must live as long as anything reads those
// globals.
struct Shop {
    QTemporaryDir dir;
    QString company;
    // The highest cash bill number in the file, used as the upper bound when a random bill is
    // drawn.
    int cash_bills = 0;
    Shop() {
        // Read only: no report writes to its file.
        company = qb::bench::program_file();
        {
            // The inner block lets go of this connection before any report opens the file for
            // itself.
            auto db = qb::db::Database::open(company, qb::db::OpenMode::SharedReadOnly);
            cash_bills = static_cast<int>(
                db->scalar(QStringLiteral("SELECT max(inv_no_cash) FROM bills")).toLongLong());
        }
        qb::module1().program_dir = dir.path();
        qb::module1().data_file_path = company;
        // Copied in so that the product's own layouts, such as s1e.qrb and med_list.qrb, are found
        // beside the two written below.
        const QDir layouts(QStringLiteral(QB_LAYOUTS_DIR));
        for (const QString& f : layouts.entryList(QDir::Files))
            QFile::copy(layouts.filePath(f), dir.filePath(f));
        QFile month(dir.filePath(QStringLiteral("bench_month.qrb")));
        month.open(QIODevice::WriteOnly);
        month.write(
            "report width=80 lines=60\n"
            "formula hd : 'Bill lines'\n"
            "title : {@hd}\n"
            "table bills file=0\n"
            "join medicines file=0 left : {bills.medcode} = {medicines.mcode}\n"
            "sort : {bills.count}\n"
            "column width=8 head=\"Bill\" : {bills.inv_no_cash}\n"
            "column width=8 head=\"Date\" : {bills.inv_date}\n"
            "column width=24 head=\"Product\" : {medicines.mname}\n"
            "column width=8 head=\"Batch\" : {bills.batch}\n"
            "column width=6 head=\"Qty\" mask=\"####0\" total : {bills.sqty}\n"
            "column width=12 head=\"Rate\" mask=\"#######0.00\" : {bills.rate}\n");
        month.close();
        QFile year(dir.filePath(QStringLiteral("bench_year.qrb")));
        year.open(QIODevice::WriteOnly);
        // The value is worked out line by line and then totalled, so a group's figure is the sum
        // of quantity times rate, not total quantity times a single rate.
        year.write(
            "report width=80 lines=60 summary\n"
            "title : 'Sales by manufacturer'\n"
            "table bills file=0\n"
            "join medicines file=0 left : {bills.medcode} = {medicines.mcode}\n"
            "group : {medicines.manufacturer}\n"
            "column width=10 head=\"Qty\" mask=\"#######0\" total : {bills.sqty}\n"
            "column width=14 head=\"Value\" mask=\"##########0.00\" total : "
            "{bills.sqty}*{bills.rate}\n");
    }
    // One path serves all the reports, so each run replaces the PDF of the run before.
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
};

// Built on first use. Benchmarks call it before their loop, which keeps the file copying and the
// bill count out of the timings.
Shop& shop() {
    static Shop s;
    return s;
}

// Two ways to reach the tax of a line. With tax_rate 0 or vat_tax other than 4, mrp acts as a
// percentage taken off the rate: rate 100, mrp 10, vat_tax 5 and quantity 2 give (100-10)*.01*5*2
// = 9. Otherwise vat_amt is divided by the packing: 50 over a packing of 10, quantity 2, gives
// 5*.04*2 = 0.4. Both mrp and packing are text, hence tonumber.
const QString kVamt = QStringLiteral(
    "vamt=if {bills.tax_rate}=0 or {bills.vat_tax}<>4 then "
    "(({bills.rate}-({bills.rate}*tonumber({bills.mrp})/100))*.01*{bills.vat_tax})*{bills.sqty} "
    "else ({bills.vat_amt}/tonumber({medicines.packing}))*.04*{bills.sqty}");

// The run of one report to PDF, as the printer destination without a printer does.
void run_to_pdf(benchmark::State& state, qb::report::ReportControl& c) {
    QString error;
    QElapsedTimer t;
    t.start();
    auto doc = qb::report::render(c, &error);
    // Taken before the PDF is written, so the counter covers only reading and layout.
    const double layout_ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    // The order of the test matters: a failed render leaves no document to dereference, and the
    // error text then comes from whichever step failed.
    if (!doc || !qb::report::write_pdf(*doc, shop().pdf(), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Counters are assigned, not added up, so after several passes they show the last one.
    state.counters["records"] = doc->records;
    state.counters["read_layout_ms"] = layout_ms;  // the rest is the PDF writing
}

using qb::bench::peak_mb;
using qb::bench::reset_peak;

// Draws a new bill in each pass, so the time is spread over the whole file instead of one bill
// whose pages are already cached. The fixed seed gives the hand-written twin the same series of
// bills.
void BM_ReprintOneBill(benchmark::State& state) {
    Shop& s = shop();
    std::mt19937 rng(3);
    double peak = 0;
    for (auto _ : state) {
        qb::report::ReportControl c;
        c.report_file_name = s.dir.filePath(QStringLiteral("s1e.qrb"));
        c.data_files[0] = s.company;
        c.formulas[0] = kVamt;
        // The remainder runs from 0 to cash_bills-1, so adding 1 gives a number from 1 to
        // cash_bills. With 1000 bills, a draw of 2999 gives 999+1 = 1000.
        c.selection_formula =
            QStringLiteral("{bills.inv_no_cash}=") +
            qb::report::number_literal(
                1 + static_cast<int>(rng() % static_cast<unsigned>(s.cash_bills)));
        // Reset in each pass after the control is filled, so the peak belongs to the report run
        // alone. The largest of the passes is kept.
        reset_peak();
        run_to_pdf(state, c);
        peak = std::max(peak, peak_mb());
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ReprintOneBill)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same lines by one plain indexed query, and the same PDF writing.
void BM_ReprintOneBillHandWritten(benchmark::State& state) {
    Shop& s = shop();
    std::mt19937 rng(3);
    qb::report::ReportControl c;
    c.report_file_name = s.dir.filePath(QStringLiteral("s1e.qrb"));
    c.data_files[0] = s.company;
    c.formulas[0] = kVamt;
    c.selection_formula = QStringLiteral("{bills.inv_no_cash}=7");
    QString error;
    // Rendered once, outside the timing, for bill 7. Every pass writes this same document while
    // the query reads the drawn bill, so the loop times a plain read plus PDF writing without the
    // report engine's layout.
    const auto doc = qb::report::render(c, &error);
    for (auto _ : state) {
        // Opening and closing count in each pass, since the report run is also given a file name
        // and not an open connection.
        auto db = qb::db::Database::open(s.company, qb::db::OpenMode::SharedReadOnly);
        // super is joined without a condition, which puts the company's name and address on each
        // line. The left join keeps bill lines whose product is not found.
        const auto rows = db->query(
            QStringLiteral("SELECT b.*, m.mname, m.packing, s.co_name, s.addr1, s.addr2, s.city "
                           "FROM bills b LEFT JOIN medicines m ON m.mcode = b.medcode, super s "
                           "WHERE b.inv_no_cash = ? ORDER BY b.count"),
            {1 + static_cast<int>(rng() % static_cast<unsigned>(s.cash_bills))});
        benchmark::DoNotOptimize(rows.size());
        db->close();
        qb::report::write_pdf(*doc, s.pdf(), &error);
    }
}
BENCHMARK(BM_ReprintOneBillHandWritten)->Unit(benchmark::kMillisecond)->MinTime(2);

// The selection narrows five years of lines to March 2024. The repeat count is fixed at 3, so the
// library does not choose it from the run time.
void BM_OneMonthOfBillLines(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        qb::report::ReportControl c;
        c.report_file_name = QStringLiteral("bench_month.qrb");
        c.data_files[0] = s.company;
        c.selection_formula =
            QStringLiteral("{bills.inv_date} in date(2024,03,01) to date(2024,03,31)");
        run_to_pdf(state, c);
    }
}
BENCHMARK(BM_OneMonthOfBillLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// A year's sales summed by manufacturer: about 500,000 lines into 400 groups.
void BM_YearSummaryToPdf(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        qb::report::ReportControl c;
        c.report_file_name = QStringLiteral("bench_year.qrb");
        c.data_files[0] = s.company;
        // The fourth of the file's five April to March years, so the selection has to leave out
        // lines both before and after it.
        c.selection_formula =
            QStringLiteral("{bills.inv_date} in date(2024,04,01) to date(2025,03,31)");
        run_to_pdf(state, c);
    }
}
BENCHMARK(BM_YearSummaryToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Sets no selection formula, so whatever narrowing there is comes from the layout itself.
void BM_ProductListToPdf(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        qb::report::ReportControl c;
        c.report_file_name = QStringLiteral("med_list.qrb");
        c.data_files[0] = s.company;
        run_to_pdf(state, c);
    }
}
BENCHMARK(BM_ProductListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tickers read a working copy brought up to the declared indexes, as the
// login's upgrade does.
struct TickerFile {
    QString path;
    TickerFile() {
        // The upgrade writes to the file, so it works on a copy and the shared five-year file
        // stays as it was.
        path = qb::bench::working_copy(qb::bench::five_year_file());
        auto db = qb::db::Database::open(path, qb::db::OpenMode::Exclusive);
        qb::schema::upgrade_company_file(*db);
        // The exclusive connection has to be closed before the tickers and their twins open the
        // file by path.
        db->close();
    }
    ~TickerFile() { QFile::remove(path); }
};

// Built once and used by both ticker benchmarks, so they read the same upgraded file. The
// reference stays valid until the program ends, when the copy is removed.
const QString& ticker_file() {
    static TickerFile f;
    return f.path;
}

// The argument is cast straight to TickerKind, so 0, 1 and 2 must stay in step with the twin
// below, which treats them as expiry, short and excess.
void BM_Ticker(benchmark::State& state) {
    const auto kind = static_cast<qb::shell::TickerKind>(state.range(0));
    const QString& file = ticker_file();
    qb::bench::Rows rows;
    for (auto _ : state) {
        const auto l = qb::shell::ticker_list(kind, file, kToday);
        // Emptied in each pass, so only the last pass's lines are compared and the number of
        // passes does not matter.
        rows = {};
        for (const QString& line : l.lines) rows.add_text(line);
    }
    // The twin uses the same key for the same kind, which is what ties the two results together. A
    // change in wording or order on one side has to be made on the other.
    qb::bench::same_rows(state, "ticker/" + std::to_string(state.range(0)), rows);
}
BENCHMARK(BM_Ticker)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2);

// Copies the text at once, because SQLite's pointer is good only until the next step or finalize.
// A NULL column gives a null pointer with length 0, and so an empty string.
QString column_text(sqlite3_stmt* st, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                             sqlite3_column_bytes(st, i));
}

// The expiry lines by hand: the batches in stock expiring by the day after a
// month ahead, from the expiry index, joined to their products, each made
// into its line as it comes.
QStringList expiry_lines(sqlite3* db) {
    // From 15 December 2025 this gives 2026-01-16. The query compares with a strict <, so 15
    // January is still included, even when the stored text carries a time after the date. ISO text
    // sorts in date order, so comparing text is enough.
    const std::string limit = kToday.addMonths(1).addDays(1).toString(Qt::ISODate).toStdString();
    const QString sep = QStringLiteral(" \u0081 ");
    QStringList lines;
    sqlite3_stmt* st = nullptr;
    // In SQLite, CROSS JOIN fixes the loop order: inventory is the outer table, so the date
    // condition can use its index and products are looked up by code. Lots without a product drop
    // out. The counter settles the order of lots with equal names.
    sqlite3_prepare_v2(db,
                       "SELECT upper(m.mname), i.batch, i.exp_dt FROM inventory i "
                       "CROSS JOIN medicines m ON m.mcode = i.mcode WHERE i.exp_dt < ? "
                       "AND i.a_sqty > 0 ORDER BY m.mname COLLATE NOCASE, i.counter",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, limit.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        lines << column_text(st, 0) + sep + column_text(st, 1) + sep +
                     QDate::fromString(column_text(st, 2).left(10), Qt::ISODate)
                         .toString(QStringLiteral("MM/yyyy"));
    sqlite3_finalize(st);
    // The notice is a line like the others and is compared with the ticker's result too.
    if (lines.isEmpty()) lines << QStringLiteral("NO EXPIRY ITEMS FOUND.");
    return lines;
}

// The short or excess lines by hand: every lot once in table order, summed
// per product in a hash table (the units per pack read once per packing
// text), then the products in code order, each with the shared rule.
QStringList stock_lines(sqlite3* db, bool short_list) {
    // first holds the earliest vdate as text, and empty means that no date has been seen yet.
    struct Sums {
        double taken = 0, available = 0;
        std::string first;
    };
    std::unordered_map<sqlite3_int64, Sums> sums;
    // Many lots share a packing text, so each distinct text is parsed once and then looked up.
    std::unordered_map<std::string, double> per_pack;
    sqlite3_stmt* st = nullptr;
    // NOT INDEXED forbids an index, so the whole table is read in its own order without jumping
    // between index and rows.
    sqlite3_prepare_v2(db,
                       "SELECT mcode, packing, pur_sqty, pur_fqty, a_sqty, vdate FROM inventory "
                       "NOT INDEXED",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Without this test a NULL code would read as 0 and those lots would be summed as a
        // product of that number.
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) continue;
        Sums& s = sums[sqlite3_column_int64(st, 0)];
        const std::string packing(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                  static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        auto upp = per_pack.find(packing);
        if (upp == per_pack.end())
            upp = per_pack.emplace(packing, qb::val(QString::fromStdString(packing))).first;
        // Purchases, free quantity included, are counted in packs and turned into units: 10 bought
        // plus 2 free at 15 per pack add 180. a_sqty is added as it stands, so it must already be
        // in units.
        s.taken += (sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3)) * upp->second;
        s.available += sqlite3_column_double(st, 4);
        if (sqlite3_column_type(st, 5) != SQLITE_NULL) {
            const char* d = reinterpret_cast<const char*>(sqlite3_column_text(st, 5));
            // Compared as text, which finds the earliest date for ISO values: 2024-03-01 sorts
            // before 2024-11-05. The assignment copies the text, so it outlives the row.
            if (s.first.empty() || s.first > d) s.first = d;
        }
    }
    sqlite3_finalize(st);
    QStringList lines;
    sqlite3_prepare_v2(db, "SELECT mcode, mname FROM medicines ORDER BY mcode", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto it = sums.find(sqlite3_column_int64(st, 0));
        // A product without any lot gets no line, not even in the short list.
        if (it == sums.end()) continue;
        qb::ProductOutflow p;
        p.taken = it->second.taken;
        p.available = it->second.available;
        // Drops a time after the ten date characters. With no date seen the text is empty and the
        // rule receives an invalid QDate.
        p.first_input =
            QDate::fromString(QString::fromStdString(it->second.first).left(10), Qt::ISODate);
        // Both rules return an optional, and no value means the product does not belong in the
        // list. The cast then drops any fraction, so 12.7 units print as 12.
        const auto units = short_list ? qb::units_short_of(p, kToday, qb::kShortDays)
                                      : qb::units_beyond(p, kToday, qb::kExcessDays);
        if (units)
            lines << column_text(st, 1) + QStringLiteral("/ ") +
                         QString::number(static_cast<qint64>(*units));
    }
    sqlite3_finalize(st);
    // Tests the lots, not the lines. Stock in which no product is short or in excess gives an
    // empty list, while the notice appears only if no lot with a code was read.
    if (sums.empty()) lines << QStringLiteral("NO INVENTORY RECORDS FOUND.");
    return lines;
}

// The same lines by hand on the bare C API.
void BM_TickerHandWritten(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const QByteArray path = ticker_file().toUtf8();
    qb::bench::Rows rows;
    for (auto _ : state) {
        // The connection is opened and closed within the timing, as the ticker itself starts from
        // a file path.
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db);
        const QStringList lines = kind == 0 ? expiry_lines(db) : stock_lines(db, kind == 1);
        sqlite3_close(db);
        rows = {};
        for (const QString& line : lines) rows.add_text(line);
    }
    qb::bench::same_rows(state, "ticker/" + std::to_string(kind), rows);
}
BENCHMARK(BM_TickerHandWritten)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2);

// Times construction, showing and one round of pending events, which lets the window handle what
// showing it has queued.
template <typename Window>
void BM_OpenWindow(benchmark::State& state) {
    // Called for its effect: the global paths must be set before a window is constructed. The
    // build falls outside the timed loop.
    shop();
    for (auto _ : state) {
        auto* w = new Window();
        w->show();
        QApplication::processEvents();
        // Destruction is kept out of the figure, yet each window is deleted before the next is
        // made, so they do not pile up.
        state.PauseTiming();
        delete w;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindow<qb::masters::mod_med>)
    ->Name("BM_Open/mod_med")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_OpenWindow<qb::masters::equi>)
    ->Name("BM_Open/equi")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // Set without looking at the caller's value, and before QApplication reads it, so the windows
    // never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Makes default-constructed QLocale objects format numbers and dates the same way on every
    // machine, which keeps output and timings comparable.
    QLocale::setDefault(QLocale::c());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
