#include "flow/leaving.hpp"

#include "console/fatal_fault.hpp"
#include "console/fault_report.hpp"
#include "console/screen_frames.hpp"
#include "data/analysis_mode.hpp"
#include "data/data_files.hpp"
#include "flow/control_file.hpp"
#include "flow/recovery_copy.hpp"
#include "helpmod/help_module.hpp"

Step leave_module(Session& s, Console& console, OnLeaving leaving) {
  if (demonstration_mode(s)) return Step::exit_to_menu;
  if (leaving == OnLeaving::save) {
    save_analysis(s, console);
    note_saved_set(s);
    // The work is in the saved set now. A copy that stays (its removal
    // refused) holds the saved records, and the next start, finding
    // nothing new in it, removes it without a word.
    try {
      remove_recovery_copy(s);
    } catch (const FatalFault&) {
    }
    return Step::exit_to_menu;
  }
  // Leaving without saving is the adviser's word that the work may go;
  // where the copy cannot be removed that is said, and the module still leaves.
  try {
    remove_recovery_copy(s);
  } catch (const FatalFault& fault) {
    if (!fault.is_file_fault()) throw;
    report_fault_and_go_on(console, fault.with_note("THE UNSAVED WORK STAYS FOR THE NEXT START"));
  }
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
  // The working copy first and the request last: a control file that asks
  // for the working copy always finds it written whole.
  if (save_working_copy(s) == FileOutcome::leave_module) return Step::exit_to_menu;
  write_control_file(s.ctl);
  s.recovery.working_copy_unwritten = false;
  run_help_module(s.help_module, console);
  return Step::start_module;
}
