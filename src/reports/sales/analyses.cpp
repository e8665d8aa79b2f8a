/*
 * Turns the choices of the sales report windows into a plan for the report control, and works out
 * the table of cash against credit notes. The list loaders fill the boxes. A plan function then
 * checks the picks and dates and either writes a refusal and returns nullopt, or returns layout,
 * selection, formulas and destination, which run_sales_plan copies onto the control and runs. The
 * cash table needs no report: it is computed row by row from the store. The overloads taking a
 * data file pass the work to those taking an open database.
 */
#include "reports/sales/analyses.h"

#include <QDir>
#include <QLocale>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/report/formula.h"
#include "purchases/stock_documents.h"
#include "purchases/stock_input.h"
#include "reports/sales/analyses_store.h"
#include "reports/sales/analyses_text.h"

namespace qb::sales_reports {

namespace t = analyses_text;
namespace store = analyses_store;

namespace {

// One row per window. The four captions and the four layouts run parallel, and plan_analysis picks
// the layout by the number of the chosen format, so their order must follow the enum. A null
// layout means that the format has nothing to run. The last number goes into the plan as
// clear_through, the end of the formula slots emptied before a run.
const std::vector<AnalysisKind> kAnalyses = {
    {Analysis::Doctor,
     "saldocwise",
     "Sales - Doctorwise",
     "Manufacturer",
     "Doctor",
     "Product",
     "Report Format ( &4 )",
     "Display  Mode ( &2 )",
     "Show ( &1 )",
     {"Detailed", "Summary Billwise", "Summary Daywise", "Summary Doctorwise"},
     {"sales_doc", "sales_bil_sum_doc", "sales_day_sum_doc", "sales_sum_doc"},
     AnalysisFormat::Detailed,
     "INVALID DATA",
     0},
    {Analysis::Manufacturer,
     "salmanfwise",
     "Sales - Manufacturerwise",
     "Manufacturer",
     "Doctor",
     "Product",
     "Report Format ( &4 )",
     "Display Mode ( &2 )",
     "Show ( &1 )",
     {"Detailed", "Billwise", "Daywise", "Manufacturerwise"},
     {"sales_man", "sales_bil_sum_man", "sales_day_sum_man", "sales_sum_man"},
     AnalysisFormat::Summary,
     "DATA INVALID",
     0},
    {Analysis::SalesMan,
     "salempwise",
     "Sales - Sales Manwise",
     "Sales Man",
     "Invoice Type",
     nullptr,
     "REPORT  FORMAT( &4 )",
     "DISPLAY  MODE ( &2 )",
     "&SHOW ( &1 )",
     {nullptr, "Summary Billwise", "Summary Daywise", "Summary Monthwise"},
     {nullptr, "sales_bil_sum_sm", "sales_day_sum_sm", "sales_mon_sum_sm"},
     AnalysisFormat::Billwise,
     "DATA INVALID",
     20},
    {Analysis::Category,
     "saltypewise",
     "Categorywise sales",
     "Category",
     "Invoice Type",
     nullptr,
     "REPORT  FORMAT( &4 )",
     "DISPLAY  MODE ( &2 )",
     "Show ( &1 )",
     {"Detailed", "Summary Billwise", "Summary Daywise", "Summary Monthwise"},
     {nullptr, "sales_bil_sum_cat", "sales_day_sum_cat", "sales_mon_sum_cat"},
     AnalysisFormat::Daywise,
     "DATA INVALID",
     0},
};

// The refusal with the critical icon. The list loads leave the focus at None, while the checks of
// a request name the box the user has to go back to.
AnalysisOutcome stop_box(const QString& text, const QString& title_kind,
                         AnalysisField focus = AnalysisField::None) {
    return AnalysisOutcome::refuse(text, msg::title(title_kind), msg::Icon::Critical, focus);
}

// A plain box: OK, no icon, the application's title.
AnalysisOutcome plain_box(const QString& text, AnalysisField focus) {
    return AnalysisOutcome::refuse(text, QString(), msg::Icon::None, focus);
}

// "SELECT MEDICINE", titled " Quorbel".
AnalysisOutcome select_medicine() {
    return AnalysisOutcome::refuse(t::kSelectMedicine, t::kTitleBare, msg::Icon::Critical,
                                   AnalysisField::Combo1);
}

// The code passes through a double, which holds whole numbers exactly up to 2^53; a larger code
// could come out as a different one in the selection.
QString code_text(qint64 code) { return report::number_literal(static_cast<double>(code)); }

// The run's layout: the base name, "_v" for the screen.
QString layout_name(const QString& base, DisplayMode mode, const char* extension) {
    // For example, "sales_doc" with ".qrb" becomes "sales_doc_v.qrb" for Screen and
    // "sales_doc.qrb" for Printer and Preview.
    return base + (mode == DisplayMode::Screen ? QStringLiteral("_v") : QString()) +
           QString::fromLatin1(extension);
}

// From and To must be dates; the refusal names the box.
std::optional<Period> dates(const QString& from_text, const QString& to_text,
                            const QString& title_kind, AnalysisOutcome* refusal) {
    // From is tested before To, so with both wrong the focus goes to From. Only validity is tested
    // here; the order of the two dates is a matter for check_cash_notes_period.
    const QDate from = parse_dmy(from_text);
    if (!from.isValid()) {
        *refusal = stop_box(t::kInvalidDate, title_kind, AnalysisField::From);
        return std::nullopt;
    }
    const QDate to = parse_dmy(to_text);
    if (!to.isValid()) {
        *refusal = stop_box(t::kInvalidDate, title_kind, AnalysisField::To);
        return std::nullopt;
    }
    // Reached only with two valid dates. The refusal is left untouched then, so callers must go by
    // the returned optional and not by the refusal.
    return Period{from, to};
}

// The selection's text of an invoice type of the sales-man window.
QString sales_man_type(const QString& type) {
    if (type == t::kCashSales) return QStringLiteral(" and {bills.inv_no_cash}>0  ");
    if (type == t::kCounterSales) return QStringLiteral(" and {bills.inv_no_counter}>0 ");
    // Every other text, "all" included, accepts a line with any of the three numbers. The outer
    // parentheses keep the alternatives together; without them the date limits joined by "and"
    // would not bind all three.
    return QStringLiteral(
        " and ({bills.inv_no_cash}>0 or  {bills.inv_no_credit}>0 or "
        "{bills.inv_no_counter}>0) ");
}

// The number column of an invoice type of the category window.
QString category_type_column(const QString& type) {
    if (type == t::kCounterSales) return QStringLiteral("inv_no_counter");
    if (type == t::kCreditSales) return QStringLiteral("inv_no_credit");
    if (type == t::kDebitNotes) return QStringLiteral("inv_no_debit");
    // Cash sales has no test of its own: it is the fallback, so a type newly added to
    // invoice_types would count as cash until it gets a line above.
    return QStringLiteral("inv_no_cash");
}

// Screen and Preview both end in the preview window; what tells them apart is the layout chosen
// for them.
int destination_of(DisplayMode mode) {
    return mode == DisplayMode::Printer ? report::kToPrinter : report::kToPreview;
}

}  // namespace

// The reference points into the static table and stays valid while the program runs. The table is
// filled during static initialisation, so this must not be called from the initialiser of a static
// object in another source file.
const AnalysisKind& analysis_kind(Analysis a) {
    for (const AnalysisKind& k : kAnalyses)
        if (k.id == a) return k;
    return kAnalyses.front();
}

// These texts come back in the request and are compared with the same constants in sales_man_type
// and category_type_column, so a wording must be changed at the constant, not here. The doctor and
// manufacturer windows have no invoice type and get an empty list.
QStringList invoice_types(Analysis a) {
    switch (a) {
        case Analysis::SalesMan:
            return {t::kAll, t::kCashSales, t::kCounterSales};
        case Analysis::Category:
            return {t::kCashSales, t::kCounterSales, t::kCreditSales, t::kDebitNotes};
        default:
            return {};
    }
}

// Fills just the lists the window needs and gives up at the first empty one. An early return
// leaves complete unset; stop is filled only where the user is to be told why.
AnalysisLists load_analysis_lists(Analysis a, db::Database& db) {
    AnalysisLists l;
    switch (a) {
        case Analysis::Doctor:
        case Analysis::Manufacturer:
            l.combo1 = store::manufacturers(db, true);
            if (l.combo1.empty()) {
                l.stop = stop_box(t::kNoMakers, t::kTitleInvalidData);
                return l;
            }
            l.combo3 = store::products(db);
            if (l.combo3.empty()) {
                l.stop = stop_box(t::kNoProducts, t::kTitleInvalidData);
                return l;
            }
            l.doctors = store::bill_doctors(db);
            if (l.doctors.empty()) return l;  // no bill line: stops without a word
            break;
        case Analysis::SalesMan:
            l.combo1 = store::employees(db);
            if (l.combo1.empty()) {
                l.stop = stop_box(t::kNoEmployees, t::kTitleInvalidData);
                return l;
            }
            break;
        case Analysis::Category:
            l.combo1 = store::categories(db);
            // No categories ends the load as quietly as no doctors does: complete stays unset and
            // no box is prepared.
            if (l.combo1.empty()) return l;
            break;
    }
    l.complete = true;
    return l;
}

// The checks run in a fixed order: picks, dates, then layout. The first that fails decides the
// refusal, and the plan is begun only once all have passed.
std::optional<SalesRunPlan> plan_analysis(Analysis a, const AnalysisRequest& req,
                                          AnalysisOutcome* refusal) {
    const AnalysisKind& kind = analysis_kind(a);
    const QString date_title = QString::fromLatin1(kind.date_title);
    // The lists, in the window's order.
    const auto missing = [&](const std::optional<ListPick>& pick, const QString& text,
                             AnalysisField f) {
        // Returns true after writing the refusal, so the chains below stop at the first missing
        // pick and a later one cannot overwrite its message or focus.
        if (pick) return false;
        *refusal = stop_box(text, t::kTitleInvalidData, f);
        return true;
    };
    switch (a) {
        case Analysis::Doctor:
        case Analysis::Manufacturer:
            if (missing(req.combo1, t::kInvalidData, AnalysisField::Combo1) ||
                missing(req.combo2, t::kInvalidData, AnalysisField::Combo2) ||
                missing(req.combo3, t::kInvalidData, AnalysisField::Combo3))
                return std::nullopt;
            break;
        case Analysis::SalesMan:
            if (missing(req.combo1, t::kInvalidSelection, AnalysisField::Combo1) ||
                missing(req.combo2, t::kInvalidSelection, AnalysisField::Combo2))
                return std::nullopt;
            break;
        case Analysis::Category:
            // The invoice type is asked for before the category here, so with both missing the
            // focus goes to Combo2, unlike in the other windows.
            if (missing(req.combo2, t::kInvalidSelection, AnalysisField::Combo2) ||
                missing(req.combo1, t::kInvalidSelection, AnalysisField::Combo1))
                return std::nullopt;
            break;
    }
    const auto period = dates(req.from_text, req.to_text, date_title, refusal);
    if (!period) return std::nullopt;
    // The cast makes the enum value the index into the four layouts. Detailed in the sales-man
    // window, for instance, finds null and ends as cancelled instead of as a refusal with a text.
    const char* base = kind.layouts[static_cast<int>(req.format)];
    if (!base) {
        *refusal = AnalysisOutcome::cancelled();
        return std::nullopt;
    }
    const QString from = report::date_literal(period->from);
    const QString to = report::date_literal(period->to);

    SalesRunPlan plan;
    plan.layout = layout_name(QString::fromLatin1(base), req.mode, ".qrb");
    plan.clear_through = kind.clear_through;
    plan.destination = destination_of(req.mode);
    // The position in this list is the formula slot on the control: the two dates take 0 and 1,
    // and the heading pushed at the end takes 2.
    plan.formulas = {QStringLiteral("paramdt1=") + from, QStringLiteral("paramdt2=") + to};
    // Safe to dereference because each case above has insisted on both picks. Combo3 is required
    // only for doctor and manufacturer, so it is dereferenced inside their case.
    const ListPick& l1 = *req.combo1;
    const ListPick& l2 = *req.combo2;
    QString title;
    switch (a) {
        case Analysis::Doctor:
        case Analysis::Manufacturer: {
            const ListPick& l3 = *req.combo3;
            // In both windows Combo1 holds the manufacturer and Combo2 the doctor; only the order
            // in the heading differs. The three texts go into one arg call, which replaces all
            // places at once, so a "%1" inside a name is not filled in again.
            title =
                a == Analysis::Doctor
                    ? QStringLiteral("Report of Doctor(s) %1, Manufacturer(s) %2, Product(s) %3")
                          .arg(l2.text, l1.text, l3.text)
                    : QStringLiteral("Report of Manufacturer(s) %1, Doctor(s) %2, Product(s) %3")
                          .arg(l1.text, l2.text, l3.text);
            // The base condition wants a cash, credit or counter number and a date within the
            // period, both ends included. Each pick that is not "all" then narrows it with one
            // more "and"; the doctor is matched by name, the maker and product by code.
            plan.selection = QStringLiteral(
                                 "(({bills.inv_no_cash}>0 or {bills.inv_no_credit}>0 "
                                 "or {bills.inv_no_counter}>0) and "
                                 "{bills.inv_date}>=%1 and {bills.inv_date}<=%2)")
                                 .arg(from, to);
            if (!l1.all)
                plan.selection +=
                    QStringLiteral(" and {manufacturers.man_code}=") + code_text(l1.code);
            if (!l2.all)
                plan.selection +=
                    QStringLiteral(" and {bills.doctor}=") + report::quote_text(l2.text);
            if (!l3.all)
                plan.selection += QStringLiteral(" and {bills.medcode}=") + code_text(l3.code);
            break;
        }
        case Analysis::SalesMan:
            title = QStringLiteral("Report Of Product(s) of Salesman %1, Sale Type %2")
                        .arg(l1.text, l2.text);
            // The text from sales_man_type brings its own leading " and", so it must follow a
            // finished condition.
            plan.selection =
                QStringLiteral("{bills.inv_date}>=%1 and {bills.inv_date}<=%2").arg(from, to) +
                sales_man_type(l2.text);
            if (!l1.all)
                plan.selection += QStringLiteral(" and {bills.sales_boy}=") + code_text(l1.code);
            break;
        case Analysis::Category: {
            title = QStringLiteral("Report of Product(s) of type %1, Sale Type %2")
                        .arg(l1.text, l2.text);
            const QString type = QStringLiteral("{bills.%1}>0  and {bills.inv_date}>=")
                                     .arg(category_type_column(l2.text));
            // The type text ends in ">=", so the from date has to come straight after it. The
            // parentheses around the choice matter: without them the dates would be added only to
            // the branch with a category code. Counter sales for all categories begins
            // "{bills.inv_no_counter}>0".
            plan.selection = (l1.all ? type
                                     : QStringLiteral("{medicines.category}=") +
                                           code_text(l1.code) + QStringLiteral(" and ") + type) +
                             from + QStringLiteral(" and {bills.inv_date}<=") + to;
            break;
        }
    }
    plan.formulas.push_back(QStringLiteral("hd=") + report::quote_text(title));
    return plan;
}

Choices revenue_makers(db::Database& db) { return store::manufacturers(db, false); }

// A maker is demanded only when selected_maker is set; otherwise a pick still standing in the list
// is ignored and all makers are reported.
std::optional<SalesRunPlan> plan_revenue(const RevenueRequest& req, AnalysisOutcome* refusal) {
    const auto period = dates(req.from_text, req.to_text, t::kTitleDataInvalid, refusal);
    if (!period) return std::nullopt;
    if (req.selected_maker && !req.maker) {
        *refusal = stop_box(t::kSelectMaker, t::kTitleDataInvalidSelection, AnalysisField::Combo1);
        return std::nullopt;
    }
    // Writes the date as a call in the formula language, year first: 5 March 2024 becomes
    // "date(2024, 03, 05)".
    const auto ymd = [](const QDate& d) {
        return QStringLiteral("date(") + d.toString(QStringLiteral("yyyy, MM, dd")) + u')';
    };
    SalesRunPlan plan;
    plan.in_program_dir = true;
    plan.clear_through = 0;
    plan.selection = QStringLiteral("{bills.inv_date}>=%1 and {bills.inv_date}<=%2")
                         .arg(ymd(period->from), ymd(period->to));
    if (req.selected_maker)
        plan.selection +=
            QStringLiteral(" and {manufacturers.man_code}=") + code_text(req.maker->code);
    const bool preview = req.mode == DisplayMode::Preview;
    // Only Preview takes the plain name: Daywise gives "bills_invt.qrb" there and
    // "bills_invt_v.qrb" for Screen and Printer.
    const QString base = req.format == RevenueFormat::Daywise ? QStringLiteral("bills_invt")
                                                              : QStringLiteral("bills_invt_m");
    // The printer takes the screen's layout.
    plan.layout = base + (preview ? QStringLiteral(".qrb") : QStringLiteral("_v.qrb"));
    // The heading repeats the dates as the user typed them, while the selection uses the parsed
    // ones.
    plan.formulas = {QStringLiteral("hd=") +
                     report::quote_text(QStringLiteral("REVENUE DETAILS FROM ") + req.from_text +
                                        QStringLiteral("  TO  ") + req.to_text)};
    plan.destination = destination_of(req.mode);
    // Only Preview gets a place and size of its own, 575 by 500 at 220, 0, and is docked, which
    // makes the calling window its parent.
    if (preview) {
        plan.window = QRect(220, 0, 575, 500);
        plan.docked = true;
    }
    return plan;
}

// An empty product list comes back together with a refusal in outcome, so the caller should look
// at outcome before filling the box.
ProductList load_batch_products(db::Database& db) {
    ProductList out;
    out.products = store::products_with_packing(db);
    if (out.products.empty()) {
        out.outcome =
            AnalysisOutcome::refuse(t::kNoMedicines, t::kTitleDataNotFound, msg::Icon::Critical);
    }
    return out;
}

// Opens the data file itself, read-only, for this one query. A database error while opening or
// reading becomes an outcome; exceptions of other types pass on to the caller.
BatchList product_batches(const QString& data_file, const std::optional<ListPick>& product) {
    BatchList out;
    if (!product) {
        out.outcome = select_medicine();
        return out;
    }
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        out.batches = store::batches_sold(*db, product->code);
    } catch (const db::DbError& e) {
        out.outcome = AnalysisOutcome::read_failed(e.message(), AnalysisField::Combo1);
        return out;
    }
    // Reached only after a successful read, so an empty list here means that the product has no
    // batches to show, not that reading failed.
    if (out.batches.empty()) out.outcome = plain_box(t::kNoRecords, AnalysisField::Combo1);
    return out;
}

