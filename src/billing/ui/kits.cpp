/*
 * Opening the kits key brings forward a window with that object name or creates one.
 */
#include "billing/ui/kits.h"

#include "billing/ui/open_bill_window.h"
#include "ui/window_registry.h"

QB_REGISTER_WINDOW(kits, [](QWidget* main) {
    qb::billing::open_bill_window(QStringLiteral("kits"), main,
                                  [] { return new qb::billing::kits; });
})
