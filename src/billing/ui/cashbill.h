#pragma once
// The cash bill window: the shared bill window in its own configuration.

#include "billing/ui/bill_window.h"

namespace qb::billing {

class cashbill : public BillWindow {
  public:
    explicit cashbill(QWidget* parent = nullptr) : BillWindow(BillKind::Cash, parent) {}
};

}  // namespace qb::billing
