#pragma once

// The printer side's lowest piece: where the printed bytes go. The program
// appends to PRINTER.TXT (console/file_printer.hpp); tests collect them in
// memory (console/string_printer.hpp).

#include <string_view>

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Throws FatalFault when the bytes cannot be sent; the printer file's
  // faults are file faults with the system's reason ("Disk full (PRINTER.TXT)").
  virtual void send(std::string_view bytes) = 0;
  // Passes on whatever the port holds; a port that sends at once has nothing
  // to do. The console calls it before every keyboard read.
  virtual void flush() {}
  // A printout (one activity's pages) is all or nothing: begin_printout()
  // marks where it starts, end_printout() keeps it, and cancel_printout()
  // takes back whatever of it was sent, so the next printout never follows
  // a torn page. False when what was sent could not be taken back.
  virtual void begin_printout() {}
  virtual void end_printout() {}
  virtual bool cancel_printout() { return true; }
};
