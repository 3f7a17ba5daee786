#include "helpmod/help_module.hpp"

#include "flow/control_file.hpp"
#include "helpmod/help_menus.hpp"
#include "helpmod/questionnaire_print.hpp"

void run_help_module(HelpModuleState& help, Console& console) {
  // The main module has just written the control file; the help module
  // reads it afresh at every call and never writes it.
  read_control_file(help.ctl);
  if (help.ctl.module_request == 1) {
    print_questionnaire(help, console);
  } else {
    show_help_menu(help, console);
  }
}
