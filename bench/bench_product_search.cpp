// Finding a product while typing, on the five-year file (20,000 products):
// the cash window's "*" search (one shared open and one LIKE scan per key)
// and the product box's own match (its completer, per key), each figure the
// time of one key; and the product list filled into the bill window's box,
// beside the bare fill of the same texts into a plain string model.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QStringList>
#include <QStringListModel>

#include "billing/batch_list.h"
#include "five_years.h"
#include "twin_check.h"
#include "ui/choice_model.h"

namespace {

// Keys typed one after another: "*", then a few characters of a name.
const QStringList kTyped{QStringLiteral("*12"), QStringLiteral("*123"), QStringLiteral("*1234"),
                         QStringLiteral("*uct 01"), QStringLiteral("*T 0199")};

void BM_StarSearchPerKey(benchmark::State& state) {
    const QString path = qb::bench::program_file();
    size_t i = 0;
    for (auto _ : state) {
        const auto r =
            qb::billing::search_products(path, kTyped[static_cast<qsizetype>(i++ % kTyped.size())]);
        benchmark::DoNotOptimize(r.rows.size());
    }
}

const qb::Choices& products() {
    static const qb::Choices p =
        qb::billing::refresh_lists(qb::bench::program_file(), qb::billing::BillKind::Credit, {})
            .products;
    return p;
}

void BM_ProductBoxMatchPerKey(benchmark::State& state) {
    QComboBox box;
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.completer()->setCaseSensitivity(Qt::CaseInsensitive);
    qb::ui::fill_shared({&box}, products());
    const QStringList typed{QStringLiteral("p"), QStringLiteral("pr"), QStringLiteral("pro"),
                            QStringLiteral("prod"), QStringLiteral("produ")};
    size_t i = 0;
    for (auto _ : state) {
        QCompleter* c = box.completer();
        if (i % typed.size() == 0) {
            // A new word typed: nothing the completer matched before is kept.
            state.PauseTiming();
            c->setModel(box.model());
            state.ResumeTiming();
        }
        c->setCompletionPrefix(typed[static_cast<qsizetype>(i++ % typed.size())]);
        benchmark::DoNotOptimize(c->currentCompletion());
        benchmark::DoNotOptimize(c->completionCount());  // every match, as a popup list needs
    }
}

qb::bench::Rows listed(const QComboBox& box) {
    qb::bench::Rows rows;
    for (int i = 0; i < box.count(); ++i) rows.add_text(box.itemText(i));
    return rows;
}

// The bill window's product box filled with every product, as its refresh
// fills it (the box edited, nothing chosen).
void BM_ProductComboFill(benchmark::State& state) {
    const qb::Choices& list = products();
    QComboBox box;
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    for (auto _ : state) {
        box.clear();
        qb::ui::fill_shared({&box}, list);
        box.setMinimumContentsLength(30);
    }
    qb::bench::same_rows(state, "product combo", listed(box));
}

// The bare fill: the same texts in a string model set on the box.
void BM_ProductComboFillBare(benchmark::State& state) {
    const qb::Choices& list = products();
    QComboBox box;
    box.setEditable(true);
    for (auto _ : state) {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(list.size()));
        for (const qb::Choice& c : list) texts << c.text;
        // The box drops the model it owns when it takes the next.
        box.setModel(new QStringListModel(texts, &box));
        box.setCurrentIndex(-1);
    }
    qb::bench::same_rows(state, "product combo", listed(box));
}

BENCHMARK(BM_StarSearchPerKey)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ProductBoxMatchPerKey)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ProductComboFill)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ProductComboFillBare)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return qb::bench::twin_mismatches() ? 1 : 0;
}
