// The threshold windows: the plans' selections and titles, the layouts every
// choice names, thresholds that split the stock into parts adding up to stock
// now, values at MRP against hand-written SQL, and the same lots whether the
// selection runs in SQL or in the engine.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/engine.h"
#include "core/report/formula.h"
#include "core/report/layout.h"
#include "core/report/report_control.h"
#include "lots_shop.h"
#include "reports/stock/stock_text.h"
#include "reports/stock/stock_threshold.h"
#include "reports/stock/ui/stock_threshold.h"

using namespace qb::stock_reports;
using qb::testing::LotsShop;
namespace qt = qb::testing;
namespace t = qb::stock_reports::text;

namespace qb::testing {
// Declared by hand and not through a header, so the signature has to match the definition exactly,
// or linking fails.
void expect_golden(const QString& name, const QString& actual);
}  // namespace qb::testing

namespace {

// The sum of the lots that have units: 115 + 40 + 14 of Crocin, 6 + 60 + 30 of Dolo and 30 of
// O'Brien Syrup. A change to the lots in LotsShop has to be carried over to this figure and to the
// product totals used below.
constexpr double kAllUnits = 295;  // the stock now of the shop (figures_test)

// Every list is set to ALL, so a test starts from a request without gaps in its lists and changes
// only what it is about. `all_chosen` and `chosen` describe the same list and have to be changed
// together. The number stays text, as typed into the window.
ThresholdRequest ask(Measure m, Comparison c, const char* number, Group g = Group::Alphabetical,
                     Detail d = Detail::Batch) {
    ThresholdRequest r;
    r.measure = m;
    r.comparison = c;
    r.number = QString::fromLatin1(number);
    r.group = g;
    r.detail = d;
    r.display = qb::stock_reports::Display::Preview;
    r.makers = ListChoice::everything();
    r.suppliers = ListChoice::everything();
    r.all_chosen = true;
    r.chosen = {ListChoice::everything()};
    return r;
}

// Takes the steps from plan to document one by one, because the engine input is where `push_down`
// can be set: true lets the selection run in SQL, false keeps it in the engine. The function
// returns a value, so it cannot use ASSERT; each failure is recorded by EXPECT and an empty
// document comes back.
qb::report::Document render(const LotsShop& s, ThresholdWindow w, const ThresholdRequest& r,
                            bool push_down = true) {
    Outcome refusal;
    const auto run = plan_threshold(w, r, &refusal);
    EXPECT_TRUE(run) << refusal.message.text.toStdString();
    if (!run) return {};
    qb::report::ReportControl c;
    // load_run turns the plan into the control's data files, selections and formulas. They are
    // then copied into the engine input, so the test uses what the control holds and not the plan
    // directly.
    load_run(*run, c, s.shop.file(), qb::module1().program_file(run->layout));
    qb::report::LayoutError le;
    const auto layout =
        qb::report::read_layout(qb::report::find_file_nocase(run->layout, s.shop.dir.path()), &le);
    EXPECT_TRUE(layout) << run->layout.toStdString() << le.message.toStdString();
    if (!layout) return {};
    qb::report::EngineInput in;
    in.data_files = c.data_files;
    in.selection = c.selection_formula;
    in.group_selection = c.group_selection_formula;
    // The control keeps its formulas by slot; the engine input takes the texts alone, so the slot
    // number is dropped.
    for (const auto& [slot, f] : c.formulas) in.named_formulas.push_back(f);
    in.push_down = push_down;
    qb::report::EngineError err;
    const auto doc = qb::report::build_document(*layout, in, &err);
    EXPECT_TRUE(doc) << run->layout.toStdString() << ": " << err.message.toStdString();
    return doc.value_or(qb::report::Document{});
}

// The first number of the grand total line is the units. An empty document gives 0, the same as a
// report with no matching lots; a failed rendering is told apart only by the EXPECT failures in
// render.
double total(const qb::report::Document& d) {
    const auto g = qt::grand_total(d);
    return g.empty() ? 0 : g.front();
}

}  // namespace

