#pragma once

#include <string>

#include "console/console.hpp"

// The printer of a console under test. The console holds a printer line
// until its line end; reading the capture first sends what is held, so a
// test sees everything printed so far.
class PrinterCapture : public StringPrinter {
 public:
  void attach(Console& console) { console_ = &console; }
  const std::string& bytes() const {
    if (console_) console_->flush();
    return StringPrinter::bytes();
  }

 private:
  Console* console_ = nullptr;
};
