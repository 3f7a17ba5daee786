#!/usr/bin/env bash
# The manual pages read clean and tell what the programs' --help tells:
# groff finds nothing to warn about in any page of man/ (as `man -l` would
# show it), each has its sections in the usual order, and every file the
# help of a program named here names is in its page's FILES section.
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

# Every page: no warning, and the sections a reader looks for, in the
# usual order (the page's own sections, such as KEYS, after FILES).
usual_order="NAME SYNOPSIS DESCRIPTION OPTIONS EXIT_STATUS ENVIRONMENT FILES BUGS AUTHOR SEE_ALSO"
for page in "$top"/man/*.1; do
  name=$(basename "$page")
  warnings=$(groff -ww -man -z "$page" 2>&1) || fail "groff refused man/$name"
  [ -z "$warnings" ] || fail "man/$name: $warnings"
  sections=$(sed -n 's/^\.SH *"\{0,1\}\([^"]*\)"\{0,1\} *$/\1/p' "$page" | tr ' ' '_')
  for wanted in NAME SYNOPSIS DESCRIPTION EXIT_STATUS FILES BUGS AUTHOR SEE_ALSO; do
    grep -qx "$wanted" <<<"$sections" || fail "man/$name has no section ${wanted//_/ }"
  done
  in_order=$(for section in $usual_order; do grep -x "$section" <<<"$sections" || true; done)
  got_order=$(for section in $sections; do case " $usual_order " in *" $section "*) echo "$section" ;; esac; done)
  [ "$in_order" = "$got_order" ] || fail "man/$name: sections out of order: $(echo $got_order)"
done

for program in "$@"; do
  name=$(basename "$program")
  page="$top/man/$name.1"
  if [ ! -f "$page" ]; then
    fail "$name has no manual page man/$name.1"
    continue
  fi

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