// The batch is tested first: without one the run is cancelled with the focus on Combo2, even if
// the product is missing too. Destination, clear_through and window are not set here, so the
// defaults of SalesRunPlan hold.
std::optional<SalesRunPlan> plan_batch_sales(const BatchSalesRequest& req,
                                             AnalysisOutcome* refusal) {
    if (!req.batch) {
        *refusal = AnalysisOutcome::cancelled(AnalysisField::Combo2);
        return std::nullopt;
    }
    if (!req.product) {
        *refusal = select_medicine();
        return std::nullopt;
    }
    SalesRunPlan plan;
    plan.layout = QStringLiteral("sales_bat.rpt");
    plan.in_program_dir = true;
    plan.formulas = {QStringLiteral("det=") +
                     report::quote_text(req.product->text + QStringLiteral(" / ") + *req.batch)};
    plan.selection = QStringLiteral("{bills.batch}=") + report::quote_text(*req.batch) +
                     QStringLiteral(" and {bills.medcode}=") + code_text(req.product->code);
    return plan;
}

// The control can carry settings over from an earlier run, so the selection, data file, layout and
// window are written each time.
bool run_sales_plan(const SalesRunPlan& plan, report::ReportControl& crpt, const QString& data_file,
                    const QString& program_dir, QObject* window) {
    crpt.selection_formula.clear();
    // Must come before the formulas are written, or it would wipe them. A negative clear_through
    // skips the clearing.
    if (plan.clear_through >= 0) crpt.clear_formulas(0, plan.clear_through);
    crpt.data_files[0] = data_file;
    // A layout of the program directory gets its full path; the others are handed over as a bare
    // file name.
    crpt.report_file_name =
        plan.in_program_dir ? QDir(program_dir).filePath(plan.layout) : plan.layout;
    for (size_t i = 0; i < plan.formulas.size(); ++i)
        crpt.formulas[static_cast<int>(i)] = plan.formulas[i];
    crpt.selection_formula = plan.selection;
    // A plan without a destination leaves the control on the one it already had.
    if (plan.destination) crpt.destination = *plan.destination;
    crpt.window_left = plan.window.x();
    crpt.window_top = plan.window.y();
    crpt.window_width = plan.window.width();
    crpt.window_height = plan.window.height();
    // Null is written on purpose when the plan is not docked, so that the parent of an earlier
    // docked preview does not stay behind.
    crpt.window_parent = plan.docked ? window : nullptr;
    return crpt.run();
}

