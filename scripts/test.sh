#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Non-zero on any failure.
# The benchmarks are built too (not run: they need the five-year file, see
# scripts/bench.sh), so that a change that breaks one fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DQUORBEL_BENCH=ON
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
