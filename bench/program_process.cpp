// Linked into every benchmark: the process keeps the memory it frees as the
// program's own process does (its main() asks for it first thing), so that
// a run is timed as it runs there.
#include "core/platform/freed_memory.h"

namespace {
const bool kept_as_the_program = (qb::keep_freed_memory(), true);
}  // namespace
