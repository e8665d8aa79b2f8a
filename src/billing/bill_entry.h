#pragma once
// ADD: one bill line. The checks run first, in the window's order, each with
// its message and the box to correct; questions are asked before the lock.
// Then one exclusive open and one transaction take the units off the batch
// (or make or reuse an N.P. batch), give the window its entry serial at its
// first line, and write the bills row; a failing step rolls all of it back.
// Last the line goes into the grid with its amount.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "billing/batch_list.h"
#include "billing/bill_kinds.h"
#include "billing/bill_lines.h"

namespace qb::billing {

// What ADD reads from the window's entry fields.
struct LineEntry {
    bool code_mode = false;          // the bar-code box is shown instead of the product list
    std::optional<qint64> product;   // the product list's chosen item data
    QString product_name;            // Text10
    std::optional<int> batch_index;  // the chosen entry of the stock batch list
    std::optional<qint64> batch_id;  // its item data
    QString batch_text;              // its text
    QString np_text;                 // the N.P. list's text
    std::optional<qint64> np_id;     // item data when the text was picked from the list
    QString expiry;                  // Text7, MM/yyyy
    QString rate;                    // Text5
    QString quantity;                // Text4
    QString discount;                // Text14
    QString salesman;                // the "S.B" box
    QDate bill_date;                 // tex
    QString mrp;                     // Label12
    QString vat;                     // Label21
    QString cost;                    // Label40
    QString rack;                    // Text9
    bool mrp_basis = false;          // chk1
};

// The window's own state that ADD reads and keeps.
struct BillState {
    explicit BillState(BillKind k) : kind(k), lines(k) {}
    BillKind kind;
    qint64 entry_srno = 0;
    bool modify_mode = false;
    qint64 modify_bill_no = 0;  // the reopened bill's number (Label2)
    qint64 modify_vno = 0;      // its sales entry's voucher (credit)
    QString modify_ptime;       // its first save's clock stamp
    int fetched_count = 0;      // lines the last fetch check removed
    int current_slot = 0;
    int units_per_pack = 0;
    std::vector<BatchRow> batch_rows;
    std::vector<NpBatchRow> np_batch_rows;
    BillLines lines;

    // Copy mode: the products of a previous bill, offered one per focus of
    // the product list ("Cop&y" fills them).
    struct CopyRow {
        QString product;  // as the product list shows it
        QString quantity;
    };
    bool copy_in_progress = false;
    std::vector<CopyRow> copy_rows;
    size_t copy_position = 0;
};

// The copy replay at the product list's focus: the next copied row, moving
// on; nullopt (and copy mode over) once every row has been offered.
std::optional<BillState::CopyRow> next_copy_row(BillState& state);

// What every operation of a bill window takes from the shared state and the
// clock: the data file, the program folder, the user, the year and the tax mode.
struct BillContext {
    QString data_file;
    QString program_dir;  // where emit.mdb is
    qint64 user_id = 0;
    QDate fy_start;
    QDate fy_end;
    int tax_mode = 0;
    QDateTime now;
    db::RetryPolicy retry;
};
// Fills the context from the shared state and the clock.
void fill_context(BillContext& c);

// The environment of one ADD.
struct AddContext : BillContext {
    int max_bill_items = 0;  // 0 counts as 20
    QDate today;
};
// The context from the shared state and the clock.
AddContext add_context();

struct AddResult {
    Outcome outcome;
    int row = -1;         // the grid row of the new line
    qint64 batch_id = 0;  // the batch the units came from
};

// The whole of ADD.
AddResult add_line(BillState& state, const LineEntry& entry, const AddContext& context,
                   const Ask& ask);

// A quantity a line can hold: a whole number of units, at least one and below
// a thousand million.
bool whole_units(double quantity);

// A discount outside 0 to 100 % is refused ("INVALID DATA", the discount box).
std::optional<Outcome> discount_refusal(const QString& discount);

// The product a line is keyed for: the product list's choice, or in bar-code
// mode the product of the looked-up batches (nullopt when there is none).
std::optional<qint64> line_product(const BillState& s, const LineEntry& e);

// An N.P. batch picked from the list, as read under the lock: refused when a
// purchase has taken it over, or when it belongs to another product than the
// line's (nullopt: the batch serves the line).
std::optional<Outcome> picked_np_refusal(const db::Row& batch, std::optional<qint64> product);

// The line checks alone (nothing written): nullopt when the line may go on.
std::optional<Outcome> check_line(const BillState& state, const LineEntry& entry,
                                  const AddContext& context, const Ask& ask);

}  // namespace qb::billing
