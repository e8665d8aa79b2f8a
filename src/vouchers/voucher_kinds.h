#pragma once
// Every voucher window is one design: what sets an entry or modification
// window of a kind apart is one row of this table, read by the logic and the
// window alike.

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "core/module1.h"
#include "core/outcome.h"
#include "vouchers/settlement.h"

namespace qb::vouchers {

// The boxes a voucher operation can send the focus to.
enum class Field {
    None,
    Date,          // meb1
    Credit,        // Combo2
    Debit,         // Combo3
    Bill,          // Combo1
    Amount,        // Text1
    ChequeNo,      // Text2
    ChequeDate,    // meb2
    PostDated,     // Check1
    ClearingDate,  // meb3
    Narration,     // Text3
    Grid,          // G1
    DueDate,       // meb2 of a bill entry
};
using Outcome = qb::BasicOutcome<Field>;

// The line checks after the amount, by letter: e the same account on both
// sides, f the cheque date, g the clearing date (a, b, c, d always come first).
enum class Check { SameAccount, ChequeDate, ClearingDate };

enum class AccountList { All, CashAndBank };
enum class Numbering { OwnType, Shared };
enum class PrintUnder { SharedAfterRelease };
// How an operation leaves the window.
enum class End {
    FocusCredit,                     // focus to the credit account box
    FocusCreditThenCloseIfFromList,  // ... and close when voucher_from_list is set
    Close,                           // the window unloads
};

struct VoucherKind {
    QString window;          // given name: rec_couch, rec_couch_mod, ...
    QString type;            // daybok.vouctype
    bool modification;       // a _mod window
    QString caption;         // window title
    QString number_caption;  // Label9
    AccountList accounts;
    std::vector<Check> checks;     // after a, b, c, d, in the window's order
    bool trim_cheque_no;           // chqno stored trimmed
    bool cheque_date_always;       // else only a date after 31/03/1995
    std::optional<BillSet> bills;  // Adj Bill No and the bill list, and the bills offered
    Field party = Field::Credit;   // the box of the party whose bills are offered
    bool bill_sets_amount;         // choosing a bill puts its balance into the amount
    bool post_dated_shown;         // Post Dated and the clearing date box
    bool cheque_captions_shown;    // "Cheque Date" and "Clearing Date" captions
    bool cheque_tab_stops_at_open;
    bool label_drives_vno;  // every change of Label10 sets current_vno
    bool delete_is_tab_stop;
    QString add_caption;
    QString del_caption;
    QString cheque_no_hint;
    QString clearing_hint;
    QString delete_hint;
    QString delete_question;
    QString partial_job_question;
    Numbering numbering;
    bool print_stamps_date;  // SAVE AND PRINT writes meb1 into each line's Date
    int print_destination;   // report::kToPrinter or kToPreview
    End end_save;
    End end_save_and_print;
    End end_delete;
    Flag Module1::*modify_right;
    QColor back;

    // What the journal, note and bill-entry kinds set apart.
    bool cheque_shown = true;  // Text2, meb2, Check1, meb3 and their captions
    // A bill entry: Combo1 is a free bill-number box and meb2 the due date,
    // checked after the voucher date; Add writes billno, due_dt and bill_dt.
    bool bill_entry = false;
    std::vector<int> hidden_columns;                  // G1 columns of width 0
    QString column4_heading;                          // empty: the common heading
    QString hint_label = QStringLiteral("Label15");   // the hint line
    QString total_label = QStringLiteral("Label16");  // the caption of the total
    QString total_caption;
    QString amount_hint;
    QString debit_hint;
    QString bill_hint;         // Combo1
    QString bill_button_hint;  // "Adj Bill No"
    QString due_caption;       // Label6 of a bill entry
    QString due_hint;          // meb2 of a bill entry
    bool button_hints = true;  // Add, SAVE, SAVE AND PRINT and Refresh hint the line
};

// The row of a window by its given name; nullptr when it is no voucher window.
const VoucherKind* voucher_kind(const QString& window);
// Every row of the table.
const std::vector<VoucherKind>& voucher_kinds();
// The entry and modification windows of a type.
const VoucherKind* entry_kind(const QString& type);
const VoucherKind* modification_kind(const QString& type);

}  // namespace qb::vouchers
