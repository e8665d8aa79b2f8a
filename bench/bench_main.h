#pragma once
// The main of a benchmark that works on a program copy: the application the
// report engine needs, the benchmarks asked for on the command line, then the
// working copy removed; non-zero when a program and its twin disagreed.
//
//   int main(int argc, char** argv) { return qb::bench::run_benchmarks(argc, argv, fixture); }

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "program_copy.h"
#include "twin_check.h"

namespace qb::bench {

inline int run_benchmarks(int argc, char** argv, ProgramCopy& (*copy)()) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    copy().remove();
    return twin_mismatches() ? 1 : 0;
}

}  // namespace qb::bench
