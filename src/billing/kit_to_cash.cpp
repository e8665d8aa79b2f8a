/*
 * Lets a save under cash numbering through only when a kit with a positive number is reopened, and
 * leaves the work to save_bill.
 */
#include "billing/kit_to_cash.h"

#include "billing/billing_text.h"

namespace qb::billing {

SaveResult kit_to_cash(BillState& s, const BillHeader& h, const DocumentContext& c,
                       const Ask& ask) {
    if (s.kind != BillKind::Kits || !s.modify_mode || s.modify_bill_no <= 0) {
        SaveResult r;
        r.outcome = Outcome::refuse(text::kNoKitFound, QString(), msg::Icon::None);
        return r;
    }
    return save_bill(s, h, c, ask, SaveAs::CashBill);
}

}  // namespace qb::billing