// The threshold goes to different places. The totals window compares a sum per {@med_pac} and so
// needs a group selection, leaving the plain selection to the makers; the other two windows
// compare each lot in the plain selection and set no group selection.
TEST(ThresholdPlans, SelectionsAndTitlesAreThoseOfEachWindow) {
    struct Case {
        ThresholdWindow w;
        ThresholdRequest r;
        const char* selection;
        const char* group_selection;  // "-": none
        const char* title;
    };
    // Two chosen makers are joined by "or", one condition for each code.
    ThresholdRequest four_nine = ask(Measure::Quantity, Comparison::Greater, "10");
    four_nine.all_chosen = false;
    four_nine.chosen = {ListChoice::one(QStringLiteral("A"), 4),
                        ListChoice::one(QStringLiteral("B"), 9)};
    // The title takes the wording of comparison_text, while the operator in the selection comes
    // from `comparison`: "Less Than 12" in the one, "<12" in the other.
    ThresholdRequest seven = ask(Measure::UnitRate, Comparison::Less, "12", Group::Maker);
    seven.makers = ListChoice::one(QStringLiteral("Cipla"), 7);
    seven.comparison_text = QStringLiteral("Less Than");
    // The selection gets the number rewritten, the title gets it as typed: "10.00" becomes =10 in
    // the condition and stays 10.00 in the heading.
    ThresholdRequest equal = ask(Measure::UnitRate, Comparison::Equal, "10.00");
    equal.comparison_text = QStringLiteral("=");
    ThresholdRequest printer = equal;
    printer.display = qb::stock_reports::Display::Printer;
    // With Comparison::Any the empty number adds no condition, so the supplier's code is all that
    // is left.
    ThresholdRequest one_supplier = ask(Measure::Quantity, Comparison::Any, "", Group::Supplier);
    one_supplier.suppliers = ListChoice::one(QStringLiteral("Medi"), 51);
    one_supplier.makers = ListChoice::one(QStringLiteral("Cipla"), 7);  // no effect here
    ThresholdRequest rate_maker = ask(Measure::UnitRate, Comparison::Less, "5", Group::Maker);
    rate_maker.makers = ListChoice::one(QStringLiteral("Cipla"), 7);
    // The typed "05" must reach the selection as 5. With ProductPacking the title ends at
    // "Packing." and has no "Batchwise".
    ThresholdRequest mrp =
        ask(Measure::MrpValue, Comparison::Greater, "05", Group::Supplier, Detail::ProductPacking);
    mrp.by_maker = true;
    // Blanks count in these texts too: the unit rate window writes a blank before the operator,
    // "{inventory.unit_rate} <12", and the lots window writes none, "{inventory.unit_rate}<5".
    const Case cases[] = {
        {ThresholdWindow::Totals, ask(Measure::Value, Comparison::Less, "500"), "",
         "Sum ({@val}, {@med_pac})<500",
         "Manufacturerwise Stock Now With Value < 500 Now Grouped By  Product + Packing, Batch"},
        {ThresholdWindow::Totals, four_nine,
         "{manufacturers.man_code}=4 or {manufacturers.man_code}=9",
         "Sum ({@tot_qty}, {@med_pac})>10",
         "Manufacturerwise Stock Now With Quantity > 10 Now Grouped By Product + Packing, Batch"},
        {ThresholdWindow::UnitRate, seven,
         "{manufacturers.man_code}=7 and {inventory.unit_rate} <12", "-",
         "Stock Now With UNIT RATE Less Than 12 Grouped By Product + Packing, Batchwise"},
        {ThresholdWindow::UnitRate, equal, "{inventory.unit_rate} =10", "-",
         "Stock Now With UNIT RATE = 10.00 Grouped By Product + Packing, Batchwise"},
        {ThresholdWindow::UnitRate, printer, "{inventory.unit_rate} =10", "-",
         " UNIT RATE = 10.00 Now Grouped By ALL Product / Packing / Batchwise"},
        {ThresholdWindow::Lots, ask(Measure::Quantity, Comparison::Any, ""), "", "-",
         "Current Stock, Alphabetical, With Quantity Criteria Grouped  By  Product + Packing, "
         "Batchwise."},
        {ThresholdWindow::Lots, one_supplier, "{Ledger_acts.code}=51", "-",
         "Current Stock, Supplierwise, With QUANTITY  Criteria  Grouped  By  Product + Packing, "
         "Batchwise."},
        {ThresholdWindow::Lots, rate_maker,
         "{inventory.unit_rate}<5 and {Manufacturers.man_code}=7", "-",
         "Current Stock, Manufacturerwise,  With UNIT RATE  Criteria  Grouped  By  Product + "
         "Packing, Batchwise."},
        {ThresholdWindow::Lots, ask(Measure::Quantity, Comparison::Greater, "20"),
         "{inventory.a_sqty}>20", "-",
         "Current Stock, Alphabetical, With Quantity Criteria Grouped  By  Product + Packing, "
         "Batchwise."},
        {ThresholdWindow::Lots, mrp, "{@val}>5", "-",
         "Current Stock, Supplierwise, With VALUE ( MRP Based)  Criteria  Grouped  By  Product + "
         "Packing."},
    };
    for (const Case& c : cases) {
        Outcome refusal;
        const auto run = plan_threshold(c.w, c.r, &refusal);
        ASSERT_TRUE(run) << refusal.message.text.toStdString();
        EXPECT_EQ(run->selection, QString::fromLatin1(c.selection));
        // Wrapping the text in QByteArray compares characters; == on two plain char pointers would
        // compare addresses. The mark "-" demands that no group selection is set.
        if (QByteArray(c.group_selection) == "-")
            EXPECT_FALSE(run->group_selection);
        else
            EXPECT_EQ(run->group_selection.value_or(QString()),
                      QString::fromLatin1(c.group_selection));
        EXPECT_EQ(run->formulas.at(0),
                  QStringLiteral("hd=") + qb::report::quote_text(QString::fromLatin1(c.title)));
    }
}

