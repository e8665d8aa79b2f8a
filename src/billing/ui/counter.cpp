/*
 * Opening the counter key brings forward a window with that object name or creates one.
 */
#include "billing/ui/counter.h"

#include "billing/ui/open_bill_window.h"
#include "ui/window_registry.h"

QB_REGISTER_WINDOW(counter, [](QWidget* main) {
    qb::billing::open_bill_window(QStringLiteral("counter"), main,
                                  [] { return new qb::billing::counter; });
})
