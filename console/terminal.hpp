#pragma once

#include <csignal>
#include <string>
#include <string_view>
#include <termios.h>

#include "console/console_streams.hpp"

// What the console needs to know about the real terminal, and the one place
// where it reads the keyboard other than through the keyboard stream.

// A terminal that takes no escape sequences: TERM unset, empty or "dumb".
// Its screen is cleared with a form feed.
bool is_dumb_terminal(const char* term);

// The terminal `fd` sending every key as it is pressed, without echo, for as
// long as this lives; the console shows the keys itself. Its settings are
// put back when this ends, also when the run is ended by a signal (Ctrl+C,
// a hang-up, a kill: at once, or where the run only marks those signals,
// when the wait they cut short has returned), and before the program stops
// for Ctrl+Z; on taking up again the keys are switched back on. One at a time.
class KeyByKeyTerminal {
 public:
  explicit KeyByKeyTerminal(int fd);
  ~KeyByKeyTerminal();
  KeyByKeyTerminal(const KeyByKeyTerminal&) = delete;
  KeyByKeyTerminal& operator=(const KeyByKeyTerminal&) = delete;

  // False when `fd` is no terminal: nothing was changed.
  bool active() const { return active_; }

  enum class Event {
    key,           // one byte typed
    end_of_input,  // the terminal has gone (hang-up) or gives no more
    redraw,        // the program was stopped and taken up again, or the window resized
    quiet,         // nothing typed within the time asked for
    ending,        // a signal has asked the run to end (console/ending_signals.hpp)
  };
  // Waits for the next key; with `within_ms` of 0 or more, no longer than that.
  Event next(char& key, int within_ms = -1);
  // Drops what is typed and not yet read: the rest of the sequence of a key
  // that was taken by its first byte only.
  void drop_typed_ahead();

 private:
  void switch_off();
  void put_back();

  int fd_;
  bool active_ = false;
  struct termios original_;  // read only while active_, which taking it sets
  sigset_t mask_before_ {};
  // The actions before: the four ending signals (Ctrl+C, Ctrl+\, a kill,
  // a hang-up), then Ctrl+Z, taking up again and a resized window.
  struct sigaction previous_[7] {};
};

// A terminal read line by line (the screen goes elsewhere) with its end of
// file key (Ctrl+D) switched off for as long as this lives, so that the key
// is a character of the line like any other and no end of the answers.
// Only where the run marks the ending signals (console/ending_signals.hpp):
// a signal then never ends the run before the setting is put back.
class EndOfFileKeyOff {
 public:
  // Inline, as it stands around every typed line: a keyboard that is no
  // terminal (fd -1) costs a test and nothing more.
  explicit EndOfFileKeyOff(int fd) : fd_(fd) {
    if (fd >= 0) switch_off();
  }
  ~EndOfFileKeyOff() {
    if (active_) put_back();
  }
  EndOfFileKeyOff(const EndOfFileKeyOff&) = delete;
  EndOfFileKeyOff& operator=(const EndOfFileKeyOff&) = delete;
  // Whether the key was switched off: the keyboard is a terminal.
  bool active() const { return active_; }

 private:
  void switch_off();
  void put_back();

  int fd_;
  bool active_ = false;
  struct termios original_;  // read only while active_, which taking it sets
};

// The terminal window's size; zeros when `fd` is no terminal or the size is
// not known.
struct WindowSize {
  int columns = 0;
  int lines = 0;
  bool operator==(const WindowSize&) const = default;
};
WindowSize window_size(int fd);

// One line, cut to the window's width, that says it is too small for the
// screen; empty when the window holds the 80 x 24 text area, or its size is
// not known.
std::string small_window_note(WindowSize size);

// The program's console streams: standard input and output, with what the
// process's terminal (if any) needs.
ConsoleStreams standard_console_streams();
