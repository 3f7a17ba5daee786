// The line printer: CR LF line ends and nothing else, so the page layouts
// hold on any printer, spooler or file.
#include "console/printer_target.hpp"

#include <string_view>

#include "console/fatal_fault.hpp"

PrinterTarget::~PrinterTarget() {
  try {
    send_held();
  } catch (const FatalFault&) {
    // The run is ending anyway; a port that fails now has nothing to report to.
  }
}

// A text that reaches the end of the printer line: the print operations
// copy any shorter one into the held line themselves.
void PrinterTarget::put_chars(std::string_view text) {
  take_window();
  while (!text.empty()) {
    const std::string_view run = text.substr(0, std::size_t(printer_columns - column_));
    hold(run);
    column_ += int(run.size());
    text.remove_prefix(run.size());
    // The printer breaks the line itself after the 80th character; sending the
    // line end at once keeps its column and ours the same.
    if (column_ == printer_columns) end_held_line();
  }
  open_window();
}

void PrinterTarget::put_line_end() {
  take_window();
  end_held_line();
  open_line(line_, printer_columns);  // a new line, empty and sent
}

void PrinterTarget::end_held_line() {
  hold("\r\n");
  column_ = 0;
  send_held_line();
}

void PrinterTarget::send_what_is_held() {
  take_window();
  send_held_line();
  open_window();
  // The flush gives the held port all its room again, and the line being
  // written is then no longer right after the held bytes: its line end moves
  // it there, one short copy a flush instead of more work at every keyboard
  // read.
  port_has_lines_ = false;
  port_.flush();
}

void PrinterTarget::send_held_line() {
  if (held_size_ == 0) return;
  // Dropped before sending: after a fault nothing is sent twice.
  const std::string_view line(line_, held_size_);
  held_size_ = 0;
  port_has_lines_ = true;
  if (line_ != own_line_.data()) {
    held_port_->hold_written_line(line);
  } else {
    port_.send(line);
  }
  start_line();  // never where the line just held is
}
