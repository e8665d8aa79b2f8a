#pragma once
// The one way into a voucher modification window: the sorted voucher list and
// the ledger view both open a voucher through it, each with its own words.

#include <QString>

#include "core/messages.h"

class QWidget;

namespace qb::vouchers {

class VoucherWindow;

// The caller's messages: a sales entry that is a credit bill's posting, a
// purchase entry that is a purchase bill's posting, and a voucher without rows.
struct OpenTexts {
    msg::Message sale_invoice;
    msg::Message purchase_invoice;
    msg::Message not_found;
};
// The sorted voucher list's words.
OpenTexts sorted_list_texts();

// Shows the modification window of `type` with every row of voucher `vno`
// loaded, and sets voucher_from_list. A missing right gives the focus back to
// `caller` and shows nothing; a bill's posting shows its refusal. A window of
// the type that holds lines is closed first through its partial-job question,
// and No there cancels the open. A voucher without rows leaves the window
// shown and empty, with the not-found message. Returns the window that holds
// the voucher, or nullptr.
VoucherWindow* open_voucher_for_modify(qint64 vno, const QString& type, QWidget* caller,
                                       const OpenTexts& texts, QWidget* main);

}  // namespace qb::vouchers
