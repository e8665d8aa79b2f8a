// The layouts of the sales analyses, the revenue details and the batch-wise
// sales on the analyses shop: golden texts of each, and their totals against
// figures summed here from the lines and the lots.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "analyses_shop.h"
#include "core/messages.h"
#include "core/report/engine.h"
#include "core/report/formula.h"
#include "core/report/layout.h"
#include "core/text_rules.h"
#include "reports/sales/sales_of_period.h"
#include "returns/note_listings.h"
#include "support/books.h"
#include "support/golden.h"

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
    qb::testing::expect_golden_file(
        QStringLiteral(QB_GOLDEN_DIR "/") + name + QStringLiteral(".txt"), actual);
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
        ASSERT_EQ(total.size(), 4u) << plan->layout.toStdString();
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

// The summaries of the sales reports, the VAT register, the analyses and
// the revenue are totalled by SQL (line amounts by the bill arithmetic, the
// firm's name in the titles): each prints what its lines give read one by one.
TEST_F(AnalysisReports, SummariesTotalledBySqlPrintWhatTheLinesGive) {
    qb::testing::AnalysesShop s;
    struct Run {
        QString layout;
        QString selection;
        std::vector<QString> formulas;
        bool amounts = false;  // the bill's line amounts summed
    };
    std::vector<Run> runs;
    const auto analysis = [&](Analysis a, F f, const char* type = nullptr) {
        AnalysisOutcome refusal;
        const auto plan = plan_analysis(a, all(f, M::Preview, type), &refusal);
        ASSERT_TRUE(plan);
        runs.push_back({plan->layout, plan->selection, plan->formulas, false});
    };
    analysis(Analysis::Manufacturer, F::Summary);
    analysis(Analysis::SalesMan, F::Summary);  // a line per month
    analysis(Analysis::Category, F::Daywise, "Counter Sales");
    analysis(Analysis::Doctor, F::Daywise);
    RevenueRequest revenue;
    revenue.from_text = QStringLiteral("01/04/26");
    revenue.to_text = QStringLiteral("30/04/26");
    revenue.format = RevenueFormat::Manufacturerwise;
    revenue.mode = M::Preview;
    AnalysisOutcome refusal;
    const auto rp = plan_revenue(revenue, &refusal);
    ASSERT_TRUE(rp);
    runs.push_back({rp->layout, rp->selection, rp->formulas, false});
    const auto sales = [&](const SalesPlan& plan) {
        std::vector<QString> formulas;
        for (const auto& [i, f] : plan.formulas) formulas.push_back(f);
        runs.push_back({plan.layout, plan.selection, formulas, true});
    };
    for (SalesKind kind : {SalesKind::Cash, SalesKind::Credit}) {
        SalesRequest r;
        r.kind = kind;
        r.from_text = QStringLiteral("01/04/26");
        r.to_text = QStringLiteral("30/04/26");
        r.format = kind == SalesKind::Cash ? SalesFormat::Daywise : SalesFormat::Billwise;
        r.mode = M::Preview;
        SalesOutcome sales_refusal;
        const auto period = check_sales_dates(r, &sales_refusal);
        ASSERT_TRUE(period);
        sales(*plan_sales(r, *period, &sales_refusal));
    }
    for (VatFormat f : {VatFormat::Billwise, VatFormat::Daywise}) {
        VatRequest r;
        r.from_text = QStringLiteral("01/04/26");
        r.to_text = QStringLiteral("30/04/26");
        r.format = f;
        r.mode = M::Preview;
        r.twin = f == VatFormat::Daywise;
        sales(*plan_vat_register(r, nullptr));
    }
    for (const Run& run : runs) {
        report::LayoutError le;
        const auto layout = report::read_layout(QDir(s.shop.dir.path()).filePath(run.layout), &le);
        ASSERT_TRUE(layout) << le.message.toStdString();
        std::optional<report::Document> docs[2];
        for (bool push_down : {true, false}) {
            report::EngineInput in;
            in.data_files[0] = s.shop.file();
            in.selection = run.selection;
            in.named_formulas = run.formulas;
            in.push_down = push_down;
            report::EngineError error;
            docs[push_down ? 0 : 1] = report::build_document(*layout, in, &error);
            ASSERT_TRUE(docs[push_down ? 0 : 1]) << error.message.toStdString();
        }
        EXPECT_EQ(report::to_text(*docs[0]), report::to_text(*docs[1])) << run.layout.toStdString();
        EXPECT_EQ(docs[0]->records, docs[1]->records) << run.layout.toStdString();
        ASSERT_FALSE(docs[0]->queries.empty());
        // Summed by the statement, or added up as the lines came.
        EXPECT_EQ(docs[0]->read_way, report::ReadWay::Totalled)
            << run.layout.toStdString() << "\n"
            << docs[0]->queries.front().toStdString();
        if (run.amounts) {
            EXPECT_TRUE(docs[0]->queries.front().contains(QStringLiteral("qb_line_amount(")))
                << run.layout.toStdString();
        }
    }
}

