#!/usr/bin/env bash
# The console's layers: the printer side and the keyboard side each stand
# below the console that joins them, and the fault that every layer throws
# stands below them all. A file of a side may not reach, through any chain
# of the project's own includes, a header of what stands above it.
# Usage: console_layers_test.sh SOURCE_DIR
set -euo pipefail
top=$1
cd "$top"

printer_side=(console/printer_port.* console/print_target.* console/printer_target.* console/held_printer.* console/file_printer.*)
keyboard_side=(console/typed_*.* console/terminal.* console/ending_signals.* console/noted_window.*)
fault=(console/fatal_fault.*)

screen_and_keyboard='console/(console|console_streams|fault_report|screen_[a-z_]*|terminal|typed_[a-z_]*|ending_signals|noted_window)\.hpp'
screen_and_printer='console/(console|fault_report|screen_target|printer_port|print_target|printer_target|held_printer|file_printer)\.hpp'
any_other_console='console/[a-z_]*\.hpp'

failed=0
declare -A reached
# Every project header `file` includes, itself or through another.
follow() {
  local included
  for included in $(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$1"); do
    [ -f "$included" ] || continue
    if [ -z "${reached[$included]:-}" ]; then
      reached[$included]=1
      follow "$included"
    fi
  done
}

# check SIDE_NAME FORBIDDEN_PATTERN FILES...
check() {
  local side=$1 forbidden=$2 file header
  shift 2
  # A pattern that matches nothing (files renamed) would let the check pass
  # without looking at anything.
  for file in "$@"; do
    if [ ! -f "$file" ]; then
      echo "no file of the $side matches $file"
      failed=1
      continue
    fi
    reached=()
    follow "$file"
    for header in "${!reached[@]}"; do
      [ "$header" = "$file" ] && continue
      [ "$header" = "${file%.cpp}.hpp" ] && continue
      if [[ $header =~ ^$forbidden$ ]]; then
        echo "$file ($side) reaches $header"
        failed=1
      fi
    done
  done
}

check "printer side" "$screen_and_keyboard" "${printer_side[@]}"
check "keyboard side" "$screen_and_printer" "${keyboard_side[@]}"
check "fault" "$any_other_console" "${fault[@]}"
exit $failed
