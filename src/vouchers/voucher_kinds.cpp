/*
 * Builds the table of sixteen voucher windows, eight voucher types with an entry and a
 * modification form each, from which the voucher operations take their checks, numbering, captions
 * and endings. Each builder copies a related kind and overrides what differs: payment starts from
 * receipt, contra and journal from payment, note from journal, and bill_entry from the credit
 * note. A value set early in that chain reaches the later kinds until one of them replaces it, so
 * a change has to be followed down to the end. The lookups hand out pointers into the one table.
 */
#include "vouchers/voucher_kinds.h"

#include "core/report/report_control.h"
#include "vouchers/voucher_lines.h"
#include "vouchers/vouchers_text.h"

namespace qb::vouchers {

namespace {

namespace t = text;

// Grey for entry and pale orange for modification, so the two forms of a voucher can be told
// apart. receipt() sets the colour and no later builder changes it.
const QColor kEntryBack(192, 192, 192);
const QColor kModBack(255, 224, 192);

// The base of the chain. A field not set here keeps the default of VoucherKind until a later
// builder sets it.
VoucherKind receipt(bool mod) {
    VoucherKind k;
    k.window = mod ? QStringLiteral("rec_couch_mod") : QStringLiteral("rec_couch");
    k.type = QStringLiteral("RV");
    k.modification = mod;
    k.caption = mod ? QStringLiteral("Receipt Vouchers - Modification")
                    : QStringLiteral("Receipt Vouchers");
    k.number_caption =
        mod ? QStringLiteral(" Receipt Mod Voucher No") : QStringLiteral(" Receipt Voucher No");
    k.accounts = AccountList::All;
    k.checks = {Check::SameAccount, Check::ChequeDate, Check::ClearingDate};
    // Receipts store the cheque number without outer blanks; payment() switches this off for
    // itself and for the kinds built on it.
    k.trim_cheque_no = true;
    // Leaves the floor test of add_line in force, which drops a very early cheque date; contra()
    // lifts it.
    k.cheque_date_always = false;
    // The bill set and the party belong together: a receipt settles receivable bills of its credit
    // account. Changing one alone would offer bills of the wrong side.
    k.bills = BillSet::Receivable;
    k.party = Field::Credit;
    k.bill_sets_amount = !mod;
    k.post_dated_shown = true;
    k.cheque_captions_shown = true;
    k.cheque_tab_stops_at_open = mod;
    k.label_drives_vno = true;
    k.delete_is_tab_stop = false;
    k.add_caption = t::kAdd;
    k.del_caption = t::kDelModRow;
    k.cheque_no_hint = t::kHintChequeNoReceipt;
    k.clearing_hint = t::kHintClearingReceipt;
    k.delete_hint = t::kHintDeleteReceipt;
    k.delete_question = mod ? t::kDeleteQuestionTight : t::kDeleteQuestion;
    k.partial_job_question = mod ? t::kPartialJobTight : t::kPartialJob;
    // Numbers run separately for each type; purchase entries are the one exception.
    k.numbering = Numbering::OwnType;
    // Printing a receipt also stamps the voucher date on its rows. payment() turns this off, and
    // with it the kinds derived from it.
    k.print_stamps_date = true;
    k.print_destination = report::kToPrinter;
    k.end_save = mod ? End::Close : End::FocusCreditThenCloseIfFromList;
    // Printing ends alike in both forms, whereas saving or deleting in the modification window
    // closes it.
    k.end_save_and_print = End::FocusCreditThenCloseIfFromList;
    k.end_delete = mod ? End::Close : End::FocusCredit;
    // A pointer to the member, not its value, so the table can be built once and the right still
    // be read from the current Module1 later.
    k.modify_right = &Module1::may_mod_receipt;
    k.back = mod ? kModBack : kEntryBack;
    k.total_caption = t::kVoucherTotal;
    k.amount_hint = t::kHintAmount;
    k.debit_hint = t::kHintDebit;
    k.bill_hint = t::kHintBill;
    return k;
}

// mod has to be passed on to receipt(), which sets the modification flag and the background;
// neither is set again here.
VoucherKind payment(bool mod) {
    VoucherKind k = receipt(mod);
    k.window = mod ? QStringLiteral("pay_couch_mod") : QStringLiteral("pay_couch");
    k.type = QStringLiteral("PV");
    k.caption = mod ? QStringLiteral("Payment Vouchers - Modification")
                    : QStringLiteral("Payment Vouchers");
    k.number_caption =
        mod ? QStringLiteral("Payment Mod Voucher No") : QStringLiteral(" Payment Voucher No");
    // The forms differ in order only. With equal accounts and a bad clearing date, the entry
    // window refuses the debit account and the modification window the clearing date.
    k.checks = mod ? std::vector<Check>{Check::ChequeDate, Check::ClearingDate, Check::SameAccount}
                   : std::vector<Check>{Check::ChequeDate, Check::SameAccount, Check::ClearingDate};
    // The mirror of the receipt: payable bills, looked up for the debit account.
    k.bills = BillSet::Payable;
    k.party = Field::Debit;
    k.trim_cheque_no = false;
    k.cheque_tab_stops_at_open = false;
    k.label_drives_vno = false;
    k.delete_is_tab_stop = mod;
    k.add_caption = mod ? t::kAdd : QStringLiteral("&Add (&7)");
    k.del_caption = mod ? QStringLiteral("&Delete Row") : QStringLiteral("&Del / Mod  Row");
    k.cheque_no_hint = t::kHintChequeNo;
    k.clearing_hint = t::kHintClearing;
    k.delete_hint = t::kHintDelete;
    k.delete_question = t::kDeleteQuestion;
    k.partial_job_question = t::kPartialJob;
    k.print_stamps_date = false;
    // Unlike a receipt, an entry window stays open with the focus on the credit box after saving,
    // even if it was opened from a list.
    k.end_save = mod ? End::Close : End::FocusCredit;
    k.end_save_and_print = mod ? End::Close : End::FocusCredit;
    k.end_delete = mod ? End::Close : End::FocusCredit;
    k.modify_right = &Module1::may_mod_payment;
    return k;
}

VoucherKind contra(bool mod) {
    VoucherKind k = payment(mod);
    k.window = mod ? QStringLiteral("contra_couch_mod") : QStringLiteral("contra_couch");
    k.type = QStringLiteral("CE");
    k.caption =
        mod ? QStringLiteral("Contra Voucher Modification") : QStringLiteral("Contra Voucher");
    k.number_caption = QStringLiteral("Contra Voucher No");
    // Narrows the list that account_lists reads, and makes load_voucher ask for account labels
    // without the city.
    k.accounts = AccountList::CashAndBank;
    // The clearing date is not among the checks, although the modification form shows the
    // post-dated box. add_line therefore has to cope with a clearing text that is no date.
    k.checks = {Check::ChequeDate, Check::SameAccount};
    k.cheque_date_always = true;
    // With no bill set, list_open_bills only beeps and add_line ignores a bill left in the inputs.
    // The party inherited from payment() still names the box that gets the focus.
    k.bills.reset();
    k.bill_sets_amount = false;
    k.post_dated_shown = mod;
    k.cheque_captions_shown = mod;
    k.delete_is_tab_stop = false;
    k.add_caption = QStringLiteral("&Add ");
    k.del_caption = QStringLiteral("&Del / Mod Row ");
    k.modify_right = &Module1::may_mod_contra;
    return k;
}

// The journal kind: the payment window's finishing, no cheque, the journal's
// settlement of the debit account's bills.
VoucherKind journal(bool mod) {
    VoucherKind k = payment(mod);
    k.window = mod ? QStringLiteral("jv_couch_mod") : QStringLiteral("jv_couch");
    k.type = QStringLiteral("JV");
    k.caption = mod ? QStringLiteral("Journal Vouchers - Modification")
                    : QStringLiteral("Journal Vouchers");
    k.number_caption = QStringLiteral("Journal Voucher No");
    k.accounts = AccountList::All;
    // The cheque and clearing date checks fall away together with the cheque boxes.
    k.checks = {Check::SameAccount};
    k.bills = BillSet::Journal;
    k.party = Field::Debit;
    k.bill_sets_amount = false;
    k.post_dated_shown = false;
    k.cheque_captions_shown = false;
    // add_line tests this flag too, so a cheque number left in the inputs would not reach the
    // journal.
    k.cheque_shown = false;
    k.delete_is_tab_stop = false;
    k.add_caption = t::kAdd;
    k.del_caption = mod ? t::kDelModRow : QStringLiteral("&Del / Mod Row");
    k.delete_hint = mod ? t::kHintDeleteJournalMod : t::kHintDelete;
    k.delete_question = t::kDeleteQuestion;
    k.partial_job_question = t::kPartialJob;
    // Hidden, not dropped: the code, row key and settlement cells still carry the values that
    // take_back_line and saving need.
    k.hidden_columns = {col::kChequeNo,     col::kChequeDate, col::kPostDated,
                        col::kClearingDate, col::kCreditCode, col::kDebitCode,
                        col::kDbRef,        col::kAdjBill,    col::kAdjType};
    k.hint_label = QStringLiteral("Label16");
    k.total_label = QStringLiteral("Label15");
    k.amount_hint = mod ? t::kHintAmountMod : t::kHintAmount;
    k.bill_button_hint = mod ? QString() : t::kHintAdjBillNo;
    k.modify_right = &Module1::may_mod_journal;
    return k;
}

// The note kinds: the journal kind without settlement, on the receipt's grid.
VoucherKind note(bool credit, bool mod) {
    // Everything the two notes do not replace comes from the journal, including its single check
    // and its label names.
    VoucherKind k = journal(mod);
    k.type = credit ? QStringLiteral("CN") : QStringLiteral("DN");
    if (credit) {
        k.window = mod ? QStringLiteral("cn_couch_mod") : QStringLiteral("cn_couch");
        k.caption =
            mod ? QStringLiteral("Credit Notes Modification") : QStringLiteral("Credit Notes");
        k.number_caption = QStringLiteral("Credit Voucher No");
        k.delete_hint = mod ? t::kHintDeleteCreditMod : t::kHintDelete;
        k.modify_right = &Module1::may_mod_credit_voucher;
    } else {
        k.window = mod ? QStringLiteral("dn_couch_mod") : QStringLiteral("dn_couch");
        k.caption = mod ? QStringLiteral("Debit Note Modification") : QStringLiteral("Debit Notes");
        k.number_caption = QStringLiteral("Debit Voucher No");
        k.delete_hint = t::kHintDeleteShort;
        // Debit notes go to the preview, while credit notes keep the printer set in receipt().
        k.print_destination = report::kToPreview;
        k.button_hints = false;
        k.modify_right = &Module1::may_mod_debit_voucher;
    }
    // Applies to both notes: the journal's settlement is removed, so the lines carry no bill.
    k.bills.reset();
    k.del_caption = t::kDelModRow;
    // Back to the empty list that receipt() leaves, which drops the journal's hiding of columns.
    k.hidden_columns.clear();
    k.amount_hint = t::kHintAmount;
    k.bill_button_hint.clear();
    return k;
}

// The bill-entry kinds: a bill number, a due date and the bill's date on
// every line; no cheque, no settlement.
VoucherKind bill_entry(bool purchase, bool mod) {
    // Keeps the credit note's lack of cheque and settlement. Its window, type, captions and modify
    // right come along too, so both branches below have to replace each of them.
    VoucherKind k = note(true, mod);
    // This flag makes check_line demand a due date and makes add_line store the bill number and
    // both bill dates, with the due date shown in column 4.
    k.bill_entry = true;
    k.del_caption = QStringLiteral("&Del / Mod Row");
    k.hint_label = QStringLiteral("Label17");
    k.total_label = QStringLiteral("Label16");
    k.bill_hint = t::kHintBillNo;
    k.print_destination = report::kToPrinter;
    if (purchase) {
        k.window = mod ? QStringLiteral("pr_couch_mod") : QStringLiteral("pr_couch");
        k.type = QStringLiteral("PR");
        k.caption = mod ? QStringLiteral("Purchase Entry Modofication")
                        : QStringLiteral("Purchase Entries");
        k.number_caption = QStringLiteral("Purchase Voucher No");
        k.due_caption = QStringLiteral("Bill Due Date");
        k.due_hint = t::kHintBillDueDate;
        k.delete_hint = mod ? t::kHintDeletePurchaseMod : t::kHintDeleteReceipt;
        k.delete_question = mod ? t::kDeleteQuestionTight : t::kDeleteQuestion;
        k.partial_job_question = mod ? t::kPartialJob : t::kPartialJobSpaced;
        // Purchases take their number from next_shared_vno; the sales branch keeps the numbering
        // by type.
        k.numbering = Numbering::Shared;
        k.modify_right = &Module1::may_mod_purchase_voucher;
    } else {
        k.window = mod ? QStringLiteral("sr_couch_mod") : QStringLiteral("sr_couch");
        k.type = QStringLiteral("SR");
        k.caption =
            mod ? QStringLiteral("Sales Entry Modification") : QStringLiteral("Sales Entries");
        k.number_caption = QStringLiteral("Sales Voucher No");
        k.due_caption = QStringLiteral("Due Date");
        k.due_hint = t::kHintDueDate;
        k.total_caption = QStringLiteral("VoucherTotal");
        k.debit_hint = t::kHintDebitSales;
        k.delete_hint = mod ? t::kHintDelete : t::kHintDeleteSales;
        k.delete_question = mod ? t::kDeleteQuestion : t::kDeleteQuestionTight;
        k.partial_job_question = t::kPartialJob;
        // An empty heading makes the VoucherState constructor leave the grid's own heading for
        // column 4 in place, so only the entry window renames it.
        k.column4_heading = mod ? QString() : QStringLiteral("Due Date");
        k.modify_right = &Module1::may_mod_sales_voucher;
    }
    return k;
}

}  // namespace

// Built at the first call and constant afterwards, so pointers to its elements stay valid while
// the program runs and VoucherState can keep one.
const std::vector<VoucherKind>& voucher_kinds() {
    static const std::vector<VoucherKind> kinds{
        receipt(false),          receipt(true),          payment(false),
        payment(true),           contra(false),          contra(true),
        journal(false),          journal(true),          note(true, false),
        note(true, true),        note(false, false),     note(false, true),
        bill_entry(true, false), bill_entry(true, true), bill_entry(false, false),
        bill_entry(false, true)};
    return kinds;
}

// Compares the exact window name, case included. An unknown name gives null, which has to be
// tested before a VoucherState is made from the result.
const VoucherKind* voucher_kind(const QString& window) {
    for (const VoucherKind& k : voucher_kinds())
        if (k.window == window) return &k;
    return nullptr;
}

namespace {
// Type and form together pick out one kind: PV with false gives pay_couch, PV with true gives
// pay_couch_mod. An unknown type gives null.
const VoucherKind* kind_of(const QString& type, bool mod) {
    for (const VoucherKind& k : voucher_kinds())
        if (k.type == type && k.modification == mod) return &k;
    return nullptr;
}
}  // namespace

const VoucherKind* entry_kind(const QString& type) { return kind_of(type, false); }
const VoucherKind* modification_kind(const QString& type) { return kind_of(type, true); }

}  // namespace qb::vouchers
