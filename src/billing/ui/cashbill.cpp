/*
 * Registers the cash bill window under its name and has open_bill_window() build it on request.
 */
#include "billing/ui/cashbill.h"

#include "billing/ui/open_bill_window.h"
#include "ui/window_registry.h"

QB_REGISTER_WINDOW(cashbill, [](QWidget* main) {
    qb::billing::open_bill_window(QStringLiteral("cashbill"), main,
                                  [] { return new qb::billing::cashbill; });
})
