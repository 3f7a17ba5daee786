#include "flow/start_up.hpp"

#include "data/analysis_mode.hpp"
#include "data/data_files.hpp"
#include "flow/control_file.hpp"
#include "flow/demonstration_values.hpp"
#include "flow/recovery_copy.hpp"

Step start_module(Session& s, Console& console) {
  read_control_file(s.ctl);
  // The automatic presentation always runs in current-vs-proposed mode.
  if (demonstration_mode(s) && s.ctl.auto_presentation == Presentation::automatic)
    s.ctl.analysis_mode = AnalysisMode::compare;
  s.ctl.module_number = 6;
  follow_analysis_mode(s);
  return resume_start_up(s, console);
}

Step resume_start_up(Session& s, Console& console) {
  if (!demonstration_mode(s)) {
    const bool saved_set = s.ctl.module_request != ModuleRequest::questionnaire && s.ctl.module_request != ModuleRequest::help;
    if (load_analysis(s, console) == FileOutcome::leave_module) return Step::exit_to_menu;
    // The saved set replaced the record: nothing in memory is unsaved. The
    // working copy brings back the work that was handed over, unsaved as it was.
    if (saved_set) note_saved_set(s);
    // The second reading restores what the load and the start-up changed,
    // the module number and the module request among them.
    read_control_file(s.ctl);
    apply_link_hook(s);
  } else {
    load_demonstration_values(s);
  }
  // A client without data starts in current mode.
  if (titled_client_run(s.ctl.run_mode) && s.current.retirement_age == 0) set_analysis_mode(s, AnalysisMode::current);
  // Once per run, before the first module screen: the work an earlier
  // session could not save.
  if (!demonstration_mode(s) && !s.recovery.looked_for) return Step::recovery_offer;
  return Step::module_screen;
}

void apply_link_hook(Session& s) {
  if (s.state.link_sums_done != 0 || int(s.ctl.entry_mode) > 1) return;
  // The cash, IRA and pension balances would be replaced here by totals of
  // linked items from the rest of the package. Nothing provides those items,
  // and zero totals would wipe the adviser's saved balances, so the loaded
  // balances stay as they are.
  s.state.link_sums_done = 1;
}
