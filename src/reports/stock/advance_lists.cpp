/*
 * Checks what a window's user chose and turns it into a StockRun, which names the layout, the row
 * selection and the destination, or into a refusal carrying the message and the field at fault.
 * The excess list and the sales list also have a fill step, which copies figures from the company
 * file into a scratch file. Their plans leave out what that step has already narrowed, so a plan
 * and its fill must be given the same maker or the same dates. The not-sold list has no fill: its
 * run carries a query and the day to bind.
 */
#include "reports/stock/advance_lists.h"

#include "core/db/event.h"
#include "core/messages.h"
#include "core/program_dir.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "reports/stock/as_on_store.h"
#include "reports/stock/lists_store.h"
#include "reports/stock/stock_store.h"
#include "reports/stock/stock_text.h"

namespace qb::stock_reports {

namespace t = text;

namespace {
// The text must come in plain, as the quoting happens here; a caller that quoted it first would
// have it quoted twice.
QString title_of(const QString& quoted) {
    return QStringLiteral("hd=") + report::quote_text(quoted);
}
}  // namespace

// An empty list is still a value; only a failed read gives nullopt, so callers can tell an empty
// file from an unreadable one.
std::optional<Choices> read_master_list(const QString& data_file, MasterList which,
                                        QString* error) {
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        switch (which) {
            case MasterList::Makers:
                return maker_choices(*db);
            case MasterList::Suppliers:
                return supplier_choices(*db);
            case MasterList::Products:
                return lists_store::product_choices(*db);
        }
    } catch (const db::DbError& e) {
        if (error) *error = e.message();
    }
    return std::nullopt;
}

// Here 0 is an ordinary code matched against the manufacturer column, not "every maker" as in
// fill_excess_stock.
std::optional<Choices> read_maker_products(const QString& data_file, qint64 maker, QString* error) {
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        return lists_store::maker_products(*db, maker);
    } catch (const db::DbError& e) {
        if (error) *error = e.message();
    }
    return std::nullopt;
}

// Works on its own copy and changes only the names, so the codes still identify the same records.
Choices in_capitals(Choices c) {
    for (Choice& x : c) x.text = x.text.toUpper();
    return c;
}

// ------------------------------------------------------------------ excess

std::optional<double> excess_units(const ProductOutflow& p, const QDate& today) {
    return units_beyond(p, today, kExcessDays);
}

// Reads every product into memory first and writes afterwards, so the company file's handle is out
// of scope before the write to orders begins.
ScratchFill fill_excess_stock(const QString& data_file, const QString& program_dir, qint64 maker,
                              const QDate& today, const db::RetryPolicy& retry) {
    ScratchFill out;
    db::Rows products;
    try {
        out.scratch = scratch_db_path(program_dir, ScratchDb::Orders);
        auto company = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        // A null handle is turned into the exception a failed open raises, so the one catch below
        // answers both.
        if (!company) throw db::DbError(QStringLiteral("busy: ") + data_file, {}, 5, 5);
        products = lists_store::excess_rows(*company, maker);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::write_failed(e.message(), Field::Makers);
        return out;
    }
    if (products.empty()) {
        out.outcome = Outcome::refuse(t::kNoInventoryRecords, msg::title(t::kDataNotFoundDot),
                                      msg::Icon::Warning, Field::Makers);
        return out;
    }
    // The scratch file is this program's own: no other station's list
    // replaces its rows before the report reads them.
    out.outcome = db::write_event(
        out.scratch,
        [&](db::Database& orders) {
            lists_store::empty_orders(orders);
            for (const db::Row& r : products) {
                // Filled by position, and the first two are both doubles, so swapping them would
                // still compile. The first is units bought, free ones included: 10 packs and 2
                // free at 10 to the pack give 120. The day is the earliest input date among the
                // product's lots.
                const ProductOutflow p{r.real(QStringLiteral("tqty")),
                                       r.real(QStringLiteral("asqty")),
                                       r.date(QStringLiteral("v_date"))};
                const auto excess = excess_units(p, today);
                if (!excess) continue;
                lists_store::add_excess_row(orders, r.integer(QStringLiteral("mc")), *excess,
                                            p.available, r.real(QStringLiteral("urate")));
                ++out.rows;
            }
            // Also reached when no product had an excess: the old list is gone, rows is 0 and the
            // outcome is still a success.
            return Outcome::done();
        },
        retry, Field::Makers);
    // The count grows while rows are inserted, so a failure on the fourth insert would otherwise
    // report 3 rows that were not kept.
    if (!out.outcome.ok) out.rows = 0;
    return out;
}

