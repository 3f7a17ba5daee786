#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "console/printer_port.hpp"

// Printed lines held on their way to a printer port that writes each send
// at once (the printer file: a write and a flush each), and passed on in one
// send when the console flushes the port: before every keyboard read, after
// every activity of the module and when the run ends. A page thus costs one
// write instead of one per line, and everything printed is in the file
// before the adviser is asked anything.
//
// The printer target writes each line straight into the held bytes instead
// of sending it: the port lends it the room after them, and the line is held
// at its line end without a copy or a virtual call.
class HeldPrinterPort : public PrinterPort {
 public:
  explicit HeldPrinterPort(PrinterPort& device) : device_(device) {}
  ~HeldPrinterPort() override;
  HeldPrinterPort(const HeldPrinterPort&) = delete;
  HeldPrinterPort& operator=(const HeldPrinterPort&) = delete;

  void send(std::string_view bytes) override;
  void flush() override;
  void begin_printout() override { device_.begin_printout(); }
  void end_printout() override { device_.end_printout(); }
  // What is still held never reaches the device.
  bool cancel_printout() override {
    held_size_ = 0;
    return device_.cancel_printout();
  }

  // Room for a line of up to `size` bytes straight after the held ones, or
  // null when there is less left (that line is then sent as usual).
  char* room_for_line(std::size_t size) {
    return most_held - held_size_ >= size ? held_.data() + held_size_ : nullptr;
  }
  // Holds a line written into the room lent for it. A flush or a cancel in
  // between only drops held bytes and never writes over the room, so the
  // line is still where it was written, if no longer right after the rest.
  void hold_written_line(std::string_view line) {
    char* end = held_.data() + held_size_;
    if (line.data() != end) std::memmove(end, line.data(), line.size());
    held_size_ += line.size();
  }

 private:
  // A long print run between two keyboard reads goes out in pieces of this size.
  static constexpr std::size_t most_held = 64 * 1024;

  PrinterPort& device_;
  // A plain array: every printed line is copied here once.
  std::array<char, most_held> held_;
  std::size_t held_size_ = 0;
};
