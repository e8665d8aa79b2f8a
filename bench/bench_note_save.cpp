// On five years of data (500,000 batches, 2,000,000 journal rows): the SAVE
// of a 60-line delivery note, each batch read again and compared with its
// line before it is stamped, and the SAVE of a conversion of two notes of 60
// lines in all into a purchase bill with its PR voucher. The lines are keyed
// through ADD, and the notes registered and loaded, before each run, outside
// the timing.
#include <benchmark/benchmark.h>

#include <random>

#include "five_years.h"
#include "purchase_bills.h"
#include "purchases/note_register.h"
#include "purchases/stock_documents.h"

namespace {

using namespace qb::purchases;

constexpr int kLines = 60;

using WorkingFile = qb::bench::SupplierFile;
WorkingFile& working() { return qb::bench::supplier_file(); }

const Settings kYear{1, QDate(2025, 4, 1), QDate(2026, 3, 31), 1};

// A new delivery note of `lines` lines keyed through ADD, as SAVE reads it.
NoteSave key_note(const WorkingFile& w, std::mt19937& rng, int lines, int number) {
    std::uniform_int_distribution<int> product(1, 20000);
    NoteSave n;
    n.window = Window::DeliveryNote;
    for (int i = 0; i < lines; ++i) {
        EntryLine l;
        l.product = product(rng);
        l.product_text = QStringLiteral("P");
        l.batch = QStringLiteral("DN%1").arg(i);
        l.expiry = QStringLiteral("06/2028");
        l.paid = QStringLiteral("10");
        l.free = QStringLiteral("2");
        l.rate = QStringLiteral("100");
        l.vat = QStringLiteral("5");
        l.mrp = QStringLiteral("150");
        l.unit_price = QStringLiteral("12");
        l.input_date = QStringLiteral("01/05/25");
        l.sale_vat = QStringLiteral("5");
        l.tax_type1 = l.tax_type2 = l.tax_type3 = 0;
        const AddResult r = add_line(w.path, Window::DeliveryNote, n.doc, l, kYear, 0);
        if (!r.outcome.ok) throw std::runtime_error(qPrintable(r.outcome.message.text));
        n.doc.entry_srno = r.entry_srno;
        n.rows.push_back(r.cells);
    }
    n.supplier = w.supplier;
    n.note_no = QStringLiteral("DN-%1").arg(number);
    n.note_date = QStringLiteral("20/04/25");
    return n;
}

void BM_DeliveryNoteSave(benchmark::State& state) {
    WorkingFile& w = working();
    std::mt19937 rng(11);
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const NoteSave note = key_note(w, rng, kLines, ++number);
        state.ResumeTiming();
        const Registration r = register_note(w.path, note);
        if (!r.outcome.ok) state.SkipWithError(qPrintable(r.outcome.message.text));
    }
}

void BM_ConversionSave(benchmark::State& state) {
    WorkingFile& w = working();
    std::mt19937 rng(13);
    int number = 1000;
    const Ask yes = [](const qb::msg::Message&) { return true; };
    for (auto _ : state) {
        state.PauseTiming();
        PurchaseBill bill = qb::bench::purchase_bill({}, w.supplier, QStringLiteral("CV/1"));
        std::vector<qint64> locked;
        for (int note = 0; note < 2; ++note) {
            const Registration r = register_note(w.path, key_note(w, rng, kLines / 2, ++number));
            const LoadedNote n =
                load_note(w.path, Window::Conversion, r.prno, w.supplier, false, 1, yes);
            if (!n.outcome.ok) throw std::runtime_error(qPrintable(n.outcome.message.text));
            for (const QStringList& row : n.rows) {
                bill.batch_cells.push_back(row[1]);
                bill.counter_cells.push_back(row[13]);
            }
            locked.insert(locked.end(), n.counters.begin(), n.counters.end());
        }
        state.ResumeTiming();
        const Registration r = register_conversion(w.path, bill, locked);
        if (!r.outcome.ok) state.SkipWithError(qPrintable(r.outcome.message.text));
    }
}

}  // namespace

BENCHMARK(BM_DeliveryNoteSave)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ConversionSave)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
