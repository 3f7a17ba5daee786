#!/usr/bin/env bash
# Builds the module and starts it in demonstration mode in a new scratch
# directory (no OPNS.CTR there, so the module takes demonstration mode).
# Leaving it brings the main utilities menu, RETIRE, built beside it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
cmake -S "$top" -B "$top/build/release" -DRETPLAN_TESTS=OFF >/dev/null
cmake --build "$top/build/release" --target retplan RETIRE -j "$(nproc)" >/dev/null
scratch=$(mktemp -d "${TMPDIR:-/tmp}/retplan-demo.XXXXXX")
echo "demonstration run in $scratch" >&2
cd "$scratch"
exec "$top/build/release/retplan"
