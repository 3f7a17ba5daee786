#!/usr/bin/env bash
# Builds and runs every test twice: a plain build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
if [ ! -e /usr/include/gtest/gtest.h ] && [ ! -e /usr/local/include/gtest/gtest.h ]; then
  echo "missing: GoogleTest - install the Debian package libgtest-dev (apt-get install libgtest-dev)" >&2
  exit 1
fi
jobs=$(nproc)
for config in plain sanitize; do
  dir="$top/build/test-$config"
  sanitize=OFF
  [ "$config" = sanitize ] && sanitize=ON
  echo "== $config build" >&2
  cmake -S "$top" -B "$dir" -DRETPLAN_SANITIZE=$sanitize >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $config tests" >&2
  (cd "$dir" && ctest --output-on-failure -j "$jobs" </dev/null)
done
