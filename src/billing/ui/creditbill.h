#pragma once
// The credit bill window: the shared bill window in its own configuration.

#include "billing/ui/bill_window.h"

namespace qb::billing {

class creditbill : public BillWindow {
  public:
    explicit creditbill(QWidget* parent = nullptr) : BillWindow(BillKind::Credit, parent) {}
};

}  // namespace qb::billing
