// RETIRE, the package's menu program: it starts the retirement planning
// module for the client in the current directory and takes it back.
#include <exception>
#include <iostream>
#include <string>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/standard_descriptors.hpp"
#include "console/terminal.hpp"
#include "flow/client_in_use.hpp"
#include "flow/command_line.hpp"
#include "flow/package_programs.hpp"
#include "flow/program_end.hpp"
#include "menu/menu_program.hpp"
#include "office/book_program.hpp"

namespace {

constexpr ProgramUsage usage{
    "RETIRE",
    "The VORNA main utilities menu, for the client whose files are in the\n"
    "current directory. It starts the retirement planning module retplan in\n"
    "its place (1 for this client, 2 for the demonstration with a sample\n"
    "client, 4 for the automatic presentation) and sets up the printer (3);\n"
    "5 leaves. The module comes back to this menu when it ends.\n"
    "\n"
    "Files in the current directory:\n"
    "  OPNS.CTR            the control file: read, and written for the module\n"
    "  RET1.DAT-RET10.DAT  the client's data, kept by the module\n"
    "  PRINTER.TXT         the printed pages, added by the module\n"
    "  PRINTOUTS/          a PDF copy of each printout, made by retplan-pdf\n"
    "  OPNS.LCK            the lock: one session at a time has the client\n"
    "\n"
    "Exit status: 0 after -h, --help, --version or leaving with 5 (a module\n"
    "started takes the run over); 1 after a fault that ends the run, when\n"
    "retplan cannot be found or started, or after leaving a client in use by\n"
    "another session; 2 for an unknown argument.\n"
    "\n"
    "The office's book of clients, a folder with a sub-folder for each client:\n"
    "  RETIRE --book [DIR]   the book's screen (DIR, or the settings' book)\n"
    "  RETIRE --review [--book DIR] [--csv FILE] [--yield X] [--inflation X]\n"
    "                 [--tax-bracket X]\n"
    "                        every client worked out from its saved data, as\n"
    "                        CSV, optionally with new economic assumptions;\n"
    "                        exit 1 when a client could not be read\n"
    "Settings: /etc/vorna/vorna.conf, then ~/.config/vorna/vorna.conf.\n"};

}  // namespace

int main(int argc, char** argv) {
  open_closed_standard_descriptors();
  if (auto status = run_book_program(argc, argv, std::cout, std::cerr)) return *status;
  if (auto status = handle_command_line(argc, argv, usage, std::cout, std::cerr)) return *status;
  // RETIRE prints nothing itself; a console needs a printer all the same.
  StringPrinter no_printer;
  Console console(standard_console_streams(), no_printer);
  MenuOutcome outcome;
  try {
    if (const auto left = open_client_session(console, usage.name)) return *left;
    outcome = run_menu_program(console);
  } catch (const FatalFault& fault) {
    return end_on_fault(console, fault.at_if_unplaced("main menu"), usage.name);
  } catch (const std::exception& fault) {
    return end_on_fault(console, FatalFault(std::string("Internal error: ") + fault.what(), "main menu"), usage.name);
  }
  if (int status = screen_status(console, usage.name); status != 0) return status;
  if (outcome == MenuOutcome::leave) return 0;
  const ProgramNotStarted failure = start_package_program(module_program_name);
  if (failure.program.empty())
    std::cerr << usage.name << ": retirement planning module " << module_program_name << " not found\n";
  else
    std::cerr << usage.name << ": " << start_failure_reason(failure) << '\n';
  return 1;
}