// The maker is only checked here and sets no selection, because orders already holds just the rows
// of the maker given to the fill.
std::optional<StockRun> plan_excess(const ListChoice& maker, Display display, Outcome* refusal) {
    if (maker.none()) {
        if (refusal)
            *refusal = Outcome::refuse(t::kInvalidSelectionTitle, msg::title(t::kDataInvalid),
                                       msg::Icon::Critical, Field::Makers);
        return std::nullopt;
    }
    StockRun run;
    // Only the screen has its own layout; print preview shares the printer's and differs in
    // destination alone.
    run.layout =
        display == Display::Screen ? QStringLiteral("orders_v.rpt") : QStringLiteral("orders.rpt");
    run.formulas[0] = title_of(t::kExcessTitle);
    run.destination = display == Display::Printer ? report::kToPrinter : report::kToPreview;
    run.orders_second = true;
    return run;
}

// ---------------------------------------------------------------- not sold

std::optional<StockRun> plan_not_sold(const NotSoldRequest& r, Outcome* refusal) {
    // Returning nullopt from the helper lets each check refuse and leave in one statement; a null
    // refusal just drops the message.
    const auto refuse = [&](const QString& message, Field focus) {
        if (refusal)
            *refusal = Outcome::refuse(message, msg::title(t::kInvalidData), msg::Icon::Information,
                                       focus);
        return std::nullopt;
    };
    if (!r.since.isValid()) return refuse(t::kInvalidDate, Field::Day);
    if (r.by == NotSoldBy::Supplier && r.suppliers.none())
        return refuse(t::kInvalidSelection, Field::Suppliers);
    if (r.by == NotSoldBy::Maker && r.makers.none())
        return refuse(t::kInvalidSelection, Field::Makers);
    StockRun run;
    QString base = QStringLiteral("prod_n_s");
    if (r.by == NotSoldBy::Supplier) {
        base += QStringLiteral("_sup");
        // Code 0 belongs to "Opening Stock", a real choice, so a zero code must not be taken to
        // mean every supplier.
        if (!r.suppliers.all())
            run.selection = QStringLiteral("{q1.sup_code}= ") +
                            report::number_literal(static_cast<double>(r.suppliers.code));
    } else if (r.by == NotSoldBy::Maker) {
        base += QStringLiteral("_man");
        // Filters on medicines because q1 has no manufacturer column.
        if (!r.makers.all())
            run.selection = QStringLiteral("{medicines.manufacturer}= ") +
                            report::number_literal(static_cast<double>(r.makers.code));
    }
    // Summary outranks the display, so it has one layout for all three. By supplier in summary
    // gives prod_n_s_sup_sum.rpt, by maker on screen prod_n_s_man_v.rpt, and alphabetical on the
    // printer prod_n_s.rpt.
    run.layout = base + (r.summary                      ? QStringLiteral("_sum.rpt")
                         : r.display == Display::Screen ? QStringLiteral("_v.rpt")
                                                        : QStringLiteral(".rpt"));
    run.clear = std::make_pair(0, 16);
    // "Printer" prints; the other two preview.
    run.destination = r.display == Display::Printer ? report::kToPrinter : report::kToPreview;
    // The day itself counts: with 2024-04-01, a product sold that day is left out. The day is
    // bound as ISO text because the query compares it with inv_date as text.
    run.run_tables.push_back(report::RunTable{
        QStringLiteral("q1"), 0, lists_store::not_sold_sql(), {r.since.toString(Qt::ISODate)}});
    return run;
}

