// A registered purchase bill reopened for change on five years of data
// (500,000 batches, 2,000,000 journal rows): the busiest supplier's list of
// previous bills, and a 60-line bill loaded (its batches locked in one
// transaction, its grid rows and its journal rows read back). The lock is
// released after each load, outside the timing.
#include <benchmark/benchmark.h>

#include "core/db/database.h"
#include "five_years.h"
#include "purchase_bills.h"
#include "purchases/purchase_register.h"
#include "purchases/stock_documents.h"

namespace {

constexpr int kLines = 60;

struct WorkingFile {
    qb::bench::RemovedAtExit copy{qb::bench::working_copy(qb::bench::five_year_file())};
    const QString& path = copy.path;
    qint64 supplier = 0;
    qint64 prno = 0;
    QString bill_no = QStringLiteral("MD/REOPEN");
    WorkingFile() {
        {
            auto db = qb::db::Database::open(path, qb::db::OpenMode::SharedReadOnly);
            // the supplier with the most purchase batches
            supplier = db->scalar(QStringLiteral("SELECT sup_code FROM inventory WHERE op = 0 AND "
                                                 "sup_code > 0 GROUP BY sup_code ORDER BY count(*) "
                                                 "DESC LIMIT 1"))
                           .toLongLong();
        }
        std::vector<qint64> products;
        for (int i = 0; i < kLines; ++i) products.push_back(1 + (i * 331) % 20000);
        prno = qb::purchases::register_bill(
                   path, qb::bench::purchase_bill(qb::bench::key_purchase_lines(path, products),
                                                  supplier, bill_no))
                   .prno;
    }
};

WorkingFile& working() {
    static WorkingFile w;
    return w;
}

std::array<qint64, qb::purchases::kPostingBoxes> default_accounts() {
    std::array<qint64, qb::purchases::kPostingBoxes> a{};
    for (size_t i = 0; i < a.size(); ++i) a[i] = qb::purchases::posting_boxes()[i].account;
    return a;
}

void BM_PreviousBillsOfTheBusiestSupplier(benchmark::State& state) {
    WorkingFile& w = working();
    size_t listed = 0;
    for (auto _ : state) {
        const qb::purchases::DocumentList l = qb::purchases::previous_documents(
            w.path, qb::purchases::Window::Purchase, true, w.supplier);
        listed = l.items.size();
        if (listed == 0) state.SkipWithError("no bill listed");
    }
    state.counters["bills"] = static_cast<double>(listed);
}

void BM_ReopenASixtyLineBill(benchmark::State& state) {
    WorkingFile& w = working();
    if (w.prno == 0) state.SkipWithError("the bill was not registered");
    const auto accounts = default_accounts();
    for (auto _ : state) {
        const qb::purchases::LoadedBill b = qb::purchases::load_bill(
            w.path, qb::purchases::BillChoice{w.prno, w.bill_no}, w.supplier, accounts, false, 1);
        state.PauseTiming();
        if (!b.outcome.ok || b.rows.size() != kLines)
            state.SkipWithError(qPrintable(b.outcome.message.text));
        qb::purchases::release_locks(b.doc.locked, w.path);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_PreviousBillsOfTheBusiestSupplier)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ReopenASixtyLineBill)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_MAIN();
