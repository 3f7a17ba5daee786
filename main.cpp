#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <ostream>
#include <string>
#include <unistd.h>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/held_printer.hpp"
#include "console/screen_stream.hpp"
#include "data/session.hpp"
#include "flow/menu_program.hpp"
#include "flow/steps.hpp"

namespace {

int end_with_fault(Console& console, const FatalFault& fault, bool screen_is_terminal) {
  try {
    report_fatal_fault(console, fault, screen_is_terminal ? nullptr : &std::cerr);
    console.flush();
  } catch (const std::exception&) {
    std::cerr << fault.report_line() << '\n';  // the screen itself failed
  }
  std::cout.flush();
  return 1;
}

}  // namespace

int main() {
  // A file size limit then fails the write, which the fatal-fault report
  // names, instead of killing the run without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  auto printer_file = make_file_printer("PRINTER.TXT");
  HeldPrinterPort printer(*printer_file);
  const bool screen_is_terminal = ::isatty(STDOUT_FILENO) != 0;
  // Standard output takes each held screen whole: fully buffered with room
  // for the most the screen stream sends at once, also on a terminal (where
  // it would be written line by line), and flushed by the screen stream
  // itself. The C library sizes a buffer it allocates itself by the device,
  // so the buffer is given.
  static char stdout_buffer[2 * ScreenStreamBuffer::most_held];
  std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);
  ScreenStreamBuffer held_screen_bytes(std::cout);
  std::ostream screen(&held_screen_bytes);
  Console console({std::cin, screen, ::isatty(STDIN_FILENO) != 0, screen_is_terminal}, printer);
  Session session;
  try {
    run_module(session, console);
    // The menu program takes the process over: nothing held may be left behind.
    console.flush();
  } catch (const FatalFault& fault) {
    return end_with_fault(console, fault, screen_is_terminal);
  } catch (const std::exception& fault) {
    return end_with_fault(console, FatalFault(std::string("Internal error: ") + fault.what()), screen_is_terminal);
  }
  std::cout.flush();
  start_menu_program();
  return 0;
}
