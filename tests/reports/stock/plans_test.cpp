// The plans of the stock-now windows: which layout, title, rate, selection and
// destination each choice gives, and which choices are refused.
#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/report/formula.h"
#include "reports/stock/stock_now.h"
#include "reports/stock/stock_text.h"
#include "support/shop.h"

using namespace qb::stock_reports;
namespace t = qb::stock_reports::text;

namespace {

// A default ListChoice stands for a list with nothing picked. A plan that reads such a list
// refuses to run, so a plan that succeeds with a list at kNone has not depended on it.
const ListChoice kNone{};
// everything() puts ALL in the titles and adds no condition on a code; one() carries the name for
// the title and the code for the selection. The codes need not exist anywhere, as no shop file is
// opened by these tests.
const ListChoice kAll = ListChoice::everything();
const ListChoice kMedi = ListChoice::one(QStringLiteral("Medi Distributors"), 5001);
const ListChoice kCipla = ListChoice::one(QStringLiteral("Cipla"), 3);

// Both lists default to kNone, so a case has to name the list its group needs: a supplier case
// without `sup` would be refused instead of planned.
StockRequest req(Group g, Detail d, Display s, ListChoice sup = kNone, ListChoice man = kNone,
                 bool accounted = false) {
    StockRequest r;
    r.group = g;
    r.detail = d;
    r.display = s;
    r.suppliers = sup;
    r.makers = man;
    r.accounted_only = accounted;
    return r;
}

// `title` is the whole formula text, with the hd= prefix and the quotes. In the tables below
// `destination` is 0 for both Screen and Preview and 1 for Printer, so only the layout name tells
// Screen from Preview: the Screen layouts end in _v.
struct RunCase {
    const char* what;
    StockRequest request;
    QString layout;
    QString title;  // formula 0
    QString selection;
    int destination;
};

// ASSERT_TRUE needs a function returning void and leaves only this helper: a refused case drops
// the rest of its table, but the calling test goes on. The run's destination is optional, so a run
// that sets none fails the comparison even where 0 is expected.
void expect_runs(StockWindow w, const std::vector<RunCase>& cases) {
    for (const RunCase& c : cases) {
        Outcome refusal;
        const auto run = plan_stock_run(w, c.request, &refusal);
        ASSERT_TRUE(run) << c.what << ": " << refusal.message.text.toStdString();
        EXPECT_EQ(run->layout, c.layout) << c.what;
        EXPECT_EQ(run->formulas.at(0), c.title) << c.what;
        EXPECT_EQ(run->selection, c.selection) << c.what;
        EXPECT_EQ(run->destination, c.destination) << c.what;
    }
}

// Unlike RunCase it names its window, because one table mixes several windows. `focus` is the
// field the user is sent back to.
struct RefusalCase {
    const char* what;
    StockWindow window;
    StockRequest request;
    QString message;
    QString title;
    Field focus;
};

}  // namespace

