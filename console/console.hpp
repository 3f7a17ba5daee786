#pragma once

// The console services: the only way to the screen, the keyboard and the
// printer. They take their streams from the caller, so a test can drive a
// whole session in-process and read back the 24 x 80 screen and the printed
// lines.
//
// Screen: a 24 x 80 model with a cursor (line 1-24, column 1-80, and a
// line-full state after column 80 has been written) that scrolls at the
// bottom. Every byte is also written to the screen stream: a clear screen is
// ESC [H ESC [2J on a terminal and a single form feed otherwise (or on a
// terminal that takes no escape sequences), and the
// service writes its own line end wherever the model breaks a line, so the
// layout is the same on a terminal of any width. The text goes to the stream
// in runs, and the stream is flushed before every keyboard read; the program
// holds its screen stream in one buffer (console/screen_stream.hpp), so a
// screen and its prompt leave in one write.
//
// Printer: lines ended by CR LF, an automatic line end after the 80th
// printable character, no other control codes. Each line goes to the
// printer port in one piece at its line end; a line still open is sent, and
// the port flushed, before every keyboard read and at flush_printer().

#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "console/console_streams.hpp"
#include "console/print_target.hpp"
#include "console/printer_port.hpp"
#include "console/string_printer.hpp"  // the port of the sessions run in-process

class Console {
 public:
  Console(ConsoleStreams streams, PrinterPort& printer);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // The screen is the default target of every print operation ...
  PrintTarget& screen() { return *screen_; }
  // ... and this is the to-printer choice for one print operation.
  PrintTarget& printer();

  void clear_screen();
  void print_text(std::string_view text, bool line_end = false) { screen().print_text(text, line_end); }
  void print_line(std::string_view text) { screen().print_line(text); }
  void print_number(float value, bool line_end = false) { screen().print_number(value, line_end); }
  void move_to_column(int n) { screen().move_to_column(n); }
  void print_formatted(const Picture& picture, std::initializer_list<float> values, bool line_end = false) {
    screen().print_formatted(picture, values, line_end);
  }
  void end_line() { screen().end_line(); }

  // Prompt, one typed line, re-asked until valid. Return alone gives 0.
  // End of input throws FatalFault::input_past_end(), a terminal that reads
  // no more FatalFault::terminal_gone() (Ctrl+D there is only a key), and a
  // signal that asked the run to end (console/ending_signals.hpp)
  // FatalFault::ended_by_signal(), also from read_any_key(). When keyboard and
  // screen are both a terminal, the line is read key by key and shown by
  // the console itself (console/typed_keys.hpp); otherwise as the stream
  // gives it.
  float read_number(std::string_view prompt);
  std::string read_text(std::string_view prompt);
  // One line, whatever it holds; false at end of input. For "hit any key".
  bool read_any_line();
  // One key press without Return on a terminal keyboard; one line otherwise.
  // False at end of input.
  bool read_any_key();

  // Sends any printer line still open and flushes the printer port, so that
  // a printer fault shows in the activity that printed.
  void flush_printer();
  // One printout, all or nothing (see PrinterPort). Cancelling also drops
  // the printer line not yet sent; false when the port could not take back
  // what it had sent.
  void begin_printout();
  void end_printout();
  bool cancel_printout();
  // The same, and flushes the screen stream. Before the program hands over
  // to another one or ends; the keyboard reads do both themselves.
  void flush();

  // The screen model: row 1-24 as 80 characters, blank-padded.
  std::string row(int line) const;
  // All 24 rows with trailing blanks removed, each followed by "\n".
  std::string screen_text() const;
  int cursor_line() const;
  // 1-80, or 81 in the line-full state after column 80 has been written.
  int cursor_column() const;
  bool screen_is_terminal() const;
  // Whether the answers are typed at a terminal (not a file or a pipe).
  bool keyboard_is_terminal() const;
  // Sends what the screen stream holds; true when the stream has failed.
  bool screen_failed();

  // The program of the package that files a PDF copy of every printout
  // (flow/printout_copy.hpp). None unless the program names one, so that
  // sessions run in-process print to the printer port alone.
  void set_printout_copy_program(std::string name);
  const std::string& printout_copy_program() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  PrintTarget* screen_;  // the screen target in impl_, reached without a call for every print
};
