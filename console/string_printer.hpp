#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/printer_port.hpp"

// A printer port that keeps the printed bytes in memory, for sessions run
// in-process. Apart from the printer port, so that the printer target's
// file, which cannot know what port it is given, does not see it either:
// the compiler would guess every send to be this one's.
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
