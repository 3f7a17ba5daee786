#include "console/fault_report.hpp"

#include <ostream>
#include <string>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/printable_text.hpp"

// A fault's text may hold what came from outside (a name, a system's
// message): its controls are shown as "?".
void report_fatal_fault(Console& console, const FatalFault& fault, std::ostream* error_log) {
  if (console.cursor_column() != 1) console.end_line();
  const std::string line = printable_text(fault.report_line());
  console.print_line(line);
  console.print_line("Hit any key to return to system");
  if (error_log) *error_log << line << '\n';
  // End of input is as good as a key here: the run ends either way.
  console.read_any_key();
}

void report_fault_and_go_on(Console& console, const FatalFault& fault) {
  if (console.cursor_column() != 1) console.end_line();
  console.print_line(printable_text(fault.text()));
  for (const std::string& note : fault.notes()) console.print_line(printable_text(note));
  console.print_line("Hit any key to continue");
  console.read_any_key();
}
