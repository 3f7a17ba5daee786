#include <iostream>
#include <unistd.h>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "data/session.hpp"
#include "flow/menu_program.hpp"
#include "flow/steps.hpp"

int main() {
  auto printer = make_file_printer("PRINTER.TXT");
  const bool screen_is_terminal = ::isatty(STDOUT_FILENO) != 0;
  Console console({std::cin, std::cout, ::isatty(STDIN_FILENO) != 0, screen_is_terminal}, *printer);
  Session session;
  try {
    run_module(session, console);
  } catch (const FatalFault& fault) {
    report_fatal_fault(console, fault, screen_is_terminal ? nullptr : &std::cerr);
    std::cout.flush();
    return 1;
  }
  std::cout.flush();
  start_menu_program();
  return 0;
}
