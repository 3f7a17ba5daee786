#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <ostream>
#include <string>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/held_printer.hpp"
#include "console/screen_stream.hpp"
#include "console/terminal.hpp"
#include "data/session.hpp"
#include "flow/command_line.hpp"
#include "flow/package_programs.hpp"
#include "flow/program_end.hpp"
#include "flow/steps.hpp"

namespace {

constexpr ProgramUsage usage{
    "retplan",
    "The VORNA retirement planning module, for the client whose data are in the\n"
    "current directory: the control file OPNS.CTR (written by the menu program\n"
    "RETIRE, which normally starts this module), the data files RET1.DAT to\n"
    "RET10.DAT, and the printed pages, appended to PRINTER.TXT. Without OPNS.CTR\n"
    "it runs the demonstration. On leaving it starts RETIRE in its place.\n"};

}  // namespace

int main(int argc, char** argv) {
  if (auto status = handle_command_line(argc, argv, usage, std::cout, std::cerr)) return *status;
  // A file size limit then fails the write, which the fatal-fault report
  // names, instead of killing the run without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  auto printer_file = make_file_printer("PRINTER.TXT");
  HeldPrinterPort printer(*printer_file);
  // The held screen goes to standard output's descriptor in one write(),
  // on a terminal as on a pipe, with no second buffer in between; nothing
  // else writes to standard output while the console runs.
  ScreenStreamBuffer held_screen_bytes(STDOUT_FILENO);
  std::ostream screen(&held_screen_bytes);
  const ConsoleStreams standard = standard_console_streams();
  ConsoleStreams streams{standard.keyboard, screen, standard.keyboard_is_terminal, standard.screen_is_terminal,
                         standard.keyboard_fd, standard.dumb_terminal};
  Console console(streams, printer);
  Session session;
  try {
    run_module(session, console);
    // The menu program takes the process over: nothing held may be left behind.
    console.flush();
  } catch (const FatalFault& fault) {
    return end_on_fault(console, fault, usage.name);
  } catch (const std::exception& fault) {
    return end_on_fault(console, FatalFault(std::string("Internal error: ") + fault.what()), usage.name);
  }
  // The control file already says the module has returned; a broken screen
  // still must not look like a run that went well.
  if (int status = screen_status(console, usage.name); status != 0) return status;
  const ProgramNotStarted failure = start_package_program(menu_program_name);
  if (failure.program.empty()) {
    std::cerr << usage.name << ": menu program " << menu_program_name << " not found; the module has ended\n";
    return 0;
  }
  std::cerr << usage.name << ": " << start_failure_reason(failure) << '\n';
  return 1;
}
