#pragma once

#include <iosfwd>

// The streams the console reads the answers from and writes the screen to,
// with what it must know about them: the program's own are
// standard_console_streams() (console/terminal.hpp), a test's are in memory.
struct ConsoleStreams {
  std::istream& keyboard;
  std::ostream& screen;
  bool keyboard_is_terminal = false;
  bool screen_is_terminal = false;
  // The descriptor behind `keyboard`, for reading a terminal key by key
  // (answers, the single key press of "Hit any key") and for its window
  // size; -1 when there is none.
  int keyboard_fd = -1;
  // A terminal that takes no escape sequences: the screen is cleared with a
  // form feed there too.
  bool dumb_terminal = false;
};
