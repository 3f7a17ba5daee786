#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"

// A printer port that keeps each send as one piece, and can be made to fail.
class RecordingPort : public PrinterPort {
 public:
  std::vector<std::string> sends;
  bool failing = false;
  void send(std::string_view bytes) override {
    if (failing) throw FatalFault("Device fault");
    sends.emplace_back(bytes);
  }
};