// A detailed analysis, read line by line, leaves out of its statement the
// tables joined on their keys that it does not print (the manufacturers of a
// listing by doctor) and prints what it prints with every table joined.
TEST_F(AnalysisReports, DetailedListingsJoinOnlyTheTablesTheyRead) {
    qb::testing::AnalysesShop s;
    const struct {
        Analysis window;
        std::vector<const char*> joined, left_out;
    } cases[] = {
        {Analysis::Doctor, {"medicines"}, {"manufacturers", "category", "employee"}},
        {Analysis::Manufacturer, {"medicines", "manufacturers"}, {"category", "employee"}},
    };
    for (const auto& c : cases) {
        AnalysisOutcome refusal;
        const auto plan = plan_analysis(c.window, all(F::Detailed, M::Preview), &refusal);
        ASSERT_TRUE(plan);
        report::LayoutError le;
        const auto layout =
            report::read_layout(QDir(s.shop.dir.path()).filePath(plan->layout), &le);
        ASSERT_TRUE(layout) << le.message.toStdString();
        std::optional<report::Document> docs[2];
        for (bool push_down : {true, false}) {
            report::EngineInput in;
            in.data_files[0] = s.shop.file();
            in.selection = plan->selection;
            in.named_formulas = plan->formulas;
            in.push_down = push_down;
            report::EngineError error;
            docs[push_down ? 0 : 1] = report::build_document(*layout, in, &error);
            ASSERT_TRUE(docs[push_down ? 0 : 1]) << error.message.toStdString();
        }
        const std::string what = plan->layout.toStdString();
        EXPECT_GT(docs[0]->records, 0) << what;
        EXPECT_EQ(report::to_text(*docs[0]), report::to_text(*docs[1])) << what;
        ASSERT_FALSE(docs[0]->queries.empty());
        const QString& query = docs[0]->queries.front();
        for (const char* t : c.joined)
            EXPECT_TRUE(query.contains(QStringLiteral("\"%1\"").arg(QLatin1String(t))))
                << what << ": " << t << "\n"
                << query.toStdString();
        for (const char* t : c.left_out)
            EXPECT_FALSE(query.contains(QStringLiteral("\"%1\"").arg(QLatin1String(t))))
                << what << ": " << t << "\n"
                << query.toStdString();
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

// ---- against the sales reports

// A Sales Reports run of the kind over the period (Daywise, as its window
// plans it), narrowed to one product when given.
report::Document sales_report(const qb::testing::AnalysesShop& s, SalesKind kind, const char* from,
                              const char* to, std::optional<qint64> product = std::nullopt) {
    SalesRequest r;
    r.kind = kind;
    r.from_text = QString::fromLatin1(from);
    r.to_text = QString::fromLatin1(to);
    r.format = SalesFormat::Daywise;
    r.mode = DisplayMode::Preview;
    r.options = product.has_value();
    r.product = product;
    SalesOutcome refusal;
    const auto period = check_sales_dates(r, &refusal);
    EXPECT_TRUE(period);
    const auto plan = plan_sales(r, *period, &refusal);
    EXPECT_TRUE(plan);
    std::optional<report::Document> got;
    report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
        got = d.document;
        return true;
    });
    report::ReportControl crpt;
    msg::Script script;
    run_sales_plan(*plan, crpt, s.shop.file(), QDir(s.shop.dir.path()).filePath(plan->layout));
    EXPECT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    EXPECT_TRUE(got);
    return got.value_or(report::Document{});
}

