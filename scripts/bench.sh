#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them. Generated data files are kept
# in build-bench/data between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-bench scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DQUORBEL_BENCH=ON -DQUORBEL_TESTS=OFF
mkdir -p build-bench/data
export QT_QPA_PLATFORM=offscreen
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QUORBEL_BENCH_DATA="$PWD/build-bench/data" "$b" "$@"
done
