#!/usr/bin/env bash
# The README's layout names exactly the folders the source tree has. A build
# folder is not a source folder, whatever its name: `build`, and any folder
# that holds a CMakeCache.txt, itself or in a folder just below it.
# Usage: readme_layout_test.sh SOURCE_DIR
set -euo pipefail
top=$1
listed=$(sed -n '/^## Layout/,/^## /p' "$top/README.md" | sed -n 's/^- `\([^`/]*\)\/`.*/\1/p' | sort)
present=$(cd "$top" && find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name build ! -name tests -printf '%f\n' |
  while read -r folder; do
    if [ -z "$(find "$folder" -maxdepth 2 -name CMakeCache.txt -print -quit)" ]; then echo "$folder"; fi
  done | sort)
if [ "$listed" != "$present" ]; then
  echo "README layout and source folders differ (< README, > tree):"
  diff <(echo "$listed") <(echo "$present") || true
  exit 1
fi