// Each request has one fault and is otherwise acceptable, so text and focus must point at that
// fault. The number ends up inside a formula, which is why anything but a number has to be stopped
// or turned into one first.
TEST(ThresholdPlans, RefuseInTheirOrderAndNeverPasteAnythingButANumber) {
    struct Case {
        ThresholdWindow w;
        ThresholdRequest r;
        QString message;
        Field focus;
    };
    // The totals window reads the `chosen` list, the unit rate window the single `makers` choice.
    // The second request is still alphabetical, and is refused for its empty maker all the same.
    ThresholdRequest no_makers = ask(Measure::Quantity, Comparison::Greater, "1");
    no_makers.chosen.clear();
    no_makers.all_chosen = false;
    ThresholdRequest no_maker = ask(Measure::UnitRate, Comparison::Any, "1");
    no_maker.makers = {};
    // Pasted as it stands, "0 or 1=1" would make the group condition true for every group. The
    // unit rate and lots windows refuse a negative number even with Comparison::Any, where no
    // comparison would be written.
    const Case cases[] = {
        {ThresholdWindow::Totals, ask(Measure::None, Comparison::Greater, "1"),
         t::kInvalidSelection, Field::Measure},
        {ThresholdWindow::Totals, no_makers, t::kInvalidSelection, Field::Makers},
        {ThresholdWindow::Totals, ask(Measure::Quantity, Comparison::Greater, ""), t::kInvalidData,
         Field::Number},
        {ThresholdWindow::Totals, ask(Measure::Quantity, Comparison::Greater, "0 or 1=1"),
         t::kInvalidData, Field::Number},
        {ThresholdWindow::Totals, ask(Measure::Quantity, Comparison::Greater, "-3"),
         t::kInvalidData, Field::Number},
        {ThresholdWindow::UnitRate, no_maker, t::kInvalidSelection, Field::Makers},
        {ThresholdWindow::UnitRate, ask(Measure::UnitRate, Comparison::Any, "-1"), t::kInvalidData,
         Field::Number},
        {ThresholdWindow::Lots, ask(Measure::None, Comparison::Any, "1"), t::kInvalidSelection,
         Field::Measure},
        {ThresholdWindow::Lots, ask(Measure::UnitRate, Comparison::Any, "-2"), t::kInvalidData,
         Field::Number},
    };
    for (const Case& c : cases) {
        Outcome refusal;
        EXPECT_FALSE(plan_threshold(c.w, c.r, &refusal)) << c.r.number.toStdString();
        EXPECT_EQ(refusal.message.text, c.message) << c.r.number.toStdString();
        EXPECT_EQ(refusal.focus, c.focus) << c.r.number.toStdString();
    }
    // A number that is not one counts as 0 in the lots window.
    const auto run = plan_threshold(ThresholdWindow::Lots,
                                    ask(Measure::Quantity, Comparison::Greater, "abc"), nullptr);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->selection, QStringLiteral("{inventory.a_sqty}>0"));
}

