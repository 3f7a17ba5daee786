# Sourced by the walks at a real terminal: the program runs inside tmux in
# a window named walk, keys are typed with send-keys and every screen is
# read back with capture-pane. The script sets `build` and `cmake` first,
# then calls start_walk and writes the pane's start with write_pane.
#
# Exit status 77 (reported as skipped) only when tmux is not installed.

# start_walk NAME: a scratch folder named after NAME (removed at the end,
# with the tmux server), the build installed into "$scratch/prefix".
start_walk() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "skipped: tmux is not installed (Debian package tmux)"
    exit 77
  fi
  unset TMUX
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  socket="$scratch/tmux.socket"
  # A socket's path holds at most 107 bytes: under a long TMPDIR it goes in
  # a short folder of its own.
  socket_dir=
  if [ ${#socket} -gt 100 ]; then
    socket_dir=$(mktemp -d "/tmp/$1.XXXXXX")
    socket="$socket_dir/tmux.socket"
  fi
  trap end_walk EXIT
  "$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
}

# The trap's work; a script with more to end calls it from its own trap.
end_walk() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$scratch"
  [ -z "$socket_dir" ] || rm -rf "$socket_dir"
}

tmx() { tmux -S "$socket" -f /dev/null "$@"; }

# The pane's script: the lines on standard input start the program; after
# it the pane notes how it ended and the terminal's settings it left
# behind ("$scratch/status" comes last), then waits to be killed.
write_pane() {
  {
    cat
    cat <<PANE
echo "\$?" > "$scratch/status.new"
stty -a > "$scratch/stty"
mv "$scratch/status.new" "$scratch/status"
exec sleep 3600
PANE
  } > "$scratch/pane.sh"
}

fail() {
  echo "FAILED: $*"
  echo "--- screen now:"
  tmx capture-pane -p -t walk || true
  # What still runs in the pane, and where each process waits.
  local pane
  pane=$(tmx list-panes -t walk -F '#{pane_pid}' 2>/dev/null | head -n 1) || true
  if [ -n "$pane" ]; then
    echo "--- processes of the pane:"
    ps -o pid,stat,wchan:24,args --ppid "$pane" --pid "$pane" 2>/dev/null || true
  fi
  exit 1
}

# The visible screen, trailing blanks and trailing empty lines removed.
screen_now() { tmx capture-pane -p -t walk | sed 's/ *$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

# Waits (bounded) until the screen is exactly the expected text on
# standard input; on a timeout shows the difference.
expect_screen() {
  local what=$1 expected
  expected=$(sed 's/ *$//')
  for _ in $(seq 200); do
    [ "$(screen_now)" = "$expected" ] && return 0
    sleep 0.1
  done
  echo "FAILED: $what"
  diff <(echo "$expected") <(screen_now) || true
  exit 1
}

# Waits (bounded) until the pane's program has ended.
# Bounded at a minute: the end writes and flushes files, which a machine
# busy with other tests' flushes can hold up for seconds.
wait_for_end() {
  for _ in $(seq 600); do
    [ -e "$scratch/status" ] && return 0
    sleep 0.1
  done
  fail "the program did not end"
}

# The terminal as the program left it ("$scratch/stty") is back in line
# mode with its usual settings.
expect_sane_terminal() {
  local flag
  for flag in icanon echo isig icrnl opost onlcr; do
    grep -qx "$flag" <<<"$(tr ' ' '\n' < "$scratch/stty")" || fail "terminal left without $flag: $(cat "$scratch/stty")"
  done
}

rule=-------------------------------------------------------------------------------
# A folder as the screens show it in 59 columns: when longer, its end
# behind "...", as a long TMPDIR makes it.
shown() { if [ ${#1} -le 59 ]; then echo "$1"; else echo "...${1: -56}"; fi; }
