#!/usr/bin/env bash
# The book of clients at a real terminal: RETIRE --book runs inside tmux in
# an 80 x 25 window; a new client is made and opened, its menu left back to
# the book, the list narrowed, and a client held by another session shows
# who holds it. Every screen is read back with capture-pane.
#
# Usage: book_terminal_walk.sh BUILD_DIR [CMAKE]
# Exit status 77 (reported as skipped) only when tmux is not installed.
set -euo pipefail
build=$1
cmake=${2:-cmake}
. "$(cd "$(dirname "$0")" && pwd)/../support/tmux_walk.sh"

holder=
start_walk retire-book-walk
# The process holding a client, ended with the walk.
end_book_walk() {
  if [ -n "$holder" ]; then
    kill "$holder" 2>/dev/null || true
  fi
  end_walk
}
trap end_book_walk EXIT
book="$scratch/book"
mkdir -p "$book/Baker" "$scratch/home"
: > "$book/Baker/OPNS.CTR"

write_pane <<PANE
cd "$scratch"
TZ=UTC HOME="$scratch/home" VORNA_SYSTEM_SETTINGS= PATH="$scratch/prefix/bin:/usr/bin:/bin" RETIRE --book book
PANE

type_line() {
  [ -n "$1" ] && tmx send-keys -t walk -l -- "$1"
  tmx send-keys -t walk Enter
}

options="NUMBER: OPEN THAT CLIENT   N: NEW CLIENT   R: REVIEW OF THE BOOK   ?NUMBER: WHY
+ OR -: NEXT OR PREVIOUS PAGE   ANY OTHER TEXT: THE NAMES HOLDING IT   *: ALL
(CR) OR 0: LEAVE VORNA            MARKS: * IN USE BY ANOTHER   ! CANNOT BE READ"

# The list: its count line, then its client lines (up to 12).
book_list() {
  local count=$1 clients=$2 blank_lines
  blank_lines=$((12 - $(printf '%s' "$clients" | grep -c '^')))
  printf '%s\n' "$rule" "VORNA FINANCIAL PLANNING                                         BOOK OF CLIENTS" "$rule"
  printf '%-65s%s\n' "BOOK: $(shown "$book")" "PAGE 1 OF 1"
  printf '%s\n' "$count" "NO.  CLIENT                     SAVED       AGE RET. TO FUND/MO. TOTAL TO HAVE"
  [ -n "$clients" ] && printf '%s\n' "$clients"
  for _ in $(seq "$blank_lines"); do echo; done
  printf '%s\n%s\n' "$rule" "$options"
  printf 'TYPE OPTION DESIRED AND PRESS RETURN:.. \n'
}

empty_line() { printf '%3d%s %-26s NOT SAVED     0    0 $         0   $         0' "$1" "$3" "$2"; }

tmx new-session -d -s walk -x 80 -y 25 "bash $scratch/pane.sh"

book_list "1 CLIENT" "$(empty_line 1 Baker ' ')" | expect_screen "the book of one client"
type_line N
sleep 0.3
type_line "Adams/Ann"
expect_screen "the new client's menu" <<SCREEN
$rule
VORNA FINANCIAL PLANNING                                    MAIN UTILITIES MENU
$rule

CLIENT DIRECTORY:   $(shown "$book/Adams-Ann")
PRINTER SET-UP FOR: REGULAR PRINTER

          1. RETIREMENT PLANNING MODULE (CLIENT IN THIS DIRECTORY)
          2. RETIREMENT PLANNING DEMONSTRATION (SAMPLE CLIENT)
          3. PRINTER SET-UP (REGULAR OR LASER PRINTER)
          4. AUTOMATIC PRESENTATION
          5. BACK TO THE BOOK OF CLIENTS

$rule
TYPE OPTION DESIRED AND PRESS RETURN:..
SCREEN
type_line 5
book_list "2 CLIENTS" "$(empty_line 1 Adams-Ann ' ')
$(empty_line 2 Baker ' ')" | expect_screen "back at the book with the new client"

type_line bak
book_list 'NAMES HOLDING "bak": 1 OF 2 CLIENTS (* SHOWS ALL)' "$(empty_line 1 Baker ' ')" |
  expect_screen "the list narrowed"

# Another session has Baker: RETIRE at its menu, its keyboard a pipe that
# stays open while the walk lasts. env and RETIRE take the subshell's
# place, so the process the kernel's table names is the one started here.
mkfifo "$scratch/holder-keys"
(cd "$book/Baker" &&
  exec env TZ=UTC HOME="$scratch/home" VORNA_SYSTEM_SETTINGS= PATH="$scratch/prefix/bin:/usr/bin:/bin" \
    RETIRE <"$scratch/holder-keys" >/dev/null 2>&1) &
holder=$!
exec 8>"$scratch/holder-keys"
# The session takes its lock, then puts the sign the book looks at beside
# it: both in the kernel's table, on the lock file.
for _ in $(seq 100); do
  if inode=$(stat -c %i "$book/Baker/OPNS.LCK" 2>/dev/null) && locks=$(cat /proc/locks) &&
    grep -qE "FLOCK +ADVISORY +WRITE +$holder [0-9a-f]+:[0-9a-f]+:$inode " <<<"$locks" &&
    grep -qE "OFDLCK +ADVISORY +WRITE +-?[0-9]+ [0-9a-f]+:[0-9a-f]+:$inode " <<<"$locks"; then
    break
  fi
  sleep 0.1
done
type_line "*"
book_list "2 CLIENTS" "$(empty_line 1 Adams-Ann ' ')
$(empty_line 2 Baker '*')" | expect_screen "the client in use marked"
type_line 2
sleep 0.5
now=$(screen_now)
grep -qx "THIS CLIENT IS IN USE BY ANOTHER SESSION" <<<"$now" || fail "no in-use screen"
grep -qE "^HELD BY $(id -un) \(PROCESS $holder\) SINCE 20[0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]$" <<<"$now" ||
  fail "the holder is not named"
type_line ""
book_list "2 CLIENTS" "$(empty_line 1 Adams-Ann ' ')
$(empty_line 2 Baker '*')" | expect_screen "back at the book from the in-use screen"
type_line 0
wait_for_end
[ "$(cat "$scratch/status")" = 0 ] || fail "RETIRE --book did not end with 0"
expect_sane_terminal
echo "book walk: passed"
