/*
 * Lists the stock of a past day in two steps: fill_stock_as_on rebuilds the lots in a scratch
 * file, and plan_stock_as_on checks the choices and describes the report that reads them. The plan
 * does not start the fill, so the caller needs both, with the fill finished before the report
 * runs. The scratch path in AsOnFill is what load_run needs as its scratch file.
 */
#include "reports/stock/stock_as_on.h"

#include <memory>

#include "core/messages.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "reports/stock/as_on_store.h"
#include "reports/stock/stock_text.h"

namespace qb::stock_reports {

namespace t = text;

namespace {

// The layouts by grouping and format: the print version, then the screen's.
struct AsOnLayout {
    Group group;
    Detail detail;
    const char* print;
    const char* screen;
};
// One row for each pairing of the three groups with the three details. The names are stored whole
// because their letter case varies from row to row ("_V" and "_v"), so they cannot be joined from
// parts.
const AsOnLayout kAsOnLayouts[] = {
    {Group::Alphabetical, Detail::Batch, "Dstk_bat.qrb", "Dstk_bat_v.qrb"},
    {Group::Alphabetical, Detail::ProductPacking, "Dstk_prod_pak.qrb", "Dstk_prod_pak_V.qrb"},
    {Group::Alphabetical, Detail::Product, "Dstk_prod.qrb", "Dstk_prod_V.qrb"},
    {Group::Supplier, Detail::Batch, "Dstk_sup_bat.qrb", "Dstk_sup_bat_V.qrb"},
    {Group::Supplier, Detail::ProductPacking, "Dstk_sup_prod_pak.qrb", "Dstk_sup_prod_pak_V.qrb"},
    {Group::Supplier, Detail::Product, "Dstk_sup_prod.qrb", "Dstk_sup_prod_V.qrb"},
    {Group::Maker, Detail::Batch, "dstk_man_bat.qrb", "Dstk_man_bat_v.qrb"},
    {Group::Maker, Detail::ProductPacking, "dstk_man_prod_pak.qrb", "Dstk_man_prod_pak_v.qrb"},
    {Group::Maker, Detail::Product, "dstk_man_prod.qrb", "Dstk_man_prod_v.qrb"},
};

QString as_on_layout(const StockRequest& r) {
    // Preview takes the print layout, like Printer. A pairing with no row would give an empty
    // name.
    for (const AsOnLayout& l : kAsOnLayouts)
        if (l.group == r.group && l.detail == r.detail)
            return QString::fromLatin1(r.display == Display::Screen ? l.screen : l.print);
    return {};
}

QString as_on_title(const StockRequest& r) {
    // Stays null for the alphabetical list, which has no supplier or manufacturer to name; the
    // test of the pointer below relies on that.
    const ListChoice* chosen = r.group == Group::Supplier ? &r.suppliers
                               : r.group == Group::Maker  ? &r.makers
                                                          : nullptr;
    const bool one = chosen && !chosen->all();
    QString title = QStringLiteral("Stock As On ");
    // Two titles of the manufacturer's product list carry a second blank.
    if (r.group == Group::Maker && one && r.detail == Detail::Product &&
        r.display == Display::Printer)
        title += u' ';
    // The year has two digits: 5 March 2025 gives "Stock As On 05/03/25", followed by " Of " and
    // the entry's text when one is chosen.
    title += r.as_on.toString(QStringLiteral("dd/MM/yy"));
    if (one) title += QStringLiteral(" Of ") + chosen->text;
    switch (r.detail) {
        case Detail::Batch:
            return title + QStringLiteral(" Grouped By Product + Packing, Batch");
        case Detail::ProductPacking:
            return title + QStringLiteral(" Grouped By Product + Packing");
        case Detail::Product:
            if (r.group == Group::Maker && !one && r.display == Display::Screen)
                return title + QStringLiteral("  Grouped By Products");
            return title + QStringLiteral(" Grouped By Products");
    }
    return title;
}

QString as_on_selection(const StockRequest& r) {
    if (r.group == Group::Supplier && !r.suppliers.all())
        return QStringLiteral("{stk_rpt.sup_code}=") +
               report::number_literal(static_cast<double>(r.suppliers.code));
    // The manufacturer is matched on a different table for the screen than for preview and
    // printer, so the field must change together with the layout it is meant for.
    if (r.group == Group::Maker && !r.makers.all())
        return (r.display == Display::Screen ? QStringLiteral("{medicines.manufacturer}=")
                                             : QStringLiteral("{manufacturers.man_code}=")) +
               report::number_literal(static_cast<double>(r.makers.code));
    return {};
}

}  // namespace

std::optional<StockRun> plan_stock_as_on(const StockRequest& r, Outcome* refusal) {
    const auto refuse = [&](const QString& message, Field focus) {
        if (refusal)
            *refusal = Outcome::refuse(message, msg::title(t::kInvalidData), msg::Icon::Information,
                                       focus);
        return std::nullopt;
    };
    // An empty choice matters only for the list the grouping uses. The lists come before the day,
    // so with both wrong the user hears about the list first.
    if (r.group == Group::Supplier && r.suppliers.none())
        return refuse(t::kInvalidSelection, Field::Suppliers);
    if (r.group == Group::Maker && r.makers.none())
        return refuse(t::kInvalidSelection, Field::Makers);
    if (!r.as_on.isValid()) return refuse(t::kInvalidData, Field::Day);
    StockRun run;
    run.layout = as_on_layout(r);
    run.formulas[0] = QStringLiteral("hd=") + report::quote_text(as_on_title(r));
    run.selection = as_on_selection(r);
    run.destination = r.display == Display::Printer ? report::kToPrinter : report::kToPreview;
    // Makes load_run pass the scratch file as data file 0 and the company file as data file 1.
    run.scratch_first = true;
    return run;
}

AsOnFill fill_stock_as_on(const QString& data_file, const QString& program_dir, const QDate& day,
                          const db::RetryPolicy& retry) {
    AsOnFill out;
    try {
        out.scratch = scratch_db_path(program_dir, ScratchDb::Temp);
        // Held while the fill reads: no station can take the company file
        // exclusively in the middle, and the open waits while one holds it.
        auto company = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        // Running out of retries gives no database rather than an exception; throwing here sends
        // that case through the same handler as a failed read or write.
        if (!company) throw db::DbError(QStringLiteral("busy: ") + data_file, {}, 5, 5);
        // The scratch file is this program's own, so no other station's fill
        // replaces its rows before the report reads them.
        auto scratch = db::Database::open(out.scratch, db::OpenMode::Shared);
        // The attachment lets the fill read the company's lots and write stk_rpt over one
        // connection. The inner block below ends the transaction before the file is detached.
        as_on_store::attach_company(*scratch, data_file);
        {
            // Emptied and refilled whole, or left as it was.
            db::Transaction fill(*scratch);
            as_on_store::clear(*scratch);
            out.lots = as_on_store::fill(*scratch, day);
            fill.commit();
        }
        as_on_store::detach_company(*scratch);
        scratch->close();
        company->close();
    } catch (const db::DbError& e) {
        // An error can also come after the fill has counted its lots, while detaching or closing,
        // so the count is reset to keep a failed outcome from carrying lots.
        out.lots = 0;
        out.outcome = Outcome::write_failed(e.message(), Field::Day);
        return out;
    }
    // The fill is committed even when it wrote nothing, which leaves the table empty; the refusal
    // tells the caller that there is no report to run.
    if (out.lots == 0)
        out.outcome = Outcome::refuse(t::kNoStockOnDay, msg::title(t::kNothingToList),
                                      msg::Icon::Information, Field::Day);
    return out;
}

}  // namespace qb::stock_reports