std::optional<Period> check_cash_notes_period(const QString& from_text, const QString& to_text,
                                              AnalysisOutcome* refusal) {
    const QDate from = parse_dmy(from_text);
    if (!from.isValid()) {
        *refusal = plain_box(t::kInvalidDate, AnalysisField::From);
        return std::nullopt;
    }
    const QDate to = parse_dmy(to_text);
    if (!to.isValid()) {
        *refusal = plain_box(t::kInvalidDate, AnalysisField::To);
        return std::nullopt;
    }
    // Equal dates pass, so a single day is a valid period. A reversed range puts the focus on
    // From.
    if (from > to) {
        *refusal = plain_box(t::kCheckRange, AnalysisField::From);
        return std::nullopt;
    }
    return Period{from, to};
}

namespace {

// The day's credit notes as the notes show them: each line's amount to the
// paisa by the note's own rule, summed; nullopt when the day has none.
std::optional<Currency> day_notes(db::Database& db, const QDate& day, int tax_mode) {
    const db::Rows lots = store::credit_note_lots(db, day);
    // No notes is kept apart from a sum of zero: the row then leaves its notes cell blank instead
    // of showing 0.00.
    if (lots.empty()) return std::nullopt;
    Currency sum;
    for (const db::Row& lot : lots)
        sum += purchases::cell_currency(purchases::net_rate_amount(tax_mode, lot));
    return sum;
}

}  // namespace

