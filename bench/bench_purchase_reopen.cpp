// A registered purchase bill reopened for change on five years of data
// (500,000 batches, 2,000,000 journal rows): the busiest supplier's list of
// previous bills, and a 60-line bill loaded (its batches locked in one
// transaction, its grid rows and its journal rows read back). The lock is
// released after each load, outside the timing.
#include <benchmark/benchmark.h>

#include <QFile>

#include "core/db/database.h"
#include "five_years.h"
#include "purchases/purchase_register.h"
#include "purchases/stock_documents.h"

namespace {

constexpr int kLines = 60;

struct WorkingFile {
    QString path;
    qint64 supplier = 0;
    qint64 prno = 0;
    QString bill_no = QStringLiteral("MD/REOPEN");
    WorkingFile() {
        path = qb::bench::working_copy(qb::bench::five_year_file());
        auto db = qb::db::Database::open(path, qb::db::OpenMode::Exclusive);
        // the supplier with the most purchase batches
        supplier = db->scalar(QStringLiteral("SELECT sup_code FROM inventory WHERE op = 0 AND "
                                             "sup_code > 0 GROUP BY sup_code ORDER BY count(*) "
                                             "DESC LIMIT 1"))
                       .toLongLong();
        const qint64 srno =
            db->scalar(QStringLiteral("SELECT coalesce(max(srno), 0) + 1 FROM inventory"))
                .toLongLong();
        qb::db::Statement st(
            *db, QStringLiteral("INSERT INTO inventory (mcode, batch, exp_dt, packing, pur_sqty, "
                                "pur_fqty, pur_rate, sale_rate, a_sqty, sup_code, op, srno, "
                                "usercode, mrp, unit_rate, extra1, vdate, tax_type2, tax_type3) "
                                "VALUES (?, 'NEW', '2028-06-01', '10', 10, 2, 1000000, 5, 120, "
                                "0, 0, ?, 1, 1500000, 120000, '10.00', '2026-05-01', 1, 0)"));
        qb::purchases::PurchaseBill bill;
        for (int i = 0; i < kLines; ++i) {
            st.bind_all({1 + (i * 331) % 20000, srno});
            st.exec();
            bill.batch_cells.push_back(QStringLiteral("NEW"));
            bill.counter_cells.push_back(QString::number(db->last_insert_id()));
        }
        db->close();
        bill.supplier = supplier;
        bill.bill_no = bill_no;
        bill.bill_date = bill.voucher_date = bill.due_date = QStringLiteral("02/05/26");
        const auto& boxes = qb::purchases::posting_boxes();
        for (size_t i = 0; i < boxes.size(); ++i) bill.accounts.accounts[i] = boxes[i].account;
        for (const auto& [box, amount] :
             std::vector<std::pair<const char*, const char*>>{{"Text20", "54000.00"},
                                                              {"Text12", "2700.00"},
                                                              {"Text21", "900.00"},
                                                              {"Text23", "121.50"},
                                                              {"Text19", "12"},
                                                              {"Text22", "-0.50"}})
            bill.accounts.amounts[static_cast<size_t>(
                qb::purchases::posting_box_index(QLatin1String(box)))] = QLatin1String(amount);
        prno = qb::purchases::register_bill(path, bill).prno;
    }
    ~WorkingFile() {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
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
