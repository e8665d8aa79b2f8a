#pragma once
// A read of the data file made by a master window.

#include <functional>

namespace qb::masters {

// Runs a read; a data file that cannot be read is said so in the box of
// Outcome::read_failed (the read answers false) rather than shown as an empty
// result.
bool read_or_say(const std::function<void()>& read);

}  // namespace qb::masters
