#pragma once
// What the stock-input windows bring back onto the screen: a supplier's
// registered documents to choose from, a registered purchase bill or a
// product's opening stock loaded for change under a lock, the N.P. batches,
// and an unsaved entry taken over by its user. A lock is the batches'
// `purchased` mark; it lasts until the document is registered again, the
// window that set it closes, or every lock of the file is cleared.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "purchases/purchase_accounts.h"
#include "purchases/stock_entry.h"

namespace qb::purchases {

// ---- the previous-documents list (Combo3)

struct DocumentList {
    Outcome outcome;  // not ok: nothing listed (the focus says where to go)
    Choices items;    // text as the list shows it, code the register number (0: the heading)
};
// A supplier's registered documents of the window's kind that no window holds
// open for change. Without the modify right only the focus moves.
DocumentList previous_documents(const QString& data_file, Window w, bool may_modify,
                                std::optional<qint64> supplier, const db::RetryPolicy& retry = {});

// ---- opening stock "Modify ( &5 )"

struct LoadedLines {
    Outcome outcome;
    std::vector<QStringList> rows;  // grid rows, appended after the lines on screen
    std::vector<qint64> counters;   // the batches loaded
};
// Every unlocked opening-stock batch of the product, locked in one transaction.
LoadedLines load_opening_stock(const QString& data_file, bool may_modify, qint64 mcode,
                               int tax_mode, const db::RetryPolicy& retry = {});

// ---- a registered purchase bill (Enter in Combo3)

struct BillChoice {
    qint64 prno = 0;  // the item data
    QString bill_no;  // the item text
};
struct LoadedBill {
    Outcome outcome;
    std::vector<QStringList> rows;
    Document doc;  // modification mode, the bill's identity and its locked batches
    QString bill_no;
    QDate bill_dt;
    bool on_mrp = false;  // the last batch's mrp_inv
    // Posting boxes in posting order; a box without a journal row stays as it is.
    std::array<std::optional<QString>, kPostingBoxes> amounts;
    std::array<qint64, kPostingBoxes> remembered{};
    std::optional<QString> mrp_total_5;
    std::optional<QString> mrp_total_4;
    std::optional<QDate> voucher_dt;
    std::optional<QDate> due_dt;
    std::optional<QString> narration;
};
// Loads and locks the chosen bill of the supplier. `accounts` holds the item
// data of each posting box's list (0 when its list has no choice; the fixed
// boxes are always read). Refused while the grid holds lines, and when any
// batch of the bill is already locked.
LoadedBill load_bill(const QString& data_file, std::optional<BillChoice> chosen,
                     std::optional<qint64> supplier,
                     const std::array<qint64, kPostingBoxes>& accounts, bool grid_has_lines,
                     int tax_mode, const db::RetryPolicy& retry = {});

// ---- a registered delivery note (Enter in Combo3 of del and del_pur)

struct LoadedNote {
    Outcome outcome;
    std::vector<QStringList> rows;  // appended below the lines on screen
    qint64 prno = 0;
    qint64 sup_code = 0;
    QString note_no;               // del_note_no of the first batch
    QDate note_dt;                 // pur_bill_dt of the first batch
    QDate input_dt;                // vdate of the first batch
    std::vector<qint64> counters;  // the batches loaded and locked
    bool on_mrp = false;           // the last batch's mrp_inv
};
// Loads and locks the chosen note of the supplier (`chosen`: the list's item
// data; nullopt when no note is chosen, which on the conversion window asks
// whether to go on without one). Refused when any batch of the note is
// already locked, and on the delivery-note window while the grid holds lines.
LoadedNote load_note(const QString& data_file, Window w, std::optional<qint64> chosen,
                     std::optional<qint64> supplier, bool grid_has_lines, int tax_mode,
                     const Ask& ask, const db::RetryPolicy& retry = {});

// ---- "Show N P B"

struct NpView {
    Outcome outcome;
    std::vector<QStringList> rows;  // product in capitals, units sold
};
NpView np_view(const QString& data_file, const db::RetryPolicy& retry = {});

// ---- unsaved entries (Command12, Enter in Combo4)

struct SerialList {
    Outcome outcome;
    QStringList serials;
};
// The user's own unsaved entries of the window's kind.
SerialList unsaved_entries(const QString& data_file, Window w, qint64 user,
                           const db::RetryPolicy& retry = {});

struct TakenOver {
    Outcome outcome;
    std::vector<QStringList> rows;
    qint64 srno = 0;
};
// Takes the entry `typed` (the list's text; nullopt when nothing is chosen)
// over: only the user's own entry of the window's kind, never while a
// registered document is open for change, and in the credit note never while
// lines of another note are on screen. Its lines get the user's id.
TakenOver take_over(const QString& data_file, Window w, std::optional<QString> typed,
                    const Document& doc, bool lines_on_screen, const Settings& s,
                    const db::RetryPolicy& retry = {});

// ---- the end of a window

// Frees the batches the window locked, by key, in one transaction.
Outcome release_locks(const std::vector<qint64>& counters, const QString& data_file,
                      const db::RetryPolicy& retry = {});

// The grid row of a batch as the loads show it, every column but the amount,
// under the product's name and the packing shown beside it.
QStringList reloaded_cells(Window w, const db::Row& batch, const QString& name,
                           const QString& packing_shown);
// The amount of a reloaded line (purchase and delivery-note rule of the loads).
QString reloaded_amount(int tax_mode, const db::Row& batch);
// The amount of a line taken over or reloaded at its net rate.
QString net_rate_amount(int tax_mode, const db::Row& batch);

}  // namespace qb::purchases
