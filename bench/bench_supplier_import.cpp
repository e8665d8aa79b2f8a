// Get Data of a supplier's bill file of 500 lines. The SQLite file is made
// here; no Access file with a bill table can be written on this platform, so
// the Access path is measured in its two parts: the helper copying a real Jet
// table larger than a bill (the 830 rows of 14 fields of nwind.mdb's Orders),
// and the read of the copy, which is the SQLite Get Data itself.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "purchases/supplier_bill.h"
#include "supplier_files.h"

namespace {

void BM_GetDataSqlite500Lines(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("supplier.db"));
    qb::testing::SupplierFile(file).lines(500).journal(false, 3, 1500.0, 100.0, QDate(2026, 12, 3));
    qb::purchases::ImportSource src;
    src.scratch_dir = dir.filePath(QStringLiteral("scratch"));
    for (auto _ : state) {
        const auto r = qb::purchases::get_data(file, src);
        if (r.bill.lines.size() != 500) state.SkipWithError("the bill was not read");
        benchmark::DoNotOptimize(r.bill.accounts);
    }
}
BENCHMARK(BM_GetDataSqlite500Lines)->Unit(benchmark::kMillisecond);

void BM_HelperCopiesAJetTableOf830Rows(benchmark::State& state) {
    QString nwind;
    for (const char* up : {"/../shared/fixtures/access", "/../../shared/fixtures/access"}) {
        const QString d = QDir::cleanPath(QStringLiteral(QB_PROJECT_DIR) + QLatin1String(up));
        if (QFile::exists(d + QStringLiteral("/nwind.mdb")))
            nwind = d + QStringLiteral("/nwind.mdb");
    }
    if (nwind.isEmpty()) {
        state.SkipWithError("no ../shared/fixtures/access/nwind.mdb");
        return;
    }
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("orders.db"));
    for (auto _ : state) {
        QFile::remove(copy);
        QProcess helper;
        helper.start(qb::purchases::mdb_copy_program(), {nwind, copy, QStringLiteral("Orders")});
        if (!helper.waitForFinished(30000) || helper.exitCode() != 0)
            state.SkipWithError("the helper failed");
    }
}
BENCHMARK(BM_HelperCopiesAJetTableOf830Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
