#pragma once

#include <iosfwd>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"

// How the console shows a fault to the adviser.

// Shows the fault line and "Hit any key to return to system", then waits for
// one key press (one line when the keyboard is not a terminal; end of input
// is fine here). When `error_log` is given (the screen is
// not a terminal), the fault line is also written there. The caller then ends
// the run with exit status 1.
void report_fatal_fault(Console& console, const FatalFault& fault, std::ostream* error_log);

// A file or printer fault that the run survives: the fault's text and its
// notes, then "Hit any key to continue" and one key press (end of input is
// fine here; the next question meets it). The caller then goes back to the
// screen the adviser came from, with everything in memory as it was.
void report_fault_and_go_on(Console& console, const FatalFault& fault);
