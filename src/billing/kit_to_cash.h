#pragma once
// CASH BILL of the ready-kit window: the kit that Modify reopened becomes the
// next cash bill. It is SAVE with the cash numbering: the same checks and
// questions before the lock, the same walk of the grid lines against their
// rows (paired by their keys), and one event that converts every line or none.

#include "billing/bill_document.h"

namespace qb::billing {

// Refuses with "No KIT Found." unless a kit is reopened in the window. On
// success bill_no is the new cash bill number; the state is reset as after a
// SAVE (the caller keeps the kit print state).
SaveResult kit_to_cash(BillState& s, const BillHeader& h, const DocumentContext& c, const Ask& ask);

}  // namespace qb::billing
