#pragma once
// The one data file every benchmark runs on: a pharmacy's five years of work,
// made from the program's own template and tables.
//
//   const QString file = qb::bench::five_year_file();     // made once, then cached
//   const QString mine = qb::bench::working_copy(file);   // for benchmarks that write
//
// The file is cached under QUORBEL_BENCH_DATA (scripts/bench.sh points it at
// build-bench/data), named by every parameter below, so a change of size or
// seed makes a new file and an unchanged one is never made twice.
//
// The rows keep the books: each batch's units on hand are its bought units less
// the units of its bill lines (N.P. batches count theirs in t_sqty), and each
// journal row debits one account and credits another.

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
// A fresh copy of `file` in the data folder for a benchmark that writes.
QString working_copy(const QString& file);
// The folder of generated files (QUORBEL_BENCH_DATA, else the temporary folder).
QString data_dir();

}  // namespace qb::bench
