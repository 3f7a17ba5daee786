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

#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_text.hpp"
#include "console/picture.hpp"

// Where the printed bytes go. The program appends to PRINTER.TXT; tests
// collect them in memory.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Throws FatalFault when the bytes cannot be sent; the printer file's
  // faults are file faults with the system's reason ("Disk full (PRINTER.TXT)").
  virtual void send(std::string_view bytes) = 0;
  // Passes on whatever the port holds; a port that sends at once has nothing
  // to do. The console calls it before every keyboard read.
  virtual void flush() {}
  // A printout (one activity's pages) is all or nothing: begin_printout()
  // marks where it starts, end_printout() keeps it, and cancel_printout()
  // takes back whatever of it was sent, so the next printout never follows
  // a torn page. False when what was sent could not be taken back.
  virtual void begin_printout() {}
  virtual void end_printout() {}
  virtual bool cancel_printout() { return true; }
};

// Appends to a file, flushing every write so that what was sent stays
// printed if the run dies. The file is opened on the first write only: a
// plain name in the held client folder (or a path from it), by the rules of
// every client file (data/client_file.hpp); a FIFO is refused, never waited
// on.
std::unique_ptr<PrinterPort> make_file_printer(std::string path);

class StringPrinter : public PrinterPort {
 public:
  void send(std::string_view bytes) override { bytes_.append(bytes); }
  void begin_printout() override { printout_start_ = bytes_.size(); }
  bool cancel_printout() override {
    bytes_.resize(printout_start_);
    return true;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::size_t printout_start_ = 0;
};

// One output device as the print operations see it.
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;

  // Fit rule, then the text; an empty text with a line end gives an empty line.
  void print_text(std::string_view text, bool line_end = false) {
    // A text shorter than the room left fits whatever the fit rule says.
    if (text.size() < line_room_)
      put_into_line(text);
    else
      print_text_the_long_way(text);
    if (line_end) put_line_end();
  }
  // The text, then a line end.
  void print_line(std::string_view text) { print_text(text, true); }
  // Fit rule, then the free-format text of the value (sign place, digits,
  // space): the usual text made in a room here, where it is printed.
  void print_number(float value, bool line_end = false) {
    FieldRoom room;
    if (const std::optional<std::string_view> text = free_format_text(room, value))
      print_text(*text, line_end);
    else
      print_number_the_long_way(value, line_end);
  }
  // Spaces up to column n (1-based), after a line end when already past it.
  void move_to_column(int n);
  // Each value through the picture, the picture used again from its start
  // for every further value. Here, so that the one to three values of a
  // screen line are a field each where they are printed, without a loop.
  void print_formatted(const Picture& picture, std::initializer_list<float> values, bool line_end = false) {
    for (float value : values) {
      // The usual field, known to fit before it is written, goes straight
      // into the line's window.
      if (picture.fitting_length < line_room_ && put_fitting_field(line_next_, picture, value)) {
        line_next_ += picture.fitting_length;
        line_room_ -= picture.fitting_length;
      } else {
        print_field_the_long_way(picture, value);
      }
    }
    if (line_end) put_line_end();
  }
  void end_line() { put_line_end(); }

  // Characters already on the current line (0-80).
  virtual int chars_on_line() const = 0;

 protected:
  static constexpr int line_width = 80;

  // The current line as the print operations write into it: where its next
  // character goes and how many characters it takes before the device has
  // work of its own (breaking the line, the screen's line-full state,
  // sending). Most texts are shorter than that and go straight in, with one
  // copy and no call to the device; the rest take put_chars. A device opens
  // the window after its own work, always with the room its line has left
  // (line_width - chars_on_line()), and closes it before any, taking in what
  // was written. A device that must have every character at once leaves it
  // shut: no room, so every text is the device's.
  void open_line(char* next, std::size_t room) {
    line_opened_at_ = line_next_ = next;
    line_room_ = room;
  }
  // Characters written into the window since it was opened.
  std::size_t written_into_line() const { return std::size_t(line_next_ - line_opened_at_); }
  std::size_t close_line() {
    const std::size_t written = written_into_line();
    open_line(nullptr, 0);
    return written;
  }

  // Printable characters, broken where the device's lines end; no fit rule.
  void put_text(std::string_view text) {
    if (text.size() < line_room_)
      put_into_line(text);
    else
      put_chars(text);
  }
  // The device's own way for any text; it closes the window first.
  virtual void put_chars(std::string_view text) = 0;
  virtual void put_line_end() = 0;

 private:
  std::string number_text_;  // reused for every number, so none allocates
  char* line_next_ = nullptr;
  std::size_t line_room_ = 0;
  const char* line_opened_at_ = nullptr;

  void put_into_line(std::string_view text) {
    std::memcpy(line_next_, text.data(), text.size());
    line_next_ += text.size();
    line_room_ -= text.size();
  }
  void print_text_the_long_way(std::string_view text);
  // A number the usual text does not show.
  [[gnu::noinline]] void print_number_the_long_way(float value, bool line_end);
  // A field near the line's end or not of the usual kind.
  [[gnu::noinline]] void print_field_the_long_way(const Picture& picture, float value);
};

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
