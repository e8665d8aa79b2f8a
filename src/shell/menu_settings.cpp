/*
 * Accepts a typed 1, 2 or 3 after rounding: 1.6 gives 2, while 0.5 rounds to 0 and is refused.
 */
#include "shell/menu_settings.h"

#include <cmath>

#include "core/text_rules.h"

namespace qb::shell {

std::optional<std::int16_t> signature_option(const QString& typed) {
    const double n = std::nearbyint(val(typed));
    if (n == 1 || n == 2 || n == 3) return static_cast<std::int16_t>(n);
    return std::nullopt;
}

}  // namespace qb::shell
