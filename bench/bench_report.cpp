// A grouped report of the stock lots of 400 products (about 10,000 of the
// five-year file's batches) rendered to PDF: read through the data layer,
// joined, selected, grouped by product with totals, laid out and written as a
// PDF. Also the same run up to the laid-out document only.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <random>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "five_years.h"

namespace {

// Goes into the select line as text, where <= keeps codes up to and including 400. Raising it adds
// lots, groups and pages to both benchmarks.
constexpr int kProducts = 400;

// Owns the temporary directory that holds the layout and the PDF. The global program_dir points
// into it, so it has to outlive every render.
struct Fixture {
    QTemporaryDir dir;
    QString company;
    Fixture() {
        qb::module1().program_dir = dir.path();
        // Read only: the report never writes to its file.
        company = qb::bench::program_file();
        // The file is closed when f leaves the constructor, so the layout is complete on disk
        // before a benchmark can render it.
        QFile f(dir.filePath(QStringLiteral("stk_bench.qrb")));
        f.open(QIODevice::WriteOnly);
        f.write(
            "report width=80 lines=60\n"
            "formula hd : 'Stock Now Grouped By Product + Packing'\n"
            "formula med_pac : {medicines.mname} + ' ' + {medicines.packing}\n"
            "title : {@hd}\n"
            "table inventory file=0\n"
            "join medicines file=0 : {inventory.mcode} = {medicines.mcode}\n"
            "select : {inventory.a_sqty}>0 and {inventory.mcode}<=" +
            QByteArray::number(kProducts) +
            "\n"
            "group : {@med_pac}\n"
            "sort : {inventory.exp_dt}\n"
            "column width=12 head=\"Batch\" : {inventory.batch}\n"
            "column width=8 head=\"Expiry\" mask=\"MM/yyyy\" : {inventory.exp_dt}\n"
            "column width=9 head=\"Stock\" mask=\"#####0\" total : {inventory.a_sqty}\n"
            "column width=12 head=\"Unit Rate\" mask=\"#######0.00\" : {inventory.unit_rate}\n"
            "column width=14 head=\"Value\" mask=\"##########0.00\" total : "
            "{inventory.a_sqty}*{inventory.unit_rate}\n");
    }
    // Names the layout without a path, which relies on program_dir set by the constructor. The
    // formula text addresses hd, the one the layout's title prints.
    qb::report::ReportControl control() const {
        qb::report::ReportControl c;
        c.report_file_name = QStringLiteral("stk_bench.qrb");
        c.data_files[0] = company;
        c.formulas[0] = QStringLiteral("hd='Stock Now'");
        return c;
    }
};

// Built on the first call, which both benchmarks make before their timed loop, so the setup is not
// measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Each pass times the render, the PDF writing and the file's removal. The page count is that of
// the last pass.
void BM_GroupedReportToPdf(benchmark::State& state) {
    Fixture& f = fixture();
    const qb::report::ReportControl c = f.control();
    int pages = 0;
    for (auto _ : state) {
        QString error;
        auto doc = qb::report::render(c, &error);
        if (!doc) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        const QString path = f.dir.filePath(QStringLiteral("out.pdf"));
        if (!qb::report::write_pdf(*doc, path, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        pages = static_cast<int>(doc->pages.size());
        QFile::remove(path);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GroupedReportToPdf)->Unit(benchmark::kMillisecond);

// Uses the same control as the PDF run, so the difference between the two times is roughly the
// cost of writing and removing the PDF.
void BM_GroupedReportLaidOut(benchmark::State& state) {
    Fixture& f = fixture();
    const qb::report::ReportControl c = f.control();
    for (auto _ : state) {
        QString error;
        auto doc = qb::report::render(c, &error);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_GroupedReportLaidOut)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QGuiApplication, which reads the variable when constructed. A platform
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
