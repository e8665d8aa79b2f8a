#pragma once
// A bill or a debit note as a document: SAVE (its number, the stamp on every
// line, the credit bill's sales entry), Modify (a saved bill reopened), the
// lines taken back by the grid's removal and by CLEAR ALL, the check for lines
// another window has fetched, and the take-over of an unsaved bill. Checks and
// questions come first; each write is one event (one exclusive open, one
// transaction) that is wholly done or wholly absent. The grid changes only
// after the commit.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "billing/batch_list.h"
#include "billing/bill_entry.h"
#include "billing/bill_kinds.h"
#include "core/bill_arithmetic.h"
#include "core/db/database.h"

namespace qb::billing {

// The environment of the document operations: the bill context and the rights
// (the program folder holds emit.mdb, z and z1).
struct DocumentContext : BillContext {
    bool may_modify = false;          // the kind's bill-modify right
    bool may_change_product = false;  // the product-modify right
};
DocumentContext document_context(BillKind kind);

// ---- "Chec&k If Data Is Fetched"

// Drops from the grid every line whose row now carries another window's kind
// and counts them in state.fetched_count; an emptied grid gives up the entry
// serial. Fails (nothing dropped) when a line's row is gone.
Outcome check_fetched(BillState& s, const DocumentContext& c);

// ---- SAVE

// What SAVE reads from the window besides the lines.
struct BillHeader {
    QDate date;
    QString customer;  // Text6
    QString ad1;
    QString ad2;
    QString phone;
    QString doctor;
    std::optional<qint64> account;  // credit: the chosen customer account
    QString account_name;
};

struct SaveResult {
    Outcome outcome;
    bool saved = false;  // at least one line was saved
    qint64 bill_no = 0;  // the number to keep in Label2 (0: emptied)
    Currency total;      // the bill's total: the sum of its stored lines
    int dropped = 0;     // lines another user had taken, left off the bill
    bool reset = false;  // the window resets for the next bill
};
// How SAVE numbers the bill: in the window's own kind (a reopened bill keeps
// its number), or as the next cash bill (a kit reopened by Modify, whose lines
// become cash bill lines and give up their kit number).
enum class SaveAs { OwnKind, CashBill };
SaveResult save_bill(BillState& s, const BillHeader& h, const DocumentContext& c, const Ask& ask,
                     SaveAs as = SaveAs::OwnKind);

// ---- Modify

struct ReopenResult {
    Outcome outcome;
    bool loaded = false;
    bool modify_locked = false;  // "&Modify" stays off (a failed load)
    BillHeader header;
    bool mrp_basis = false;
};
ReopenResult reopen_bill(BillState& s, const QString& number, const DocumentContext& c,
                         const Ask& ask);

// ---- taking lines back (units returned to their batches)

// The grid's removal (double click, Del) of one row.
struct RemoveResult {
    Outcome outcome;
    bool removed = false;  // the row left the grid
};
RemoveResult remove_line(BillState& s, int row, const DocumentContext& c);

// CLEAR ALL: the current slot's lines (credit: every line).
struct ClearResult {
    Outcome outcome;
    bool cleared = false;  // the walk ran (totals and modes to refresh)
};
ClearResult clear_bill(BillState& s, const DocumentContext& c, const Ask& ask);

// A stored line's amount as the bill grid shows it (two decimals) under the
// tax mode: what SAVE adds up into the bill total and a credit bill posts.
// 0 when it cannot be computed.
Currency stored_line_amount(const db::Row& line, int tax_mode);
// The same from the line's values as stored: rate, units, the discount
// (bills.mrp's text, read as a number), VAT %, the MRP (bills.vat_amt), the
// MRP-basis flag (bills.tax_rate) and the units per pack (bills.packing).
Currency stored_line_amount(const LineValues& v, bool mrp_basis, int units_per_pack, int tax_mode);
// The same from `st`'s current row, its columns from `first` on being rate,
// sqty, mrp, vat_tax, vat_amt, tax_rate and packing, each read as a row
// reads it (for the long reads that take the lines column by column).
Currency stored_line_amount(const db::Statement& st, int first, int tax_mode);

// The total of a bill's stored lines under its number (the bill arithmetic),
// inside the caller's event.
Currency stored_bill_total(db::Database& db, db::Numbered column, qint64 bill_no, int tax_mode);

// Rewrites a reopened credit bill's sales entry to the sum of its stored lines,
// inside the caller's event. Every change of such a bill's lines calls it.
void rewrite_sales_posting(db::Database& db, qint64 bill_no, qint64 vno, int tax_mode);

// ---- unsaved bills

struct UnsavedList {
    Outcome outcome;
    QStringList entries;  // "<srno> Cash", " Counter", " Credit", " Kit"
};
UnsavedList list_unsaved_bills(const BillState& s, const DocumentContext& c);

struct TakeOverResult {
    Outcome outcome;
    bool loaded = false;
    bool entry_done = false;  // the entry leaves the list
    bool mrp_basis = false;   // the last line's flag
};
TakeOverResult take_over(BillState& s, const QString& entry, const DocumentContext& c,
                         const Ask& ask);

// ---- the other utilities

// "Cop&y": the products of a saved bill, replayed one per focus of the
// product list. The header carries the first line's customer.
struct CopyResult {
    Outcome outcome;
    bool started = false;
    BillHeader header;
};
CopyResult copy_bill(BillState& s, const QString& number, const DocumentContext& c, const Ask& ask);

// "Pic&k": earlier customers whose name begins with the typed text.
struct PickRow {
    QString name;
    QString ad1;
    QString ad2;
    QString doctor;
    QString phone;
    QString text() const;
};
struct PickResult {
    Outcome outcome;
    std::vector<PickRow> rows;
};
PickResult pick_customers(const QString& typed, const DocumentContext& c);

// "Change": a product's minimum stock and rack.
Outcome change_product(const QString& mcode, const QString& stock_level, const QString& rack,
                       const DocumentContext& c);

}  // namespace qb::billing