// The selection is built from up to two conditions, the list's code first and the accounted filter
// second, joined by "and" only when both are there. kMedi with the filter gives
// "{LEDGER_ACTS.code}=5001 and {inventory.ex_long}<>0"; kAll with the filter gives the second half
// alone.
TEST(StockNowPlan, EachChoiceNamesItsLayoutTitleAndSelection) {
    using G = Group;
    using D = Detail;
    using S = Display;
    // The maker case leaves the supplier list at kNone, which the supplier grouping refuses, so it
    // passes only while the group decides which list counts. In the last case the apostrophe of
    // D'Souza is doubled; a single one would end the quoted title early.
    expect_runs(
        StockWindow::Plain,
        {
            {"alphabetical, every lot, screen", req(G::Alphabetical, D::Batch, S::Screen),
             "stk_bat_v.qrb", "hd='Stock Now Grouped by Product, Packing, Batch'", "", 0},
            {"alphabetical with the report filter",
             req(G::Alphabetical, D::Product, S::Printer, kNone, kNone, true), "stk_prod.qrb",
             "hd='Stock Now Grouped by Product'", "{inventory.ex_long}<>0", 1},
            {"all suppliers: the filter alone",
             req(G::Supplier, D::ProductPacking, S::Preview, kAll, kNone, true),
             "stk_sup_prod_pak.qrb", "hd='Stock Now Grouped by ALL, Product, Packing'",
             "{inventory.ex_long}<>0", 0},
            {"all suppliers without the filter", req(G::Supplier, D::Batch, S::Screen, kAll),
             "stk_sup_bat_v.qrb", "hd='Stock Now Grouped by ALL, Product, Packing, Batch'", "", 0},
            {"one supplier with the filter",
             req(G::Supplier, D::Batch, S::Preview, kMedi, kNone, true), "stk_sup_bat.qrb",
             "hd='Stock Now Grouped by Medi Distributors, Product, Packing, Batch'",
             "{LEDGER_ACTS.code}=5001 and {inventory.ex_long}<>0", 0},
            {"one maker; the supplier list is not read",
             req(G::Maker, D::Product, S::Screen, kNone, kCipla), "stk_man_prod_v.qrb",
             "hd='Stock Now Grouped by Cipla Manufacturer, Product'", "{manufacturers.man_code}=3",
             0},
            {"all makers with the filter", req(G::Maker, D::Batch, S::Printer, kNone, kAll, true),
             "stk_man_bat.qrb",
             "hd='Stock Now Grouped by ALL Manufacturer, Product, Packing, Batch'",
             "{inventory.ex_long}<>0", 1},
            {"a name with an apostrophe stays one text",
             req(G::Supplier, D::Product, S::Screen, ListChoice::one(QStringLiteral("D'Souza"), 9)),
             "stk_sup_prod_v.qrb", "hd='Stock Now Grouped by D''Souza, Product'",
             "{LEDGER_ACTS.code}=9", 0},
        });
}

// Here the titles leave out the chosen name: kMedi and kCipla show up in the selection only. The
// rate travels apart from the title, in formula slot 1.
TEST(StockValuePlan, TitlesAreFixedAndTheTickedRateIsPassed) {
    using G = Group;
    using D = Detail;
    using S = Display;
    // The blanks inside the titles are compared exactly and differ by group: two after "Now" for
    // alphabetical and maker, one for supplier. Evening them out in the expected texts makes the
    // cases fail.
    expect_runs(
        StockWindow::Valued,
        {
            {"alphabetical, two blanks", req(G::Alphabetical, D::Batch, S::Screen),
             "vstk_bat_v.qrb", "hd='Stock Now  Grouped By Product + Packing, Batch'", "", 0},
            {"maker, two blanks, no name",
             req(G::Maker, D::Product, S::Printer, kNone, kCipla, true), "vstk_man_prod.qrb",
             "hd='Stock Now  Grouped By Products'",
             "{manufacturers.man_code}=3 and {inventory.ex_long}<>0", 1},
            {"supplier, one blank", req(G::Supplier, D::ProductPacking, S::Screen, kMedi),
             "vstk_sup_prod_pak_v.qrb", "hd='Stock Now Grouped By Product + Packing'",
             "{LEDGER_ACTS.code}=5001", 0},
            {"supplier in print preview says Products",
             req(G::Supplier, D::ProductPacking, S::Preview, kAll), "vstk_sup_prod_pak.qrb",
             "hd='Stock Now Grouped By Products + Packing'", "", 0},
            {"supplier on the printer", req(G::Supplier, D::ProductPacking, S::Printer, kAll),
             "vstk_sup_prod_pak.qrb", "hd='Stock Now Grouped By Product + Packing'", "", 1},
        });

    // One request is reused with a new rate in each turn. The expected text comes from
    // rate_formula itself, so the only part of it fixed here is the "ninvrate=" prefix.
    StockRequest r = req(Group::Alphabetical, Detail::Batch, Display::Screen);
    for (Rate rate : {Rate::LandedCost, Rate::Mrp, Rate::SalesPrice}) {
        r.rate = rate;
        const auto run = plan_stock_value(r, nullptr);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->formulas.at(1), rate_formula(rate));
        EXPECT_TRUE(run->formulas.at(1).startsWith(QStringLiteral("ninvrate=")));
        // Nothing is emptied: a later run without a rate keeps this one.
        EXPECT_FALSE(run->clear);
    }
    // Without a rate slot 1 must be absent, not present with an empty text, hence count() and not
    // at().
    r.rate = Rate::None;
    EXPECT_EQ(plan_stock_value(r, nullptr)->formulas.count(1), 0u);
}

