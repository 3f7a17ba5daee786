#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "console/print_target.hpp"
#include "console/held_printer.hpp"
#include "console/printer_port.hpp"

constexpr int printer_columns = 80;

// The printer as a print target; its column counts the printable characters
// already on the current printer line. A line is held until its line end and
// then sent to the port in one piece, so every finished line is on paper
// while the next is being printed. The print operations copy the usual text
// straight into the held line (PrintTarget's window), so only the line end
// and the 80th character come here.
//
// Over the program's held port (the lines wait there until the console
// flushes it) each line is written straight into the port's held bytes, and
// its line end only tells the port how long it is.
class PrinterTarget : public PrintTarget {
 public:
  explicit PrinterTarget(PrinterPort& port) : port_(port), held_port_(dynamic_cast<HeldPrinterPort*>(&port)) {
    start_line();
    open_window();
  }
  ~PrinterTarget() override;
  PrinterTarget(const PrinterTarget&) = delete;
  PrinterTarget& operator=(const PrinterTarget&) = delete;

  int chars_on_line() const override { return column_ + int(written_into_line()); }
  // Sends a line not yet ended, then flushes the port (before a keyboard
  // read, after an activity, at the end of the run). That comes several
  // times an answer, most often with nothing printed since the last time:
  // the test for that is inline, and costs the caller no call.
  void send_held() {
    if (written_into_line() != 0 || held_size_ != 0 || port_has_lines_) send_what_is_held();
  }
  // Forgets the line not yet sent: the printout it belongs to is cancelled.
  void drop_held() {
    close_line();
    held_size_ = 0;
    column_ = 0;
    start_line();
    open_window();
  }
  PrinterPort& port() { return port_; }

 protected:
  void put_chars(std::string_view text) override;
  void put_line_end() override;

 private:
  static constexpr std::size_t most_line_bytes = printer_columns + 2;  // a printer line and its CR LF

  PrinterPort& port_;
  HeldPrinterPort* const held_port_;  // the same port when it holds lines, else null
  int column_ = 0;
  // The line not yet sent: in the room the held port lent for it, or here
  // when the port is of another kind or has no room left.
  char* line_ = nullptr;
  std::size_t held_size_ = 0;
  // Lines sent to the port since its last flush.
  bool port_has_lines_ = false;
  std::array<char, most_line_bytes> own_line_;

  // Where the next line is written; only with nothing of a line held.
  void start_line() {
    char* room = held_port_ != nullptr ? held_port_->room_for_line(most_line_bytes) : nullptr;
    line_ = room != nullptr ? room : own_line_.data();
  }
  void open_window() { open_line(line_ + held_size_, std::size_t(printer_columns - column_)); }
  void take_window() {
    const std::size_t written = close_line();
    held_size_ += written;
    column_ += int(written);
  }

  void hold(std::string_view bytes) {
    std::memcpy(line_ + held_size_, bytes.data(), bytes.size());
    held_size_ += bytes.size();
  }

  // The line end, with the window closed.
  void end_held_line();
  void send_what_is_held();
  void send_held_line();
};
