// Finding a product while typing, on the five-year file (20,000 products):
// the cash window's "*" search (one shared open and one LIKE scan per key,
// beside the same on a bare connection)
// and the product box's own match (its completer, per key), each figure the
// time of one key; and the product list filled into the bill window's box,
// beside the bare fill of the same texts into a plain string model.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QStringList>
#include <QStringListModel>

#include "bare_sqlite.h"
#include "billing/batch_list.h"
#include "five_years.h"
#include "twin_check.h"
#include "ui/choice_model.h"

namespace {

// Keys typed one after another: "*", then a few characters of a name.
const QStringList kTyped{QStringLiteral("*12"), QStringLiteral("*123"), QStringLiteral("*1234"),
                         QStringLiteral("*uct 01"), QStringLiteral("*T 0199")};

// The rows of the last round of keys: every listed text.
qb::bench::Rows round_rows(const std::vector<QStringList>& listed) {
    qb::bench::Rows rows;
    for (const QStringList& l : listed)
        for (const QString& t : l) rows.add_text(t);
    return rows;
}

void BM_StarSearchPerKey(benchmark::State& state) {
    const QString path = qb::bench::program_file();
    std::vector<QStringList> listed(static_cast<size_t>(kTyped.size()));
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % listed.size();
        auto r = qb::billing::search_products(path, kTyped[static_cast<qsizetype>(k)]);
        listed[k] = std::move(r.rows);
    }
    // The runs that size the loop may not reach every key.
    if (i >= listed.size()) qb::bench::same_rows(state, "star search", round_rows(listed));
}

// The same search on a bare connection: a shared open and one LIKE scan per
// key (a pattern inside a name cannot seek an index), each row made into
// the text the list shows.
void BM_StarSearchPerKeyBare(benchmark::State& state) {
    const QByteArray path = qb::bench::program_file().toUtf8();
    std::vector<QByteArray> patterns;
    for (const QString& typed : kTyped) {
        QString p;
        for (const QChar c : typed) {
            if (c == u'*') {
                p += u'%';
                continue;
            }
            if (c == u'%' || c == u'_' || c == u'\\') p += u'\\';
            p += c;
        }
        patterns.push_back((p + u'%').toUtf8());
    }
    std::vector<QStringList> listed(patterns.size());
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % patterns.size();
        sqlite3* db = nullptr;
        qb::bench::bare_open(path.constData(), &db);
        sqlite3_stmt* st = qb::bench::bare_prepare(
            db, QStringLiteral("SELECT mname, packing FROM medicines WHERE mname LIKE ? "
                               "ESCAPE '\\' ORDER BY mname"));
        sqlite3_bind_text(st, 1, patterns[k].constData(), static_cast<int>(patterns[k].size()),
                          SQLITE_STATIC);
        QStringList rows;
        while (sqlite3_step(st) == SQLITE_ROW)
            rows << qb::bench::bare_text(st, 0) + QStringLiteral(">>") +
                        qb::bench::bare_text(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(db);
        listed[k] = std::move(rows);
    }
    // The runs that size the loop may not reach every key.
    if (i >= listed.size()) qb::bench::same_rows(state, "star search", round_rows(listed));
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
BENCHMARK(BM_StarSearchPerKeyBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);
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
