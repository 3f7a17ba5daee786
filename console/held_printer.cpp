#include "console/held_printer.hpp"

#include <cstring>

#include "console/fatal_fault.hpp"

HeldPrinterPort::~HeldPrinterPort() {
  try {
    flush();
  } catch (const FatalFault&) {
    // The run is ending anyway; a port that fails now has nothing to report to.
  }
}

void HeldPrinterPort::send(std::string_view bytes) {
  if (bytes.size() > most_held - held_size_) {
    flush();
    // More than the buffer holds: straight on, after what was held.
    if (bytes.size() > most_held) return device_.send(bytes);
  }
  std::memcpy(held_.data() + held_size_, bytes.data(), bytes.size());
  held_size_ += bytes.size();
}

void HeldPrinterPort::flush() {
  if (held_size_ == 0) return;
  // Dropped before it is sent: after a fault nothing goes out twice.
  const std::string_view bytes(held_.data(), held_size_);
  held_size_ = 0;
  device_.send(bytes);
}
