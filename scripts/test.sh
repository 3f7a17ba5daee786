#!/usr/bin/env bash
# Builds and runs every test three times: a plain build, one under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the optimised Release
# build a packager or the benchmark uses; the plain build's tests run once
# more in a private TMPDIR with the programs installed first on PATH; and
# clang builds everything. Warnings are errors in all of them.
# Only what needs a look is shown: a line as each build and each test run
# starts and ends, a failed build or test in full, the summary of each run,
# and the reason of every skipped test. The full logs stay in
# build/test-*.log. JOBS sets the parallel jobs (default: every processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
need_pdf_tests
need_for_tests
need clang++ clang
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

# Runs the tests of a build in a temporary directory of their own, which
# every test must leave as it found it. The first argument names the run;
# the second is the mode of the directory: open to all as /tmp is (1777),
# or private to the user (700, as libpam-tmpdir makes it), in which the
# tests that drop to the user nobody must still find what they start. Any
# further arguments are NAME=value for the tests' environment.
run_tests() {
  local run=$1 mode=$2 dir=$3 log="$top/build/test-$1.test.log"
  shift 3
  echo "== $run tests started"
  local started status left
  started=$(date +%s)
  status=0
  # A long name, as a home directory or /tmp/user/0 would give.
  run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/retplan-tests-of-the-$run-run.XXXXXX")
  chmod "$mode" "$run_tmp"
  (cd "$dir" && env TMPDIR="$run_tmp" "$@" ctest --output-on-failure -j "$jobs" </dev/null) >"$log" 2>&1 || status=$?
  left=$(ls -A "$run_tmp")
  rm -rf "$run_tmp"
  run_tmp=
  if [ -n "$left" ]; then
    echo "left behind in the temporary directory by the $run tests:"
    echo "$left"
    [ "$status" -ne 0 ] || status=1
  fi
  # Each passing test need not be shown.
  grep -v -E '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*( Passed|\*\*\*Skipped) +[0-9.]+ sec$|^Test project |^$' "$log" |
    grep -v -E '^[[:space:]]+[0-9]+ - .* \(Skipped\)$|^The following tests did not run:$' || true
  grep -E '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" | sed -E 's/^[[:space:]]+[0-9]+ - (.*) \(Skipped\)$/\1/' |
    while read -r name; do echo "skipped: $name ($(skip_reason "$dir" "$name"))"; done || true
  [ "$status" -eq 0 ] || { echo "== $run tests FAILED (log: $log)"; exit "$status"; }
  echo "== $run tests done in $(took "$started")"
}

# Configures and builds; a failed build is shown in full.
build() {
  local config=$1 dir=$2
  shift 2
  echo "== $config build started ($(date +%H:%M:%S))"
  local started
  started=$(date +%s)
  if ! { cmake -S "$top" -B "$dir" -DRETPLAN_WERROR=ON "$@" && cmake --build "$dir" -j "$jobs"; } >"$dir.build.log" 2>&1; then
    cat "$dir.build.log"
    echo "== $config build FAILED"
    exit 1
  fi
  echo "== $config build done in $(took "$started")"
}

for config in plain sanitize release; do
  dir="$top/build/test-$config"
  sanitize=OFF
  build_type=RelWithDebInfo
  [ "$config" = sanitize ] && sanitize=ON
  [ "$config" = release ] && build_type=Release
  build "$config" "$dir" -DRETPLAN_SANITIZE=$sanitize -DCMAKE_BUILD_TYPE=$build_type
  run_tests "$config" 1777 "$dir"
  if [ "$config" = plain ]; then
    # The plain build's tests once more as another machine may meet them:
    # a private TMPDIR, and the package's programs installed where a
    # program the tests start would find them on PATH.
    prefix="$top/build/test-plain-prefix"
    rm -rf "$prefix"
    cmake --install "$dir" --prefix "$prefix" >"$dir.install.log" 2>&1 || { cat "$dir.install.log"; exit 1; }
    run_tests "plain-private" 700 "$dir" PATH="$prefix/bin:$PATH"
    rm -rf "$prefix"
  fi
done
# Another compiler's warnings: clang builds everything with warnings as
# errors too (the tests ran above with g++).
build clang "$top/build/test-clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
echo "== all tests passed in $(took "$all_started")"
