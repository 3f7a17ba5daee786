#!/usr/bin/env bash
# Brings the expected screens and pages kept in files beside the tests up
# to date in one step, after a deliberate change of what the programs show
# or print: builds the plain test build and runs every test with
# RETPLAN_UPDATE_EXPECTED=1, which makes each test that compares with such
# a file write it anew from what the program showed before it compares.
# Then it lists the files that changed: read `git diff tests/` before
# committing them, as every change there is a change an adviser sees.
# The screens written in the tests' own code are not touched.
# JOBS sets the parallel jobs, as for scripts/test.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
jobs=${JOBS:-$(nproc)}
dir="$top/build/test-plain"
mkdir -p "$top/build"
{ cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRETPLAN_WERROR=ON && cmake --build "$dir" -j "$jobs"; } \
  >"$dir.build.log" 2>&1 || { cat "$dir.build.log"; echo "== build FAILED"; exit 1; }
status=0
(cd "$dir" && RETPLAN_UPDATE_EXPECTED=1 ctest -j "$jobs" --output-on-failure </dev/null) >"$top/build/update-expected.log" 2>&1 || status=$?
echo "expected files changed:"
(cd "$top" && git status --short -- tests | grep -v '^??' || echo "  none")
if [ "$status" -ne 0 ]; then
  echo "some tests still fail (they compare with screens in their own code, or fail for another reason): see build/update-expected.log"
  grep -E '^[[:space:]]+[0-9]+ - ' "$top/build/update-expected.log" || true
  exit 1
fi
