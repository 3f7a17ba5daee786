#include "flow/options_menu.hpp"

#include "console/console.hpp"
#include "console/screen_frames.hpp"
#include "flow/control_file.hpp"

namespace {

Step automatic_presentation_ends(Session& s, Console& console) {
  print_rule_line(console);
  console.read_number("Press Return to continue AUTOMATIC PRESENTATION and EXIT to MAIN MENU:.... ");
  console.clear_screen();
  s.entry.option = option_number(OptionAnswer::leave_without_saving);
  s.ctl.presentation_step = 10;
  return Step::exit_to_menu;
}

// The reload would read the working copy (the request in memory still
// names a hand-over) which the last hand-over failed to write whole.
bool working_copy_unwritten(const Session& s) {
  const bool working_copy =
      s.ctl.module_request == ModuleRequest::questionnaire || s.ctl.module_request == ModuleRequest::help;
  return working_copy && s.recovery.working_copy_unwritten;
}

Step keep_work_in_memory(Console& console) {
  show_wait_notice(console, "THE WORKING COPY RET6.DAT-RET10.DAT WAS NOT WRITTEN WHOLE AT THE LAST HAND-OVER:");
  console.print_line("IT IS NOT READ BACK. THE WORK IN MEMORY STAYS AS IT IS.");
  console.print_line("");
  console.print_line("Hit any key to continue");
  console.read_any_key();
  return Step::module_screen;
}

}  // namespace

Step run_options_menu(Session& s, Console& console) {
  if (s.ctl.auto_presentation == Presentation::automatic) return automatic_presentation_ends(s, console);

  s.entry.option =
      console.read_number("TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ");
  console.clear_screen();

  // Tested in this order; the entry mode is parked for the edit menu.
  constexpr struct {
    OptionAnswer answer;
    Step step;
  } dispatch[] = {
      {OptionAnswer::annuity_option, Step::annuity_option},
      {OptionAnswer::print_illustration, Step::print_illustration},
      {OptionAnswer::edit_menu, Step::edit_menu},
      {OptionAnswer::leave_without_saving, Step::leave_without_saving},
      {OptionAnswer::questionnaire, Step::hand_over_questionnaire},
      {OptionAnswer::leave_saving, Step::leave_saving},
      {OptionAnswer::full_entry, Step::full_entry},
  };
  for (const auto& row : dispatch) {
    if (!option_is(s.entry.option, row.answer)) continue;
    if (row.answer == OptionAnswer::edit_menu) {
      s.state.saved_entry_mode = s.ctl.entry_mode;
      s.ctl.entry_mode = EntryMode::with_assumptions;
    }
    return row.step;
  }
  // Any other answer reloads the analysis as at start-up; in demonstration
  // mode that just shows the sample again.
  if (demonstration_mode(s)) return Step::module_screen;
  if (working_copy_unwritten(s)) return keep_work_in_memory(console);
  return Step::resume_start_up;
}
