#!/usr/bin/env bash
# The README's layout names exactly the folders the source tree has.
# Usage: readme_layout_test.sh SOURCE_DIR
set -euo pipefail
top=$1
listed=$(sed -n '/^## Layout/,/^## /p' "$top/README.md" | sed -n 's/^- `\([^`/]*\)\/`.*/\1/p' | sort)
present=$(cd "$top" && find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name build ! -name tests -printf '%f\n' | sort)
if [ "$listed" != "$present" ]; then
  echo "README layout and source folders differ (< README, > tree):"
  diff <(echo "$listed") <(echo "$present") || true
  exit 1
fi
