#pragma once
// The ready-kit bill window: the shared bill window in its own configuration.

#include "billing/ui/bill_window.h"

namespace qb::billing {

class kits : public BillWindow {
  public:
    explicit kits(QWidget* parent = nullptr) : BillWindow(BillKind::Kits, parent) {}
};

}  // namespace qb::billing