// Tries every combination of window, measure, group, maker tick, detail and display, 3 x 4 x 3 x 2
// x 2 x 3 = 432 requests, but renders each layout just once, for the first request that names it.
TEST(ThresholdLayouts, EveryLayoutAChoiceNamesRendersAndAnyValueIsStockNow) {
    LotsShop s;
    std::set<QString> seen;
    for (ThresholdWindow w :
         {ThresholdWindow::Totals, ThresholdWindow::UnitRate, ThresholdWindow::Lots})
        for (Measure m : {Measure::Quantity, Measure::Value, Measure::MrpValue, Measure::UnitRate})
            for (Group g : {Group::Alphabetical, Group::Maker, Group::Supplier})
                for (bool by_maker : {false, true})
                    for (Detail d : {Detail::Batch, Detail::ProductPacking})
                        for (qb::stock_reports::Display v : {qb::stock_reports::Display::Screen,
                                                             qb::stock_reports::Display::Preview,
                                                             qb::stock_reports::Display::Printer}) {
                            ThresholdRequest r = ask(m, Comparison::Any, "0", g, d);
                            // Any is replaced here by "more than 0", which still keeps each
                            // product whose total is above nothing, so the expected units hold for
                            // this window as well.
                            if (w == ThresholdWindow::Totals) r.comparison = Comparison::Greater;
                            r.by_maker = by_maker;
                            r.display = v;
                            const auto run = plan_threshold(w, r, nullptr);
                            // Combinations the window refuses are passed over without a failure.
                            // The layout name is put in lower case, so two spellings of one file
                            // count once; insert() reports false in `second` for a name already
                            // met.
                            if (!run || !seen.insert(run->layout.toLower()).second) continue;
                            const auto doc = render(s, w, r);
                            // Lots without units are left out; any value is
                            // the whole stock now (a value above 0 leaves
                            // out O'Brien, whose packing gives no units).
                            const bool valued = w == ThresholdWindow::Totals && m == Measure::Value;
                            EXPECT_DOUBLE_EQ(total(doc), valued ? kAllUnits - 30 : kAllUnits)
                                << run->layout.toStdString();
                        }
    // This count guards the loop above: if plans began to be refused by mistake, their layouts
    // would be skipped in silence and only the total of 40 would show it.
    EXPECT_EQ(seen.size(), 8u + 4u + 12u + 16u);  // two are shared
}

