#pragma once
// The counter bill window: the shared bill window in its own configuration.

#include "billing/ui/bill_window.h"

namespace qb::billing {

class counter : public BillWindow {
  public:
    explicit counter(QWidget* parent = nullptr) : BillWindow(BillKind::Counter, parent) {}
};

}  // namespace qb::billing
