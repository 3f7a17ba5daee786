#include "console/held_printer.hpp"

#include "console/fatal_fault.hpp"

HeldPrinterPort::~HeldPrinterPort() {
  try {
    flush();
  } catch (const FatalFault&) {
    // The run is ending anyway; a port that fails now has nothing to report to.
  }
}

void HeldPrinterPort::send(std::string_view bytes) {
  held_.append(bytes);
  if (held_.size() >= most_held) flush();
}

void HeldPrinterPort::flush() {
  if (held_.empty()) return;
  // Dropped before it is sent: after a fault nothing goes out twice.
  std::string bytes;
  bytes.swap(held_);
  device_.send(bytes);
  // The buffer's room is kept for the next page.
  bytes.clear();
  held_.swap(bytes);
}
