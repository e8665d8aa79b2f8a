/*
 * Plans and runs the sales listings by period, the bill-wise listing by bill number and the VAT
 * sales register. The planning functions only build a layout name, a record selection and numbered
 * formulas; run_sales_plan is where these reach the report control. For a listing by period,
 * check_sales_dates yields the period that plan_sales needs. For a bill-wise listing,
 * check_bill_numbers yields the numbers that bill_numbers_refused and plan_bilwise take. The
 * functions at the end read what the windows need from the data file, each through a shared read.
 */
#include "reports/sales/sales_of_period.h"

#include "core/dates.h"
#include "core/db/event.h"
#include "core/messages.h"
#include "core/report/formula.h"
#include "core/text_rules.h"
#include "reports/sales/sales_store.h"
#include "reports/sales/sales_text.h"

namespace qb::sales_reports {

namespace t = text;

namespace {

// Titles end in a blank because plan_sales appends the typed From date directly. The column name
// becomes a {bills...} field, used both to pick the kind's documents and as the invno formula.
const SalesKindInfo kSalesKinds[] = {
    {SalesKind::Cash, "inv_no_cash", "Cash Sales Listing  From ", true, true},
    {SalesKind::Credit, "inv_no_credit", "Credit Sales Listing  From ", true, false},
    {SalesKind::Counter, "inv_no_counter", "Counter Sales Listing  From ", true, false},
    {SalesKind::Debit, "inv_no_debit", "Debit Note Listing  From ", false, false},
};

// A box with an OK button, no icon and the program's title.
msg::Message plain(const QString& text) {
    return msg::Message{text, QString(), msg::Buttons::Ok, msg::Icon::None, std::nullopt};
}

msg::Message boxed(const QString& text, const QString& kind, msg::Icon icon) {
    return msg::Message{text, msg::title(kind), msg::Buttons::Ok, icon, std::nullopt};
}

QString column_of(SalesKind k) { return QString::fromLatin1(sales_kind(k).column); }

QString layout_name(const QString& base, DisplayMode mode) {
    return base + (mode == DisplayMode::Screen ? QStringLiteral("_v.qrb") : QStringLiteral(".qrb"));
}

// The expression goes in as it is, so text must be quoted by the caller: invno and
// {bills.inv_no_cash} give invno={bills.inv_no_cash}.
QString named(const char* name, const QString& expression) {
    return QString::fromLatin1(name) + u'=' + expression;
}

// Ends in "and ", so it can only stand in front of a selection that is not empty. The selections
// built here join their conditions with "and", so the prefix needs no brackets around them.
const QString kFilter = QStringLiteral("{inventory.ex_long}<>0 and ");

}  // namespace

const SalesKindInfo& sales_kind(SalesKind k) {
    for (const SalesKindInfo& i : kSalesKinds)
        if (i.id == k) return i;
    // A kind without a row falls back to cash sales, which keeps the reference valid.
    return kSalesKinds[0];
}

// The first branch takes mrp as a percentage off the rate: rate 100, mrp 10, vat_tax 5 and sqty 2
// give 90*.01*5*2 = 9. The last branch, for vat_tax 4 with a tax_rate other than 0, works from
// vat_amt per packing unit: vat_amt 50, packing 10 and sqty 20 give 5*.04*20 = 4. The middle test
// keeps a packing of 0 from dividing.
QString sales_vat_formula() {
    return QStringLiteral(
        "vat=if {bills.tax_rate}=0 or {bills.vat_tax}<>4 then "
        "(({bills.rate}-({bills.rate}*tonumber({bills.mrp})/"
        "100))*.01*{bills.vat_tax})*{bills.sqty} "
        "else if tonumber({medicines.packing})=0 then 0 "
        "else ({bills.vat_amt}/tonumber({medicines.packing}))*.04*{bills.sqty}");
}

// Differs from sales_vat_formula in two ways: packing comes from the bill line instead of the
// medicine, and a vat_tax other than 4 gives 0. With tax_rate 0, rate 100, mrp 10, vat_tax 4 and
// sqty 2, the result is 90*.04*2 = 7.2.
QString register_vat_formula() {
    return QStringLiteral(
        "vat=if ({bills.tax_rate}=0 and {bills.vat_tax}=4) then "
        "(({bills.rate}-({bills.rate}*tonumber({bills.mrp})/"
        "100))*.01*{bills.vat_tax})*{bills.sqty} "
        "else if {bills.vat_tax}=4 and tonumber({bills.packing})<>0 then "
        "({bills.vat_amt}/tonumber({bills.packing}))*.04*{bills.sqty} else 0");
}

// This is the amount on which the second branch of register_vat_formula takes its 4 percent:
// vat_amt 50, packing 10 and sqty 20 give 100, with a tax of 4. Lines with tax_rate 0 count as 0
// here although they do have a tax there.
QString register_mrp4_formula() {
    return QStringLiteral(
        "mrp4=if ({bills.tax_rate}=0 and {bills.vat_tax}=4) then  0 "
        "else if {bills.vat_tax}=4 and {bills.packing}<>0 then "
        "(tonumber({bills.vat_amt})/{bills.packing})*{bills.sqty} else 0");
}

// ---------------------------------------------------------------- Sales Reports

std::optional<SalesPeriod> check_sales_dates(const SalesRequest& r, SalesOutcome* refusal) {
    // Cash sales refuse with a titled box and an icon, the other kinds with the plain box.
    // Returning nullopt lets a caller refuse and leave in one statement.
    const auto refuse = [&](SalesField f) {
        *refusal = SalesOutcome::refuse(
            r.kind == SalesKind::Cash
                ? boxed(t::kInvalidData, t::kInvalidData, msg::Icon::Information)
                : plain(t::kInvalidData),
            f);
        return std::nullopt;
    };
    // From is checked first, so it gets the focus when both texts are bad.
    const QDate from = parse_dmy(r.from_text);
    if (!from.isValid()) return refuse(SalesField::From);
    const QDate to = parse_dmy(r.to_text);
    if (!to.isValid()) return refuse(SalesField::To);
    return SalesPeriod{from, to};
}

SalesOutcome nothing_to_list(SalesKind k, PeriodLines found) {
    // The first message of counter bills and debit notes has two blanks
    // before "DURING", the second one.
    const bool first = found == PeriodLines::NoneFromOn;
    QString text;
    switch (k) {
        case SalesKind::Cash:
            text = QStringLiteral("NO CASH SALES DURING THIS PERIOD.");
            break;
        case SalesKind::Credit:
            text = QStringLiteral("NO CREDIT SALES DURING THIS PERIOD.");
            break;
        case SalesKind::Counter:
            text = first ? QStringLiteral("NO COUNTER SALES  DURING THIS PERIOD.")
                         : QStringLiteral("NO COUNTER SALES DURING THIS PERIOD.");
            break;
        case SalesKind::Debit:
            text = first ? QStringLiteral("NO DEBIT NOTES  DURING THIS PERIOD.")
                         : QStringLiteral("NO DEBIT NOTES DURING THIS PERIOD.");
            break;
    }
    return SalesOutcome::refuse(boxed(text, t::kNothingToList, msg::Icon::Information));
}

// Takes dates that have already been checked; r still supplies the typed texts for the title. The
// only refusals left are options with nothing chosen.
std::optional<SalesPlan> plan_sales(const SalesRequest& r, const SalesPeriod& p,
                                    SalesOutcome* refusal) {
    const SalesKindInfo& kind = sales_kind(r.kind);
    const QString col = QStringLiteral("{bills.%1}").arg(column_of(r.kind));
    // The kind's documents of the period: numbered above 0 and dated From to To.
    const QString range = QStringLiteral("%1>0 and {bills.inv_date} in %2 to %3")
                              .arg(col, report::date_literal(p.from), report::date_literal(p.to));
    const bool cash = r.kind == SalesKind::Cash;
    // The draft counts only for day-wise cash sales and is ignored elsewhere. It fixes the layout
    // whatever the display mode, skips the options and leaves out the invno formula, but the
    // filter still applies.
    const bool draft = cash && r.draft && r.format == SalesFormat::Daywise;

    SalesPlan plan;
    plan.destination = report::kToPreview;  // "Printer" too previews
    if (draft) {
        plan.layout = QStringLiteral("sales_day_sum_rec.qrb");
    } else {
        // Bill-wise on the screen, for example, gives sales_bil_sum_v.qrb.
        const QString base = r.format == SalesFormat::Detailed   ? QStringLiteral("sales")
                             : r.format == SalesFormat::Billwise ? QStringLiteral("sales_bil_sum")
                                                                 : QStringLiteral("sales_day_sum");
        plan.layout = layout_name(base, r.mode);
    }

    QString selection = range;
    // One option at a time narrows the period. Each case rebuilds the selection from range, in
    // brackets, and adds a single condition.
    if (r.options && !draft) {
        const auto refuse = [&](const msg::Message& m, SalesField f) {
            *refusal = SalesOutcome::refuse(m, f);
            return std::nullopt;
        };
        switch (r.option) {
            case SalesOption::Medicine:
                // The product is an optional code, so this test must come before the dereference
                // in the selection below.
                if (!r.product)
                    return refuse(
                        cash ? boxed(t::kInvalidSelection, t::kInvalidData, msg::Icon::Information)
                             : plain(t::kSelectMedicine),
                        SalesField::Products);
                selection =
                    QStringLiteral("(%1) and {bills.medcode}=%2")
                        .arg(range, report::number_literal(static_cast<double>(*r.product)));
                break;
            case SalesOption::Doctor:
                if (r.doctor.isEmpty()) return refuse(plain(t::kSelectDoctor), SalesField::Doctors);
                // Doctor and patient are compared as quoted text, whereas the medicine's code goes
                // in as a number.
                selection = QStringLiteral("(%1) and {bills.doctor}=%2")
                                .arg(range, report::quote_text(r.doctor));
                break;
            case SalesOption::Patient:
                if (r.patient.isEmpty())
                    return refuse(
                        plain(r.kind == SalesKind::Credit ? t::kSelectPatientName : t::kSelectName),
                        SalesField::Patients);
                selection = QStringLiteral("(%1) and {bills.cuscode}=%2")
                                .arg(range, report::quote_text(r.patient));
                break;
        }
    }
    // Added after the switch, because the cases assign the selection anew and would drop a prefix
    // set earlier.
    if (kind.filtered && r.filter) selection = kFilter + selection;
    plan.selection = selection;

    // In a draft, formula 0 is not set and stays empty, since run_sales_plan clears the formulas
    // before setting those of the plan.
    if (!draft) plan.formulas[0] = named("invno", col);
    plan.formulas[1] =
        named("hd", report::quote_text(QString::fromLatin1(kind.title) + r.from_text +
                                       QStringLiteral(" To ") + r.to_text));
    if (kind.vat) plan.formulas[2] = sales_vat_formula();
    return plan;
}

// ---------------------------------------------------------------- bill-wise sales

std::optional<std::pair<double, double>> check_bill_numbers(const BilwiseRequest& r,
                                                            BilwiseOutcome* refusal) {
    const double from = val(r.from_text);
    const double to = val(r.to_text);
    // Written as a negated comparison so that a NaN is refused too. The focus goes to the first
    // bad box: From when both are bad, To when only To is. The two numbers are not compared with
    // each other.
    if (!(from > 0) || !(to > 0)) {
        *refusal =
            BilwiseOutcome::refuse(boxed(t::kInvalidData, t::kInvalidData, msg::Icon::Information),
                                   from > 0 ? BilwiseField::To : BilwiseField::From);
        return std::nullopt;
    }
    return std::pair{from, to};
}

std::optional<BilwiseOutcome> bill_numbers_refused(BilwiseKind k, std::optional<qint64> highest,
                                                   double from) {
    const bool cash = k == BilwiseKind::Cash;
    // No highest number and a highest number of 0 both mean that there are no bills of this kind.
    if (!highest || *highest == 0)
        return BilwiseOutcome::refuse(
            boxed(cash ? QStringLiteral("NO CASH SALES DURING THIS PERIOD.")
                       : QStringLiteral("NO CREDIT SALES DURING THIS PERIOD."),
                  t::kNothingToList, msg::Icon::Information));
    // With 120 as the highest bill, a start at 150 is refused and a start at 120 passes. The end
    // of the range plays no part, so it may lie beyond the last bill.
    if (static_cast<double>(*highest) < from)
        return BilwiseOutcome::refuse(boxed(
            cash ? QStringLiteral("BILL NO. OUT OF RANGE") : QStringLiteral("BILL NO OUT OF RANGE"),
            t::kNothingToList, msg::Icon::Information));
    return std::nullopt;
}

// Expects numbers that check_bill_numbers has accepted; it has no refusal of its own.
SalesPlan plan_bilwise(const BilwiseRequest& r, double from, double to) {
    const QString col = r.kind == BilwiseKind::Cash ? QStringLiteral("{bills.inv_no_cash}")
                                                    : QStringLiteral("{bills.inv_no_credit}");
    SalesPlan plan;
    // Both ends are included. The column stands twice in the pattern as %1 and is filled in once.
    plan.selection = QStringLiteral("%1>=%2 and %1<=%3")
                         .arg(col, report::number_literal(from), report::number_literal(to));
    if (r.filter) plan.selection = kFilter + plan.selection;
    // The caption sits in formula 0 here, not in 1 as in plan_sales, and its quotes are already
    // part of the text.
    plan.formulas[0] = QStringLiteral("hd='Billwise List Of Sales '");
    plan.formulas[2] = sales_vat_formula();
    // Unlike plan_sales, this listing does go to the printer when Printer is chosen.
    plan.destination = r.mode == DisplayMode::Printer ? report::kToPrinter : report::kToPreview;
    const QString base = r.format == BilwiseFormat::Billwise  ? QStringLiteral("sales_bilwise")
                         : r.format == BilwiseFormat::Daywise ? QStringLiteral("sales_day_sum_bill")
                                                              : QStringLiteral("sales_sum");
    plan.layout = layout_name(base, r.mode);
    return plan;
}

// ---------------------------------------------------------------- VAT sales register

std::optional<SalesPlan> plan_vat_register(const VatRequest& r, SalesOutcome* refusal) {
    // Checks its own dates instead of using check_sales_dates, and refuses with a critical box
    // whichever date is bad.
    const auto refuse = [&](SalesField f) {
        *refusal = SalesOutcome::refuse(
            boxed(t::kInvalidDateStop, t::kInvalidDataStop, msg::Icon::Critical), f);
        return std::nullopt;
    };
    const QDate from = parse_dmy(r.from_text);
    if (!from.isValid()) return refuse(SalesField::From);
    const QDate to = parse_dmy(r.to_text);
    if (!to.isValid()) return refuse(SalesField::To);
    SalesPlan plan;
    // Sets how far run_sales_plan empties the formulas before the run; the indexes used below, 0,
    // 2 and 3, lie within it.
    plan.clear_last = 10;
    plan.layout = layout_name(r.format == VatFormat::Billwise ? QStringLiteral("VAT_bilwise")
                                                              : QStringLiteral("VAT_daywise"),
                              r.mode);
    plan.formulas[0] =
        named("hd", report::quote_text(QStringLiteral("Sales Report Of VAT Collection From ") +
                                       r.from_text + QStringLiteral(" To ") + r.to_text));
    // Without the twin flag formulas 2 and 3 are not set, and the clearing before the run leaves
    // them empty.
    if (r.twin) {
        plan.formulas[2] = register_vat_formula();
        plan.formulas[3] = register_mrp4_formula();
    }
    // The register is filed with the tax office: every taxable sale of the
    // period, never only the accounted stock.
    plan.selection = QStringLiteral("{bills.inv_date} in %1 to %2")
                         .arg(report::date_literal(from), report::date_literal(to));
    return plan;
}

bool run_sales_plan(const SalesPlan& plan, report::ReportControl& crpt, const QString& data_file,
                    const QString& layout_path) {
    // Clearing comes first, so nothing of an earlier run survives in a formula this plan does not
    // set. Done after the assignments it would wipe the plan itself. Nothing is cleared after the
    // run.
    crpt.selection_formula.clear();
    crpt.clear_formulas(0, plan.clear_last);
    crpt.data_files[0] = data_file;
    crpt.report_file_name = layout_path;
    crpt.selection_formula = plan.selection;
    for (const auto& [i, f] : plan.formulas) crpt.formulas[i] = f;
    // A plan without a destination leaves the control's own setting in force.
    if (plan.destination) crpt.destination = *plan.destination;
    return crpt.run();
}

// ---- what the windows read

Loaded<Choices> register_account_list(const QString& data_file) {
    // The inner call passes an open database and so picks the overload that takes one; it does not
    // call itself. The other readers below work the same way where the names match.
    return db::read_shared(data_file, [](db::Database& db) { return register_account_list(db); });
}

Loaded<PeriodLines> period_lines(const QString& data_file, SalesKind kind, const QDate& from,
                                 const QDate& to) {
    return db::read_shared(data_file,
                           [&](db::Database& db) { return period_lines(db, kind, from, to); });
}

Loaded<std::optional<qint64>> highest_bill_number(const QString& data_file, BilwiseKind kind) {
    return db::read_shared(data_file,
                           [&](db::Database& db) { return highest_bill_number(db, kind); });
}

Loaded<SalesLists> sales_lists(const QString& data_file) {
    return db::read_shared(data_file, [](db::Database& db) {
        // Both lists come from one read, products first; if the doctors fail to load, the products
        // are not returned alone.
        return SalesLists{product_choices(db), doctor_names(db)};
    });
}

Loaded<QStringList> patient_list(const QString& data_file) {
    return db::read_shared(data_file, [](db::Database& db) { return patient_names(db); });
}

}  // namespace qb::sales_reports