// The rows follow the days that cash_days returns, and the notes are fetched with a separate query
// for each of them, so a long period costs many reads.
std::vector<CashNotesRow> cash_against_notes(db::Database& db, const QDate& from, const QDate& to) {
    std::vector<CashNotesRow> out;
    for (const store::CashDay& d : store::cash_days(db, from, to, module1().tax_mode)) {
        CashNotesRow r;
        r.day = d.day;
        r.date = QLocale().toString(d.day, QLocale::ShortFormat);
        // The net is worked out from this text, so the mask must stay one that Currency::parse can
        // read back; a thousands separator, for example, could break that.
        r.cash = format_mask(d.amount, QStringLiteral("#########0.00"));
        if (const auto notes = day_notes(db, d.day, module1().tax_mode))
            r.notes = format_mask(*notes, QStringLiteral("##########0.00"));
        // The difference of the two texts as shown.
        const Currency net =
            *Currency::parse(r.cash) - Currency::parse(r.notes).value_or(Currency{});
        // Cash 150.00 and notes 40.50 give 109.50. On a day without notes value_or supplies a
        // default amount, and the net equals the cash.
        r.net = format_mask(net, QStringLiteral("##########0.00"));
        out.push_back(r);
    }
    return out;
}

// The form for a window that has only the file name: read_shared supplies the database, and the
// lambda's argument type selects the overload that does the work.
Loaded<AnalysisLists> load_analysis_lists(Analysis a, const QString& data_file) {
    return db::read_shared(data_file, [a](db::Database& db) { return load_analysis_lists(a, db); });
}

Loaded<Choices> revenue_makers(const QString& data_file) {
    return db::read_shared(data_file, [](db::Database& db) { return revenue_makers(db); });
}

Loaded<ProductList> load_batch_products(const QString& data_file) {
    return db::read_shared(data_file, [](db::Database& db) { return load_batch_products(db); });
}

Loaded<std::vector<CashNotesRow>> cash_against_notes(const QString& data_file, const QDate& from,
                                                     const QDate& to) {
    // The whole table is built inside one read_shared call, so the cash days and the notes of
    // every day are read through the same database object.
    return db::read_shared(data_file,
                           [&](db::Database& db) { return cash_against_notes(db, from, to); });
}

}  // namespace qb::sales_reports
