#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them. Generated data files are kept
# in build-bench/data between runs. Extra arguments go to every benchmark
# program (e.g. --benchmark_filter=Stock).
#
# A program whose benchmarks report peak memory (peak_MB; listed below) runs
# each benchmark in a process of its own, so that no peak carries memory an earlier one
# left; the rows each side returned are compared across those processes
# through a file (QUORBEL_BENCH_ROWS), and a difference fails the run. Such
# a program's benchmarks run in pairs: each report's process is followed at
# once by its twin's (the same name with HandWritten or HandSql), so that the
# two are timed seconds apart rather than minutes; the machine's speed drifts
# over minutes and moved such a ratio by up to 0.7 when they ran apart.
#
# Every benchmark process runs on one and the same processor (the last one
# this shell may use) where taskset is at hand: a process the scheduler
# moved between processors ran up to 1.8 times slower than the same run kept
# on one, which swamped the ratio of a report to its twin when the two ran
# in processes of their own. Each benchmark also runs untimed for 0.2 s (at
# least its fixed number of runs) before it is timed
# (--benchmark_min_warmup_time; an argument given overrides it): a benchmark
# of two timed runs that came first in its process paid for the process's
# first report (45 ms a run against 32 ms), and its twin did not.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-bench scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DQUORBEL_BENCH=ON -DQUORBEL_TESTS=OFF
mkdir -p build-bench/data
export QT_QPA_PLATFORM=offscreen
export QUORBEL_BENCH_DATA="$PWD/build-bench/data"
pin=()
cpu=$(taskset -pc $$ 2>/dev/null | sed 's/.*: //; s/.*[,-]//') || true
if [[ "$cpu" =~ ^[0-9]+$ ]]; then pin=(taskset -c "$cpu"); fi
warm=(--benchmark_min_warmup_time=0.2)
alone=" bench_stock_now bench_stock_as_on bench_reports_scale bench_ledger_print "
# Lists a program's benchmarks with each report's twin right after it.
paired() {
  awk '{ k = $0; sub(/Hand(Written|Sql)/, "", k)
         if (!(k in l)) o[++n] = k
         l[k] = l[k] $0 "\n" }
       END { for (i = 1; i <= n; i++) printf "%s", l[o[i]] }'
}
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
failed=0
for b in build-bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  : >"$rows"
  if [[ "$alone" == *" $(basename "$b") "* ]]; then
    while IFS= read -r name; do
      [ -n "$name" ] || continue
      exact=$(printf '%s' "$name" | sed 's/[][\.*^$(){}+?|]/\\&/g')
      QUORBEL_BENCH_ROWS="$rows" "${pin[@]}" "$b" "${warm[@]}" "$@" \
        "--benchmark_filter=^${exact}\$" || failed=1
    done < <("$b" --benchmark_list_tests "$@" | paired)
  else
    QUORBEL_BENCH_ROWS="$rows" "${pin[@]}" "$b" "${warm[@]}" "$@" || failed=1
  fi
done
exit "$failed"