// The last `n` numbers of a line (value, VAT, amount of the sales layouts).
std::vector<double> last(const std::vector<double>& v, size_t n) {
    return v.size() < n ? v
                        : std::vector<double>(v.end() - static_cast<std::ptrdiff_t>(n), v.end());
}
std::vector<double> plus(std::vector<double> a, const std::vector<double>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] += b[i];
    return a;
}
void expect_paisa(const std::vector<double>& got, const std::vector<double>& want,
                  const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(qRound64(got[i] * 100), qRound64(want[i] * 100)) << what << " column " << i;
}

TEST_F(AnalysisReports, AnalysesRevenueBatchesAndCashDaysAgreeWithTheSalesReports) {
    qb::testing::AnalysesShop s;
    const auto kind = [&](SalesKind k) {
        return grand(sales_report(s, k, "01/04/26", "30/04/26"));
    };
    const auto cash = kind(SalesKind::Cash), counter = kind(SalesKind::Counter),
               credit = kind(SalesKind::Credit), debit = kind(SalesKind::Debit);
    ASSERT_EQ(cash.size(), 3u);  // value, VAT, amount
    const auto sold = plus(plus(cash, counter), credit);

    // Every analysis on "ALL": value, VAT and amount of the kinds it selects,
    // and its groups (a line each by doctor or manufacturer) adding up to them.
    const struct {
        Analysis window;
        F format;
        const char* type;
        std::vector<double> want;
    } cases[] = {
        {Analysis::Doctor, F::Detailed, nullptr, sold},
        {Analysis::Doctor, F::Billwise, nullptr, sold},
        {Analysis::Doctor, F::Daywise, nullptr, sold},
        {Analysis::Doctor, F::Summary, nullptr, sold},
        {Analysis::Manufacturer, F::Detailed, nullptr, sold},
        {Analysis::Manufacturer, F::Summary, nullptr, sold},
        {Analysis::SalesMan, F::Billwise, nullptr, sold},
        {Analysis::SalesMan, F::Summary, nullptr, sold},
        {Analysis::SalesMan, F::Daywise, "Cash Sales", cash},
        {Analysis::SalesMan, F::Daywise, "Counter Sales", counter},
        {Analysis::Category, F::Summary, "Cash Sales", cash},
        {Analysis::Category, F::Billwise, "Counter Sales", counter},
        {Analysis::Category, F::Daywise, "Credit Sales", credit},
        {Analysis::Category, F::Summary, "Debit Notes", debit},
    };
    for (const auto& c : cases) {
        AnalysisOutcome refusal;
        const auto plan = plan_analysis(c.window, all(c.format, M::Preview, c.type), &refusal);
        ASSERT_TRUE(plan);
        const auto doc = s.run(*plan);
        ASSERT_TRUE(doc);
        const std::string what = plan->layout.toStdString() + (c.type ? c.type : "");
        expect_paisa(last(grand(*doc), 3), c.want, what);
        if (c.format == F::Summary &&
            (c.window == Analysis::Doctor || c.window == Analysis::Manufacturer)) {
            std::vector<double> groups(3, 0.0);
            for (const auto& f : footers(*doc)) groups = plus(groups, last(f, 3));
            expect_paisa(groups, c.want, what + " groups");
        }
    }

    // Revenue's sale value: the sales reports' value less the line without a
    // cost (Benadryl's cash line).
    const double uncosted =
        grand(sales_report(s, SalesKind::Cash, "01/04/26", "30/04/26", s.benadryl)).at(0);
    EXPECT_EQ(uncosted, 50);
    for (RevenueFormat f : {RevenueFormat::Daywise, RevenueFormat::Manufacturerwise}) {
        RevenueRequest r;
        r.from_text = QStringLiteral("01/04/26");
        r.to_text = QStringLiteral("30/04/26");
        r.format = f;
        AnalysisOutcome refusal;
        const auto doc = s.run(*plan_revenue(r, &refusal));
        ASSERT_TRUE(doc);
        EXPECT_EQ(qRound64(grand(*doc).at(1) * 100), qRound64((sold[0] - uncosted) * 100));
    }

    // A batch's sales of each kind: the kind's sales report of the product
    // (Dolo has the one batch), over every day it was sold.
    {
        AnalysisOutcome refusal;
        const auto doc = s.run(*plan_batch_sales(
            {ListPick{QStringLiteral("Dolo 650 >> 15"), s.dolo, false}, QStringLiteral("D'1")},
            &refusal));
        ASSERT_TRUE(doc);
        const auto kinds = footers(*doc);  // Cash Bill, Credit Bill: units, amount
        ASSERT_EQ(kinds.size(), 2u);
        const auto amount = [&](SalesKind k) {
            return grand(sales_report(s, k, "01/04/26", "31/05/26", s.dolo)).at(2);
        };
        EXPECT_EQ(qRound64(kinds[0].at(1) * 100), qRound64(amount(SalesKind::Cash) * 100));
        EXPECT_EQ(qRound64(kinds[1].at(1) * 100), qRound64(amount(SalesKind::Credit) * 100));
    }

    // Cash sales against credit notes: each day's Cash Sales is that day's
    // amount in the cash sales report, day by day.
    {
        const auto days = sales_report(s, SalesKind::Cash, "01/04/26", "30/04/26");
        std::vector<std::pair<QString, QString>> reported;
        for (const auto& p : days.pages)
            for (const auto& l : p.lines)
                if (l.kind == report::Line::Kind::GroupFooter)
                    reported.push_back(
                        {l.cells.at(0).text.trimmed(),
                         format_mask(last(numbers(l), 1).at(0), QStringLiteral("#########0.00"))});
        auto db = s.shop.open();
        std::vector<std::pair<QString, QString>> shown;
        for (const CashNotesRow& r : cash_against_notes(*db, QDate(2026, 4, 1), QDate(2026, 4, 30)))
            shown.push_back({r.day.toString(QStringLiteral("dd/MM/yy")), r.cash});
        EXPECT_EQ(shown, reported);
        EXPECT_EQ(shown.size(), 3u);
    }
}

