#!/usr/bin/env bash
# Measures the module against its floors, side by side in one run:
#   bash bench/run.sh [ROUNDS] [ANSWERS]
# Builds the Release configuration in build/bench, then
#   - whole processes (bench/process_bench.cpp): the module, the floor
#     program and the minimal prompt program in turn in every round, for the
#     demonstration and for a regular client, each figure the median of the
#     ratios taken within a round; peak memory both while each program waits
#     at its prompt and over the whole run;
#   - instructions per answer of the module and of the floor program in the
#     same sessions (perf stat -e instructions:u where the machine counts
#     them, otherwise valgrind's callgrind, Debian valgrind);
#   - the pieces (bench/pieces_bench.cpp, Google Benchmark, Debian
#     libbenchmark-dev): each piece beside its floor, medians of 5
#     repetitions taken in a random order, as ratios;
#   - the save of answer 5 beside the least durable save
#     (bench/save_bench.cpp), paired rounds, wall time;
#   - the review of a book of clients and the book's first page, each
#     beside its floor (bench/review_bench.cpp), paired rounds, wall time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
rounds=${1:-21}
answers=${2:-20000}
build="$top/build/bench"
# The benchmark programs are asked for by name: the option's default may be off.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRETPLAN_TESTS=OFF -DRETPLAN_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-4}" >/dev/null

"$build/process_bench" "$build/retplan" "$build/floor_screen" "$build/minimal_prompt" "$rounds" "$answers"

# Instructions are exact counts, so one run of each is enough: the count of
# a session of N answers less that of a session of none, over N.
scratch=$(mktemp -d /tmp/retplan-instructions.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/demonstration" "$scratch/regular"
"$build/process_bench" --regular-client "$scratch/regular"
counted=2000
: >"$scratch/none"
yes 8 | head -n "$counted" >"$scratch/answers" || true
if perf stat -x, -e instructions:u true 2>&1 | grep -q '^[0-9]'; then
  counter="perf stat -e instructions:u"
  count() { (cd "$1" && perf stat -x, -e instructions:u "${@:3}" <"$2" 2>&1 >/dev/null | awk -F, '/instructions/ { print $1 }'); }
elif command -v valgrind >/dev/null; then
  counter="valgrind --tool=callgrind"
  count() {
    (cd "$1" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "${@:3}" <"$2" 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
  }
else
  counter=""
fi
if [ -n "$counter" ]; then
  echo "instructions per answer ($counter, user space, $counted answers less none)"
  per_answer() { echo $((($(count "$1" "$scratch/answers" "${@:2}") - $(count "$1" "$scratch/none" "${@:2}")) / counted)); }
  for session in demonstration regular; do
    floor_arguments=()
    [ "$session" = regular ] && floor_arguments=(regular)
    module=$(per_answer "$scratch/$session" "$build/retplan")
    floor=$(per_answer "$scratch/$session" "$build/floor_screen" "${floor_arguments[@]}")
    awk -v s="$session" -v m="$module" -v f="$floor" \
      'BEGIN { printf "  module screen round trip, %s: %d, floor %d: ratio %.2f  [<= 3]\n", s, m, f, m / f }'
  done
else
  echo "instructions: not counted - no perf counter here and no valgrind (apt-get install valgrind)" >&2
fi

"$build/save_bench" "$rounds" "$build"

# The review of a book of 1,000, 10,000 and 30,000 generated clients, made
# in the system's temporary folder and removed afterwards.
"$build/review_bench" 7

if [ ! -x "$build/pieces_bench" ]; then
  echo "pieces: not built - install the Debian package libbenchmark-dev (apt-get install libbenchmark-dev)" >&2
  exit 0
fi
# The repetitions of all pieces in a random order, so that a change of load
# on the machine falls on a piece and its floor alike.
"$build/pieces_bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | awk -F, '
  $1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); cpu[name] = $4 }
  function ratio(label, a, b, target) {
    if (!(a in cpu) || !(b in cpu)) { printf "  %s: not measured\n", label; return }
    printf "  %s: %.0f ns, floor %.0f ns: ratio %.2f%s\n", label, cpu[a], cpu[b], cpu[a] / cpu[b], target
  }
  END {
    print "pieces, in-process, CPU time, medians of 5 repetitions (target in brackets)"
    ratio("module screen round trip", "module_screen_round_trip", "module_screen_floor", "  [<= 3]")
    ratio("printed page, file kept open", "printed_page", "page_written_at_once", "  [<= 1.5]")
    ratio("printed page, a write per line", "printed_page_line_by_line", "page_written_at_once", "")
    ratio("the 13 numbers of a screen through their pictures", "pictures_of_a_screen", "pictures_of_a_screen_by_hand", "")
    ratio("exact digits of 13 numbers by to_chars", "exact_digits_by_to_chars", "exact_digits_by_printf", "")
    printf "  formatting of the page alone: %.0f ns\n", cpu["page_formatting"]
    ratio("page formatting, then the floor write with no layer between", "formatting_beside_the_write", "page_written_at_once", "")
  }'
