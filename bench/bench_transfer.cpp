// Stock transfer of a twenty-line counter bill from one five-year company file
// (500,000 batches, 2,500,000 bill lines) into another: the exclusive open of
// the own file, the station's file attached and locked, the check of the
// station's batches for the bill, and per line the new batch, the mark on the
// line and the product and manufacturer brought up to date, in one
// transaction over both files. The bill is keyed and saved outside the clock;
// each run is a fixed count of transfers, timed on the wall clock.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <random>

#include "bill_keying.h"
#include "billing/bill_document.h"
#include "billing/stock_transfer.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "five_years.h"

namespace {

using namespace qb::billing;

constexpr int kLines = 20;

// This benchmark's own copies of the shared file, removed at the end.
struct Files {
    QString own;
    QString station;
    Files() {
        const QString source = qb::bench::five_year_file();
        own = QDir(qb::bench::data_dir()).filePath(QStringLiteral("K_transfer_own.qdt"));
        station = QDir(qb::bench::data_dir()).filePath(QStringLiteral("K_transfer_station.qdt"));
        for (const QString& f : {own, station}) {
            QFile::remove(f);
            if (!QFile::copy(source, f)) throw std::runtime_error("cannot copy the data file");
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
            qb::bench::drop_statistics(f);
        }
        auto db = qb::db::Database::open(own, qb::db::OpenMode::Exclusive);
        db->exec(QStringLiteral("INSERT INTO computers (Description, Path) VALUES ('Branch', ?)"),
                 {station});
    }
    ~Files() {
        QFile::remove(own);
        QFile::remove(station);
    }
};

const Files& files() {
    static const Files f;
    return f;
}

void set_up_shared_state() {
    qb::Module1& m = qb::module1();
    m.data_file_path = files().own;
    m.program_dir = qb::bench::data_dir();
    m.user_id = 1;
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    m.max_bill_items = kLines;
}

// Keys and saves a twenty-line counter bill from random batches; its number.
qint64 saved_counter_bill(std::mt19937& rng) {
    static std::uniform_int_distribution<int> pick(1, qb::bench::FiveYears{}.batches);
    BillState bill(BillKind::Counter);
    bill.current_slot = 1;
    bill.units_per_pack = 10;
    AddContext c = add_context();
    c.today = QDate(2026, 12, 13);
    const Ask yes = [](const qb::msg::Message&) { return true; };
    for (int i = 0; i < kLines;) {
        const int counter = pick(rng);
        const LineEntry e = qb::bench::keyed_line(
            bill, counter, qb::bench::product_of(files().own, counter), QStringLiteral("1"));
        if (add_line(bill, e, c, yes).outcome.ok) ++i;  // a sold-out batch is skipped
    }
    BillHeader h;
    h.date = QDate(2026, 12, 13);
    h.customer = QStringLiteral("Anita Rao");
    const SaveResult r = save_bill(bill, h, document_context(BillKind::Counter), yes);
    return r.saved ? r.bill_no : 0;
}

void BM_TransferOfATwentyLineCounterBill(benchmark::State& state) {
    set_up_shared_state();
    std::mt19937 rng(13);
    const Ask yes = [](const qb::msg::Message&) { return true; };
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 no = saved_counter_bill(rng);
        BillContext c;
        fill_context(c);
        state.ResumeTiming();
        const TransferResult r = transfer_bill_stock(
            BillKind::Counter, {QStringLiteral("Branch"), QString::number(no)}, c, yes);
        if (!r.outcome.ok || r.lines != kLines) {
            state.SkipWithError(qPrintable(r.outcome.message.text));
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_TransferOfATwentyLineCounterBill)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;  // the copies go with the static Files
}