// Each day's Credit Notes is the credit-note listing of that day (the grand
// total of its summary, run as its window runs it), in each tax mode the notes
// are keyed under; a day with cash bills and no note lists nothing and leaves
// the cell empty.
TEST_F(AnalysisReports, CreditNotesOfEachDayAreThatDaysCreditNoteListing) {
    namespace l = returns::listings;
    for (const int mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        qb::testing::AnalysesShop s(mode);
        std::vector<CashNotesRow> rows;
        {
            auto db = s.shop.open();
            rows = cash_against_notes(*db, QDate(2026, 4, 1), QDate(2026, 4, 30));
        }
        ASSERT_EQ(rows.size(), 3u);
        int with_notes = 0;
        for (const CashNotesRow& r : rows) {
            const QString day = r.day.toString(QStringLiteral("dd/MM/yy"));
            l::ListingRequest req;
            req.kind = l::NoteKind::Credit;
            req.format = l::Format::Daywise;
            req.summary = true;
            req.from_date = day;
            req.to_date = day;
            l::ListingOutcome refusal;
            const auto plan = l::plan_listing(req, &refusal);
            ASSERT_TRUE(plan);
            std::optional<report::Document> listed;
            report::ScopedDestination dest([&](const report::Delivery& d, QString*) {
                listed = d.document;
                return true;
            });
            report::ReportControl crpt;
            msg::Script script;
            l::run_listing(*plan, crpt, s.shop.file(),
                           QDir(s.shop.dir.path()).filePath(plan->layout), 0, 0);
            ASSERT_TRUE(listed) << day.toStdString();
            QString total;
            for (const auto& p : listed->pages)
                for (const auto& line : p.lines)
                    if (line.kind == report::Line::Kind::Total && listed->records > 0)
                        total = line.cells.back().text.trimmed();
            EXPECT_EQ(r.notes, total) << day.toStdString();
            if (!total.isEmpty()) ++with_notes;
        }
        EXPECT_EQ(with_notes, 1);
        EXPECT_TRUE(qb::testing::stock_agrees(s.shop.file()));
        EXPECT_TRUE(qb::testing::journal_balances(s.shop.file()));
    }
}

}  // namespace
