/*
 * Keeps the one decision in a function-local static, built on first use, whatever the start-up
 * order.
 */
#include "core/window_rights.h"

namespace qb {

namespace {
WindowRight& decision() {
    static WindowRight d;
    return d;
}
}  // namespace

void set_window_rights(WindowRight may_open) { decision() = std::move(may_open); }

bool window_right(const QString& window) { return decision() && decision()(window); }

}  // namespace qb
