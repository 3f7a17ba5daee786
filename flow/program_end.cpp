#include "flow/program_end.hpp"

#include <exception>
#include <iostream>

#include "console/console.hpp"
#include "console/ending_signals.hpp"
#include "console/fatal_fault.hpp"
#include "console/fault_report.hpp"

int end_on_fault(Console& console, const FatalFault& fault, std::string_view program) {
  // Nobody would see the report or the wait for a key on a broken screen,
  // or on a terminal that has gone.
  if (fault.kind() == FaultKind::terminal_gone || console.screen_failed()) {
    std::cerr << program << ": " << fault.report_line() << '\n';
    return 1;
  }
  try {
    report_fatal_fault(console, fault, console.screen_is_terminal() ? nullptr : &std::cerr);
  } catch (const FatalFault& ended) {
    // Ctrl+C or a hang-up instead of the key: the signal ends the run.
    if (ended.kind() == FaultKind::signal) end_by_signal(ended.signal_number());
    std::cerr << program << ": " << fault.report_line() << '\n';
  } catch (const std::exception&) {
    std::cerr << program << ": " << fault.report_line() << '\n';
  }
  console.screen_failed();  // sends the report
  return 1;
}

int screen_status(Console& console, std::string_view program) {
  if (!console.screen_failed()) return 0;
  std::cerr << program << ": cannot write to the screen (standard output)\n";
  return 1;
}