// The three comparisons leave no gap and no overlap, so their parts must add up to the whole
// stock. The number has to be one that really occurs, or the Equal part would be empty and test
// nothing.
TEST(ThresholdLayouts, LessEqualAndGreaterSplitTheStockNow) {
    LotsShop s;
    // Product and packing totals: Crocin 169, Dolo 96, O'Brien 30.
    for (Detail d : {Detail::Batch, Detail::ProductPacking}) {
        // The comparison is on the product's total in both details. Dolo's lots of 6, 60 and 30
        // units are kept together as 96 under Equal, though none of them is 96 by itself.
        double sum = 0;
        for (Comparison c : {Comparison::Less, Comparison::Equal, Comparison::Greater}) {
            ThresholdRequest r = ask(Measure::Quantity, c, "96", Group::Alphabetical, d);
            const auto doc = render(s, ThresholdWindow::Totals, r);
            const double part = total(doc);
            // Totalled by SQL, with the group selection, as the engine totals.
            EXPECT_EQ(qb::report::to_text(doc),
                      qb::report::to_text(render(s, ThresholdWindow::Totals, r, false)));
            EXPECT_DOUBLE_EQ(part, c == Comparison::Less ? 30 : c == Comparison::Equal ? 96 : 169);
            sum += part;
        }
        EXPECT_DOUBLE_EQ(sum, kAllUnits);
    }
    // Lots by quantity and by unit rate, in SQL and in the engine alike.
    for (auto [m, n] : {std::pair{Measure::Quantity, "30"},
                        {Measure::UnitRate, "2.5"},
                        {Measure::MrpValue, "90"}})
        for (bool push : {true, false}) {
            // Here each lot is compared by itself. For the quantity 30 the lots of 6 and 14 units
            // give 20, the two lots of 30 give 60, and those of 115, 40 and 60 give 215, together
            // 295.
            double sum = 0;
            for (Comparison c : {Comparison::Less, Comparison::Equal, Comparison::Greater}) {
                const auto doc = render(s, ThresholdWindow::Lots, ask(m, c, n), push);
                // The numbers were picked to hit some lot: 2.5 is Dolo's unit rate, and 90 is the
                // MRP value of its lot of 30 units at 45.00 for 15. A number that matches no lot
                // fails here.
                if (c == Comparison::Equal) {
                    EXPECT_GT(total(doc), 0) << n;
                }
                sum += total(doc);
            }
            EXPECT_DOUBLE_EQ(sum, kAllUnits) << n << " push " << push;
            // Equal totals could still hide different lots, so the whole printed text is compared
            // as well.
            const auto in_sql = render(s, ThresholdWindow::Lots, ask(m, Comparison::Less, n), true);
            const auto here = render(s, ThresholdWindow::Lots, ask(m, Comparison::Less, n), false);
            EXPECT_EQ(qb::report::to_text(in_sql), qb::report::to_text(here));
        }
}

// The expected groups come from SQL that shares nothing with the layout's formulas but the stored
// figures. Crocin is 169 units at 20.00 / 10, or 338, and Dolo 96 at 45.00 / 15, or 288; both are
// above 100.
TEST(ThresholdLayouts, ValueGroupsAreTheMrpValueOfHandWrittenSql) {
    LotsShop s;
    ThresholdRequest r =
        ask(Measure::Value, Comparison::Greater, "100", Group::Maker, Detail::ProductPacking);
    const auto doc = render(s, ThresholdWindow::Totals, r);
    // Footers starting with "Total " are left out, which leaves the product and packing groups.
    // The last number of a footer is its value.
    std::map<QString, double> shown;
    for (const auto& [label, values] : qt::footers(doc))
        if (!label.startsWith(QStringLiteral("Total "))) shown[label] = values.back();
    // The label joins name and packing with two blanks because it is the key matched against the
    // printed footer. The condition on the packing keeps O'Brien Syrup, packed "0", out of the
    // division.
    std::map<QString, double> hand;
    auto db = s.shop.open();
    for (const auto& row : db->query(
             QStringLiteral("SELECT m.mname || '  ' || m.packing AS label, "
                            "SUM(i.a_sqty * money_to_number(i.mrp) / val(m.packing)) AS value "
                            "FROM inventory i JOIN medicines m ON m.mcode = i.mcode "
                            "WHERE i.a_sqty <> 0 AND val(m.packing) <> 0 GROUP BY m.mcode "
                            "HAVING value > 100")))
        hand[row.text(QStringLiteral("label"))] = row.real(QStringLiteral("value"));
    // Two empty maps would agree, so there must be something to compare. With the sizes equal, a
    // label the report did not print is created by shown[label] as 0 and fails against its value.
    ASSERT_FALSE(hand.empty());
    ASSERT_EQ(shown.size(), hand.size());
    for (const auto& [label, value] : hand)
        EXPECT_NEAR(shown[label], value, 0.005) << label.toStdString();
}

