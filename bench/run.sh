#!/usr/bin/env bash
# Measures the module against its floors, side by side in one run:
#   bash bench/run.sh [ROUNDS] [ANSWERS]
# Builds the Release configuration in build/bench, then
#   - whole processes (bench/process_bench.cpp): the module, the floor
#     program and the minimal prompt program in turn in every round, each
#     figure the median of the ratios taken within a round;
#   - the pieces (bench/pieces_bench.cpp, Google Benchmark, Debian
#     libbenchmark-dev): each piece beside its floor, medians of 5
#     repetitions, as ratios.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
rounds=${1:-21}
answers=${2:-20000}
build="$top/build/bench"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRETPLAN_TESTS=OFF -DRETPLAN_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-4}" >/dev/null

"$build/process_bench" "$build/retplan" "$build/floor_screen" "$build/minimal_prompt" "$rounds" "$answers"

if [ ! -x "$build/pieces_bench" ]; then
  echo "pieces: not built - install the Debian package libbenchmark-dev (apt-get install libbenchmark-dev)" >&2
  exit 0
fi
"$build/pieces_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null | awk -F, '
  $1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); cpu[name] = $4 }
  function ratio(label, a, b, target) {
    if (!(a in cpu) || !(b in cpu)) { printf "  %s: not measured\n", label; return }
    printf "  %s: %.0f ns, floor %.0f ns: ratio %.2f%s\n", label, cpu[a], cpu[b], cpu[a] / cpu[b], target
  }
  END {
    print "pieces, in-process, CPU time, medians of 5 repetitions (target in brackets)"
    ratio("module screen round trip", "module_screen_round_trip", "module_screen_floor", "  [<= 3]")
    ratio("printed page, file opened for it", "printed_page", "page_written_at_once", "  [<= 2]")
    ratio("printed page, a write per line", "printed_page_line_by_line", "page_written_at_once", "")
    ratio("the 13 numbers of a screen through their pictures", "pictures_of_a_screen", "pictures_of_a_screen_by_snprintf", "")
    ratio("exact digits of 13 numbers by to_chars", "exact_digits_by_to_chars", "exact_digits_by_printf", "")
    printf "  formatting of the page alone: %.0f ns\n", cpu["page_formatting"]
  }'