// These two windows read `list`, not `suppliers` or `makers`. accounted_only stays true for the
// whole test, so any {inventory.ex_long} condition creeping into a selection would break the exact
// comparisons. The detail is not set at first: the expected Batch layout relies on that being the
// request's default.
TEST(StockCategoryAndRackPlans, SelectByCodeOrByRackTextAndIgnoreTheFilter) {
    StockRequest r;
    r.accounted_only = true;
    r.list = kAll;
    r.display = Display::Preview;
    auto run = plan_stock_category(r, nullptr);
    EXPECT_EQ(run->layout, QStringLiteral("stk_cat_bat.qrb"));
    EXPECT_EQ(run->formulas.at(0),
              QStringLiteral("hd='Stock Now Grouped by ALL Category, Product, Packing, Batch'"));
    EXPECT_EQ(run->selection, QString());

    // A category is selected by its code, so the apostrophe in the name matters to the title only.
    r.list = ListChoice::one(QStringLiteral("Syrup's"), 4);
    r.detail = Detail::Product;
    run = plan_stock_category(r, nullptr);
    EXPECT_EQ(run->formulas.at(0),
              QStringLiteral("hd='Stock Now Grouped by Syrup''s Category, Product'"));
    EXPECT_EQ(run->selection, QStringLiteral("{medicines.category}=4"));

    // A rack has no code of its own: the condition compares its text, so the apostrophe must be
    // doubled in the selection as well as in the title. A'1 becomes 'A''1' there.
    r.list = ListChoice{2, QStringLiteral("A'1"), 0};
    r.detail = Detail::ProductPacking;
    r.display = Display::Screen;
    run = plan_stock_rack(r, nullptr);
    EXPECT_EQ(run->layout, QStringLiteral("stk_rak_prod_pak_v.qrb"));
    EXPECT_EQ(run->formulas.at(0),
              QStringLiteral("hd='Stock Now Grouped by A''1 Product, Packing'"));
    EXPECT_EQ(run->selection, QStringLiteral("{medicines.ext2}='A''1'"));
    // The rack "-" is matched like any other rack text and does not count as no choice.
    r.list = ListChoice{1, QStringLiteral("-"), 0};
    EXPECT_EQ(plan_stock_rack(r, nullptr)->selection, QStringLiteral("{medicines.ext2}='-'"));
}

// The two windows differ in how much of the request they use: the kit plan comes out the same
// whatever the display, while the minimum stock plan follows group, makers and display.
TEST(KitAndMinimumStockPlans, RunTheirFixedLayouts) {
    StockRequest r;
    r.display = Display::Printer;  // the kit window reads none of its options
    auto run = plan_kit_stock(r, nullptr);
    EXPECT_EQ(run->layout, QStringLiteral("kit_stocks.rpt"));
    // `clear` is optional, and comparing it with a pair also fails when it is unset, as it is for
    // the valued runs.
    EXPECT_EQ(run->clear, std::make_pair(0, 4));
    EXPECT_TRUE(run->formulas.empty());
    EXPECT_EQ(run->selection, QString());
    // The destination is unset here, which is not the same as the 0 other plans give for the
    // screen.
    EXPECT_FALSE(run->destination);
    EXPECT_EQ(run->preview, QSize(800, 600));

    // Group and detail are still at their defaults, alphabetical and Batch. The layout is by
    // product all the same, so the detail has no say in its name.
    r.display = Display::Screen;
    run = plan_min_stock(r, nullptr);
    EXPECT_EQ(run->layout, QStringLiteral("min_stk_prod_v.qrb"));
    EXPECT_EQ(run->clear, std::make_pair(1, 10));
    EXPECT_EQ(run->formulas.at(0),
              QStringLiteral("hd=") + qb::report::quote_text(t::kMinStockAlphabetical));
    r.group = Group::Maker;
    r.makers = kCipla;
    r.display = Display::Preview;
    run = plan_min_stock(r, nullptr);
    EXPECT_EQ(run->layout, QStringLiteral("min_stk_man_prod.qrb"));
    // The leading blank and the brackets belong to this window's selection; the other maker
    // selections in these tests have neither.
    EXPECT_EQ(run->selection, QStringLiteral(" ({manufacturers.man_code}=3)"));
    r.makers = kAll;
    EXPECT_EQ(plan_min_stock(r, nullptr)->selection, QString());
}

