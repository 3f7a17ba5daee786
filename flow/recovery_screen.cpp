#include "flow/recovery_screen.hpp"

#include <string>
#include <string_view>

#include "calc/funding.hpp"
#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/fault_report.hpp"
#include "console/screen_frames.hpp"
#include "data/analysis_mode.hpp"
#include "flow/recovery_copy.hpp"

namespace {

// The figures' columns: each 11 wide, after a gap.
constexpr int saved_column = 46;
constexpr int unsaved_column = 62;

void print_title(Console& console) {
  console.clear_screen();
  print_rule_line(console);
  console.print_line("VORNA - RETIREMENT PLANNER - UNSAVED WORK FOUND");
  print_rule_line(console);
  console.print_line("");
}

// A label, then the saved and the unsaved figure in their columns.
void print_pair(Console& console, std::string_view label, const Picture& picture, float saved, float unsaved) {
  console.print_text(label);
  console.move_to_column(saved_column);
  console.print_formatted(picture, {saved});
  console.move_to_column(unsaved_column);
  console.print_formatted(picture, {unsaved}, true);
}

// The lines a change of answers moves most.
void print_column(Console& console, std::string_view name, const Column& saved, const Column& unsaved) {
  console.print_line(name);
  print_pair(console, "  RETIREMENT AGE:..........................", "########.##", saved.retirement_age_entered,
             unsaved.retirement_age_entered);
  print_pair(console, "  DESIRED MONTHLY INCOME:..................", "$##,###,###", saved.desired_income,
             unsaved.desired_income);
  print_pair(console, "  REQUIREMENTS TO FUND/MO. AT RETIREMENT:..", "$##,###,###", saved.monthly_shortfall,
             unsaved.monthly_shortfall);
  print_pair(console, "  TOTAL TO HAVE AT RETIREMENT:.............", "$##,###,###", saved.capital_needed,
             unsaved.capital_needed);
}

// The figures as the module screen would show them: its funding worked
// out over what was loaded (a load keeps the stored results).
Session as_on_the_module_screen(Session s) {
  if (s.state.annuity_active == 0) compute_funding(s, FundedColumns::proposed_and_current);
  return s;
}

void show_offer(Console& console, const RecoveryCopy& copy, const Session& saved_set, const Session& work) {
  const Session saved = as_on_the_module_screen(saved_set);
  const Session unsaved = as_on_the_module_screen(work);
  print_title(console);
  console.print_line("THE UNSAVED WORK OF AN EARLIER SESSION WAS KEPT ON " + copy.kept_at + ":");
  console.print_line(std::string(kept_because_text(copy.why)));
  console.print_line("");
  console.print_text("");
  console.move_to_column(saved_column);
  console.print_text("      SAVED");
  console.move_to_column(unsaved_column);
  console.print_line("    UNSAVED");
  print_column(console, "CURRENT", saved.current, unsaved.current);
  if (unsaved.ctl.analysis_mode == AnalysisMode::compare || saved.ctl.analysis_mode == AnalysisMode::compare)
    print_column(console, "PROPOSED", saved.proposed, unsaved.proposed);
  console.print_line("");
  console.print_line("  1. TAKE THE UNSAVED WORK BACK (ONLY 5 AT THE MODULE SCREEN SAVES IT)");
  console.print_line("  2. THROW THE UNSAVED WORK AWAY (THE SAVED DATA STAY AS THEY ARE)");
  print_rule_line(console);
}

void show_set_aside(Console& console) {
  print_title(console);
  console.print_line(std::string("THE RECOVERY COPY ") + recovery_copy_name + " IS DAMAGED AND CANNOT BE TAKEN BACK.");
  console.print_line(std::string("IT WAS SET ASIDE AS ") + damaged_recovery_copy_name + "; THE SAVED DATA ARE SHOWN.");
  console.print_line("");
  console.print_line("Hit any key to continue");
  console.read_any_key();
}

Step take_or_throw_away(Session& s, Console& console, const RecoveryCopy& copy) {
  Session unsaved = s;
  take_recovery_copy(unsaved, copy, console);
  // A copy of what the saved set holds anyway offers nothing.
  if (same_answers(unsaved, s)) {
    remove_recovery_copy(s);
    return Step::module_screen;
  }
  for (;;) {
    show_offer(console, copy, s, unsaved);
    const float answer = console.read_number("TYPE OPTION DESIRED AND PRESS RETURN:.. ");
    if (answer == 1) {
      s = std::move(unsaved);
      follow_analysis_mode(s);
      return Step::module_screen;
    }
    if (answer == 2) {
      remove_recovery_copy(s);
      return Step::module_screen;
    }
  }
}

}  // namespace

Step offer_recovery_copy(Session& s, Console& console) {
  s.recovery.looked_for = true;
  try {
    const FoundRecovery found = find_recovery_copy();
    switch (found.found) {
      case FoundCopy::none: return Step::module_screen;
      case FoundCopy::damaged: show_set_aside(console); return Step::module_screen;
      case FoundCopy::offered: return take_or_throw_away(s, console, found.copy);
    }
  } catch (const FatalFault& fault) {
    // A copy that cannot be read or set aside costs the start nothing: the
    // saved data are shown, and the copy stays for the next start.
    if (!fault.is_file_fault()) throw;
    report_fault_and_go_on(console, fault.with_note("THE UNSAVED WORK OF AN EARLIER SESSION COULD NOT BE READ"));
    return Step::module_screen;
  }
  return Step::module_screen;
}
