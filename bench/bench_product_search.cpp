// Finding a product while typing, at 20,000 products: the cash window's "*"
// search (one shared open and one LIKE scan per key) and the product box's
// own match (its completer, per key). Each figure is the time of one key.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <random>

#include "billing/batch_list.h"
#include "core/db/database.h"
#include "core/schema/schema.h"

namespace {

constexpr int kProducts = 20000;

QString data_dir() {
    const QByteArray env = qgetenv("QUORBEL_BENCH_DATA");
    return env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
}

// Product names of two or three syllables and a strength, 20,000 of them.
QStringList product_names() {
    static const char* syl[] = {"pa",  "ra",  "ce",  "ta",   "mol", "amo", "xi",  "cil",
                                "lin", "do",  "lo",  "vi",   "ta",  "min", "zin", "co",
                                "cal", "pol", "ben", "zyl",  "me",  "tro", "ni",  "da",
                                "zol", "cip", "ro",  "flox", "az",  "ith"};
    std::mt19937 rng(5);
    QStringList out;
    for (int i = 0; i < kProducts; ++i) {
        QString n;
        const int parts = 2 + static_cast<int>(rng() % 2);
        for (int p = 0; p < parts; ++p) n += QString::fromLatin1(syl[rng() % 30]);
        n[0] = n[0].toUpper();
        out << n + QStringLiteral(" %1").arg(50 * (1 + rng() % 20));
    }
    return out;
}

QString data_file() {
    const QString path = QDir(data_dir()).filePath(QStringLiteral("product_search_bench.qdt"));
    if (QFileInfo::exists(path)) return path;
    const QString tmp = path + QStringLiteral(".part");
    QFile::remove(tmp);
    qb::schema::create_database(tmp, qb::schema::company_tables()).reset();
    {
        auto db = qb::db::Database::open(tmp, qb::db::OpenMode::Exclusive);
        qb::db::Statement st(
            *db, QStringLiteral("INSERT INTO medicines (mname, packing) VALUES (?, '10')"));
        for (const QString& n : product_names()) {
            st.bind(1, n);
            st.exec();
        }
    }
    QFile::rename(tmp, path);
    return path;
}

// Keys typed one after another: "*", then a few letters of a name part.
const QStringList kTyped{QStringLiteral("*ci"), QStringLiteral("*cil"), QStringLiteral("*cill"),
                         QStringLiteral("*mol"), QStringLiteral("*zol 2")};

void BM_StarSearchPerKey(benchmark::State& state) {
    const QString path = data_file();
    size_t i = 0;
    for (auto _ : state) {
        const auto r =
            qb::billing::search_products(path, kTyped[static_cast<qsizetype>(i++ % kTyped.size())]);
        benchmark::DoNotOptimize(r.rows.size());
    }
}

void BM_ProductBoxMatchPerKey(benchmark::State& state) {
    const QString path = data_file();
    const auto lists = qb::billing::refresh_lists(path, qb::billing::BillKind::Credit, {});
    QComboBox box;
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.completer()->setCaseSensitivity(Qt::CaseInsensitive);
    for (const qb::Choice& c : lists.products) box.addItem(c.text, c.code);
    const QStringList typed{QStringLiteral("p"), QStringLiteral("pa"), QStringLiteral("par"),
                            QStringLiteral("para"), QStringLiteral("parace")};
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

BENCHMARK(BM_StarSearchPerKey)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ProductBoxMatchPerKey)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
