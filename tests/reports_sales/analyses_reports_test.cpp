// The layouts of the sales analyses, the revenue details and the batch-wise
// sales on the analyses shop: golden texts of each, and their totals against
// figures summed here from the lines and the lots.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "analyses_shop.h"
#include "core/report/formula.h"
#include "core/text_rules.h"
#include "support/books.h"

using namespace qb;
using namespace qb::sales_reports;

namespace {

// Compares the report's text with its golden file (QB_UPDATE_GOLDEN=1
// writes it); with QB_ANALYSES_PDF_DIR set the report is also written there
// as PDF for a look.
void expect_golden(const QString& name, const report::Document& doc) {
    const QString actual = report::to_text(doc);
    if (qEnvironmentVariableIsSet("QB_ANALYSES_PDF_DIR"))
        report::write_pdf(doc, QDir(qEnvironmentVariable("QB_ANALYSES_PDF_DIR"))
                                   .filePath(name + QStringLiteral(".pdf")));
    const QString path = QStringLiteral(QB_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("QB_UPDATE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()), actual) << name.toStdString();
}

std::vector<double> numbers(const report::Line& l) {
    std::vector<double> out;
    for (size_t i = 1; i < l.cells.size(); ++i) {
        bool ok = false;
        const double v = l.cells[i].text.toDouble(&ok);
        if (ok) out.push_back(v);
    }
    return out;
}

// The numbers of the grand total, and of every group footer in order.
std::vector<double> grand(const report::Document& d) {
    for (const auto& p : d.pages)
        for (const auto& l : p.lines)
            if (l.kind == report::Line::Kind::Total) return numbers(l);
    return {};
}
std::vector<std::vector<double>> footers(const report::Document& d) {
    std::vector<std::vector<double>> out;
    for (const auto& p : d.pages)
        for (const auto& l : p.lines)
            if (l.kind == report::Line::Kind::GroupFooter) out.push_back(numbers(l));
    return out;
}

const ListPick kAll{QStringLiteral("ALL"), 0, true};

AnalysisRequest all(AnalysisFormat f, DisplayMode m, const char* type = nullptr) {
    AnalysisRequest r;
    r.from_text = QStringLiteral("01/04/26");
    r.to_text = QStringLiteral("30/04/26");
    r.format = f;
    r.mode = m;
    r.combo1 = kAll;
    r.combo2 = type ? ListPick{QString::fromLatin1(type), 0, false} : kAll;
    r.combo3 = kAll;
    return r;
}

// Units and value of the period's lines of the given kinds, summed here:
// each line's discounted rate times its units to the paisa.
std::pair<double, double> summed(const qb::testing::AnalysesShop& s, const QString& kinds) {
    auto db = s.shop.open();
    double units = 0;
    Currency value;
    for (const db::Row& r :
         db->query(QStringLiteral("SELECT sqty, rate, mrp FROM bills WHERE inv_date BETWEEN "
                                  "'2026-04-01' AND '2026-04-30' AND (%1)")
                       .arg(kinds))) {
        const double q = r.real(QStringLiteral("sqty"));
        const double rate = r.currency(QStringLiteral("rate")).to_double();
        units += q;
        value += Currency::parse(
                     format_mask((rate - rate * val(r.text(QStringLiteral("mrp"))) / 100) * q,
                                 QStringLiteral("0.00")))
                     .value();
    }
    return {units, value.to_double()};
}

class AnalysisReports : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { report::set_print_date(QDate(2026, 5, 2)); }
    static void TearDownTestSuite() { report::set_print_date(QDate()); }
};

using F = AnalysisFormat;
using M = DisplayMode;

TEST_F(AnalysisReports, EveryLayoutPrintsTheShopAsExpected) {
    qb::testing::AnalysesShop s;
    const QString sold =
        QStringLiteral("inv_no_cash > 0 OR inv_no_counter > 0 OR inv_no_credit > 0");
    const auto [units, value] = summed(s, sold);
    const struct {
        Analysis window;
        F format;
        const char* type;
        QString kinds;
    } cases[] = {
        {Analysis::Doctor, F::Detailed, nullptr, sold},
        {Analysis::Doctor, F::Billwise, nullptr, sold},
        {Analysis::Doctor, F::Daywise, nullptr, sold},
        {Analysis::Doctor, F::Summary, nullptr, sold},
        {Analysis::Manufacturer, F::Detailed, nullptr, sold},
        {Analysis::Manufacturer, F::Billwise, nullptr, sold},
        {Analysis::Manufacturer, F::Daywise, nullptr, sold},
        {Analysis::Manufacturer, F::Summary, nullptr, sold},
        {Analysis::SalesMan, F::Billwise, nullptr, sold},
        {Analysis::SalesMan, F::Daywise, nullptr, sold},
        {Analysis::SalesMan, F::Summary, nullptr, sold},
        {Analysis::Category, F::Billwise, "Cash Sales", QStringLiteral("inv_no_cash > 0")},
        {Analysis::Category, F::Daywise, "Counter Sales", QStringLiteral("inv_no_counter > 0")},
        {Analysis::Category, F::Summary, "Debit Notes", QStringLiteral("inv_no_debit > 0")},
    };
    for (const auto& c : cases) {
        AnalysisOutcome refusal;
        const auto plan = plan_analysis(c.window, all(c.format, M::Preview, c.type), &refusal);
        ASSERT_TRUE(plan);
        const auto doc = s.run(*plan);
        ASSERT_TRUE(doc) << plan->layout.toStdString();
        expect_golden(QFileInfo(plan->layout).completeBaseName(), *doc);
        // "ALL" prints the period's lines of the kinds, whatever the grouping.
        const auto [u, v] = c.kinds == sold ? std::pair{units, value} : summed(s, c.kinds);
        const auto total = grand(*doc);
        ASSERT_EQ(total.size(), 2u) << plan->layout.toStdString();
        EXPECT_DOUBLE_EQ(total[0], u) << plan->layout.toStdString();
        EXPECT_NEAR(total[1], v, 1e-9) << plan->layout.toStdString();
        // The screen version reads the same lines.
        const auto screen =
            s.run(*plan_analysis(c.window, all(c.format, M::Screen, c.type), &refusal));
        ASSERT_TRUE(screen);
        EXPECT_EQ(grand(*screen), total) << plan->layout.toStdString();
        // A line per group: the groups add up to the total.
        if (c.format == F::Summary && c.window != Analysis::SalesMan &&
            c.window != Analysis::Category) {
            double gu = 0, gv = 0;
            for (const auto& f : footers(*doc)) {
                gu += f[0];
                gv += f[1];
            }
            EXPECT_DOUBLE_EQ(gu, u);
            EXPECT_NEAR(gv, v, 1e-9);
        }
    }
}

TEST_F(AnalysisReports, RevenueIsTheSavedSalesWithACostLessThatCost) {
    qb::testing::AnalysesShop s;
    // Sales value less the line without cost (Benadryl, 50.00); cost by hand:
    // 10 x 1.50 + 15 x 2.00 + 20 x 1.50 + 30 x 2.00 + 5 x 2.00.
    const auto [units, value] =
        summed(s, QStringLiteral("(inv_no_cash > 0 OR inv_no_counter > 0 OR inv_no_credit > 0)"
                                 " AND pc <> 0"));
    EXPECT_EQ(units, 80);
    const double cost = 15 + 30 + 30 + 60 + 10;
    for (RevenueFormat f : {RevenueFormat::Daywise, RevenueFormat::Manufacturerwise}) {
        RevenueRequest r;
        r.from_text = QStringLiteral("01/04/26");
        r.to_text = QStringLiteral("30/04/26");
        r.format = f;
        r.mode = M::Preview;
        AnalysisOutcome refusal;
        const auto plan = plan_revenue(r, &refusal);
        ASSERT_TRUE(plan);
        const auto doc = s.run(*plan);
        ASSERT_TRUE(doc) << plan->layout.toStdString();
        expect_golden(QFileInfo(plan->layout).completeBaseName(), *doc);
        EXPECT_EQ(grand(*doc), (std::vector<double>{units, value, cost, value - cost}));
        r.mode = M::Printer;  // the screen layout
        EXPECT_EQ(grand(*s.run(*plan_revenue(r, &refusal))), grand(*doc));
        // One manufacturer: Cipla's Crocin alone.
        r.selected_maker = true;
        r.maker = ListPick{QStringLiteral("Cipla"), s.cipla, false};
        EXPECT_EQ(grand(*s.run(*plan_revenue(r, &refusal))), (std::vector<double>{30, 60, 45, 15}));
    }
}

TEST_F(AnalysisReports, BatchSalesAreTheUnitsDrawnFromTheLotsOfTheBatch) {
    qb::testing::AnalysesShop s;
    auto db = s.shop.open();
    ASSERT_TRUE(qb::testing::stock_agrees(*db));
    const struct {
        qint64 product;
        const char* entry;
        const char* batch;
    } cases[] = {
        {s.crocin, "Crocin 500 >> 10", "C1"},  // two lots, every kind of line
        {s.dolo, "Dolo 650 >> 15", "D'1"},     // an apostrophe in the batch
    };
    for (const auto& c : cases) {
        AnalysisOutcome refusal;
        const auto plan =
            plan_batch_sales({ListPick{QString::fromLatin1(c.entry), c.product, false},
                              QString::fromLatin1(c.batch)},
                             &refusal);
        ASSERT_TRUE(plan);
        const auto doc = s.run(*plan);
        ASSERT_TRUE(doc) << c.batch;
        expect_golden(QStringLiteral("sales_bat_") + QString::number(c.product), *doc);
        // Units drawn from the lots of this product and batch text (bought less on hand).
        const double drawn =
            db->scalar(QStringLiteral("SELECT SUM((pur_sqty + pur_fqty) * CAST(packing AS REAL) - "
                                      "a_sqty) FROM inventory WHERE mcode = ? AND batch = ?"),
                       {c.product, QString::fromLatin1(c.batch)})
                .toDouble();
        EXPECT_DOUBLE_EQ(grand(*doc).at(0), drawn) << c.batch;
    }
}

}  // namespace
