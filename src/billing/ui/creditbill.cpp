/*
 * Opening the creditbill key brings forward a window with that object name or creates one.
 */
#include "billing/ui/creditbill.h"

#include "billing/ui/open_bill_window.h"
#include "ui/window_registry.h"

QB_REGISTER_WINDOW(creditbill, [](QWidget* main) {
    qb::billing::open_bill_window(QStringLiteral("creditbill"), main,
                                  [] { return new qb::billing::creditbill; });
})
