#include "flow/leaving.hpp"

#include "console/console.hpp"
#include "data/data_files.hpp"
#include "flow/control_file.hpp"
#include "helpmod/help_module.hpp"

Step leave_module(Session& s, Console& console, bool save) {
  if (save && !demonstration_mode(s)) save_analysis(s, console);
  return Step::exit_to_menu;
}

Step exit_to_menu(Session& s, Console& console) {
  console.clear_screen();
  console.print_text("", true);
  console.print_text("", true);
  console.print_text("", true);
  console.print_text("-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----", true);
  s.ctl.module_request = 3;
  write_control_file(s.ctl);
  return Step::start_menu_program;
}

Step hand_over_to_second_module(Session& s, Console& console, int request) {
  s.ctl.module_request = float(request);
  s.state.single_item_edit = 0;
  console.clear_screen();
  console.print_text("", true);
  console.print_text("", true);
  s.ctl.analysis_mode = s.state.compare_columns == 0 ? 1.0f : 2.0f;
  console.print_text("", true);
  if (request == 1) {
    console.print_text("-------- LOADING QUESTIONNAIRE PRINT MODULE, WAIT FOR NEW SCREEN --------", true);
  } else {
    console.print_text("-------- LOADING MODULE HELP/TRAINING MODULE, WAIT FOR NEW SCREEN --------", true);
    s.ctl.module_request = 2;
  }
  if (save_working_copy(s) == FileOutcome::leave_module) return Step::exit_to_menu;
  write_control_file(s.ctl);
  run_help_module(console);
  return Step::start_module;
}
