#pragma once
// The operations of a voucher window. Each writing operation asks its
// questions first, then opens the data file exclusively once and runs one
// transaction: wholly done or wholly absent. The window's grid, number, total
// and inputs change only after the commit; a failed step leaves them as they
// were and answers "UNABLE TO GET REQUIRED DATA. RETRY.".

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "core/db/database.h"
#include "vouchers/voucher_kinds.h"
#include "vouchers/voucher_lines.h"

namespace qb::vouchers {

using Ask = std::function<bool(const msg::Message&)>;

// A bill-list entry: its text ("SR=123") and item data (the bill voucher's vno).
struct BillChoice {
    QString text;
    qint64 vno = 0;
    friend bool operator==(const BillChoice&, const BillChoice&) = default;
};

// What the line operations read from the entry fields, and what they put back.
// Dates are the boxes' texts ("" or "__/__/__" for an empty box).
struct VoucherInputs {
    QString date;                    // meb1
    std::optional<Choice> credit;    // Combo2
    std::optional<Choice> debit;     // Combo3
    std::optional<BillChoice> bill;  // Combo1
    QString amount;                  // Text1
    QString cheque_no;               // Text2
    QString cheque_date;             // meb2
    bool post_dated = false;         // Check1
    QString clearing_date;           // meb3
    QString narration;               // Text3
    QString bill_no;                 // Combo1 of a bill entry, as typed
    QString due_date;                // meb2 of a bill entry
};

// The window's voucher: its kind, number and lines.
struct VoucherState {
    explicit VoucherState(const VoucherKind& k) : kind(&k) {
        if (!k.column4_heading.isEmpty()) lines.set_heading(col::kChequeNo, k.column4_heading);
    }
    const VoucherKind* kind;
    qint64 current_vno = 0;
    QString number_label;  // Label10
    QString total_label;   // Label3
    VoucherLines lines;
};

// The environment of one operation.
struct VoucherContext {
    QString data_file;
    QString program_dir;
    QDate fy_start;
    QDate fy_end;
    qint64 user_id = 0;
    db::RetryPolicy retry;
};
// From the shared state.
VoucherContext voucher_context();

// What an operation answers: the outcome, and whether the window beeps.
struct Step {
    Outcome outcome;
    bool beep = false;
    End end = End::FocusCredit;  // how the window ends a finished operation
};

// Add's checks alone, in the window's order (nothing written).
std::optional<Outcome> check_line(const VoucherKind& kind, const VoucherInputs& in,
                                  const VoucherContext& c);
// Add: checks, then one exclusive open and one transaction storing the line and
// re-stamping the voucher (numbering it at its first line). On success the
// line is in the grid and the inputs are ready for the next line.
Step add_line(VoucherState& s, VoucherInputs& in, const VoucherContext& c);
// Del/Mod Row on grid row `row`: deletes its journal row and puts its values
// back into the inputs, its settlement included.
Step take_back_line(VoucherState& s, int row, VoucherInputs& in, const VoucherContext& c);
// SAVE: releases every line.
Step save_voucher(VoucherState& s, const VoucherContext& c);
// SAVE AND PRINT: releases every line (receipts also stamp the voucher date
// when check a accepts it), closes the file, then prints.
Step save_and_print_voucher(VoucherState& s, const QString& voucher_date, const VoucherContext& c);
// DELETE VOUCHER: asks, then deletes every row of the voucher. A window
// without lines deletes nothing. A voucher that rows of other vouchers settle
// is refused, before and again under the lock: its number, once free, would
// hand those settlements to the next voucher of its type.
Step delete_voucher(VoucherState& s, const VoucherContext& c, const Ask& ask);

// Loads a saved voucher into a modification window's state: its lines in
// rec_counter order, its number (Label10 and current_vno) and its date,
// returned in `date`. A voucher without rows answers not found (ok false, no
// message: the caller has its own) and leaves the state as it was.
Outcome load_voucher(VoucherState& s, qint64 vno, QString* date, const VoucherContext& c);

// "Adj Bill No": the open bills of the party chosen in the kind's party box,
// read under a shared open. No party: beep, focus the party box. No open
// bill: focus the amount. Otherwise focus the bill list.
struct BillList {
    Outcome outcome;
    bool beep = false;
    std::vector<OpenBill> bills;
};
BillList list_open_bills(const VoucherKind& kind, const VoucherInputs& in, const VoucherContext& c);
// The bill list's entry for a bill: its text ("SR=1043") and the bill's vno.
BillChoice bill_choice(const OpenBill& bill);

// The account lists of the window's kind (Refresh).
struct AccountLists {
    Outcome outcome;
    Choices accounts;
};
AccountLists account_lists(const VoucherKind& kind, const VoucherContext& c);
// A closing balance as Label12/Label13 show it ("#########0.00"); the
// outcome's message says when it could not be read.
struct Balance {
    Outcome outcome;
    QString text;
};
Balance closing_balance(qint64 code, const VoucherContext& c);

// True when closing the window asks the partial-job question first.
bool asks_before_closing(const VoucherState& s);
msg::Message partial_job_question(const VoucherKind& kind);
msg::Message delete_question(const VoucherKind& kind);

// The amount as Text1 shows it after leaving the box: "#######0.00" for a
// number, the text unchanged otherwise.
QString formatted_amount(const QString& text);

}  // namespace qb::vouchers
