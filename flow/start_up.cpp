#include "flow/start_up.hpp"

#include "data/data_files.hpp"
#include "flow/control_file.hpp"
#include "flow/demonstration_values.hpp"

namespace {

void follow_analysis_mode(Session& s) {
  if (s.ctl.analysis_mode == 1) s.state.compare_columns = 0;
  if (s.ctl.analysis_mode == 2) s.state.compare_columns = 1;
}

}  // namespace

Step start_module(Session& s, Console& console) {
  read_control_file(s.ctl);
  // The automatic presentation always runs in current-vs-proposed mode.
  if (demonstration_mode(s) && s.ctl.auto_presentation == 1) s.ctl.analysis_mode = 2;
  s.ctl.module_number = 6;
  follow_analysis_mode(s);
  return resume_start_up(s, console);
}

Step resume_start_up(Session& s, Console& console) {
  if (!demonstration_mode(s)) {
    if (load_analysis(s, console) == FileOutcome::leave_module) return Step::exit_to_menu;
    // The second reading restores what the load and the start-up changed,
    // the module number and the module request among them.
    read_control_file(s.ctl);
    apply_link_hook(s);
  } else {
    load_demonstration_values(s);
  }
  // A client without data starts in current mode.
  if (s.ctl.run_mode == 4 && s.current.retirement_age == 0) {
    s.ctl.analysis_mode = 1;
    s.state.compare_columns = 0;
  }
  return Step::module_screen;
}

void apply_link_hook(Session& s) {
  if (s.state.link_sums_done != 0 || s.ctl.entry_mode > 1) return;
  // The cash, IRA and pension balances would be replaced here by totals of
  // linked items from the rest of the package. Nothing provides those items,
  // and zero totals would wipe the adviser's saved balances, so the loaded
  // balances stay as they are.
  s.state.link_sums_done = 1;
}
