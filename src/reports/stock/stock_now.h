#pragma once
// The stock-now windows: which layout each choice runs, with which title,
// rate, selection and destination. The windows compute nothing; these plans
// turn their choices into a run of the report control, or into a refusal.

#include <QDate>
#include <QSize>
#include <QString>
#include <map>
#include <optional>
#include <utility>

#include "core/outcome.h"
#include "core/report/engine.h"

namespace qb::report {
class ReportControl;
}

namespace qb::stock_reports {

// The controls a refusal sends the focus to.
enum class Field {
    None,
    Suppliers,
    Makers,
    List,
    From,
    To,
    Alphabetical,
    Day,
    Measure,
    Number,
    Products,
    Month
};
using Outcome = qb::BasicOutcome<Field>;

// The windows of the family: the seven of stock now and stock as on a day.
enum class StockWindow { Plain, Valued, Category, Rack, Kit, MinStock, InputDate, AsOn };

enum class Group { Alphabetical, Supplier, Maker };
enum class Detail { Batch, ProductPacking, Product };
enum class Display { Screen, Preview, Printer };
enum class Rate { None, LandedCost, Mrp, SalesPrice };
enum class InputKind { All, Purchases, DeliveryNotes, DeliveryNotesAndPurchases, CreditNotes };

// A list whose first entry is "ALL": the position chosen (-1 none, 0 "ALL"),
// the text it shows and the code it carries.
struct ListChoice {
    int index = -1;
    QString text;
    qint64 code = 0;

    bool none() const { return index < 0; }
    bool all() const { return index == 0; }
    static ListChoice everything() { return {0, QStringLiteral("ALL"), 0}; }
    static ListChoice one(const QString& t, qint64 c) { return {1, t, c}; }
};

struct StockRequest {
    Group group = Group::Alphabetical;
    Detail detail = Detail::Batch;
    Display display = Display::Screen;
    ListChoice suppliers;
    ListChoice makers;
    ListChoice list;              // the category or rack list
    bool accounted_only = false;  // the report filter at Show
    Rate rate = Rate::None;       // the ticked valuation box
    InputKind input = InputKind::All;
    QDate from, to;  // invalid: the box holds no date
    QDate as_on;     // the day of stock as on a day; invalid: no date
    bool with_free = false;
};

// What a run sets on the report control. Members not named keep the value of
// the control's previous run.
struct StockRun {
    QString layout;                            // file name in the program directory
    std::optional<std::pair<int, int>> clear;  // formulas emptied first (inclusive)
    std::map<int, QString> formulas;           // "name=expression" by slot
    QString selection;                         // always set, empty selects every lot
    std::optional<int> destination;            // none: the control's own setting
    std::optional<QSize> preview;              // preview window size
    // Data file 0 is this program's scratch temp.mdb and 1 the company file.
    bool scratch_first = false;
    // Data files 0 and 2 are the company file and 1 this program's orders.mdb.
    bool orders_second = false;
    std::optional<QString> group_selection;    // set by the windows that select groups
    std::vector<report::RunTable> run_tables;  // lists the run makes for itself
};

// One plan per window. Each answers the run or the refusal.
std::optional<StockRun> plan_stock_now(const StockRequest& r, Outcome* refusal);
std::optional<StockRun> plan_stock_value(const StockRequest& r, Outcome* refusal);
std::optional<StockRun> plan_stock_category(const StockRequest& r, Outcome* refusal);
std::optional<StockRun> plan_stock_rack(const StockRequest& r, Outcome* refusal);
std::optional<StockRun> plan_kit_stock(const StockRequest& r, Outcome* refusal);
std::optional<StockRun> plan_min_stock(const StockRequest& r, Outcome* refusal);
std::optional<StockRun> plan_stock_by_input_date(const StockRequest& r, Outcome* refusal);
// The plan of a window.
std::optional<StockRun> plan_stock_run(StockWindow w, const StockRequest& r, Outcome* refusal);

// The named formula `ninvrate` of a valuation ("ninvrate=..."); empty for None.
QString rate_formula(Rate rate);
// The caption of a report-format option.
QString format_caption(Detail d);

// Sets the run on the control: the data files (the company file, after the
// scratch file where the run reads one), layout from the program directory.
// (With `orders_second`, `scratch_file` is the orders file.)
void load_run(const StockRun& run, report::ReportControl& control, const QString& data_file,
              const QString& layout_path, const QString& scratch_file = {});

}  // namespace qb::stock_reports
