// The stock-now layouts on a shop of every kind of lot: every layout a choice
// names renders, every grouping totals the units of the lots, and the values
// are those worked out by hand for each rate.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>
#include <map>
#include <set>

#include "core/module1.h"
#include "core/report/layout.h"
#include "lots_shop.h"
#include "reports/stock/stock_now.h"
#include "support/books.h"

using namespace qb::stock_reports;
using qb::report::Document;
using qb::testing::LotsShop;
namespace qt = qb::testing;

namespace qb::testing {
// Compares with the folder's golden file (tests/core/report's fixture).
void expect_golden(const QString& name, const QString& actual);
}  // namespace qb::testing

namespace {

// Worked out by hand from the fixture's lots, so adding or changing a lot there means changing
// both totals. The grouping test compares them with the inventory table before it trusts them.
constexpr double kAllUnits = 295;        // L1 115 + L2 40 + L3 6 + L4 60 + L5 30 + L6 14 + L8 30
constexpr double kAccountedUnits = 165;  // L1, L3, L6, L8

const Group kGroups[] = {Group::Alphabetical, Group::Supplier, Group::Maker};
const Detail kDetails[] = {Detail::Batch, Detail::ProductPacking, Detail::Product};
const Display kDisplays[] = {Display::Screen, Display::Preview, Display::Printer};

// Returns a value, so it can't use ASSERT. A refused plan or failed render is recorded with its
// reason and an empty document comes back, which lets the caller's loop go on to its other cases.
Document rendered(const LotsShop& s, StockWindow w, const StockRequest& r) {
    Outcome refusal;
    const auto run = plan_stock_run(w, r, &refusal);
    EXPECT_TRUE(run) << refusal.message.text.toStdString();
    if (!run) return {};
    QString error;
    const auto doc = s.render(*run, &error);
    EXPECT_TRUE(doc) << run->layout.toStdString() << ": " << error.toStdString();
    return doc ? *doc : Document{};
}

// Fills in what the different windows may ask for, so one request serves them all. The range takes
// in the whole of 2026, which covers the input dates of the lots that make up kAllUnits.
StockRequest all_of(Group g, Detail d, Display s = Display::Preview) {
    StockRequest r;
    r.group = g;
    r.detail = d;
    r.display = s;
    r.suppliers = ListChoice::everything();
    r.makers = ListChoice::everything();
    r.list = ListChoice::everything();
    r.from = QDate(2026, 1, 1);
    r.to = QDate(2026, 12, 31);
    return r;
}

// The condition is pasted into the SQL as it stands; the default "1" is true for each row. With no
// matching row SUM gives NULL, which ends up as 0 here.
double units_in_file(const LotsShop& s, const QString& where = QStringLiteral("1")) {
    return s.shop.value(QStringLiteral("SELECT SUM(a_sqty) FROM inventory WHERE ") + where)
        .toDouble();
}

}  // namespace

TEST(StockLayouts, EveryLayoutAChoiceNamesExistsAndRenders) {
    LotsShop s;
    std::set<QString> seen;
    const StockWindow windows[] = {
        StockWindow::Plain, StockWindow::Valued,   StockWindow::Category, StockWindow::Rack,
        StockWindow::Kit,   StockWindow::MinStock, StockWindow::InputDate};
    // Runs 7 windows by 3 groupings by 3 details by 3 displays, 189 plans in all. Many share a
    // layout, so the set skips names already rendered.
    for (StockWindow w : windows)
        for (Group g : kGroups)
            for (Detail d : kDetails)
                for (Display m : kDisplays) {
                    const auto run = plan_stock_run(w, all_of(g, d, m), nullptr);
                    ASSERT_TRUE(run);
                    if (!seen.insert(run->layout).second) continue;
                    EXPECT_FALSE(
                        qb::report::find_file_nocase(run->layout, s.shop.dir.path()).isEmpty())
                        << run->layout.toStdString();
                    QString error;
                    EXPECT_TRUE(s.render(*run, &error))
                        << run->layout.toStdString() << ": " << error.toStdString();
                }
    // The count is 53 distinct names. It guards against a plan that quietly falls back to another
    // choice's layout, which would still exist and render. Names differing just in case would
    // count separately.
    EXPECT_EQ(seen.size(), 18u + 18u + 6u + 6u + 1u + 4u);
}

