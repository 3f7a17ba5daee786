#!/usr/bin/env bash
# The manual pages read clean and tell what the programs' --help tells:
# groff finds nothing to warn about (as `man -l` would show it), and every
# file the help names is in the page's FILES section.
#
# Usage: manual_pages_test.sh SOURCE_DIR PROGRAM... (the page of each
# program is man/NAME.1 in the source)
set -euo pipefail
top=$1
shift
if ! command -v groff >/dev/null 2>&1; then
  echo "FAILED: groff is missing - install the Debian package groff-base"
  exit 1
fi
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

for program in "$@"; do
  name=$(basename "$program")
  page="$top/man/$name.1"
  if [ ! -f "$page" ]; then
    fail "$name has no manual page man/$name.1"
    continue
  fi
  warnings=$(groff -ww -man -z "$page" 2>&1) || fail "groff refused man/$name.1"
  [ -z "$warnings" ] || fail "man/$name.1: $warnings"

  # The page as it reads, each paragraph on one line (so no word is
  # hyphenated).
  text=$(groff -man -Tutf8 -rLL=2000n -P-cbou "$page" 2>/dev/null | sed 's/^ *//' | tr -s ' ')
  files=$(echo "$text" | sed -n '/^FILES$/,/^[A-Z][A-Z ]*$/p')
  named=$("$program" --help | sed -n '/^Files in the current directory:$/,/^$/p' | sed -n 's/^  \([^ ]*\) .*/\1/p')
  [ -n "$named" ] || fail "$name --help names no file"
  for file in $named; do
    case $file in
      *-*.DAT) first=${file%%-*} last=${file#*-}; wanted="$first to $last" ;;
      *) wanted=$file ;;
    esac
    grep -qF -- "$wanted" <<<"$files" || fail "man/$name.1 FILES does not name $wanted"
  done
  for told in "Redo from start" "THIS CLIENT IS IN USE BY ANOTHER SESSION" "EXIT STATUS" "ENVIRONMENT"; do
    grep -qF -- "$told" <<<"$text" || fail "man/$name.1 does not tell \"$told\""
  done
done
[ "$failures" -eq 0 ]
