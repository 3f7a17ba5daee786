// Where the full entry starts, and the edit menu's ways into single items.
#include <stdexcept>

#include "entry/entry.hpp"
#include "entry/entry_frames.hpp"
#include "entry/entry_items.hpp"
#include "entry/entry_screens.hpp"

Step run_full_entry(Session& s, Console&) {
  // The entry mode 1 leaves the economic assumptions out.
  return s.ctl.entry_mode == EntryMode::assumptions_supplied ? Step::entry_goal_screen : Step::entry_assumptions_screen;
}

Step enter_assumptions_group(Session& s, Console& console) {
  return enter_assumptions_screen(s, console, AssumptionsRun::edit_item);
}

namespace {

// A rate edited on its own keeps the after-tax rate beside it up to date;
// the computation reads the kept rate, and a stale one would give figures
// that no longer follow from the rates on the screen.
void enter_rate_alone(Session& s, Console& console, void (*enter)(Session&, Console&)) {
  enter(s, console);
  compute_entered_after_tax_rate(s);
}

}  // namespace

Step enter_item(Session& s, Console& console, LineCode code) {
  switch (code) {
    case LineCode::F1: enter_rate_alone(s, console, enter_f1); return Step::edit_menu;
    case LineCode::F2: enter_f2(s, console); return Step::edit_menu;
    case LineCode::F3: enter_rate_alone(s, console, enter_f3); return Step::edit_menu;
    case LineCode::H1: enter_h1(s, console); return Step::edit_menu;
    case LineCode::H2:
      // After the age-check message the goal screen asks H(1), then the
      // edit menu comes back.
      if (enter_h2(s, console) == AgeCheck::failed) return Step::entry_goal_screen;
      return Step::edit_menu;
    case LineCode::H3:
      enter_h3(s, console);
      ask_to_continue(console);
      return Step::edit_menu;
    case LineCode::H4: enter_h4(s, console); return Step::edit_menu;
    case LineCode::H5:
      enter_h5(s, console);
      ask_to_continue(console);
      return Step::edit_menu;
    case LineCode::H5A: enter_h5a(s, console); return Step::edit_menu;
    case LineCode::H6: enter_h6(s, console); return Step::edit_menu;
    case LineCode::D12A: enter_d12a(s, console); return Step::edit_menu;
    case LineCode::H7: enter_h7(s, console); return Step::edit_menu;
    case LineCode::H8: enter_h8(s, console); return Step::edit_menu;
    case LineCode::D12B: enter_d12b(s, console); return Step::edit_menu;
    case LineCode::H9: enter_h9(s, console); return Step::edit_menu;
    case LineCode::H10: enter_h10(s, console); return Step::edit_menu;
    case LineCode::H11: enter_h11(s, console); return Step::edit_menu;
  }
  throw std::logic_error("unknown line code");
}
