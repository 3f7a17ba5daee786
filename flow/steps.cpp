#include "flow/steps.hpp"

#include <stdexcept>
#include <string>

#include "calc/annuity_option.hpp"
#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "entry/edit_menu.hpp"
#include "entry/entry.hpp"
#include "entry/entry_screens.hpp"
#include "flow/leaving.hpp"
#include "flow/module_screen.hpp"
#include "flow/options_menu.hpp"
#include "flow/start_up.hpp"
#include "report/illustration.hpp"

const char* step_name(Step step) {
  switch (step) {
    case Step::start_module: return "start_module";
    case Step::resume_start_up: return "load_analysis";
    case Step::module_screen:
    case Step::module_screen_at_step_4: return "show_module_screen";
    case Step::options_menu:
    case Step::request_questionnaire: return "run_options_menu";
    case Step::print_illustration: return "print_illustration";
    case Step::full_entry: return "run_full_entry";
    case Step::entry_assumptions_screen:
    case Step::entry_assumptions_group: return "enter_economic_assumptions";
    case Step::entry_goal_screen: return "enter_retirement_goal";
    case Step::entry_benefits_screen: return "enter_benefits";
    case Step::entry_savings_screen:
    case Step::entry_h8_screen: return "enter_savings";
    case Step::entry_pension_screen: return "enter_pension_and_assets";
    case Step::edit_menu: return "run_edit_menu";
    case Step::annuity_option: return "show_annuity_option";
    case Step::hand_over_questionnaire:
    case Step::hand_over_help: return "hand_over_to_second_module";
    case Step::leave_saving:
    case Step::leave_without_saving: return "leave_module";
    case Step::exit_to_menu: return "exit_to_menu";
    case Step::start_menu_program: return "start_menu_program";
  }
  throw std::logic_error("unknown step");
}

namespace {

Step module_screen_step(Session& s, Console& console, ScreenStart start) {
  switch (show_module_screen(s, console, start)) {
    case ScreenEnd::options_prompt: return Step::options_menu;
    case ScreenEnd::back_to_annuity: return Step::annuity_option;
  }
  throw std::logic_error("unknown end of the module screen");
}

Step print_illustration_step(Session& s, Console& console) {
  print_illustration(s, console);
  console.clear_screen();
  return Step::module_screen;
}

// The annuity screen leaves with entry.option back at 0 and a re-edit
// answer other than 1, so the module screen it returns to goes on to the
// options prompt; only a re-edit, typed by the adviser, comes back here.
Step annuity_option_step(Session& s, Console& console) {
  switch (show_annuity_option(s, console)) {
    case AnnuityEnd::module_screen: return Step::module_screen_at_step_4;
    case AnnuityEnd::start_again: return Step::annuity_option;
  }
  throw std::logic_error("unknown end of the annuity option");
}

}  // namespace

Step run_step(Step step, Session& s, Console& console) {
  switch (step) {
    case Step::start_module: return start_module(s, console);
    case Step::resume_start_up: return resume_start_up(s, console);
    case Step::module_screen: return module_screen_step(s, console, ScreenStart::full);
    case Step::module_screen_at_step_4: return module_screen_step(s, console, ScreenStart::at_step_4);
    case Step::options_menu: return run_options_menu(s, console);
    case Step::request_questionnaire: return request_questionnaire(s);
    case Step::print_illustration: return print_illustration_step(s, console);
    case Step::annuity_option: return annuity_option_step(s, console);
    case Step::full_entry: return run_full_entry(s, console);
    case Step::entry_assumptions_screen: return enter_assumptions_screen(s, console, AssumptionsRun::full_entry);
    case Step::entry_assumptions_group: return enter_assumptions_screen(s, console, AssumptionsRun::edit_item);
    case Step::entry_goal_screen: return enter_goal_screen(s, console);
    case Step::entry_benefits_screen: return enter_benefits_screen(s, console);
    case Step::entry_savings_screen: return enter_savings_screen(s, console);
    case Step::entry_h8_screen: return enter_h8_screen(s, console);
    case Step::entry_pension_screen: return enter_pension_screen(s, console);
    case Step::edit_menu: return run_edit_menu(s, console);
    case Step::hand_over_questionnaire:
      return hand_over_to_second_module(s, console, ModuleRequest::questionnaire);
    case Step::hand_over_help:
      return hand_over_to_second_module(s, console, ModuleRequest::help);
    case Step::leave_saving:
      return leave_module(s, console, OnLeaving::save);
    case Step::leave_without_saving:
      return leave_module(s, console, OnLeaving::no_save);
    case Step::exit_to_menu: return exit_to_menu(s, console);
    case Step::start_menu_program: break;
  }
  throw std::logic_error("no activity for this step");
}

namespace {

// The activities that write a file or print after the adviser has started
// to work: a file or printer fault there is reported and the adviser goes
// back to the module screen with the work in memory, free to save again or
// to leave. A fault anywhere else (the start-up's reading of the files
// before anything was typed, the end of the typed input) ends the run.
bool keeps_work_on_fault(Step step) {
  switch (step) {
    case Step::request_questionnaire:  // answer 4 writes the control file
    case Step::print_illustration:
    case Step::hand_over_questionnaire:
    case Step::hand_over_help:
    case Step::leave_saving:
    case Step::leave_without_saving:
    case Step::exit_to_menu: return true;
    default: return false;
  }
}

}  // namespace

void run_module(Session& s, Console& console) {
  Step step = Step::start_module;
  // Until the first module screen nothing was typed: a fault then (even on
  // the way out, for a client the load found marked) ends the run.
  bool started = false;
  // Kept from one step to the next, so that taking the copy reuses its room.
  Session before;
  while (step != Step::start_menu_program) {
    if (step == Step::module_screen || step == Step::module_screen_at_step_4) started = true;
    const bool keeps_work = started && keeps_work_on_fault(step);
    // What the activity changes on its way to the fault (a request code, a
    // mode written to the control file) is put back with the rest.
    if (keeps_work) before = s;
    // The illustration reaches the printer whole or not at all.
    const bool printout = step == Step::print_illustration;
    try {
      if (printout) console.begin_printout();
      const Step next = run_step(step, s, console);
      // What the activity printed is on paper before the next one starts; a
      // printer fault names the activity that printed.
      console.flush_printer();
      if (printout) console.end_printout();
      step = next;
    } catch (const FatalFault& fault) {
      // Any other fault ends the run, and what was printed stays printed.
      if (!keeps_work || !fault.is_file_fault()) {
        throw fault.at_if_unplaced(step_name(step));
      }
      const bool taken_back = !printout || console.cancel_printout();
      s = before;
      report_fault_and_go_on(console, taken_back ? fault : fault.with_note(torn_printout_note));
      step = Step::module_screen;
    } catch (const std::exception& fault) {
      // A fault of the program itself ends the run through the same report
      // instead of an abort, with the files as they were last written.
      throw FatalFault(std::string("Internal error: ") + fault.what(), step_name(step));
    }
  }
}
