#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <ostream>
#include <string>

#include "console/console.hpp"
#include "console/ending_signals.hpp"
#include "console/fatal_fault.hpp"
#include "console/file_printer.hpp"
#include "console/standard_descriptors.hpp"
#include "console/held_printer.hpp"
#include "console/screen_stream.hpp"
#include "console/terminal.hpp"
#include "data/session.hpp"
#include "flow/client_in_use.hpp"
#include "flow/command_line.hpp"
#include "flow/package_programs.hpp"
#include "flow/printout_copy.hpp"
#include "flow/program_end.hpp"
#include "flow/steps.hpp"

namespace {

constexpr ProgramUsage usage{
    "retplan",
    "The VORNA retirement planning module, for the client whose files are in\n"
    "the current directory. The menu program RETIRE normally starts it; where\n"
    "there is no OPNS.CTR it runs the demonstration with a sample client. On\n"
    "leaving it starts RETIRE in its place.\n"
    "\n"
    "Files in the current directory:\n"
    "  OPNS.CTR            the control file: read at the start, written back\n"
    "  RET1.DAT-RET5.DAT   the client's saved data, written by option 5\n"
    "  RET6.DAT-RET10.DAT  the working copy, while the help module runs\n"
    "  PRINTER.TXT         every printed page is added at its end\n"
    "  PRINTOUTS/          a PDF copy of each printout, made by retplan-pdf\n"
    "  OPNS.LCK            the lock: one session at a time has the client\n"
    "  RECOVERY.DAT        unsaved work, kept until it is saved or left with 3\n"
    "\n"
    "Exit status: 0 after -h, --help or --version, and after leaving when no\n"
    "RETIRE is found (otherwise RETIRE takes the run over); 1 after a fault\n"
    "that ends the run, a RETIRE that cannot start, or leaving a client in use\n"
    "by another session; 2 for an unknown argument.\n"};

}  // namespace

int main(int argc, char** argv) {
  open_closed_standard_descriptors();
  if (auto status = handle_command_line(argc, argv, usage, std::cout, std::cerr)) return *status;
  // A file size limit then fails the write, which the fatal-fault report
  // names, instead of killing the run without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // Ctrl+C, a hang-up or a kill end the run at the next wait for the
  // keyboard, after the unsaved work is kept (flow/recovery_copy.hpp).
  catch_ending_signals();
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
  // Every printout also goes to the client's folder as a PDF file.
  console.set_printout_copy_program(printout_copy_program_name);
  Session session;
  try {
    if (const auto left = open_client_session(console, usage.name)) return *left;
    run_module(session, console);
    // The menu program takes the process over: nothing held may be left behind.
    console.flush();
  } catch (const FatalFault& fault) {
    if (fault.kind() == FaultKind::signal) {
      // The terminal's settings are back already; the signal's own action
      // ends the run, as the shell expects.
      console.screen_failed();
      end_by_signal(fault.signal_number());
    }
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
