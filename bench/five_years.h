#pragma once
// The one data file every benchmark runs on: a pharmacy's five years of work,
// made from the program's own template and tables.
//
//   const QString file = qb::bench::five_year_file();     // made once, then cached
//   const QString mine = qb::bench::working_copy(file);   // for benchmarks that write
//   const QString read = qb::bench::program_file();       // for benchmarks that only read
//
// The file is cached under QUORBEL_BENCH_DATA (scripts/bench.sh points it at
// build-bench/data), named by every parameter below, so a change of size or
// seed makes a new file and an unchanged one is never made twice.
//
// The rows keep the books: each batch's units on hand are its bought units less
// the units of its bill lines (N.P. batches count theirs in t_sqty), and each
// journal row debits one account and credits another.
//
// The cached file carries planner statistics (sqlite_stat1) from its making;
// no file of the program has any, since nothing in the program runs ANALYZE.
// The benchmarks therefore run on copies without them, so they measure the
// plans a user gets. QUORBEL_BENCH_STATISTICS=keep leaves them in, to see
// what they change.

#include <QString>

namespace qb::bench {

struct FiveYears {
    int products = 20000;
    int batches = 500000;
    int bill_lines = 2500000;
    int journal_rows = 2000000;
    int years = 5;
    unsigned seed = 7;
    // Where the years start (a financial year: 1 April).
    int first_year = 2021;
};

// Path of the cached file for these parameters, made when it is missing.
// Prints how long the making took on stderr.
QString five_year_file(const FiveYears& p = {});
// A fresh copy of `file` in the data folder for a benchmark that writes, as
// the program has its files: without planner statistics.
QString working_copy(const QString& file);
// The five-year file for a benchmark that only reads: one working copy for
// the process, made on the first call and removed when the process ends.
QString program_file();
// True when QUORBEL_BENCH_STATISTICS=keep: the copies keep the statistics.
bool keep_statistics();
// Drops the planner statistics from `path`, a benchmark's own copy (never the
// cached file), unless they are kept.
void drop_statistics(const QString& path);
// The folder of generated files (QUORBEL_BENCH_DATA, else the temporary folder).
QString data_dir();

}  // namespace qb::bench