TEST(StockLayouts, EveryGroupingTotalsTheUnitsOfTheLots) {
    LotsShop s;
    ASSERT_TRUE(qt::stock_agrees(s.shop.file()));
    // Checks the fixture before the reports, so a changed lot fails here and not as a wrong total
    // in dozens of renders. Accounted lots are those with a non-zero ex_long.
    ASSERT_DOUBLE_EQ(units_in_file(s, QStringLiteral("a_sqty <> 0")), kAllUnits);
    ASSERT_DOUBLE_EQ(units_in_file(s, QStringLiteral("ex_long <> 0")), kAccountedUnits);
    for (Detail d : kDetails) {
        for (Group g : kGroups)
            for (bool accounted : {false, true}) {
                StockRequest r = all_of(g, d);
                r.accounted_only = accounted;
                const double expected = accounted ? kAccountedUnits : kAllUnits;
                for (StockWindow w : {StockWindow::Plain, StockWindow::Valued}) {
                    // The first total is units; in layouts that also print a value, that comes
                    // second. The check for an empty list keeps total[0] from reading past the
                    // end.
                    const auto total = qt::grand_total(rendered(s, w, r));
                    ASSERT_FALSE(total.empty());
                    EXPECT_DOUBLE_EQ(total[0], expected)
                        << static_cast<int>(w) << " " << static_cast<int>(g) << " "
                        << static_cast<int>(d) << " accounted " << accounted;
                }
            }
        for (StockWindow w : {StockWindow::Category, StockWindow::Rack}) {
            StockRequest r = all_of(Group::Alphabetical, d);
            // Set on purpose: if the flag had an effect here, the total would drop from 295 to
            // 165.
            r.accounted_only = true;  // never applied by these two
            EXPECT_DOUBLE_EQ(qt::grand_total(rendered(s, w, r)).at(0), kAllUnits);
        }
    }
}

TEST(StockLayouts, GroupLinesAddUpToTheirLots) {
    LotsShop s;
    // One line per product and packing, and per product: the units of its lots.
    for (Detail d : {Detail::ProductPacking, Detail::Product}) {
        std::map<QString, double> lines;
        for (const auto& [label, n] :
             qt::footers(rendered(s, StockWindow::Plain, all_of(Group::Alphabetical, d))))
            lines[label] = n.at(0);
        // Lines per product and packing carry the packing after two spaces, as in "Crocin 500
        // 10"; lines per product carry the name alone.
        const QString suffix = d == Detail::Product ? QString() : QStringLiteral("  10");
        EXPECT_DOUBLE_EQ(lines[QStringLiteral("Crocin 500") + suffix], 169);  // 115 + 40 + 14
        EXPECT_DOUBLE_EQ(lines[QStringLiteral("Dolo 650") +
                               (d == Detail::Product ? QString() : QStringLiteral("  15"))],
                         96);
        EXPECT_DOUBLE_EQ(lines[QStringLiteral("O'Brien Syrup") +
                               (d == Detail::Product ? QString() : QStringLiteral("  0"))],
                         30);
        // The lookups above insert a missing label with 0, so they catch a lost line by its value.
        // This count catches an additional one.
        EXPECT_EQ(lines.size(), 3u);
    }
    // Supplier groups: Medi 115 + 14 + 30, D'Souza 60, lots without a supplier 76.
    std::map<QString, double> by_supplier;
    // Product lines appear among these footers too. The supplier's own start with "Total ", whose
    // six characters are cut off to leave the name. The three groups add up to 60 + 159 + 76 =
    // 295.
    for (const auto& [label, n] :
         qt::footers(rendered(s, StockWindow::Plain, all_of(Group::Supplier, Detail::Product))))
        if (label.startsWith(QStringLiteral("Total "))) by_supplier[label.mid(6)] = n.at(0);
    EXPECT_EQ(by_supplier, (std::map<QString, double>{{QStringLiteral("D'Souza Pharma"), 60},
                                                      {QStringLiteral("Medi Distributors"), 159},
                                                      {QStringLiteral("NO SUPPLIER"), 76}}));
    // One supplier, one maker, one category, one rack.
    StockRequest r = all_of(Group::Supplier, Detail::Batch);
    r.suppliers = ListChoice::one(QStringLiteral("Medi Distributors"), s.medi);
    EXPECT_DOUBLE_EQ(qt::grand_total(rendered(s, StockWindow::Plain, r)).at(0), 159);
    r = all_of(Group::Maker, Detail::Batch);
    r.makers = ListChoice::one(QStringLiteral("Micro Labs"), s.micro);
    EXPECT_DOUBLE_EQ(qt::grand_total(rendered(s, StockWindow::Plain, r)).at(0), 96);
    r = all_of(Group::Alphabetical, Detail::Product);
    r.list = ListChoice::one(QStringLiteral("Tablets"), s.tablets);
    EXPECT_DOUBLE_EQ(qt::grand_total(rendered(s, StockWindow::Category, r)).at(0), 169);
    // Racks are picked by their text, with 0 as the key. The apostrophe in the name has to survive
    // being written into the selection.
    r.list = ListChoice{3, QStringLiteral("A'1"), 0};
    EXPECT_DOUBLE_EQ(qt::grand_total(rendered(s, StockWindow::Rack, r)).at(0), 30);
    r.list = ListChoice{1, QStringLiteral("-"), 0};
    EXPECT_DOUBLE_EQ(qt::grand_total(rendered(s, StockWindow::Rack, r)).at(0), 96);
}

