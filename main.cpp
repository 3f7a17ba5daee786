#include <exception>
#include <iostream>
#include <string>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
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
  auto printer = make_file_printer("PRINTER.TXT");
  Console console(standard_console_streams(), *printer);
  Session session;
  try {
    run_module(session, console);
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
