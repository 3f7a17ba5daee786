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
// while the next is being printed.
class PrinterTarget : public PrintTarget {
 public:
  explicit PrinterTarget(PrinterPort& port) : port_(port) {}
  ~PrinterTarget() override;
  PrinterTarget(const PrinterTarget&) = delete;
  PrinterTarget& operator=(const PrinterTarget&) = delete;

  int chars_on_line() const override { return column_; }
  // Sends a line not yet ended, then flushes the port (before a keyboard
  // read, after an activity, at the end of the run).
  void send_held();
  // Forgets the line not yet sent: the printout it belongs to is cancelled.
  void drop_held() {
    held_size_ = 0;
    column_ = 0;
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

  void hold(std::string_view bytes) {
    std::memcpy(held_.data() + held_size_, bytes.data(), bytes.size());
    held_size_ += bytes.size();
  }

  void send_held_line();
  // A text that reaches the end of the printer line, apart from the usual one.
  [[gnu::noinline]] void put_up_to_line_ends(std::string_view text);
};
