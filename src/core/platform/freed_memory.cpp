#include "core/platform/freed_memory.h"

#include <cstdlib>  // names the C library (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qb {

void keep_freed_memory() {
#if defined(__GLIBC__)
    // Setting either fixes both: the C library no longer moves them itself.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace qb
