#pragma once
// The lists that set stock beside its movement: excess stock (this program's
// orders.mdb refilled), products not sold since a day (the lots of the
// company file read through a list made for the run) and the products' sales
// of a period with their stock now (this program's temp.mdb refilled).

#include <QDate>
#include <QString>
#include <optional>

#include "core/db/database.h"
#include "core/rate_of_sale.h"
#include "reports/stock/stock_now.h"

namespace qb::stock_reports {

// What a fill answers: done with the rows written, or the box to show and no
// report to run (nothing to list, or a fill that failed and was rolled back).
struct ScratchFill {
    Outcome outcome;
    QString scratch;  // the scratch file the report reads
    int rows = 0;
};

// The master lists of these windows, read from the company file opened shared
// and read-only; nullopt when the read failed (`error` says why).
enum class MasterList { Makers, Suppliers, Products };
std::optional<Choices> read_master_list(const QString& data_file, MasterList which,
                                        QString* error = nullptr);
// The products of one manufacturer, by name.
std::optional<Choices> read_maker_products(const QString& data_file, qint64 maker,
                                           QString* error = nullptr);
// The list's names in capitals.
Choices in_capitals(Choices c);

// ---- Excess stock: products holding more than 75 days of their sales.

// The excess units of one product, when listed (see core/rate_of_sale.h).
std::optional<double> excess_units(const ProductOutflow& p, const QDate& today);

// Refills orders of this program's orders.mdb in one transaction with a row
// per product of the manufacturer (`maker` 0: every one on file) whose excess
// is above 0; when the company file has no lot for the choice, orders keeps
// its rows and the outcome is "NO INVENTORY RECORDS FOUND.".
ScratchFill fill_excess_stock(const QString& data_file, const QString& program_dir, qint64 maker,
                              const QDate& today, const db::RetryPolicy& retry = {});
// The check of the list, then the run: orders(_v).rpt on the company file
// (files 0 and 2) and orders.mdb (file 1).
std::optional<StockRun> plan_excess(const ListChoice& maker, Display display, Outcome* refusal);

// ---- Products not sold since a day.

enum class NotSoldBy { Alphabetical, Supplier, Maker };
struct NotSoldRequest {
    NotSoldBy by = NotSoldBy::Alphabetical;
    bool summary = false;
    Display display = Display::Screen;
    ListChoice suppliers;  // "ALL" (0), "Opening Stock" (index 1, code 0), accounts
    ListChoice makers;
    QDate since;  // invalid: the box holds no date
};
// The checks, then the layout, selection and destination; the run reads the
// list q1 made for it with the day bound (nothing is written to the file).
std::optional<StockRun> plan_not_sold(const NotSoldRequest& r, Outcome* refusal);

// ---- Sales of a period by product and bill kind, with the stock now.

struct SalesStockRequest {
    ListChoice makers;
    ListChoice products;  // empty when the list holds nothing
    QDate from, to;
    QString from_text, to_text;  // the dates as typed, for the title
    Display display = Display::Screen;
};
std::optional<StockRun> plan_sales_with_stock(const SalesStockRequest& r, Outcome* refusal);
// Refills inventory of this program's temp.mdb in one transaction; nothing
// sold in the period leaves it as it was and answers "NO SALES FOUND DURING
// THIS PERIOD".
ScratchFill fill_sales_with_stock(const QString& data_file, const QString& program_dir,
                                  const QDate& from, const QDate& to,
                                  const db::RetryPolicy& retry = {});

}  // namespace qb::stock_reports
