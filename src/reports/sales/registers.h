#pragma once
// The journal registers with tax columns: the day-book sales and purchase
// registers (sal_list, pur_reg) and the tax assessment registers of sales,
// purchases and sales returns (sal_tax_list, pur_tax_reg, sal_rtn_list). One
// criteria window serves all five; what sets them apart is the kind table.
// A run is planned from the window's choices (layout, selection, title,
// destination), then the tax columns are read from the accounts and the
// report engine runs.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/outcome.h"
#include "core/report/report_control.h"

namespace qb::sales_reports {

enum class Register { SalList, PurReg, SalTaxList, PurTaxReg, SalRtnList };
enum class InvoiceType { Cash, Credit };
enum class ReportFormat { Monthly, Partywise };
enum class DisplayMode { Screen, Preview, Printer };

// Where a refused Show puts the focus.
enum class Field { None, From, To, Accounts };
using RegisterOutcome = BasicOutcome<Field>;

// What sets the five windows apart.
struct RegisterKind {
    Register id;
    const char* name;     // the window's given name
    const char* caption;  // its title
    bool invoice_frame;   // the "Invoice Type" frame (sales)
    bool print80_box;     // the "Print on 80 Column" box
    bool select_label;    // "Select ( &5 )" is a label, not a button
    DisplayMode start_mode;
    char register_class;  // 'L', 'P' or 'C'
    int columns;          // the column limit
};
const std::vector<RegisterKind>& register_kinds();
const RegisterKind& register_kind(Register r);

// The chosen entry of the account list.
struct AccountChoice {
    bool all = true;  // "   ALL  " (list index 0)
    qint64 code = 0;
    QString entry;  // as shown: name and city
};

struct RegisterRequest {
    QString from_text;  // as typed, dd/mm/yy
    QString to_text;
    InvoiceType invoice = InvoiceType::Cash;
    ReportFormat format = ReportFormat::Monthly;
    DisplayMode mode = DisplayMode::Screen;
    std::optional<AccountChoice> account;  // nullopt: nothing chosen
    bool print80 = false;                  // pur_tax_reg's box
};

// The dates as typed, checked: From, then To must be dates. The refusal
// carries its box and focus.
struct Period {
    QDate from;
    QDate to;
};
std::optional<Period> check_period(const QString& from_text, const QString& to_text,
                                   RegisterOutcome* refusal);
// An account must be chosen: nullopt refuses with "INVALID DATA".
bool check_account(const std::optional<AccountChoice>& account, RegisterOutcome* refusal);

struct RegisterPlan {
    QString layout;     // file name, found in the program directory
    QString selection;  // record selection
    QString title;      // Formulas(0), "rpthead=..."
    int destination = report::kToPreview;
    char register_class = 'L';
    int columns = 8;
    bool clear_columns_first = false;  // Formulas 1..16 emptied before the columns are set
    int clear_after = -1;              // Formulas 0..clear_after and the selection after the run
    bool retry_without_col10 = false;  // a failed run is run once more without col10
};

// Checks the choices and plans the run; nullopt with the refusal when a
// check fails.
std::optional<RegisterPlan> plan_register(Register r, const RegisterRequest& req,
                                          RegisterOutcome* refusal);

// Runs a planned register on the control: layout, selection, title, the tax
// columns read from the accounts, the run (and the one retry of the tax
// purchase register) and the clearing after it. False when nothing was
// delivered; a read that fails comes back in `refusal` (the engine's own
// faults it shows itself).
bool run_register(const RegisterPlan& plan, report::ReportControl& crpt, const QString& data_file,
                  const QString& layout_path, RegisterOutcome* refusal);

}  // namespace qb::sales_reports