TEST(StockValues, EachRateValuesEveryLotAsWorkedOutByHand) {
    LotsShop s;
    // Per unit, by batch: landed cost, MRP, sales price (see lots_shop.cpp).
    struct Lot {
        const char* batch;
        double units, landed, mrp, sales;
    };
    // The last lot has neither landed cost nor MRP, so it adds 30 units but no value at those
    // rates, and 189 at the sales price.
    const Lot lots[] = {
        {"C1", 115, 0.945, 2, 1.575}, {"OP1", 40, 0.8925, 2, 1.575}, {"CN1", 6, 3.15, 3, 2.625},
        {"DN1", 60, 2.24, 3, 2.80},   {"U1", 30, 2.10, 3, 2.625},    {"NP1", 14, 1.00, 2, 1.50},
        {"S1", 30, 0, 0, 6.30},
    };
    // Pairs each rate with the column of the table above that it should print. No rate at all is
    // expected to value at landed cost, the same as asking for it.
    const std::pair<Rate, double Lot::*> rates[] = {{Rate::None, &Lot::landed},
                                                    {Rate::LandedCost, &Lot::landed},
                                                    {Rate::Mrp, &Lot::mrp},
                                                    {Rate::SalesPrice, &Lot::sales}};
    for (const auto& [rate, member] : rates) {
        StockRequest r = all_of(Group::Alphabetical, Detail::Batch);
        r.rate = rate;
        const Document doc = rendered(s, StockWindow::Valued, r);
        double expected = 0;
        std::map<QString, double> rate_of;
        for (const Lot& l : lots) {
            // At landed cost the products add up to 374.675, at MRP to 626 and at the sales price
            // to 716.625, so a mixed-up rate shows in the total as well as in the lines.
            expected += l.units * l.*member;
            rate_of[QString::fromLatin1(l.batch)] = l.*member;
        }
        int details = 0;
        for (const auto& p : doc.pages)
            for (const auto& line : p.lines) {
                if (line.kind != qb::report::Line::Kind::Detail) continue;
                ++details;
                const QString batch = line.cells.at(0).text.trimmed();
                // Has to come before the lookup by batch, since operator[] would add an unknown
                // batch with a rate of 0.
                ASSERT_TRUE(rate_of.count(batch)) << batch.toStdString();
                // Cell 0 holds the batch and cell 4 the rate. Half a unit of the fourth decimal is
                // allowed, enough to tell 0.8925 from a rate cut to two or three places.
                EXPECT_NEAR(line.cells.at(4).text.toDouble(), rate_of[batch], 0.00005)
                    << batch.toStdString() << " rate " << static_cast<int>(rate);
            }
        EXPECT_EQ(details, 7);
        // The tolerance allows for a total printed to two decimals: 374.675 can be off by 0.005
        // after rounding.
        EXPECT_NEAR(qt::grand_total(doc).at(1), expected, 0.006) << static_cast<int>(rate);
    }
}

