#pragma once

#include <sstream>
#include <string>

#include "console/console.hpp"
#include "support/printer_capture.hpp"

// A console over in-memory streams: typed lines in, screen bytes and printed
// bytes out.
struct ConsoleRig {
  explicit ConsoleRig(std::string typed = {}, bool keyboard_is_terminal = false, bool screen_is_terminal = false)
      : keyboard(std::move(typed)),
        console({keyboard, screen, keyboard_is_terminal, screen_is_terminal}, printer) {
    printer.attach(console);
  }

  std::string bytes() const { return screen.str(); }
  // Row n with its trailing blanks removed.
  std::string trimmed_row(int n) const {
    std::string r = console.row(n);
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
  }

  std::istringstream keyboard;
  std::ostringstream screen;
  PrinterCapture printer;
  Console console;
};

inline std::string repeated(char c, int count) { return std::string(std::size_t(count), c); }
