#pragma once

#include "data/session.hpp"

class Console;

// The module's activities. Each one runs to its end and names the activity
// that comes next; the dispatch loop runs them one after another, so however
// long an adviser works, nothing nests and the stack stays flat.
enum class Step {
  start_module,
  resume_start_up,          // start-up from the data load on (a reload)
  recovery_offer,           // the first start: unsaved work of an earlier session offered back
  module_screen,
  module_screen_at_step_4,  // the annuity option's way back
  options_menu,
  print_illustration,
  full_entry,
  // The entry screens, each one screen of the questionnaire up to its
  // closing question; a REEDIT names the same screen again.
  entry_assumptions_screen,
  entry_assumptions_group,  // the same screen as edit menu item 1
  entry_goal_screen,
  entry_benefits_screen,
  entry_savings_screen,
  entry_h8_screen,          // H(8) alone, when the entry mode splits the savings screen
  entry_pension_screen,
  edit_menu,
  annuity_option,
  hand_over_questionnaire,
  hand_over_help,
  leave_saving,
  leave_without_saving,
  exit_to_menu,
  start_menu_program,       // the module has ended; RETIRE takes its place
};

// The operation's name, shown as the place of a fatal fault.
const char* step_name(Step step);

// Runs one activity and returns the next.
Step run_step(Step step, Session& s, Console& console);

// Runs the module from start-up until it leaves for the menu program. Any
// fault ends it as a FatalFault whose place is the activity that met it.
void run_module(Session& s, Console& console);