// The period opens every selection, and what the kind of input and the list add is appended to it.
// That is why `period` is built once and the expected texts only add their endings. Month and day
// are written with two digits.
TEST(StockByInputDatePlan, SelectsTheBillDatesTheKindOfInputAndTheList) {
    StockRequest r;
    r.from = QDate(2026, 4, 5);
    r.to = QDate(2026, 5, 1);
    const QString period =
        QStringLiteral("{inventory.pur_bill_dt} in date(2026,04,05) To date(2026,05,01)");
    // The pair of kinds needs its brackets: "and" binds tighter than "or", so without them lots
    // with op 4 would pass whatever their bill date.
    const std::pair<InputKind, QString> kinds[] = {
        {InputKind::All, QString()},
        {InputKind::Purchases, QStringLiteral(" and {inventory.op}=0")},
        {InputKind::DeliveryNotes, QStringLiteral(" and {inventory.op}=4")},
        {InputKind::DeliveryNotesAndPurchases,
         QStringLiteral(" and ({inventory.op}=0 or {inventory.op}=4)")},
        {InputKind::CreditNotes, QStringLiteral(" and {inventory.op}=3")},
    };
    // Only the kind changes between turns, so layout, title and the value formula in slot 100 must
    // come out the same for all five.
    for (const auto& [kind, extra] : kinds) {
        r.input = kind;
        const auto run = plan_stock_by_input_date(r, nullptr);
        EXPECT_EQ(run->selection, period + extra);
        EXPECT_EQ(run->layout, QStringLiteral("vstk_bat_v.qrb"));
        EXPECT_EQ(
            run->formulas.at(0),
            QStringLiteral("hd='Stock Now Grouped By Alphabetical, Product, Packing, Batch'"));
        EXPECT_EQ(run->formulas.at(100), QStringLiteral("val={Inventory.a_sqty}*{@NINVRATE}"));
        EXPECT_EQ(run->formulas.count(1), 0u);  // the layout's own landed cost
    }
    // The loop above leaves the request at credit notes, so the kind is set back to All before the
    // free quantity and the maker are tried. With free units the two quantities are added inside
    // brackets, so that the rate multiplies both.
    r.input = InputKind::All;
    r.with_free = true;
    r.group = Group::Maker;
    r.makers = kCipla;
    auto run = plan_stock_by_input_date(r, nullptr);
    EXPECT_EQ(run->formulas.at(100),
              QStringLiteral("val=({Inventory.a_sqty}+{Inventory.a_fqty})*{@NINVRATE}"));
    // Two blanks follow "and" before the maker condition, but one before the supplier condition at
    // the end of this test.
    EXPECT_EQ(run->selection, period + QStringLiteral(" and  {manufacturers.man_code}=3"));
    EXPECT_EQ(
        run->formulas.at(0),
        QStringLiteral("hd='Stock Now Grouped By Cipla Manufacturer, Product, Packing, Batch'"));

    // The supplier titles' separators by format and display mode.
    r.group = Group::Supplier;
    // The blanks before the comma depend on detail and display together: none for Batch on Screen
    // or Preview, two for Product in Preview, one in the other cases listed. These are texts to
    // compare exactly, not slips in the table.
    r.suppliers = kAll;
    struct Sep {
        Detail d;
        Display s;
        const char* title;
    } seps[] = {
        {Detail::Batch, Display::Screen, "ALL Supplier, Product, Packing, Batch"},
        {Detail::Batch, Display::Preview, "ALL Supplier, Product, Packing, Batch"},
        {Detail::Batch, Display::Printer, "ALL Supplier , Product, Packing, Batch"},
        {Detail::ProductPacking, Display::Screen, "ALL Supplier , Product, Packing"},
        {Detail::ProductPacking, Display::Preview, "ALL Supplier , Product, Packing"},
        {Detail::Product, Display::Screen, "ALL Supplier , Product"},
        {Detail::Product, Display::Printer, "ALL Supplier , Product"},
        {Detail::Product, Display::Preview, "ALL Supplier  , Product"},
    };
    // Group, list and dates stay as set above; each turn replaces just the detail and the display.
    for (const Sep& s : seps) {
        r.detail = s.d;
        r.display = s.s;
        EXPECT_EQ(
            plan_stock_by_input_date(r, nullptr)->formulas.at(0),
            QStringLiteral("hd='Stock Now Grouped By ") + QString::fromLatin1(s.title) + u'\'');
    }
    // The makers still hold Cipla from before, yet no man_code condition may appear, since the
    // group is now Supplier.
    r.suppliers = kMedi;
    EXPECT_EQ(plan_stock_by_input_date(r, nullptr)->selection,
              period + QStringLiteral(" and {LEDGER_ACTS.code}=5001"));
}

