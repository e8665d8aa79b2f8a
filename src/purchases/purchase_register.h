#pragma once
// SAVE and PRINT of the purchase bill. SAVE numbers the bill from the shared
// voucher sequence, stamps its batches and posts its 'PR' voucher, one row per
// filled posting box, all in one exclusive open and one transaction: the bill
// is registered whole or not at all. PRINT runs pur_bill.qrb for the bill
// registered last, with the posted amounts as its named formulas.

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "purchases/purchase_accounts.h"
#include "purchases/purchase_records.h"
#include "purchases/stock_input.h"

namespace qb::report {
class ReportControl;
}

namespace qb::purchases {

class StockGrid;

// The bill as SAVE reads it from the window.
struct PurchaseBill {
    std::vector<QString> batch_cells;    // the "Batch" cell of every grid row
    std::vector<QString> counter_cells;  // the "Code" cell (the batch key) of every grid row
    std::optional<qint64> supplier;      // item data of the chosen supplier; none chosen: nullopt
    QString bill_no;                     // Text5
    QString bill_date;                   // tex1
    QString voucher_date;                // tex4
    QString due_date;                    // tex3
    QString narration;                   // Text1000
    bool on_mrp = false;                 // chk1
    AccountsSection accounts;
    bool modify_mode = false;
    qint64 loaded_prno = 0;
};
// The grid's rows into the bill.
void take_grid(const StockGrid& grid, PurchaseBill& bill);

// SAVE's checks before anything is opened, in the window's order (the
// conversion checks every date before the financial year); the first that
// fails is the outcome. A refusal on the voucher or due date wants the
// accounts section shown.
Outcome check_bill(const PurchaseBill& bill, const Settings& s, Window w = Window::Purchase);

struct Registration {
    Outcome outcome;      // done: code is the bill's number
    qint64 prno = 0;      // the number registered, 0 when nothing was
    qint64 supplier = 0;  // the supplier it was registered with
};
// The batch keys of the bill's rows, in grid order.
std::vector<qint64> batch_keys(const PurchaseBill& bill);
// The fields every row of the bill's voucher carries (no number, amount or accounts yet).
PrRow voucher_row(const PurchaseBill& bill);

// The registration under one exclusive open: the number (kept on a loaded
// bill), the batches stamped, the boxes posted, one commit. Any failure rolls
// back all of it and says so; only a remembered row that is already gone when
// it is to be deleted is reported and passed over.
Registration register_bill(const QString& data_file, const PurchaseBill& bill,
                           const db::RetryPolicy& retry = {});
// The whole SAVE: the checks, "REGISTER PURCHASE BILL?" through `ask`, then
// the registration.
Registration press_save(const QString& data_file, const PurchaseBill& bill, const Settings& s,
                        const Ask& ask, const db::RetryPolicy& retry = {});

// ---- PRINT

// The bill PRINT prints: the number and supplier of the last registration.
struct PrintJob {
    qint64 prno = 0;
    qint64 supplier = 0;
};
// The named formulas p1 to p10 (slots 0 to 9) from the bill's PR rows, in key
// order; a formula whose row does not exist stays empty.
std::array<QString, 10> print_formulas(const db::Rows& pr_rows);
std::array<QString, 10> print_formulas(db::Database& db, qint64 prno);
QString print_selection(const PrintJob& job);

using AskAnswer = std::function<msg::Answer(const msg::Message&)>;
// PRINT: nothing before a bill is registered; "INVALID SELECTION" without a
// chosen supplier; "PRINT TO PRINTER?" (Cancel stops); the formulas read under
// a shared open, then the report run to the printer or the screen.
Outcome print_bill(report::ReportControl& control, const PrintJob& job, bool supplier_chosen,
                   const QString& data_file, const QString& program_dir, const AskAnswer& ask,
                   const db::RetryPolicy& retry = {});

}  // namespace qb::purchases
