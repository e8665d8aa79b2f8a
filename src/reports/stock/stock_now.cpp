/*
 * Plans the stock reports and loads a plan into the report control. plan_stock_run picks the
 * planner for the window; the planner checks the choices it uses and builds the layout name,
 * title, selection and other settings, or answers nullopt with the message in the caller's
 * Outcome. The planners do not open the data file: they only compose text that the report
 * evaluates. load_run then copies the run onto a control that may still hold settings of an
 * earlier run, so what a plan leaves out matters as much as what it sets.
 */
#include "reports/stock/stock_now.h"

#include <QStringList>

#include "core/messages.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "reports/stock/stock_as_on.h"
#include "reports/stock/stock_text.h"

namespace qb::stock_reports {

namespace t = text;
using report::number_literal;
using report::quote_text;

namespace {

// Added to a selection when the request asks for accounted lots only.
const QString kAccounted = QStringLiteral("{inventory.ex_long}<>0");

// Returns an empty run so that a planner can refuse in one statement; the message is stored only
// when the caller passed an Outcome.
std::optional<StockRun> refuse(Outcome* refusal, const QString& message, const QString& title,
                               Field focus, msg::Icon icon = msg::Icon::Critical) {
    if (refusal) *refusal = Outcome::refuse(message, title, icon, focus);
    return std::nullopt;
}

QString detail_stem(Detail d) {
    switch (d) {
        case Detail::Batch:
            return QStringLiteral("bat");
        case Detail::ProductPacking:
            return QStringLiteral("prod_pak");
        case Detail::Product:
            return QStringLiteral("prod");
    }
    return {};
}

// "stk_" + "sup_" + "bat" + "_v" + ".qrb": the screen takes the name ending in _v.
QString layout_name(const QString& family, const QString& group, Detail d, Display display) {
    // For example "vstk_", "man_" and ProductPacking give vstk_man_prod_pak.qrb for the printer
    // and vstk_man_prod_pak_v.qrb for the screen. Preview uses the printer's name.
    return family + group + detail_stem(d) +
           (display == Display::Screen ? QStringLiteral("_v") : QString()) + QStringLiteral(".qrb");
}

QString group_part(Group g) {
    switch (g) {
        // The alphabetical layouts carry no group in their names, as in stk_bat.qrb.
        case Group::Alphabetical:
            return {};
        case Group::Supplier:
            return QStringLiteral("sup_");
        case Group::Maker:
            return QStringLiteral("man_");
    }
    return {};
}

int destination_of(Display d) {
    return d == Display::Printer ? report::kToPrinter : report::kToPreview;
}

QString title_formula(const QString& title) { return QStringLiteral("hd=") + quote_text(title); }

QString code_of(const ListChoice& c) { return number_literal(static_cast<double>(c.code)); }

// Both texts, joined by " and " when both are there.
QString both(const QString& a, const QString& b) {
    // Returning the other text alone keeps a stray " and " out of the selection, which would not
    // be a valid formula.
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a + QStringLiteral(" and ") + b;
}

// The checks of the supplier and manufacturer groups: true, with the refusal
// set, when the group's list has no choice.
bool lists_refused(const StockRequest& r, Outcome* refusal, const QString& maker_message,
                   const QString& maker_title) {
    // refuse answers an empty optional, so the "!" turns it into true: refused. A list that the
    // grouping does not use is not checked.
    if (r.group == Group::Supplier && r.suppliers.none())
        return !refuse(refusal, t::kSelectSupplier, msg::title(t::kInvalidSelectionTitle),
                       Field::Suppliers);
    if (r.group == Group::Maker && r.makers.none())
        return !refuse(refusal, maker_message, maker_title, Field::Makers);
    return false;
}

// The selection of the supplier and manufacturer lists with the report filter.
QString list_selection(const StockRequest& r) {
    // Stays empty for the alphabetical grouping and for "ALL". A request has one group, so at most
    // one of the two assignments below takes effect.
    QString s;
    if (r.group == Group::Supplier && !r.suppliers.all())
        s = QStringLiteral("{LEDGER_ACTS.code}=") + code_of(r.suppliers);
    if (r.group == Group::Maker && !r.makers.all())
        s = QStringLiteral("{manufacturers.man_code}=") + code_of(r.makers);
    return both(s, r.accounted_only ? kAccounted : QString());
}

// The landed cost of one unit. A lot's rate is per pack on purchases and
// delivery notes and per unit on opening stock and credit notes: only a
// per-pack rate is divided by the units per pack, and a packing that reads as
// no number values the lot at 0 rather than stopping the report.
const QString kNetPerPack = QStringLiteral(
    "((({inventory.pur_rate}-({inventory.pur_rate}*tonumber({inventory.extra1})*.01))+"
    "({inventory.pur_rate}-({inventory.pur_rate}*tonumber({inventory.extra1})*.01))*"
    "{inventory.sale_rate}*.01)*{inventory.pur_sqty}/({inventory.pur_sqty}+{inventory.pur_fqty}))");

}  // namespace

// These words end the titles of the plain, category, rack and input-date lists; plan_stock_value
// spells out its own.
QString format_caption(Detail d) {
    switch (d) {
        case Detail::Batch:
            return t::kFormatBatch;
        case Detail::ProductPacking:
            return t::kFormatPacking;
        case Detail::Product:
            return t::kFormatProduct;
    }
    return {};
}

QString rate_formula(Rate rate) {
    switch (rate) {
        // plan_stock_value does not write this empty text to the control, as that would replace a
        // rate already there.
        case Rate::None:
            return {};
        // The outer test keeps kNetPerPack from dividing by zero units. Take a purchase at 100
        // with extra1 10 and sale_rate 10: 100 less 10 percent is 90, plus 10 percent is 99. With
        // 9 units bought and 1 free it becomes 89.1, and a packing of 10 gives 8.91 a unit. Kind 1
        // only adds sale_rate to its rate, and kind 3 skips the division by the packing.
        case Rate::LandedCost:
            return QStringLiteral(
                       "ninvrate=if ({inventory.pur_sqty}+{inventory.pur_fqty})>0 then "
                       "if {inventory.op}=1 then "
                       "({inventory.pur_rate}+{inventory.pur_rate}*({inventory.sale_rate}/100)) "
                       "else if {inventory.op}=3 then ") +
                   kNetPerPack +
                   QStringLiteral(" else if tonumber({medicines.packing})=0 then 0 else ") +
                   kNetPerPack + QStringLiteral("/tonumber({medicines.packing})");
        // The price is per pack: 50 with a packing of 10 gives 5 a unit. A packing of 0 is tested
        // first to avoid a division by zero.
        case Rate::Mrp:
            return QStringLiteral(
                "ninvrate=if tonumber({medicines.packing})=0 then 0 else "
                "{Inventory.mrp}/tonumber({medicines.packing})");
        // Raises the unit rate by sale_rate percent: 8 with 5 percent gives 8.4. The rate is
        // already per unit, so the packing plays no part.
        case Rate::SalesPrice:
            return QStringLiteral(
                "ninvrate={inventory.unit_rate}+({inventory.unit_rate}*.01*{inventory.sale_rate})");
    }
    return {};
}

std::optional<StockRun> plan_stock_now(const StockRequest& r, Outcome* refusal) {
    // The refusal is already filled in when this is true, so the planner just leaves.
    if (lists_refused(r, refusal, t::kSelectManufacturer, msg::title(t::kInvalidSelectionTitle)))
        return std::nullopt;
    const QString format = format_caption(r.detail);
    QString title = QStringLiteral("Stock Now Grouped by ");
    switch (r.group) {
        case Group::Alphabetical:
            title += format;
            break;
        case Group::Supplier:
            title += r.suppliers.text + QStringLiteral(", ") + format;
            break;
        case Group::Maker:
            title += r.makers.text + QStringLiteral(" Manufacturer, ") + format;
            break;
    }
    StockRun run;
    run.layout = layout_name(QStringLiteral("stk_"), group_part(r.group), r.detail, r.display);
    // Has load_run remove formulas left by an earlier run on the same control, such as a rate,
    // before it writes this title.
    run.clear = {0, 4};
    run.formulas[0] = title_formula(title);
    run.selection = list_selection(r);
    run.destination = destination_of(r.display);
    return run;
}

std::optional<StockRun> plan_stock_value(const StockRequest& r, Outcome* refusal) {
    if (lists_refused(r, refusal, t::kInvalidSelection, msg::title(t::kInvalidData)))
        return std::nullopt;
    // Alphabetical and manufacturer titles have two blanks after "Now"; a
    // supplier's print preview says "Products + Packing".
    const bool supplier = r.group == Group::Supplier;
    QString title = supplier ? QStringLiteral("Stock Now Grouped By ")
                             : QStringLiteral("Stock Now  Grouped By ");
    switch (r.detail) {
        case Detail::Batch:
            title += QStringLiteral("Product + Packing, Batch");
            break;
        case Detail::ProductPacking:
            title += supplier && r.display == Display::Preview
                         ? QStringLiteral("Products + Packing")
                         : QStringLiteral("Product + Packing");
            break;
        case Detail::Product:
            title += QStringLiteral("Products");
            break;
    }
    // No clearing is asked for in this run: load_run would wipe the rate in slot 1, which must
    // survive when no box is ticked.
    StockRun run;
    run.layout = layout_name(QStringLiteral("vstk_"), group_part(r.group), r.detail, r.display);
    run.formulas[0] = title_formula(title);
    // No box ticked: the rate of the previous run (or the layout's own) stays.
    if (r.rate != Rate::None) run.formulas[1] = rate_formula(r.rate);
    run.selection = list_selection(r);
    run.destination = destination_of(r.display);
    return run;
}

std::optional<StockRun> plan_stock_category(const StockRequest& r, Outcome* refusal) {
    if (r.list.none())
        return refuse(refusal, t::kSelectCategory, msg::title(t::kInvalidSelectionTitle),
                      Field::List);
    StockRun run;
    // The group part is empty because these layouts are chosen by format and display alone; the
    // request's group is not looked at.
    run.layout = layout_name(QStringLiteral("stk_cat_"), {}, r.detail, r.display);
    run.clear = {0, 4};
    run.formulas[0] = title_formula(QStringLiteral("Stock Now Grouped by ") + r.list.text +
                                    QStringLiteral(" Category, ") + format_caption(r.detail));
    if (!r.list.all()) run.selection = QStringLiteral("{medicines.category}=") + code_of(r.list);
    run.destination = destination_of(r.display);
    return run;
}

std::optional<StockRun> plan_stock_rack(const StockRequest& r, Outcome* refusal) {
    if (r.list.none())
        return refuse(refusal, t::kSelectRack, msg::title(t::kInvalidSelectionTitle), Field::List);
    StockRun run;
    run.layout = layout_name(QStringLiteral("stk_rak_"), {}, r.detail, r.display);
    run.clear = {0, 4};
    run.formulas[0] = title_formula(QStringLiteral("Stock Now Grouped by ") + r.list.text +
                                    QStringLiteral(" ") + format_caption(r.detail));
    // A rack is matched by its text, not by a code as a category is, so the text must be quoted to
    // form a valid literal.
    if (!r.list.all())
        run.selection = QStringLiteral("{medicines.ext2}=") + quote_text(r.list.text);
    run.destination = destination_of(r.display);
    return run;
}

// Uses neither the request nor the Outcome, so it cannot be refused. It sets a preview window of
// 800 by 600 and leaves the destination to the control.
std::optional<StockRun> plan_kit_stock(const StockRequest&, Outcome*) {
    StockRun run;
    run.layout = QStringLiteral("kit_stocks.rpt");
    run.clear = {0, 4};
    run.preview = QSize(800, 600);
    return run;
}

std::optional<StockRun> plan_min_stock(const StockRequest& r, Outcome* refusal) {
    StockRun run;
    run.clear = {1, 10};
    run.destination = destination_of(r.display);
    const QString screen = r.display == Display::Screen ? QStringLiteral("_v") : QString();
    // A grouping other than by manufacturer gets the alphabetical list, so its lists are not
    // checked and the selection stays empty.
    if (r.group != Group::Maker) {
        run.formulas[0] = title_formula(t::kMinStockAlphabetical);
        run.layout = QStringLiteral("min_stk_prod") + screen + QStringLiteral(".qrb");
        return run;
    }
    if (r.makers.none())
        return refuse(refusal, t::kInvalidSelection, msg::title(t::kInvalidData), Field::Makers);
    run.formulas[0] = title_formula(t::kMinStockByMaker);
    if (!r.makers.all())
        run.selection =
            QStringLiteral(" ({manufacturers.man_code}=") + code_of(r.makers) + QStringLiteral(")");
    run.layout = QStringLiteral("min_stk_man_prod") + screen + QStringLiteral(".qrb");
    return run;
}

std::optional<StockRun> plan_stock_by_input_date(const StockRequest& r, Outcome* refusal) {
    // The dates are checked before the supplier or manufacturer, so with both wrong the message is
    // about the date.
    if (!r.from.isValid())
        return refuse(refusal, t::kInvalidDate, t::kInvalidData, Field::From,
                      msg::Icon::Information);
    if (!r.to.isValid())
        return refuse(refusal, t::kInvalidDate, t::kInvalidData, Field::To, msg::Icon::Information);
    // The range includes both days. It opens the selection in each case, so the conditions that
    // follow can simply start with " and ".
    QString s = QStringLiteral("{inventory.pur_bill_dt} in ") + report::date_literal(r.from) +
                QStringLiteral(" To ") + report::date_literal(r.to);
    switch (r.input) {
        // Adds no condition on the kind, so lots of kinds without an option of their own, such as
        // opening stock, are listed too.
        case InputKind::All:
            break;
        case InputKind::Purchases:
            s += QStringLiteral(" and {inventory.op}=0");
            break;
        case InputKind::DeliveryNotes:
            s += QStringLiteral(" and {inventory.op}=4");
            break;
        // The brackets are needed because "and" binds tighter than "or": without them, delivery
        // notes of any date would be selected.
        case InputKind::DeliveryNotesAndPurchases:
            s += QStringLiteral(" and ({inventory.op}=0 or {inventory.op}=4)");
            break;
        case InputKind::CreditNotes:
            s += QStringLiteral(" and {inventory.op}=3");
            break;
    }
    if (lists_refused(r, refusal, t::kSelectManufacturer, msg::title(t::kInvalidSelectionTitle)))
        return std::nullopt;
    if (r.group == Group::Supplier && !r.suppliers.all())
        s += QStringLiteral(" and {LEDGER_ACTS.code}=") + code_of(r.suppliers);
    if (r.group == Group::Maker && !r.makers.all())
        s += QStringLiteral(" and  {manufacturers.man_code}=") + code_of(r.makers);

    const QString format = format_caption(r.detail);
    QString title = QStringLiteral("Stock Now Grouped By ");
    switch (r.group) {
        case Group::Alphabetical:
            title += QStringLiteral("Alphabetical, ") + format;
            break;
        case Group::Supplier: {
            // The blanks around the comma depend on format and display: ", " for batches on screen
            // or preview, "  , " for products in preview, and " , " in the remaining cases.
            QString separator = QStringLiteral(" , ");
            if (r.detail == Detail::Batch && r.display != Display::Printer)
                separator = QStringLiteral(", ");
            else if (r.detail == Detail::Product && r.display == Display::Preview)
                separator = QStringLiteral("  , ");
            title += r.suppliers.text + QStringLiteral(" Supplier") + separator + format;
            break;
        }
        case Group::Maker:
            title += r.makers.text + QStringLiteral(" Manufacturer, ") + format;
            break;
    }
    StockRun run;
    run.layout = layout_name(QStringLiteral("vstk_"), group_part(r.group), r.detail, r.display);
    run.formulas[0] = title_formula(title);
    // Slot 100 defines the value of a lot as units times the NINVRATE formula, which this plan
    // does not set. At a rate of 4, 20 units and 5 free ones give 100 with the free ones counted
    // and 80 without.
    run.formulas[100] =
        r.with_free ? QStringLiteral("val=({Inventory.a_sqty}+{Inventory.a_fqty})*{@NINVRATE}")
                    : QStringLiteral("val={Inventory.a_sqty}*{@NINVRATE}");
    run.selection = s;
    run.destination = destination_of(r.display);
    return run;
}

// Hands the request to the one planner for the window. A value outside the list gives nullopt with
// the Outcome left untouched.
std::optional<StockRun> plan_stock_run(StockWindow w, const StockRequest& r, Outcome* refusal) {
    switch (w) {
        case StockWindow::Plain:
            return plan_stock_now(r, refusal);
        case StockWindow::Valued:
            return plan_stock_value(r, refusal);
        case StockWindow::Category:
            return plan_stock_category(r, refusal);
        case StockWindow::Rack:
            return plan_stock_rack(r, refusal);
        case StockWindow::Kit:
            return plan_kit_stock(r, refusal);
        case StockWindow::MinStock:
            return plan_min_stock(r, refusal);
        case StockWindow::InputDate:
            return plan_stock_by_input_date(r, refusal);
        case StockWindow::AsOn:
            return plan_stock_as_on(r, refusal);
    }
    return std::nullopt;
}

void load_run(const StockRun& run, report::ReportControl& control, const QString& data_file,
              const QString& layout_path, const QString& scratch_file) {
    // The positions must match the order of data files the layout expects: here the scratch file
    // comes first and the company file second.
    if (run.scratch_first) {
        control.data_files[0] = scratch_file;
        control.data_files[1] = data_file;
    } else if (run.orders_second) {
        // Old entries are dropped first, so exactly three remain: the company file at 0 and 2 with
        // the scratch file between them.
        control.data_files.clear();
        control.data_files[1] = scratch_file;
        control.data_files[2] = data_file;
        control.data_files[0] = data_file;
    } else {
        control.data_files[0] = data_file;
    }
    // Must come before the loop below, or it could remove the formulas just written. Without it,
    // slots the run does not mention keep their old text.
    if (run.clear) control.clear_formulas(run.clear->first, run.clear->second);
    control.report_file_name = layout_path;
    for (const auto& [slot, text] : run.formulas) control.formulas[slot] = text;
    // Written even when empty, so that the selection of an earlier run cannot narrow this report.
    control.selection_formula = run.selection;
    if (run.group_selection) control.group_selection_formula = *run.group_selection;
    control.run_tables = run.run_tables;
    // A run without a destination or a preview size leaves the control's own settings as they are.
    if (run.destination) control.destination = *run.destination;
    if (run.preview) {
        control.window_width = run.preview->width();
        control.window_height = run.preview->height();
    }
}

}  // namespace qb::stock_reports