// The golden texts can stay fixed because LotsShop sets the print date. Above 50 units the first
// keeps Crocin with 169 and Dolo with 96 and drops O'Brien Syrup with 30.
TEST(ThresholdLayouts, EachFamilyPrintsAsItsGoldenText) {
    LotsShop s;
    ThresholdRequest totals =
        ask(Measure::Quantity, Comparison::Greater, "50", Group::Maker, Detail::ProductPacking);
    qt::expect_golden(QStringLiteral("stk_cri_man_prod_pak.txt"),
                      qb::report::to_text(render(s, ThresholdWindow::Totals, totals)));
    // Crocin's unit rate is exactly 1.50, so "greater" drops it and leaves Dolo at 2.50 and
    // O'Brien Syrup at 6.00. The maker tick takes effect because the group is Supplier.
    ThresholdRequest rate = ask(Measure::UnitRate, Comparison::Greater, "1.5", Group::Supplier);
    rate.by_maker = true;
    rate.display = qb::stock_reports::Display::Screen;
    qt::expect_golden(QStringLiteral("vstk_cri_s_m_u_bat_v.txt"),
                      qb::report::to_text(render(s, ThresholdWindow::Lots, rate)));
}

// The shop comes first, since the windows take their makers from its file, and `script` must be
// there before any message is raised, because last() is how the refusals are read.
TEST(ThresholdWindows, TheChosenListTakesAllAloneAndTheLotsWindowGroupsByMakerOnlyBySupplier) {
    LotsShop s;
    qb::msg::Script script;
    StockThreshold w(ThresholdWindow::Totals);
    auto* makers = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* chosen = w.findChild<QListWidget*>(QStringLiteral("List2"));
    ASSERT_TRUE(makers && chosen);
    // Nothing is picked in the combo yet, so adding a maker is refused.
    w.select_maker();
    EXPECT_EQ(script.last().text, t::kInvalidSelection);
    // Entry 0 of the combo is ALL, 1 is Cipla and 2 is Micro Labs. F12 in the combo adds the
    // current maker, and a maker added again is not merged with its first entry.
    for (int i : {1, 2, 1}) {
        makers->setCurrentIndex(i);
        QTest::keyClick(makers, Qt::Key_F12);
    }
    EXPECT_EQ(chosen->count(), 3);  // the same maker twice
    EXPECT_EQ(w.request().chosen.at(0).code, s.cipla);
    // ALL replaces the three entries, and the next single maker replaces ALL, so the list never
    // mixes the two.
    makers->setCurrentIndex(0);
    w.select_maker();
    EXPECT_EQ(chosen->count(), 1);
    EXPECT_TRUE(w.request().all_chosen);
    makers->setCurrentIndex(2);
    w.select_maker();
    EXPECT_EQ(chosen->count(), 1);
    EXPECT_FALSE(w.request().all_chosen);
    EXPECT_EQ(chosen->item(0)->text(), QStringLiteral("Micro Labs"));
    // A threshold that is not a number is refused.
    w.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("1) or (1=1"));
    w.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    EXPECT_EQ(script.last().text, t::kInvalidData);
    // A refused run must leave the control untouched; a condition left there could reach a later
    // report.
    EXPECT_TRUE(w.report_control().group_selection_formula.isEmpty());

    // Check1 follows the grouping buttons: option6 enables it and option4 disables it again. Only
    // the enabled state changes, the tick itself is kept, so a ticked box does not by itself mean
    // that it applies.
    StockThreshold lots(ThresholdWindow::Lots);
    auto* check = lots.findChild<QCheckBox*>(QStringLiteral("Check1"));
    EXPECT_FALSE(check->isEnabled());
    lots.findChild<QRadioButton*>(QStringLiteral("option6"))->click();
    EXPECT_TRUE(check->isEnabled());
    check->setChecked(true);
    lots.findChild<QRadioButton*>(QStringLiteral("option4"))->click();
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(check->isChecked());
    // The message before this one was kInvalidData, so kInvalidSelection can only come from this
    // click.
    lots.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    EXPECT_EQ(script.last().text, t::kInvalidSelection);  // no measure chosen
}
