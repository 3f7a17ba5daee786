#include "helpmod/help_module.hpp"

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/fault_report.hpp"
#include "flow/control_file.hpp"
#include "helpmod/help_menus.hpp"
#include "helpmod/questionnaire_print.hpp"
#include "helpmod/titles.hpp"

namespace {

// The questionnaire's two pages, with the paper pause between them, are one
// printout: on a file or printer fault neither page stays in the printer
// file, the fault is shown, and the main module comes back with its work.
void print_questionnaire_whole(HelpModuleState& help, Console& console) {
  console.begin_printout();
  try {
    print_questionnaire(help, console);
    console.flush_printer();
    console.end_printout();
  } catch (const FatalFault& fault) {
    // However the print ends (a fault, Ctrl+C or a hang-up at the page-2
    // prompt, the end of the answers), page 1 does not stay alone.
    const bool taken_back = console.cancel_printout();
    // Any fault but a file's ends the run.
    if (!fault.is_file_fault()) throw;
    report_fault_and_go_on(console, taken_back ? fault : fault.with_note(torn_printout_note));
    return_to_module(console);
  }
}

}  // namespace

void run_help_module(HelpModuleState& help, Console& console) {
  // The main module has just written the control file; the help module
  // reads it afresh at every call and never writes it.
  read_control_file(help.ctl);
  if (help.ctl.module_request == ModuleRequest::questionnaire) {
    print_questionnaire_whole(help, console);
  } else {
    show_help_menu(help, console);
  }
}
