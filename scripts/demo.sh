#!/usr/bin/env bash
# Builds the module and starts it in demonstration mode in a new scratch
# directory (no OPNS.CTR there, so the module takes demonstration mode).
# Leaving it brings the main utilities menu, RETIRE, built beside it, and
# each printout gets its PDF copy from retplan-pdf, built too where cairo
# is installed. The scratch directory is removed when the run ends, unless
# KEEP=1 is set (to look at PRINTER.TXT or the saved files afterwards; its
# path is then said again at the end).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/check-tools.sh"
cmake -S "$top" -B "$top/build/release" -DRETPLAN_TESTS=OFF >/dev/null
# The PDF maker too where cairo is there, so that each printout gets its
# PDF copy; without it the build has said what to install.
programs="retplan RETIRE"
if grep -q '^RETPLAN_PDF_LIBS_FOUND:INTERNAL=1$' "$top/build/release/CMakeCache.txt"; then
  programs="$programs retplan-pdf"
fi
# The build's own output only when it fails (a known false warning of g++
# 12 at -O3 would otherwise greet every run).
if ! cmake --build "$top/build/release" --target $programs -j "$(nproc)" >"$top/build/demo-build.log" 2>&1; then
  cat "$top/build/demo-build.log" >&2
  exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/retplan-demo.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then
  echo "demonstration run in $scratch (kept afterwards)" >&2
  # The first screen wipes the line above: said again at the end.
  trap 'echo "the demonstration'"'"'s files (PRINTER.TXT, PRINTOUTS) are kept in $scratch" >&2' EXIT
else
  echo "demonstration run in $scratch (removed afterwards; KEEP=1 keeps it)" >&2
  trap 'cd / && rm -rf "$scratch"' EXIT
fi
cd "$scratch"
"$top/build/release/retplan"
