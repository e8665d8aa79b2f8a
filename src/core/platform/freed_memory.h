#pragma once
// How the process gives memory back to the system.

namespace qb {

// Keeps the memory a run frees for the next run instead of handing it back
// at once. A register of a year or a stock list holds thousands of records
// and frees megabytes when it is shown; handed back, the next run takes
// every page of it from the system again, a fault each, and on a busy
// machine those faults cost more than the reading. Up to 64 MB (a report's
// ceiling) stay with the process; blocks up to 32 MB come from the heap, so
// that they too are kept. Called once, first thing in main().
void keep_freed_memory();

}  // namespace qb
