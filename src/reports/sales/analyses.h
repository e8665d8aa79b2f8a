#pragma once
// The analyses of a period's sales by doctor, manufacturer, sales man and
// category (saldocwise, salmanfwise, salempwise, saltypewise), the revenue
// details (revenue), the batch-wise sales (batch_sales) and the day's cash
// sales against its credit notes (sal_cr): what each window lists, checks and
// hands to the report run, as functions of its choices. The four analyses are
// one design; their kind table holds what sets them apart.

#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"
#include "core/report/report_control.h"
#include "reports/sales/registers.h"

namespace qb::sales_reports {

enum class Analysis { Doctor, Manufacturer, SalesMan, Category };
// The format options Option1 .. Option4.
enum class AnalysisFormat { Detailed, Billwise, Daywise, Summary };

// Where a refused run puts the focus: the date boxes or a list.
enum class AnalysisField { None, From, To, Combo1, Combo2, Combo3 };
using AnalysisOutcome = BasicOutcome<AnalysisField>;

// What sets the four analyses apart.
struct AnalysisKind {
    Analysis id;
    const char* name;     // the window's given name
    const char* caption;  // its title
    const char* combo1;   // the labels of the lists
    const char* combo2;
    const char* combo3;  // nullptr: no product list
    const char* format_frame;
    const char* mode_frame;
    const char* show;
    const char* formats[4];  // captions of Option1 .. Option4
    const char* layouts[4];  // base names; nullptr: the option is disabled
    AnalysisFormat start_format;
    const char* date_title;  // the kind in the date messages' title
    int clear_through;       // formulas 0 .. clear_through emptied before a run
};
const AnalysisKind& analysis_kind(Analysis a);
// The fixed entries of an invoice-type list (empty for the doctor and
// manufacturer windows, whose second list holds doctors).
QStringList invoice_types(Analysis a);

// The chosen entry of a list: its text as shown, the code it keeps, and
// whether it is the leading "ALL".
struct ListPick {
    QString text;
    qint64 code = 0;
    bool all = false;
};

// What the lists are filled with when a window loads. A load that stops
// (an empty master table, no bill line) keeps what it filled so far, leaves
// "ALL" unchosen and may carry a message.
struct AnalysisLists {
    Choices combo1;       // manufacturers, sales men or categories, with codes
    QStringList doctors;  // doctor names (saldocwise, salmanfwise)
    Choices combo3;       // products, with codes
    bool complete = false;
    AnalysisOutcome stop;
};
AnalysisLists load_analysis_lists(Analysis a, db::Database& db);
Loaded<AnalysisLists> load_analysis_lists(Analysis a, const QString& data_file);

struct AnalysisRequest {
    QString from_text;  // as typed, dd/mm/yy
    QString to_text;
    AnalysisFormat format = AnalysisFormat::Summary;
    DisplayMode mode = DisplayMode::Screen;
    std::optional<ListPick> combo1;  // nullopt: nothing chosen
    std::optional<ListPick> combo2;
    std::optional<ListPick> combo3;
};

// A planned report run: what the window hands to its report control.
struct SalesRunPlan {
    QString layout;                  // the layout's file name
    bool in_program_dir = false;     // named with the program directory, else bare
    QString selection;               // record selection
    std::vector<QString> formulas;   // formulas from index 0
    int clear_through = -1;          // formulas 0 .. this emptied first (-1 none)
    std::optional<int> destination;  // nullopt: the control keeps its own
    QRect window{0, 0, 800, 600};    // the preview's place
    bool docked = false;             // the preview opens inside the window
};

// Checks the choices in the window's order and plans the run; nullopt with
// the refusal when a check fails.
std::optional<SalesRunPlan> plan_analysis(Analysis a, const AnalysisRequest& req,
                                          AnalysisOutcome* refusal);

// ---- revenue details

// The manufacturers of the revenue window's list, as stored (none: an empty
// list, without a word).
Choices revenue_makers(db::Database& db);
Loaded<Choices> revenue_makers(const QString& data_file);

enum class RevenueFormat { Daywise, Manufacturerwise };
struct RevenueRequest {
    QString from_text;
    QString to_text;
    bool selected_maker = false;    // "Selected Manufacturer" ticked
    std::optional<ListPick> maker;  // the list's entry, nullopt when none
    RevenueFormat format = RevenueFormat::Daywise;
    DisplayMode mode = DisplayMode::Screen;
};
std::optional<SalesRunPlan> plan_revenue(const RevenueRequest& req, AnalysisOutcome* refusal);

// ---- batch-wise sales

// The products as "name >> packing" with their codes; none stops the load
// with its message.
struct ProductList {
    Choices products;
    AnalysisOutcome outcome;
};
ProductList load_batch_products(db::Database& db);
Loaded<ProductList> load_batch_products(const QString& data_file);

// "&Get Batch Details": the distinct batch texts of the product's lines, read
// from the company file (opened shared and read-only, retried while another
// station holds it); a refusal when no product is chosen, nothing was sold
// of it or the file could not be read.
struct BatchList {
    QStringList batches;
    AnalysisOutcome outcome;
};
BatchList product_batches(const QString& data_file, const std::optional<ListPick>& product);

struct BatchSalesRequest {
    std::optional<ListPick> product;  // the entry "name >> packing" with its code
    std::optional<QString> batch;     // nullopt: no batch chosen
};
std::optional<SalesRunPlan> plan_batch_sales(const BatchSalesRequest& req,
                                             AnalysisOutcome* refusal);

// Hands a plan to the control and runs it (the program directory in front of
// the layout's name where the plan says so). `window` is the window a docked
// preview opens inside. False when nothing was delivered.
bool run_sales_plan(const SalesRunPlan& plan, report::ReportControl& crpt, const QString& data_file,
                    const QString& program_dir, QObject* window);

// ---- cash sales against credit notes

// From, then To must be dates, and From not after To; the plain boxes.
std::optional<Period> check_cash_notes_period(const QString& from_text, const QString& to_text,
                                              AnalysisOutcome* refusal);

// One row of the grid: a day with cash bills.
struct CashNotesRow {
    QDate day;
    QString date;   // the day in the short date format
    QString cash;   // "Cash Sales": the day's cash lines with VAT
    QString notes;  // "Credit Notes": the day's returns with VAT, each line as its
                    // note shows it; empty when none
    QString net;    // "Net Balance": the difference of the two texts
};
// The days of the period with cash bills, in date order. Throws db::DbError
// when the file cannot be read.
std::vector<CashNotesRow> cash_against_notes(db::Database& db, const QDate& from, const QDate& to);
Loaded<std::vector<CashNotesRow>> cash_against_notes(const QString& data_file, const QDate& from,
                                                     const QDate& to);

}  // namespace qb::sales_reports
