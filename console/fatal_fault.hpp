#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

class Console;

// A device or file fault the module does not handle: the run ends with the
// fault's text and the place where it happened. Low-level code throws it
// with an empty place; the dispatch loop fills in the activity that ran.
class FatalFault : public std::runtime_error {
 public:
  explicit FatalFault(std::string text, std::string place = {})
      : std::runtime_error(text), text_(std::move(text)), place_(std::move(place)) {}

  const std::string& text() const { return text_; }
  const std::string& place() const { return place_; }
  FatalFault at(std::string place) const { return FatalFault(text_, std::move(place)); }
  // "Device fault in print_illustration", or the text alone without a place.
  std::string report_line() const { return place_.empty() ? text_ : text_ + " in " + place_; }

 private:
  std::string text_;
  std::string place_;
};

// Shows the fault line and "Hit any key to return to system", then waits for
// one key press (one line when the keyboard is not a terminal; end of input
// is fine here). When `error_log` is given (the screen is
// not a terminal), the fault line is also written there. The caller then ends
// the run with exit status 1.
void report_fatal_fault(Console& console, const FatalFault& fault, std::ostream* error_log);
