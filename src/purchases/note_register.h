#pragma once
// Registration of the stock-input documents that post nothing (the delivery
// note and opening stock), the batch verification they run inside their
// transaction, and the conversion of delivery notes into a purchase bill with
// its 'PR' voucher. Each registration is one exclusive open and one
// transaction: registered whole, or nothing of it remains.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "purchases/purchase_register.h"
#include "purchases/stock_entry.h"

namespace qb::purchases {

// ---- batch verification

// The grid row against the batch it shows: 0 when they agree, else the number
// of the first check that fails (the number of the grid column compared).
// Money fields compare as their masks show them, numbers at the precision the
// field stores.
int verify_batch(const QStringList& row, const db::Row& batch);

// ---- the delivery note's and opening stock's SAVE

struct NoteSave {
    Window window = Window::DeliveryNote;
    std::vector<QStringList> rows;   // every grid row
    std::optional<qint64> supplier;  // delivery note: the chosen supplier
    QString note_no;                 // delivery note: Text5
    QString note_date;               // delivery note: tex1
    QString input_date;              // opening stock: tex2
    bool on_mrp = false;             // delivery note: chk1
    Document doc;                    // modification mode, the loaded note, the locks
};
void take_grid(const StockGrid& grid, NoteSave& note);

// The checks after the question, in order; the first that fails is the outcome.
Outcome check_note(const NoteSave& note);
// The registration under one exclusive open. Each batch must still belong to
// the document (an unsaved entry of the window's kind, or a batch this window
// locked for the loaded note) and agree with its row.
Registration register_note(const QString& data_file, const NoteSave& note,
                           const db::RetryPolicy& retry = {});
// The whole SAVE: the question through `ask`, the checks, the registration.
Registration press_save_note(const QString& data_file, const NoteSave& note, const Ask& ask,
                             const db::RetryPolicy& retry = {});

// ---- the conversion's SAVE

// The conversion's posting steps in its own order, without the other charges
// (account 45) and without the 5 % class's MRP total.
std::vector<PostingStep> conversion_steps(const AccountsSection& a, qint64 supplier);
// The registration: a new number from the shared voucher sequence, the locked
// delivery-note batches `locked` made purchases of the bill, the voucher
// posted, one commit.
Registration register_conversion(const QString& data_file, const PurchaseBill& bill,
                                 const std::vector<qint64>& locked,
                                 const db::RetryPolicy& retry = {});
// The whole SAVE: "REGISTER PURCHASE BILL?" through `ask`, the checks, the
// registration.
Registration press_save_conversion(const QString& data_file, const PurchaseBill& bill,
                                   const std::vector<qint64>& locked, const Settings& s,
                                   const Ask& ask, const db::RetryPolicy& retry = {});

}  // namespace qb::purchases
