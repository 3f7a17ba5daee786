#!/usr/bin/env bash
# Builds the module and starts it in demonstration mode in a new scratch
# directory (no OPNS.CTR there, so the module takes demonstration mode).
# Leaving it brings the main utilities menu, RETIRE, built beside it. The
# scratch directory is removed when the run ends, unless KEEP=1 is set
# (to look at PRINTER.TXT or the saved files afterwards).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
cmake -S "$top" -B "$top/build/release" -DRETPLAN_TESTS=OFF >/dev/null
cmake --build "$top/build/release" --target retplan RETIRE -j "$(nproc)" >/dev/null
scratch=$(mktemp -d "${TMPDIR:-/tmp}/retplan-demo.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then
  echo "demonstration run in $scratch (kept afterwards)" >&2
else
  echo "demonstration run in $scratch (removed afterwards; KEEP=1 keeps it)" >&2
  trap 'cd / && rm -rf "$scratch"' EXIT
fi
cd "$scratch"
"$top/build/release/retplan"