TEST(StockValues, InputDatesSelectTheBillDatesAndTheKindOfInput) {
    LotsShop s;
    // Landed values: L1 108.675, L2 35.70, L3 18.90, L4 134.40, L5 63, L6 14, L8 0.
    struct Case {
        // Both dates belong to the range. Going from 5 April - 1 May to 6 - 30 April drops L1
        // (115) and L4 (60), so 249 units become 74, namely L5, L6 and L8, worth 63 + 14 + 0 = 77.
        QDate from, to;
        InputKind kind;
        double units, value;
    } cases[] = {
        {QDate(2026, 1, 1), QDate(2026, 12, 31), InputKind::All, kAllUnits, 374.675},
        // Both ends are included: L1 on the 5th of April, L4 on the 1st of May.
        {QDate(2026, 4, 5), QDate(2026, 5, 1), InputKind::All, 249, 320.075},
        {QDate(2026, 4, 5), QDate(2026, 5, 1), InputKind::Purchases, 189, 185.675},
        {QDate(2026, 4, 5), QDate(2026, 5, 1), InputKind::DeliveryNotes, 60, 134.40},
        {QDate(2026, 4, 5), QDate(2026, 5, 1), InputKind::DeliveryNotesAndPurchases, 249, 320.075},
        {QDate(2026, 1, 1), QDate(2026, 12, 31), InputKind::CreditNotes, 6, 18.90},
        {QDate(2026, 4, 6), QDate(2026, 4, 30), InputKind::All, 74, 77},
    };
    for (const Case& c : cases) {
        StockRequest r = all_of(Group::Alphabetical, Detail::Product);
        r.from = c.from;
        r.to = c.to;
        r.input = c.kind;
        const auto total = qt::grand_total(rendered(s, StockWindow::InputDate, r));
        // Exactly two totals, units and then value, must be there before either is indexed.
        ASSERT_EQ(total.size(), 2u);
        EXPECT_DOUBLE_EQ(total[0], c.units) << static_cast<int>(c.kind);
        EXPECT_NEAR(total[1], c.value, 0.006) << static_cast<int>(c.kind);
        // With no free units recorded the value including them is the same.
        r.with_free = true;
        EXPECT_NEAR(qt::grand_total(rendered(s, StockWindow::InputDate, r)).at(1), c.value, 0.006);
    }
}

TEST(StockLayouts, MinimumStockAndKitsListWhatTheyShould) {
    LotsShop s;
    StockRequest r = all_of(Group::Alphabetical, Detail::Batch);
    // Dolo holds 96 of 500, Zincovit no lot at all of 20.
    auto lines = qt::footers(rendered(s, StockWindow::MinStock, r));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, QStringLiteral("Dolo 650  15  min 500"));
    EXPECT_DOUBLE_EQ(lines[0].second.at(0), 96);
    EXPECT_EQ(lines[1].first, QStringLiteral("Zincovit  15  min 20"));
    EXPECT_DOUBLE_EQ(lines[1].second.at(0), 0);
    // The same request is narrowed to one maker, which removes Dolo. The count stays at two
    // because grouping by maker adds a footer of its own.
    r.group = Group::Maker;
    r.makers = ListChoice::one(QStringLiteral("Cipla"), s.cipla);
    lines = qt::footers(rendered(s, StockWindow::MinStock, r));
    ASSERT_EQ(lines.size(), 2u);  // Zincovit, then Cipla's footer
    EXPECT_EQ(lines[0].first, QStringLiteral("Zincovit  15  min 20"));

    // The request still carries the maker choice from above; the kit list is expected to total 5
    // units with it in place.
    const Document kits = rendered(s, StockWindow::Kit, r);
    EXPECT_DOUBLE_EQ(qt::grand_total(kits).at(0), 5);
    EXPECT_TRUE(qb::report::to_text(kits).contains(QStringLiteral("Kit : FIRST AID")));
}

TEST(StockLayouts, EachFamilyPrintsAsItsGoldenText) {
    LotsShop s;
    struct Case {
        // One case for each of six windows, varied in grouping, detail and display. The whole text
        // is compared, so a change to a lot, a layout or a title shows up here.
        StockWindow w;
        Group g;
        Detail d;
        Display m;
        const char* golden;
    } cases[] = {
        {StockWindow::Plain, Group::Supplier, Detail::Batch, Display::Preview, "stk_sup_bat.txt"},
        {StockWindow::Valued, Group::Maker, Detail::ProductPacking, Display::Screen,
         "vstk_man_prod_pak_v.txt"},
        {StockWindow::Category, Group::Alphabetical, Detail::Product, Display::Preview,
         "stk_cat_prod.txt"},
        {StockWindow::Rack, Group::Alphabetical, Detail::Batch, Display::Printer,
         "stk_rak_bat.txt"},
        {StockWindow::MinStock, Group::Maker, Detail::Batch, Display::Preview,
         "min_stk_man_prod.txt"},
        {StockWindow::Kit, Group::Alphabetical, Detail::Batch, Display::Preview, "kit_stocks.txt"},
    };
    for (const Case& c : cases) {
        StockRequest r = all_of(c.g, c.d, c.m);
        // Set for each case alike. It bears on the Valued one, whose golden text therefore holds
        // values at MRP and not at landed cost.
        r.rate = Rate::Mrp;
        qt::expect_golden(QString::fromLatin1(c.golden), qb::report::to_text(rendered(s, c.w, r)));
    }
}
