/*
 * Turns the choices of the three threshold windows into report runs and supplies the lists and
 * options those windows offer. Each plan first checks its input and refuses with a message and a
 * focus field, then builds the selection, and last picks layout and title. Two of the plans find
 * these in a table keyed by the choices, the unit-rate plan composes them. A plan keeps no state
 * and does not touch the database; only the list refresh reads the company file.
 */
#include "reports/stock/stock_threshold.h"

#include <QRegularExpression>

#include "core/messages.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "core/text_rules.h"
#include "reports/stock/stock_store.h"
#include "reports/stock/stock_text.h"

namespace qb::stock_reports {

namespace t = text;
using report::number_literal;
using report::quote_text;

namespace {

// Lets a plan report and leave in one statement: the outcome is stored if the caller passed a
// place for it, and the empty result marks the refusal either way. Callers that pass null learn
// only that there is no run.
std::optional<StockRun> refuse(Outcome* refusal, const QString& message, const QString& title,
                               Field focus) {
    if (refusal) *refusal = Outcome::refuse(message, title, msg::Icon::Information, focus);
    return std::nullopt;
}

// Any has no operator and gives an empty text. Callers must deal with it before building a
// condition: the totals plan turns it into Greater, the other two leave the condition out.
QString op_of(Comparison c) {
    switch (c) {
        case Comparison::Less:
            return QStringLiteral("<");
        case Comparison::Equal:
            return QStringLiteral("=");
        case Comparison::Greater:
            return QStringLiteral(">");
        case Comparison::Any:
            break;
    }
    return {};
}

// The code passes through a double, which holds whole numbers exactly up to 2^53; larger codes
// could come out changed and select another account.
QString code_of(const ListChoice& c) { return number_literal(static_cast<double>(c.code)); }

// Screen and Preview both go to the preview window. What separates them is the layout, which each
// plan picks by testing for Screen.
int destination_of(Display d) {
    return d == Display::Printer ? report::kToPrinter : report::kToPreview;
}

// A plain number: digits with at most one decimal point, no sign.
bool plain_number(const QString& text) {
    // Blanks around the number are accepted, so "12", "12.", ".5" and " 7 " pass, while an empty
    // text, "-3", "1e3" and "1,000" fail. The expression is static so that it is compiled once.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return re.match(text).hasMatch();
}

// ---------------------------------------------------------------- stk_cri

struct TotalsLayout {
    Measure measure;
    Detail detail;
    // True for Display::Screen only; Preview and Printer share the rows marked false.
    bool screen;
    const char* layout;
    const char* head;  // the title before the comparison
    const char* tail;  // the title after the number
};
// Eight rows, one for each mix of two measures, two details and screen or not, so a request
// matches at most one. Detail::Product has no row, hence a request must ask for Batch or
// ProductPacking. The heads end and the tails begin with a blank, as the comparison and number are
// set between them.
const TotalsLayout kTotals[] = {
    {Measure::Quantity, Detail::Batch, true, "stk_cri_bat_v.rpt",
     "Stock Now ( Manufacturerwise ) With Quantity ", " Grouped By Product + Packing, Batch"},
    {Measure::Quantity, Detail::ProductPacking, true, "stk_cri_man_prod_pak_v.qrb",
     "Manufacturerwise Stock Now With Quantity ", " Grouped By Product + Packing"},
    {Measure::Quantity, Detail::Batch, false, "stk_cri_bat.rpt",
     "Manufacturerwise Stock Now With Quantity ", " Now Grouped By Product + Packing, Batch"},
    {Measure::Quantity, Detail::ProductPacking, false, "stk_cri_man_prod_pak.qrb",
     "Manufacturerwise Stock Now With Quantity ", " Now Grouped By  Product + Packing"},
    {Measure::Value, Detail::Batch, true, "vstk_cri_bat_val_v.qrb",
     "Manufacturerwise Stock Now With Value ", " Now Grouped By  Product + Packing, Batch"},
    {Measure::Value, Detail::ProductPacking, true, "vstk_cri_man_prod_pak_v.qrb",
     "Manufacturerwise Stock Now With Value ", " Now Grouped By  Product + Packing"},
    {Measure::Value, Detail::Batch, false, "vstk_cri_bat_val.qrb",
     "Manufacturerwise Stock Now With Value ", " Now Grouped By  Product + Packing, Batch"},
    {Measure::Value, Detail::ProductPacking, false, "vstk_cri_man_prod_pak.qrb",
     "Manufacturerwise Stock Now With Value ", " Now Grouped By  Product + Packing"},
};

// The threshold applies to totals, so it goes into the group selection, while the chosen
// manufacturers go into the ordinary selection that decides which lots are summed.
std::optional<StockRun> plan_totals(const ThresholdRequest& r, Outcome* refusal) {
    // The table has rows for these two measures only; any other would find no layout.
    if (r.measure != Measure::Quantity && r.measure != Measure::Value)
        return refuse(refusal, t::kInvalidSelection, msg::title(t::kInvalidData), Field::Measure);
    // Nothing chosen must be refused here, because it would leave the selection empty, and an
    // empty selection means every lot.
    if (r.chosen.empty() && !r.all_chosen)
        return refuse(refusal, t::kInvalidSelection, msg::title(t::kInvalidData), Field::Makers);
    if (r.number.isEmpty())
        return refuse(refusal, t::kInvalidData, msg::title(t::kInvalidData), Field::Number);
    // The number goes into the group selection: only a number may.
    if (!plain_number(r.number))
        return refuse(refusal, t::kInvalidData, msg::title(t::kInvalidData), Field::Number);
    // The group condition needs an operator between sum and number, and Any has none. This
    // window's own list does not offer Any.
    const Comparison c = r.comparison == Comparison::Any ? Comparison::Greater : r.comparison;
    StockRun run;
    // With all chosen the selection stays empty. Otherwise the manufacturers are alternatives:
    // codes 4 and 9 give two equality tests joined by "or", since no lot could meet both at once.
    if (!r.all_chosen) {
        QStringList any;
        for (const ListChoice& m : r.chosen)
            any << QStringLiteral("{manufacturers.man_code}=") + code_of(m);
        run.selection = any.join(QStringLiteral(" or "));
    }
    // Compares the sum of each {@med_pac} group, not the single lot. With "> 10", two lots of 6
    // and 5 in one group add up to 11 and are listed, though neither would pass alone.
    run.group_selection =
        (r.measure == Measure::Quantity ? QStringLiteral("Sum ({@tot_qty}, {@med_pac})")
                                        : QStringLiteral("Sum ({@val}, {@med_pac})")) +
        op_of(c) + number_literal(val(r.number));
    const bool screen = r.display == Display::Screen;
    // Quantity, Batch and Screen with "> 10" give the title "Stock Now ( Manufacturerwise ) With
    // Quantity > 10 Grouped By Product + Packing, Batch". The title shows the number as typed, the
    // condition above its converted value.
    for (const TotalsLayout& l : kTotals)
        if (l.measure == r.measure && l.detail == r.detail && l.screen == screen) {
            run.layout = QString::fromLatin1(l.layout);
            run.formulas[0] =
                QStringLiteral("hd=") + quote_text(QString::fromLatin1(l.head) + op_of(c) + u' ' +
                                                   r.number + QString::fromLatin1(l.tail));
        }
    run.destination = destination_of(r.display);
    return run;
}

// ---------------------------------------------------------------- stk_cri_val

std::optional<StockRun> plan_unit_rate(const ThresholdRequest& r, Outcome* refusal) {
    // No choice is refused, whereas "ALL" goes on and merely adds no manufacturer condition.
    if (r.makers.none())
        return refuse(refusal, t::kInvalidSelection, msg::title(t::kInvalidSelection),
                      Field::Makers);
    // The number is required even when the comparison is Any, where it takes no part in the
    // selection, because the title prints it.
    if (r.number.isEmpty() || val(r.number) < 0)
        return refuse(refusal, t::kInvalidData, msg::title(t::kInvalidData), Field::Number);
    StockRun run;
    // Collects up to two conditions, so that "and" appears only between two that exist. "ALL" with
    // Any Value leaves the list empty, which selects every lot.
    QStringList parts;
    if (!r.makers.all()) parts << QStringLiteral("{manufacturers.man_code}=") + code_of(r.makers);
    if (r.comparison != Comparison::Any)
        parts << QStringLiteral("{inventory.unit_rate} ") + op_of(r.comparison) +
                     number_literal(val(r.number));
    run.selection = parts.join(QStringLiteral(" and "));
    // Every grouping other than Maker takes the alphabetical layout.
    const bool by_maker = r.group == Group::Maker;
    // The name is put together from grouping and display: by manufacturer on screen gives
    // "vstk_cri_bat_unit_v.qrb", alphabetical on the printer "vstk_cri_bat_alp_unit.qrb".
    run.layout = QString::fromLatin1(by_maker ? "vstk_cri_bat_unit" : "vstk_cri_bat_alp_unit") +
                 (r.display == Display::Screen ? QStringLiteral("_v.qrb") : QStringLiteral(".qrb"));
    // Uses the caption of the comparison, not its operator, so the title reads "Less Than 50"
    // where the selection holds "<" and the number.
    const QString cn = r.comparison_text + u' ' + r.number;
    QString title;
    // Only the printer title names the chosen manufacturer, or "ALL". Screen and Preview share a
    // wording that differs in spacing alone.
    if (r.display == Display::Printer)
        title = QStringLiteral(" UNIT RATE ") + cn + QStringLiteral(" Now Grouped By ") +
                r.makers.text + QStringLiteral(" Product / Packing / Batchwise");
    else
        title = QStringLiteral("Stock Now With UNIT RATE ") + cn +
                (by_maker && r.display == Display::Screen
                     ? QStringLiteral(" Grouped By  Product + Packing, Batchwise")
                     : QStringLiteral(" Grouped By Product + Packing, Batchwise"));
    run.formulas[0] = QStringLiteral("hd=") + quote_text(title);
    run.destination = destination_of(r.display);
    return run;
}

// ---------------------------------------------------------------- stk_cri_sup_val

// The groupings of the lots window: alphabetical, by manufacturer, by
// supplier, by supplier and manufacturer.
enum class LotGroup { A, M, S, SM };

// Unlike TotalsLayout, one row holds both the screen and the print file, as the title is the same
// for both.
struct LotsLayout {
    bool rate;  // the unit-rate layouts (else the quantity ones)
    LotGroup group;
    Detail detail;
    const char* screen;
    const char* print;
    const char* title;
};
// Sixteen rows: quantity or rate, four groupings and two details, each mix once. Every rate title
// must contain "UNIT RATE" in capitals, since plan_lots replaces exactly that text for the value
// at MRP. Detail::Product has no row here either.
const LotsLayout kLots[] = {
    {false, LotGroup::A, Detail::Batch, "stk_cri_Bat_v.qrb", "stk_cri_Bat.qrb",
     "Current Stock, Alphabetical, With Quantity Criteria Grouped  By  Product + Packing, "
     "Batchwise."},
    {false, LotGroup::A, Detail::ProductPacking, "stk_cri_prod_Pak_v.qrb", "stk_cri_Prod_pak.qrb",
     "Current Stock, Alphabetical, With QUANTITY Criteria  Grouped By Product + Packing."},
    {false, LotGroup::M, Detail::Batch, "stk_cri_man_prod_pak_v.qrb", "stk_cri_man_prod_pak.qrb",
     "Current Stock, Manufacturerwise,  With QUANTITY  Criteria  Grouped  By  Product + Packing, "
     "Batchwise."},
    {false, LotGroup::M, Detail::ProductPacking, "stk_cri_man_prod_pak_v.qrb",
     "stk_cri_man_prod_pak.qrb",
     "Current Stock, Manufacturerwise,  With QUANTITY Criteria  Grouped By Product + Packing."},
    {false, LotGroup::S, Detail::Batch, "stk_cri_sup_prod_pak_bat_V.qrb",
     "stk_cri_sup_prod_pak_bat.qrb",
     "Current Stock, Supplierwise, With QUANTITY  Criteria  Grouped  By  Product + Packing, "
     "Batchwise."},
    {false, LotGroup::SM, Detail::Batch, "stk_cri_sup_man_prod_pak_bat_V.qrb",
     "stk_cri_sup_man_prod_pak_bat.qrb",
     "Current Stock, Supplierwise, With QUANTITY  Criteria  Grouped  By  Product + Packing, "
     "Batchwise."},
    {false, LotGroup::S, Detail::ProductPacking, "stk_cri_sup_prod_pak_V.qrb",
     "stk_cri_sup_prod_pak.qrb",
     "Current Stock, Supplierwise, With QUANTITY Criteria  Grouped  By  Product + Packing."},
    {false, LotGroup::SM, Detail::ProductPacking, "stk_cri_sup_man_prod_pak_V.qrb",
     "stk_cri_sup_man_prod_pak.qrb",
     "Current Stock, Supplierwise, With QUANTITY Criteria  Grouped  By  Product + Packing."},
    {true, LotGroup::A, Detail::Batch, "vstk_cri_A_U_Bat_v.qrb", "vstk_cri_A_U_Bat.qrb",
     "Current Stock, Alphabetical, With UNIT RATE  Criteria  Grouped  By  Product + Packing, "
     "Batchwise."},
    {true, LotGroup::A, Detail::ProductPacking, "vstk_cri_A_U_Prd_v.qrb", "vstk_cri_A_U_Prd.qrb",
     "Current Stock, Alphabetical, With UNIT RATE Criteria  Grouped By Product + Packing."},
    {true, LotGroup::M, Detail::Batch, "vstk_cri_M_U_Bat_v.qrb", "vstk_cri_M_U_Bat.qrb",
     "Current Stock, Manufacturerwise,  With UNIT RATE  Criteria  Grouped  By  Product + "
     "Packing, Batchwise."},
    {true, LotGroup::M, Detail::ProductPacking, "vstk_cri_M_U_Prd_v.qrb", "vstk_cri_M_U_Prd.qrb",
     "Current Stock, Manufacturerwise,  With UNIT RATE  Criteria Grouped By Product + Packing."},
    {true, LotGroup::S, Detail::Batch, "vstk_cri_S_U_Bat_v.qrb", "vstk_cri_S_U_Bat.qrb",
     "Current Stock, Supplierwise, With UNIT RATE  Criteria  Grouped  By  Product + Packing, "
     "Batchwise."},
    {true, LotGroup::SM, Detail::Batch, "vstk_cri_S_M_U_Bat_v.qrb", "vstk_cri_S_M_U_Bat.qrb",
     "Current Stock, Supplierwise, With UNIT RATE  Criteria  Grouped  By  Product + Packing, "
     "Batchwise."},
    {true, LotGroup::S, Detail::ProductPacking, "vstk_cri_S_U_Prd_v.qrb", "vstk_cri_S_U_Prd.qrb",
     "Current Stock, Supplierwise, With UNIT RATE  Criteria  Grouped  By  Product + Packing."},
    {true, LotGroup::SM, Detail::ProductPacking, "vstk_cri_S_M_U_Prd_v.qrb",
     "vstk_cri_S_M_U_Prd.qrb",
     "Current Stock, Supplierwise, With UNIT RATE  Criteria  Grouped  By  Product + Packing."},
};

// Here the threshold tests single inventory records through the ordinary selection. With "> 10",
// lots of 6 and 5 are both left out, where plan_totals would list their group.
std::optional<StockRun> plan_lots(const ThresholdRequest& r, Outcome* refusal) {
    // Measure::Value belongs to the totals window and is refused here; the value this window
    // offers is the one at MRP.
    if (r.measure != Measure::Quantity && r.measure != Measure::MrpValue &&
        r.measure != Measure::UnitRate)
        return refuse(refusal, t::kInvalidSelection, msg::title(t::kInvalidData), Field::Measure);
    // A number that is not a number counts as 0; a negative one is refused.
    const double n = val(r.number);
    if (n < 0) return refuse(refusal, t::kInvalidData, msg::title(t::kInvalidData), Field::Number);
    QString c;
    // With Any the condition stays empty and the number has no effect, though a negative one has
    // already been refused.
    if (r.comparison != Comparison::Any) {
        const QString field = r.measure == Measure::Quantity ? QStringLiteral("{inventory.a_sqty}")
                              : r.measure == Measure::UnitRate
                                  ? QStringLiteral("{inventory.unit_rate}")
                                  : QStringLiteral("{@val}");
        c = field + op_of(r.comparison) + number_literal(n);
    }
    QString filter;
    // A manufacturer counts only when grouping by manufacturer, and a supplier only when grouping
    // by supplier, so a choice left over in the other list does not narrow the run. No choice is
    // treated like "ALL", where plan_unit_rate refuses it.
    if (r.group == Group::Maker && !r.makers.none() && !r.makers.all())
        filter = QStringLiteral("{Manufacturers.man_code}=") + code_of(r.makers);
    if (r.group == Group::Supplier && !r.suppliers.none() && !r.suppliers.all())
        filter = QStringLiteral("{Ledger_acts.code}=") + code_of(r.suppliers);
    StockRun run;
    // If either part is empty, joining them without "and" yields the other part, or an empty text
    // that selects every lot.
    run.selection =
        c.isEmpty() || filter.isEmpty() ? c + filter : c + QStringLiteral(" and ") + filter;

    // by_maker refines only the supplier grouping; with the other groupings it is ignored.
    LotGroup g = LotGroup::A;
    if (r.group == Group::Maker) g = LotGroup::M;
    if (r.group == Group::Supplier) g = r.by_maker ? LotGroup::SM : LotGroup::S;
    // True for the value at MRP as well as for the unit rate, so both search the same half of the
    // table.
    const bool rate = r.measure != Measure::Quantity;
    for (const LotsLayout& l : kLots)
        if (l.rate == rate && l.group == g && l.detail == r.detail) {
            // Preview takes the print layout but is still sent to the preview window by the
            // destination below.
            run.layout = QString::fromLatin1(r.display == Display::Screen ? l.screen : l.print);
            QString title = QString::fromLatin1(l.title);
            // The value at MRP runs on the unit-rate layouts under its own name.
            if (r.measure == Measure::MrpValue)
                title.replace(QStringLiteral("UNIT RATE"), QStringLiteral("VALUE ( MRP Based)"));
            run.formulas[0] = QStringLiteral("hd=") + quote_text(title);
        }
    run.destination = destination_of(r.display);
    return run;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new window lacks a case. A value
// outside the enumeration gives no run and leaves the refusal unset.
std::optional<StockRun> plan_threshold(ThresholdWindow w, const ThresholdRequest& r,
                                       Outcome* refusal) {
    switch (w) {
        case ThresholdWindow::Totals:
            return plan_totals(r, refusal);
        case ThresholdWindow::UnitRate:
            return plan_unit_rate(r, refusal);
        case ThresholdWindow::Lots:
            return plan_lots(r, refusal);
    }
    return std::nullopt;
}

// A list is set only if it was read and has entries. The message can come together with a
// manufacturer list, so callers should look at both rather than take a message to mean that
// nothing was loaded.
ThresholdLists refresh_threshold_lists(ThresholdWindow w, const QString& data_file) {
    ThresholdLists out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        Choices makers = maker_choices(*db);
        // Without manufacturers the refresh ends here, and the suppliers are not read even for the
        // lots window.
        if (makers.empty()) {
            out.message = Outcome::refuse(t::kNoManufacturerFound, msg::title(t::kDataNotTraced),
                                          msg::Icon::Critical, Field::Makers);
            return out;
        }
        out.makers = std::move(makers);
        // Only the lots plan reads the supplier choice, so the other windows are spared the query.
        if (w != ThresholdWindow::Lots) return out;
        Choices suppliers = supplier_choices(*db);
        if (suppliers.empty())
            out.message = Outcome::refuse(t::kNoSupplierList, msg::title(t::kDataUnavailable),
                                          msg::Icon::Critical, Field::Suppliers);
        else
            out.suppliers = std::move(suppliers);
    } catch (const db::DbError& e) {
        // Builds a fresh result instead of returning `out`, so a failure while reading suppliers
        // also drops the manufacturers already loaded.
        return ThresholdLists{std::nullopt, std::nullopt, Outcome::read_failed(e.message())};
    }
    return out;
}

// Offers the measures the window's plan accepts; adding one here also needs the check and the
// table rows in that plan. The unit-rate window has none to choose, as its plan does not look at
// the measure.
std::vector<std::pair<Measure, QString>> threshold_measures(ThresholdWindow w) {
    switch (w) {
        case ThresholdWindow::Totals:
            return {{Measure::Quantity, QStringLiteral("Quantity")},
                    {Measure::Value, QStringLiteral("Value")}};
        case ThresholdWindow::Lots:
            return {{Measure::Quantity, QStringLiteral("Quantity")},
                    {Measure::MrpValue, QStringLiteral("Value ( MRP Based)")},
                    {Measure::UnitRate, QStringLiteral("Unit Rate")}};
        case ThresholdWindow::UnitRate:
            break;
    }
    return {};
}

// The totals window has no Any, in line with its plan, which needs an operator. The captions
// matter beyond the list for the unit-rate window, whose title carries the request's
// comparison_text.
std::vector<std::pair<Comparison, QString>> threshold_comparisons(ThresholdWindow w) {
    switch (w) {
        case ThresholdWindow::Totals:
            return {{Comparison::Greater, QStringLiteral(">")},
                    {Comparison::Less, QStringLiteral("<")},
                    {Comparison::Equal, QStringLiteral("=")}};
        case ThresholdWindow::UnitRate:
            return {{Comparison::Any, QStringLiteral("Any Value")},
                    {Comparison::Less, QStringLiteral("Less Than")},
                    {Comparison::Equal, QStringLiteral("=")},
                    {Comparison::Greater, QStringLiteral("Greater Than")}};
        case ThresholdWindow::Lots:
            return {{Comparison::Any, QStringLiteral("Any Value")},
                    {Comparison::Less, QStringLiteral("Less Than")},
                    {Comparison::Equal, QStringLiteral("Equal To")},
                    {Comparison::Greater, QStringLiteral("Greater Than")}};
    }
    return {};
}

}  // namespace qb::stock_reports
