#pragma once
// The main of a benchmark that works on a program copy: the application the
// report engine needs, the copy made before any clock runs (not for a run that
// only lists the benchmarks), the benchmarks asked for on the command line;
// non-zero when a program and its twin disagreed. The copy goes when the
// process ends.
//
//   int main(int argc, char** argv) { return qb::bench::run_benchmarks(argc, argv, fixture); }

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "program_copy.h"
#include "twin_check.h"

namespace qb::bench {

// True when the command line asks only for the list of benchmarks.
inline bool listing_only(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--benchmark_list_tests", 0) == 0 && a.find("=false") == std::string::npos)
            return true;
    }
    return false;
}

inline int run_benchmarks(int argc, char** argv, ProgramCopy& (*copy)()) {
    QGuiApplication app(argc, argv);
    if (!listing_only(argc, argv)) copy();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return twin_mismatches() ? 1 : 0;
}

}  // namespace qb::bench
