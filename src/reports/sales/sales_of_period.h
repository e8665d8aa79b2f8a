#pragma once
// The sales of a period from the bill lines: the Sales Reports window
// (salesreports, by document kind, period and option), the bill-wise sales
// (sales_bilwise, by bill numbers) and the VAT sales register (vat_sal). Each
// run is planned here from the window's choices (checks, layout, selection,
// named formulas, destination); the windows only gather the choices, ask the
// store what it needs and run the plan.

#include <QDate>
#include <QString>
#include <map>
#include <optional>

#include "core/outcome.h"
#include "reports/sales/registers.h"

namespace qb::sales_reports {

// The document kinds of the Sales Reports window, one run button each.
enum class SalesKind { Cash, Credit, Counter, Debit };
enum class SalesFormat { Detailed, Billwise, Daywise };
enum class SalesOption { Medicine, Doctor, Patient };

// Where a refused run puts the focus.
enum class SalesField { None, From, To, Products, Doctors, Patients };
using SalesOutcome = BasicOutcome<SalesField>;

struct SalesKindInfo {
    SalesKind id;
    const char* column;  // its number column of bills
    const char* title;   // the start of hd
    bool vat;            // passes the vat formula
    bool filtered;       // takes the accounted-stock filter
};
const SalesKindInfo& sales_kind(SalesKind k);

// The vat formula of the sales reports and the bill-wise sales: the VAT part
// of a line's amount; a line whose product holds no units per pack carries 0.
QString sales_vat_formula();
// The twin VAT register's vat and mrp4 formulas, by the units per pack of the
// line itself.
QString register_vat_formula();
QString register_mrp4_formula();

// ---- Sales Reports

struct SalesRequest {
    SalesKind kind = SalesKind::Cash;
    QString from_text;  // as typed
    QString to_text;
    SalesFormat format = SalesFormat::Daywise;
    DisplayMode mode = DisplayMode::Preview;
    bool draft = false;    // "&Draft Print"
    bool options = false;  // "&Enable Options"
    SalesOption option = SalesOption::Medicine;
    std::optional<qint64> product;  // chosen from the product list
    QString doctor;                 // the doctor box's text
    QString patient;                // the patient box's text
    bool filter = false;            // the window's filter flag is set
};

struct SalesPeriod {
    QDate from;
    QDate to;
};
// From, then To must be dates; the refusal is the kind's.
std::optional<SalesPeriod> check_sales_dates(const SalesRequest& r, SalesOutcome* refusal);

// What the lines of the kind say about the period.
enum class PeriodLines { Listed, NoneFromOn, NoneInPeriod };
// The kind's message when the period finds nothing.
SalesOutcome nothing_to_list(SalesKind k, PeriodLines found);

// A planned run: what the window hands the report control.
struct SalesPlan {
    QString layout;
    QString selection;
    std::map<int, QString> formulas;  // by index; the run empties 0..clear_last first
    int clear_last = 20;
    std::optional<int> destination;  // unset: the control keeps its own
};

// The run of a Sales Reports button once the period has lines: nullopt with
// the option's refusal.
std::optional<SalesPlan> plan_sales(const SalesRequest& r, const SalesPeriod& p,
                                    SalesOutcome* refusal);

// ---- bill-wise sales

enum class BilwiseKind { Cash, Credit };
enum class BilwiseFormat { Billwise, Daywise, Summary };
enum class BilwiseField { None, From, To };
using BilwiseOutcome = BasicOutcome<BilwiseField>;

struct BilwiseRequest {
    BilwiseKind kind = BilwiseKind::Cash;
    QString from_text;  // bill numbers as typed
    QString to_text;
    BilwiseFormat format = BilwiseFormat::Billwise;
    DisplayMode mode = DisplayMode::Preview;
    bool filter = false;
};
// From, then To must be above 0: the numbers read, or the refusal.
std::optional<std::pair<double, double>> check_bill_numbers(const BilwiseRequest& r,
                                                            BilwiseOutcome* refusal);
// The kind's lowest and highest numbers against From: the message when there
// is no bill of the kind or From lies beyond the highest.
std::optional<BilwiseOutcome> bill_numbers_refused(BilwiseKind k, std::optional<qint64> highest,
                                                   double from);
SalesPlan plan_bilwise(const BilwiseRequest& r, double from, double to);

// ---- the VAT sales register

enum class VatFormat { Billwise, Daywise };
struct VatRequest {
    QString from_text;
    QString to_text;
    VatFormat format = VatFormat::Billwise;
    DisplayMode mode = DisplayMode::Screen;
    bool twin = false;  // the Reference twin passes vat and mrp4
};
std::optional<SalesPlan> plan_vat_register(const VatRequest& r, SalesOutcome* refusal);

// Runs a plan on the window's control (emptied formulas, data file, layout,
// selection, formulas, destination); false when nothing was delivered.
bool run_sales_plan(const SalesPlan& plan, report::ReportControl& crpt, const QString& data_file,
                    const QString& layout_path);

// ---- what the windows read for their lists and checks

// Every account as the registers list it (name, a blank and city in
// capitals, with the code).
Loaded<Choices> register_account_list(const QString& data_file);
// The kind's lines numbered above 0: none dated on or after From, none dated
// From to To, or some.
Loaded<PeriodLines> period_lines(const QString& data_file, SalesKind kind, const QDate& from,
                                 const QDate& to);
// The highest number of cash or credit bills; nullopt when bills is empty.
Loaded<std::optional<qint64>> highest_bill_number(const QString& data_file, BilwiseKind kind);
// The product list ("name >> packing", by name) and the doctors' names.
struct SalesLists {
    Choices products;
    QStringList doctors;
};
Loaded<SalesLists> sales_lists(const QString& data_file);
// The names on the bills (patients, accounts, suppliers, kits).
Loaded<QStringList> patient_list(const QString& data_file);

}  // namespace qb::sales_reports