// Text, title, icon and focused field are all checked, because the windows do not agree on them: a
// missing maker gives one text and title in stock now and another in the valued and minimum stock
// windows.
TEST(StockPlans, RefuseAMissingChoiceWithTheWindowsMessage) {
    const QString invalid_selection = qb::msg::title(QStringLiteral("INVALID SELECTION."));
    const QString invalid_data = qb::msg::title(QStringLiteral("INVALID DATA"));
    // The dated requests start from one valid period and each spoils a single thing, either one
    // date or the list its group needs. A default QDate is null and so not valid.
    StockRequest dated;
    dated.from = QDate(2026, 4, 1);
    dated.to = QDate(2026, 4, 30);
    StockRequest no_from = dated;
    no_from.from = QDate();
    StockRequest no_to = dated;
    no_to.to = QDate();
    StockRequest dated_supplier = dated;
    dated_supplier.group = Group::Supplier;
    StockRequest dated_maker = dated;
    dated_maker.group = Group::Maker;
    // Each of the two requests fills the list its group does not read with ALL, so the refusal
    // must come from the list that is read.
    const StockRequest supplier = req(Group::Supplier, Detail::Batch, Display::Screen, kNone, kAll);
    const StockRequest maker = req(Group::Maker, Detail::Batch, Display::Screen, kAll, kNone);
    const StockRequest no_list;
    const RefusalCase cases[] = {
        {"stock now, supplier", StockWindow::Plain, supplier, t::kSelectSupplier, invalid_selection,
         Field::Suppliers},
        {"stock now, maker", StockWindow::Plain, maker, t::kSelectManufacturer, invalid_selection,
         Field::Makers},
        {"valued, supplier", StockWindow::Valued, supplier, t::kSelectSupplier, invalid_selection,
         Field::Suppliers},
        {"valued, maker", StockWindow::Valued, maker, QStringLiteral("INVALID SELECTION"),
         invalid_data, Field::Makers},
        {"category", StockWindow::Category, no_list, t::kSelectCategory, invalid_selection,
         Field::List},
        {"rack", StockWindow::Rack, no_list, t::kSelectRack, invalid_selection, Field::List},
        {"minimum, maker", StockWindow::MinStock, maker, QStringLiteral("INVALID SELECTION"),
         invalid_data, Field::Makers},
        {"input date, no from", StockWindow::InputDate, no_from, t::kInvalidDate,
         QStringLiteral("INVALID DATA"), Field::From},
        {"input date, no to", StockWindow::InputDate, no_to, t::kInvalidDate,
         QStringLiteral("INVALID DATA"), Field::To},
        {"input date, supplier", StockWindow::InputDate, dated_supplier, t::kSelectSupplier,
         invalid_selection, Field::Suppliers},
        {"input date, maker", StockWindow::InputDate, dated_maker, t::kSelectManufacturer,
         invalid_selection, Field::Makers},
    };
    // A fresh Outcome per case keeps a message of the case before from passing for this one.
    // EXPECT is used throughout, so one failing case does not hide the rest.
    for (const RefusalCase& c : cases) {
        Outcome refusal;
        EXPECT_FALSE(plan_stock_run(c.window, c.request, &refusal)) << c.what;
        EXPECT_EQ(refusal.message.text, c.message) << c.what;
        EXPECT_EQ(refusal.message.title, c.title) << c.what;
        EXPECT_EQ(refusal.focus, c.focus) << c.what;
        // Only a bad date in the input date window is shown as information. The text has to be
        // checked too, since the same window refuses a missing supplier or maker with the critical
        // icon.
        const auto icon = c.window == StockWindow::InputDate && c.message == t::kInvalidDate
                              ? qb::msg::Icon::Information
                              : qb::msg::Icon::Critical;
        EXPECT_EQ(refusal.message.icon, icon) << c.what;
    }
    // Alphabetical reads neither list; the kit window refuses nothing.
    EXPECT_TRUE(plan_stock_now(req(Group::Alphabetical, Detail::Batch, Display::Screen), nullptr));
    // The same default request that the category and rack windows refuse is accepted here.
    EXPECT_TRUE(plan_kit_stock(no_list, nullptr));
}
