#include "vouchers/voucher_kinds.h"

#include "core/report/report_control.h"
#include "vouchers/vouchers_text.h"

namespace qb::vouchers {

namespace {

namespace t = text;

const QColor kEntryBack(192, 192, 192);
const QColor kModBack(255, 224, 192);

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
    k.trim_cheque_no = true;
    k.cheque_date_always = false;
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
    k.numbering = Numbering::OwnType;
    k.print_stamps_date = true;
    k.print_destination = report::kToPrinter;
    k.end_save = mod ? End::Close : End::FocusCreditThenCloseIfFromList;
    k.end_save_and_print = End::FocusCreditThenCloseIfFromList;
    k.end_delete = mod ? End::Close : End::FocusCredit;
    k.modify_right = &Module1::may_mod_receipt;
    k.back = mod ? kModBack : kEntryBack;
    return k;
}

VoucherKind payment(bool mod) {
    VoucherKind k = receipt(mod);
    k.window = mod ? QStringLiteral("pay_couch_mod") : QStringLiteral("pay_couch");
    k.type = QStringLiteral("PV");
    k.caption = mod ? QStringLiteral("Payment Vouchers - Modification")
                    : QStringLiteral("Payment Vouchers");
    k.number_caption =
        mod ? QStringLiteral("Payment Mod Voucher No") : QStringLiteral(" Payment Voucher No");
    k.checks = mod ? std::vector<Check>{Check::ChequeDate, Check::ClearingDate, Check::SameAccount}
                   : std::vector<Check>{Check::ChequeDate, Check::SameAccount, Check::ClearingDate};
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
    k.accounts = AccountList::CashAndBank;
    k.checks = {Check::ChequeDate, Check::SameAccount};
    k.cheque_date_always = true;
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

}  // namespace

const std::vector<VoucherKind>& voucher_kinds() {
    static const std::vector<VoucherKind> kinds{receipt(false), receipt(true), payment(false),
                                                payment(true),  contra(false), contra(true)};
    return kinds;
}

const VoucherKind* voucher_kind(const QString& window) {
    for (const VoucherKind& k : voucher_kinds())
        if (k.window == window) return &k;
    return nullptr;
}

namespace {
const VoucherKind* kind_of(const QString& type, bool mod) {
    for (const VoucherKind& k : voucher_kinds())
        if (k.type == type && k.modification == mod) return &k;
    return nullptr;
}
}  // namespace

const VoucherKind* entry_kind(const QString& type) { return kind_of(type, false); }
const VoucherKind* modification_kind(const QString& type) { return kind_of(type, true); }

}  // namespace qb::vouchers
