#pragma once

#include "console/console.hpp"

constexpr int printer_columns = 80;

// The printer as a print target; its column counts the printable characters
// already on the current printer line.
class PrinterTarget : public PrintTarget {
 public:
  explicit PrinterTarget(PrinterPort& port) : port_(port) {}
  int chars_on_line() const override { return column_; }

 protected:
  void put_char(char c) override;
  void put_line_end() override;

 private:
  PrinterPort& port_;
  int column_ = 0;
};