// ------------------------------------------------------- sales with stock

std::optional<StockRun> plan_sales_with_stock(const SalesStockRequest& r, Outcome* refusal) {
    const auto refuse = [&](const QString& message, const QString& title, Field focus) {
        if (refusal) *refusal = Outcome::refuse(message, title, msg::Icon::Critical, focus);
        return std::nullopt;
    };
    if (r.makers.none())
        return refuse(t::kInvalidSelection, msg::title(t::kInvalidDataDot), Field::Makers);
    // The product list matters only once a single maker is chosen; with all makers it is neither
    // checked nor used.
    if (!r.makers.all() && r.products.none())
        return refuse(t::kInvalidSelection, msg::title(t::kInvalidDataDot), Field::Products);
    if (!r.from.isValid()) return refuse(t::kInvalidDate, msg::title(t::kInvalidData), Field::From);
    if (!r.to.isValid()) return refuse(t::kInvalidDate, msg::title(t::kInvalidData), Field::To);
    StockRun run;
    run.layout = QStringLiteral("prd_sal_stk.qrb");
    run.clear = std::make_pair(0, 2);
    // The period shows only in this title; the rows were already limited to it by the fill.
    run.formulas[0] =
        title_of(QStringLiteral("Listing Of Products Sold From ") + r.from_text +
                 QStringLiteral(" To ") + r.to_text + QStringLiteral(" And Their Current Stock"));
    run.destination = r.display == Display::Printer ? report::kToPrinter : report::kToPreview;
    // One product is selected by its own code alone; all products of a maker fall back on the
    // maker's code.
    if (!r.makers.all()) {
        if (!r.products.none() && !r.products.all())
            run.selection = QStringLiteral("{medicines.mcode}=") +
                            report::number_literal(static_cast<double>(r.products.code));
        else
            run.selection = QStringLiteral("{Manufacturers.man_code}=") +
                            report::number_literal(static_cast<double>(r.makers.code));
    }
    run.scratch_first = true;
    return run;
}

ScratchFill fill_sales_with_stock(const QString& data_file, const QString& program_dir,
                                  const QDate& from, const QDate& to,
                                  const db::RetryPolicy& retry) {
    ScratchFill out;
    try {
        out.scratch = scratch_db_path(program_dir, ScratchDb::Temp);
        // Held while the fill reads: no station takes the company file
        // exclusively in the middle of it.
        auto company = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        if (!company) throw db::DbError(QStringLiteral("busy: ") + data_file, {}, 5, 5);
        auto scratch = db::Database::open(out.scratch, db::OpenMode::Shared);
        as_on_store::attach_company(*scratch, data_file);
        {
            // Emptied and refilled whole, or left as it was.
            db::Transaction fill(*scratch);
            // Counts a row per product and op value, so a product sold under two of them adds 2.
            out.rows = lists_store::fill_sales_with_stock(*scratch, from, to);
            // With no rows the transaction ends uncommitted, which brings back the rows the fill
            // deleted first.
            if (out.rows > 0) fill.commit();
        }
        // SQLite refuses DETACH inside a transaction, so this must stay after the block that ends
        // it.
        as_on_store::detach_company(*scratch);
        scratch->close();
        company->close();
    } catch (const db::DbError& e) {
        // Detaching or closing can still throw after rows was set, so it is reset to match the
        // failure.
        out.rows = 0;
        out.outcome = Outcome::write_failed(e.message(), Field::From);
        return out;
    }
    // A period whose first day is after its last also ends here, since no date meets both bounds.
    if (out.rows == 0)
        out.outcome = Outcome::refuse(t::kNoSalesInPeriod, msg::title(t::kInformation),
                                      msg::Icon::Information, Field::From);
    return out;
}

}  // namespace qb::stock_reports
