#include "console/fatal_fault.hpp"

#include <ostream>

#include "console/console.hpp"

void report_fatal_fault(Console& console, const FatalFault& fault, std::ostream* error_log) {
  if (console.cursor_column() != 1) console.end_line();
  console.print_line(fault.report_line());
  console.print_line("Hit any key to return to system");
  if (error_log) *error_log << fault.report_line() << '\n';
  // End of input is as good as a key here: the run ends either way.
  console.read_any_key();
}

void report_fault_and_go_on(Console& console, const FatalFault& fault) {
  if (console.cursor_column() != 1) console.end_line();
  console.print_line(fault.text());
  for (const std::string& note : fault.notes()) console.print_line(note);
  console.print_line("Hit any key to continue");
  console.read_any_key();
}
