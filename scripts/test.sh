#!/usr/bin/env bash
# Builds and runs every test three times: a plain build, one under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the optimised Release
# build a packager or the benchmark uses. Warnings are errors in all three.
# Only what needs a look is shown: a line as each build and each test run
# starts and ends, a failed build or test in full, the summary of each run,
# and the reason of every skipped test. The full logs stay in
# build/test-*.log. JOBS sets the parallel jobs (default: every processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
need_pdf_tests
need_for_tests
if [ ! -e /usr/include/gtest/gtest.h ] && [ ! -e /usr/local/include/gtest/gtest.h ]; then
  echo "missing: GoogleTest - install the Debian package libgtest-dev (apt-get install libgtest-dev)" >&2
  exit 1
fi
jobs=${JOBS:-$(nproc)}
mkdir -p "$top/build"

# The reason a skipped test gave: gtest prints it after "Skipped", the
# script tests after "skipped:".
skip_reason() {
  (cd "$1" && ctest -R "^$2\$" -V </dev/null 2>&1) |
    sed -E 's/^[0-9]+: //' |
    awk '/: Skipped$/ { getline; print; exit } /^skipped: / { sub(/^skipped: /, ""); print; exit }'
}

# "2m 05s" since the given second of the clock.
took() {
  local seconds=$(($(date +%s) - $1))
  printf '%dm %02ds' $((seconds / 60)) $((seconds % 60))
}
all_started=$(date +%s)
run_tmp=
trap '[ -z "$run_tmp" ] || rm -rf "$run_tmp"' EXIT

for config in plain sanitize release; do
  dir="$top/build/test-$config"
  sanitize=OFF
  build_type=RelWithDebInfo
  [ "$config" = sanitize ] && sanitize=ON
  [ "$config" = release ] && build_type=Release
  echo "== $config build started ($(date +%H:%M:%S))"
  started=$(date +%s)
  if ! { cmake -S "$top" -B "$dir" -DRETPLAN_SANITIZE=$sanitize -DCMAKE_BUILD_TYPE=$build_type -DRETPLAN_WERROR=ON && cmake --build "$dir" -j "$jobs"; } >"$dir.build.log" 2>&1; then
    cat "$dir.build.log"
    echo "== $config build FAILED"
    exit 1
  fi
  echo "== $config build done in $(took "$started")"
  echo "== $config tests started"
  started=$(date +%s)
  status=0
  # The run gets a temporary directory of its own (open to all, as /tmp is,
  # for the tests that drop to the user nobody), which every test must
  # leave as it found it.
  run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/retplan-tests.XXXXXX")
  chmod 1777 "$run_tmp"
  (cd "$dir" && TMPDIR="$run_tmp" ctest --output-on-failure -j "$jobs" </dev/null) >"$dir.test.log" 2>&1 || status=$?
  left=$(ls -A "$run_tmp")
  rm -rf "$run_tmp"
  run_tmp=
  if [ -n "$left" ]; then
    echo "left behind in the temporary directory by the $config tests:"
    echo "$left"
    [ "$status" -ne 0 ] || status=1
  fi
  # Each passing test need not be shown.
  grep -v -E '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*( Passed|\*\*\*Skipped) +[0-9.]+ sec$|^Test project |^$' "$dir.test.log" |
    grep -v -E '^[[:space:]]+[0-9]+ - .* \(Skipped\)$|^The following tests did not run:$' || true
  grep -E '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$dir.test.log" | sed -E 's/^[[:space:]]+[0-9]+ - (.*) \(Skipped\)$/\1/' |
    while read -r name; do echo "skipped: $name ($(skip_reason "$dir" "$name"))"; done || true
  [ "$status" -eq 0 ] || { echo "== $config tests FAILED"; exit "$status"; }
  echo "== $config tests done in $(took "$started")"
done
echo "== all tests passed in $(took "$all_started")"
