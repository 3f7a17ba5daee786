#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of
# seconds (default 12), starting from the seed inputs in fuzz/corpus/. New
# inputs go to a scratch copy of the corpus; a finding stops the script with
# the input that caused it saved in build/fuzz/findings/. JOBS sets the
# parallel jobs of the build, as for scripts/test.sh (default: every processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-12}
. "$top/scripts/check-tools.sh"
need clang++ clang
dir="$top/build/fuzz"
CXX=clang++ cmake -S "$top" -B "$dir" -DRETPLAN_FUZZ=ON -DRETPLAN_TESTS=OFF -DRETPLAN_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" >/dev/null
mkdir -p "$dir/findings"
for seeds in "$top"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  if [ ! -x "$dir/$target" ]; then
    echo "== $target not built here (retplan-pdf needs cairo): skipped" >&2
    continue
  fi
  work=$(mktemp -d "${TMPDIR:-/tmp}/retplan-corpus.XXXXXX")
  cp -r "$seeds". "$work/"
  echo "== fuzz $target for ${seconds}s" >&2
  if ! (cd "$dir/findings" && "$dir/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 "$work" >"$dir/findings/$target.log" 2>&1); then
    tail -n 40 "$dir/findings/$target.log" >&2
    echo "fuzz target $target found a fault; input saved in $dir/findings" >&2
    rm -rf "$work"
    exit 1
  fi
  grep -E '^#[0-9]+.*DONE' "$dir/findings/$target.log" | tail -n 1 >&2 || true
  rm -rf "$work"
done
