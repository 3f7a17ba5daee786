#!/usr/bin/env bash
# Builds and runs every test three times: a plain build, one under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the optimised Release
# build a packager or the benchmark uses. Warnings are errors in all three.
# JOBS sets the parallel jobs (default: every processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
if [ ! -e /usr/include/gtest/gtest.h ] && [ ! -e /usr/local/include/gtest/gtest.h ]; then
  echo "missing: GoogleTest - install the Debian package libgtest-dev (apt-get install libgtest-dev)" >&2
  exit 1
fi
jobs=${JOBS:-$(nproc)}
for config in plain sanitize release; do
  dir="$top/build/test-$config"
  sanitize=OFF
  build_type=RelWithDebInfo
  [ "$config" = sanitize ] && sanitize=ON
  [ "$config" = release ] && build_type=Release
  echo "== $config build" >&2
  cmake -S "$top" -B "$dir" -DRETPLAN_SANITIZE=$sanitize -DCMAKE_BUILD_TYPE=$build_type -DRETPLAN_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $config tests" >&2
  (cd "$dir" && ctest --output-on-failure -j "$jobs" </dev/null)
done
