/*
 * Turns the choices for the expiry, purchase, bank, VAT and opening-stock lists into a StockRun: a
 * layout name, formulas, a record selection and usually a destination. Nothing here opens the data
 * file; the selection is text for the report to apply to the lots. A planner that can refuse
 * checks its input before it builds the run, answers nullopt and leaves the message in the
 * caller's Outcome. The functions share no state but the constant VAT table.
 */
#include "reports/stock/lot_statements.h"

#include "core/messages.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "core/text_rules.h"
#include "reports/stock/stock_text.h"

namespace qb::stock_reports {

namespace t = text;

namespace {
QString title_of(const QString& title) { return QStringLiteral("hd=") + report::quote_text(title); }
QString code_of(const ListChoice& c) { return report::number_literal(static_cast<double>(c.code)); }
// Screen and Preview both go to the preview; what sets them apart is the layout name the planners
// choose.
int destination_of(Display d) {
    return d == Display::Printer ? report::kToPrinter : report::kToPreview;
}
}  // namespace

// ------------------------------------------------------------------ expiry

QDate expiry_month(const QString& typed) {
    // Puts day 1 in front of the typed text, so "03/2025" is read as 01/03/2025, while "13/2025"
    // gives an invalid date that plan_expiry refuses.
    return QDate::fromString(QStringLiteral("01/") + typed, QStringLiteral("dd/MM/yyyy"));
}

std::optional<StockRun> plan_expiry(const ExpiryRequest& r, Outcome* refusal) {
    const QDate month = expiry_month(r.month);
    // exp_rpt checks the list first and speaks in a titled box; exp_man_rpt
    // checks the month first and says "INVALID SELECTION" in a plain box.
    const auto refuse = [&](const QString& message, Field focus) {
        // The caller may pass no Outcome; the nullopt alone then says that there is no run.
        if (refusal)
            *refusal = r.by_maker ? Outcome::refuse(message, QString(), msg::Icon::None, focus)
                                  : Outcome::refuse(message, msg::title(t::kInvalidDataDot),
                                                    msg::Icon::Critical, focus);
        return std::nullopt;
    };
    if (r.by_maker) {
        if (!month.isValid()) return refuse(t::kInvalidSelection, Field::Month);
        if (r.list.none()) return refuse(t::kInvalidSelection, Field::List);
    } else {
        if (r.list.none()) return refuse(t::kInvalidSelection, Field::List);
        if (!month.isValid()) return refuse(t::kInvalidDate, Field::Month);
    }
    StockRun run;
    if (!r.by_maker)
        run.formulas[0] =
            title_of(QStringLiteral("Expired products, date ") + r.test_caption + u' ' + r.month);
    const QString base = r.by_maker ? QStringLiteral("Exp_man") : QStringLiteral("Exp");
    // Only Screen takes the name with "_v": a manufacturer list gives Exp_man_v.qrb on screen and
    // Exp_man.qrb for preview or printer.
    run.layout =
        base + (r.display == Display::Screen ? QStringLiteral("_v.qrb") : QStringLiteral(".qrb"));
    run.destination = destination_of(r.display);
    // The test compares with the first day of the month. For 03/2025, Less gives
    // {inventory.exp_dt}<date(2025, 03, 01), which takes lots expiring up to the end of February.
    const char* test = r.test == ExpiryTest::Less ? "<" : r.test == ExpiryTest::Greater ? ">" : "=";
    run.selection = QStringLiteral("{inventory.exp_dt}%1date(%2)")
                        .arg(QLatin1String(test), month.toString(QStringLiteral("yyyy, MM, dd")));
    // "ALL" adds no condition. One entry narrows the lots by manufacturer code or by supplier
    // code, depending on which list the request carries.
    if (!r.list.all())
        run.selection += (r.by_maker ? QStringLiteral(" and {manufacturers.man_code}=")
                                     : QStringLiteral(" and {inventory.sup_code}=")) +
                         code_of(r.list);
    return run;
}

// --------------------------------------------------------------- purchases

std::optional<StockRun> plan_purchases(const PurchaseRequest& r, Outcome* refusal) {
    const auto refuse = [&](const QString& message, Field focus) {
        if (refusal) *refusal = Outcome::refuse(message, QString(), msg::Icon::None, focus);
        return std::nullopt;
    };
    // Both dates must be valid before they are compared: Qt sorts an invalid date before the valid
    // ones, so an empty end date would otherwise be reported as a wrong range.
    if (!r.from.isValid()) return refuse(t::kInvalidDate, Field::From);
    if (!r.to.isValid()) return refuse(t::kInvalidDate, Field::To);
    // Equal dates pass and give a period of one day, as both ends of the selection are inclusive.
    if (r.from > r.to) return refuse(t::kCheckDateRange, Field::From);
    if (r.suppliers.none()) return refuse(t::kSelectSupplierDot, Field::Suppliers);
    const QString format = QStringLiteral("yyyy, MM, dd");
    StockRun run;
    run.layout = QStringLiteral("un_accpur.rpt");
    // The supplier condition can end in " and " because the date condition below always follows
    // it.
    if (!r.suppliers.all())
        run.selection = QStringLiteral("{Inventory.sup_code}=") + code_of(r.suppliers) +
                        QStringLiteral(" and ");
    run.selection += QStringLiteral(
                         "{Inventory.pur_bill_dt}>=Date (%1) and "
                         "{Inventory.pur_bill_dt}<=Date (%2)")
                         .arg(r.from.toString(format), r.to.toString(format));
    return run;
}

// ------------------------------------------------------------ statements

double bank_factor(const QString& percent) { return 1 + val(percent) / 100; }

StockRun plan_bank_statement(const QString& percent, Display display) {
    StockRun run;
    // The factor is written into the formula as a number. With 10 percent typed it is 1.1, so a
    // lot of 20 units at a rate of 5 is valued at 110.
    run.formulas[0] = QStringLiteral("stock_val={Inventory.a_sqty}*{Inventory.unit_rate}*") +
                      report::number_literal(bank_factor(percent));
    run.layout = display == Display::Screen ? QStringLiteral("bank_stmnt_v.rpt")
                                            : QStringLiteral("bank_stmnt.rpt");
    run.destination = destination_of(display);
    return run;
}

namespace {
struct VatRow {
    VatStatement s;
    const char* caption;
    // Compared with {Inventory.op}, the kind of input that brought the lot in.
    int kind;
    const char* layout;
    const char* title;
};
// Statements may share a layout, title or kind; the blank ones differ from their counterparts by
// layout. The Purchases row must stay first, as vat_row falls back on it.
const VatRow kVatRows[] = {
    {VatStatement::Purchases, "Stock From Purchases Of Current Year", 0, "VAT_stk_stmt.qrb",
     "Productwise Listing Of Stock From Purchases During The Financial Year"},
    {VatStatement::PreviousYear, "Stock Of Previous Year", 1, "VAT_stk_stmt.qrb",
     "Productwise Listing Of Stock From Purchases During The Financial Year"},
    {VatStatement::DeliveryNotes, "Stock From Delivery Notes Of  Year Current Year", 4,
     "VAT_stk_stmt.qrb",
     "Productwise Listing Of Stock From Purchases(Del Note) During The Financial Year "},
    {VatStatement::DeliveryNotesBlank, "Stock From Del Notes Of Current Year (Blank)", 4,
     "VAT_stk_stmt_blank.qrb",
     "Productwise Listing Of Stock From Purchases(Del Note) During The Financial Year"},
    {VatStatement::PreviousYearBlank, "Stock Of Previous Year (Blank)", 1, "VAT_stk_stmt_blank.qrb",
     "Productwise Listing Of Stock From Purchases During The Financial Year"},
};
const VatRow& vat_row(VatStatement s) {
    for (const VatRow& r : kVatRows)
        if (r.s == s) return r;
    return kVatRows[0];
}
}  // namespace

QString vat_statement_caption(VatStatement s) { return QString::fromLatin1(vat_row(s).caption); }

StockRun plan_vat_statement(VatStatement s, bool printer) {
    const VatRow& row = vat_row(s);
    StockRun run;
    // load_run clears old formulas before it writes the new ones, so the title set in slot 0 below
    // is not lost.
    run.clear = std::make_pair(1, 10);
    run.formulas[0] = title_of(QString::fromLatin1(row.title));
    run.layout = QString::fromLatin1(row.layout);
    // A lot is listed while either quantity is left: one with a_sqty 0 and a_fqty 3 still counts.
    // The inner brackets make the kind apply to both halves of the "or".
    run.selection = QStringLiteral(
                        "(({Inventory.a_sqty}>0 or {Inventory.a_fqty}>0) and "
                        "({Inventory.op}=%1))")
                        .arg(row.kind);
    run.destination = printer ? report::kToPrinter : report::kToPreview;
    return run;
}

std::optional<StockRun> plan_opening_stock(const ListChoice& maker, bool with_sold, Display display,
                                           Outcome* refusal) {
    if (maker.none()) {
        if (refusal)
            *refusal = Outcome::refuse(t::kInvalidSelection, msg::title(t::kInvalidData),
                                       msg::Icon::Information, Field::Makers);
        return std::nullopt;
    }
    StockRun run;
    // With sold units included there is no condition on stock, so a lot sold out since still
    // appears; for "ALL" the selection stays empty.
    if (with_sold) {
        if (!maker.all())
            run.selection = QStringLiteral("{manufacturers.man_code}=") + code_of(maker);
        // Slot 1 defines qty for the layout, so the same layout can show the units taken in here
        // or the units left in the other branch.
        run.formulas[1] = QStringLiteral("qty={inventory.pur_sqty}");
        run.formulas[0] =
            title_of(QStringLiteral("Stock From `Opening Stock`( Includes Already Sold Qty )"));
    } else {
        run.selection = QStringLiteral("({INVENTORY.A_SQTY}>0)");
        // The stock condition is already in the selection, so the manufacturer can be joined with
        // AND.
        if (!maker.all())
            run.selection += QStringLiteral(" AND {manufacturers.man_code}=") + code_of(maker);
        run.formulas[1] = QStringLiteral("qty={inventory.a_sqty}");
        run.formulas[0] = title_of(QStringLiteral("Stock From `Opening Stock` As On Now"));
    }
    run.layout =
        display == Display::Screen ? QStringLiteral("stkop_V.rpt") : QStringLiteral("stkop.rpt");
    run.destination = destination_of(display);
    return run;
}

}  // namespace qb::stock_reports
