#pragma once
// The main of a benchmark that works on a program copy: the application the
// report engine needs, the benchmarks asked for on the command line; non-zero
// when a program and its twin disagreed. The copy, made by the first benchmark
// that needs it, goes when the process ends.
//
//   int main(int argc, char** argv) { return qb::bench::run_benchmarks(argc, argv); }

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "program_copy.h"
#include "twin_check.h"

namespace qb::bench {

inline int run_benchmarks(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return twin_mismatches() ? 1 : 0;
}

}  // namespace qb::bench
