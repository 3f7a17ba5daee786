#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "console/console.hpp"

constexpr int printer_columns = 80;

// The printer as a print target; its column counts the printable characters
// already on the current printer line. A line is held until its line end and
// then sent to the port in one piece, so every finished line is on paper
// while the next is being printed. The print operations copy the usual text
// straight into the held line (PrintTarget's window), so only the line end
// and the 80th character come here.
class PrinterTarget : public PrintTarget {
 public:
  explicit PrinterTarget(PrinterPort& port) : port_(port) { open_window(); }
  ~PrinterTarget() override;
  PrinterTarget(const PrinterTarget&) = delete;
  PrinterTarget& operator=(const PrinterTarget&) = delete;

  int chars_on_line() const override { return column_ + int(written_into_line()); }
  // Sends a line not yet ended, then flushes the port (before a keyboard
  // read, after an activity, at the end of the run).
  void send_held();
  // Forgets the line not yet sent: the printout it belongs to is cancelled.
  void drop_held() {
    close_line();
    held_size_ = 0;
    column_ = 0;
    open_window();
  }
  PrinterPort& port() { return port_; }

 protected:
  void put_chars(std::string_view text) override;
  void put_line_end() override;

 private:
  PrinterPort& port_;
  int column_ = 0;
  // The line not yet sent: at most a printer line and its CR LF.
  std::array<char, printer_columns + 2> held_;
  std::size_t held_size_ = 0;

  void open_window() { open_line(held_.data() + held_size_, std::size_t(printer_columns - column_)); }
  void take_window() {
    const std::size_t written = close_line();
    held_size_ += written;
    column_ += int(written);
  }

  void hold(std::string_view bytes) {
    std::memcpy(held_.data() + held_size_, bytes.data(), bytes.size());
    held_size_ += bytes.size();
  }

  // The line end, with the window closed.
  void end_held_line();
  void send_held_line();
};
