#pragma once
// The events of the stock-input windows that reach the data file: ADD of a
// line, Del of a grid line, the unit price, the history and N.P. lists and the
// choice lists. Each write is one exclusive open and one transaction, wholly
// done or wholly absent; questions are asked before the open.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "purchases/stock_grid.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

// The document on screen, as ADD reads it.
struct Document {
    qint64 entry_srno = 0;  // 0 until the first line is written
    bool modify_mode = false;
    // Identity of a registered document loaded for change.
    qint64 loaded_sup_code = 0;
    QString loaded_bill_no;
    QDate loaded_bill_dt;
    QDate loaded_input_date;  // the credit note's vdate
    qint64 loaded_prno = 0;
    // Batches this window locked (a load, lines added in modification); freed
    // by the registration or when the window closes.
    std::vector<qint64> locked;
};

// ---- N.P. batches of a product (read before ADD takes the lock)

struct NpBatch {
    qint64 counter = 0;
    QString batch;
    QString expiry;   // "MM/yyyy"
    double sold = 0;  // units sold while it had no stock (t_sqty)
};
struct NpList {
    Outcome outcome;
    std::vector<NpBatch> batches;
};
NpList np_batches(const QString& data_file, qint64 mcode, const db::RetryPolicy& retry = {});

// ---- ADD

struct AddResult {
    Outcome outcome;
    QStringList cells;      // the grid row of the new line
    qint64 entry_srno = 0;  // the document's serial after the line
    qint64 counter = 0;     // the batch written
    QString margin;         // the purchase window's margin label
};
// Writes the checked line as a batch: a new one, or the N.P. batch `np_counter`
// taken up (0 for none). The serial is taken with the first line.
AddResult add_line(const QString& data_file, Window w, const Document& doc, const EntryLine& line,
                   const Settings& s, qint64 np_counter, const db::RetryPolicy& retry = {});

// The whole of ADD as a window presses it: the checks (questions through
// `ask`), the product's N.P. batches offered through `choose_np` (which
// answers the key of the batch to take up, 0 to add a new batch; it is not
// called when there is none), then the write.
using ChooseNp = std::function<qint64(const std::vector<NpBatch>&)>;
AddResult press_add(const QString& data_file, Window w, const Document& doc, const EntryLine& line,
                    const Settings& s, const Ask& ask, const ChooseNp& choose_np,
                    const db::RetryPolicy& retry = {});

// ---- MODIFY

struct ModifyResult {
    Outcome outcome;
    QStringList cells;  // the grid row rewritten
    QString margin;     // the margin label of the purchase and conversion windows
};
// Rewrites the batch `counter` (the one Enter took back; 0 for none) in place
// from the entry line, in one exclusive open and one transaction. `row` is its
// grid row as shown; the cells MODIFY does not write keep their text. Units
// gone out of the batch (bills, returns, N.P. adjustment) stay gone: the new
// quantity may not fall below them, nor the product change once they exist.
ModifyResult modify_line(const QString& data_file, Window w, const Document& doc,
                         const EntryLine& line, qint64 counter, const QStringList& row,
                         const Settings& s, const Ask& ask, const db::RetryPolicy& retry = {});

// ---- Del in the grid

// Removes the batch of grid row `row` (on the conversion window: unlocks it)
// and the row. Asks before the lock.
Outcome delete_line(const QString& data_file, StockGrid& grid, int row, bool modify_mode,
                    const Ask& ask, const db::RetryPolicy& retry = {});

// ---- F12 in the U Price box

struct UnitPriceResult {
    Outcome outcome;
    QString text;  // the new U Price text when done
};
// One shared read of the product's packing, no retry.
UnitPriceResult unit_price(const QString& data_file, Window w, const EntryLine& line, int tax_mode);

// ---- keypad minus in the VAT box

// The rate with its tax added: rate + rate x tax % / 100, as the VAT box then
// shows it ("#######0.00"); none when the rate reads as 0 (the key then does
// nothing).
std::optional<QString> rate_with_tax(const QString& rate, const QString& tax_percent);

// ---- the history list (F12 elsewhere)

struct HistoryList {
    Outcome outcome;
    QString caption;
    std::vector<QStringList> rows;   // the g2 rows, heading excluded
    int marked_row = -1;             // a data row (from 0) to colour, -1 for none
    bool unit_rate_heading = false;  // column 7 is headed "Unit Rate"
};
HistoryList history(const QString& data_file, Window w, qint64 mcode,
                    const db::RetryPolicy& retry = {});
// The g2 headings of a window.
QStringList history_headings(Window w);

// ---- Enter in the product list

// The product's rack for the rack box; nullopt when it cannot be read (the box
// then keeps its text).
std::optional<QString> product_rack(const QString& data_file, qint64 mcode,
                                    const db::RetryPolicy& retry = {});

// ---- the choice lists ("&Refresh Lists")

struct Lists {
    Outcome outcome;  // refused when there is no product: the other lists then stay
    Choices products;
    Choices suppliers;
    std::vector<std::pair<qint64, std::optional<Choice>>> accounts;  // by box order
};
Lists load_lists(const QString& data_file, Window w, const db::RetryPolicy& retry = {});
// The posting accounts of the accounts section, in box order.
std::vector<qint64> posting_accounts(Window w);
// How a product is listed: the name, " >> ", the packing.
QString product_item_text(const QString& name, const QString& packing);

}  // namespace qb::purchases
