/*
 * Each way out of the module does its saving, then returns the step to run next instead of calling
 * it. Leaving passes through the exit step, which writes the control file before the menu program
 * starts; the help module is called directly and the module then starts afresh.
 */
#include "flow/leaving.hpp"

#include "console/screen_frames.hpp"
#include "data/analysis_mode.hpp"
#include "data/data_files.hpp"
#include "flow/control_file.hpp"
#include "helpmod/help_module.hpp"

Step leave_module(Session& s, Console& console, OnLeaving leaving) {
  if (leaving == OnLeaving::save && !demonstration_mode(s)) save_analysis(s, console);
  return Step::exit_to_menu;
}

Step exit_to_menu(Session& s, Console& console) {
  show_wait_notice(console, "-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----");
  s.ctl.module_request = ModuleRequest::returning;
  write_control_file(s.ctl);
  return Step::start_menu_program;
}

Step hand_over_to_second_module(Session& s, Console& console, ModuleRequest request) {
  s.state.single_item_edit = 0;
  s.ctl.analysis_mode = analysis_mode_of_layout(s);
  if (request == ModuleRequest::questionnaire) {
    show_wait_notice(console, "-------- LOADING QUESTIONNAIRE PRINT MODULE, WAIT FOR NEW SCREEN --------");
    s.ctl.module_request = ModuleRequest::questionnaire;
  } else {
    show_wait_notice(console, "-------- LOADING MODULE HELP/TRAINING MODULE, WAIT FOR NEW SCREEN --------");
    s.ctl.module_request = ModuleRequest::help;
  }
  // Leaving here skips the control file write below; the exit step replaces the request set above
  // with its own before writing.
  if (save_working_copy(s) == FileOutcome::leave_module) return Step::exit_to_menu;
  write_control_file(s.ctl);
  run_help_module(s.help_module, console);
  return Step::start_module;
}
