#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "data/analysis_record.hpp"
#include "data/control_values.hpp"
#include "helpmod/help_state.hpp"

struct ModuleState {
  bool compare_columns = false;  // CURRENT, PROPOSED and CHANGE, or CURRENT only
  float single_item_edit = 0;
  float link_sums_done = 0;
  EntryMode saved_entry_mode = EntryMode::with_assumptions;
  float annuity_active = 0;      // stored with the data files
  float averaging_pass = 0;      // 1 while an H(3) preview runs
};

// The answers of the options prompt at the foot of the module screen. The
// prompt reads a number and entry.option keeps it as typed (a fraction, or
// any number not named here, reloads the analysis); these are the ones the
// prompt and the activities after it test for.
enum class OptionAnswer {
  print_illustration = 0,  // Return alone
  full_entry = 1,
  edit_menu = 2,
  leave_without_saving = 3,
  questionnaire = 4,
  leave_saving = 5,
  annuity_option = 6,
};
inline constexpr float option_number(OptionAnswer answer) { return float(int(answer)); }
inline constexpr bool option_is(float typed, OptionAnswer answer) { return typed == option_number(answer); }

// Answers held by the entry screens and the menus.
struct EntryState {
  float option = 0;              // last answer at the options prompt (see OptionAnswer)
  // The last answer at the edit menu (a line code in upper case) and at its
  // recheck prompt. The menu decides on the answer as it is read; the
  // session keeps it only so that a test can see which item was taken.
  std::string edit_choice;
  float recheck_answer = 0;
  float assumptions_correct_answer = 0;
  float h3_correct_answer = 0;
  float h8_correct_answer = 0;
  float additions_correct_answer = 0;
  float h9_correct_answer = 0;
  float annuity_correct_answer = 0;
  float delete_answer = 0;
  float print_confirm_answer = 0;
  float f1_previous = 0;
  float f2_previous = 0;
  float f3_previous = 0;
  float f1_proposed_new = 0;
  float f2_proposed_new = 0;
  float f3_proposed_new = 0;
};

// The recovery copy of unsaved work (flow/recovery_copy.hpp) and what the
// flow knows of the files a failed activity left behind.
struct RecoveryState {
  bool looked_for = false;  // the first start of the run has looked for a copy
  bool answered = false;    // an answer was taken since the saved set was loaded or saved
  bool kept = false;        // a copy of this run's work is in the client folder
  bool working_copy_unwritten = false;  // the last hand-over did not write RET6.DAT-RET10.DAT whole
  // The answers of the record in memory, as the data files hold them, when
  // the saved set was last loaded or saved: the record holds unsaved work
  // when its answers are no longer the same.
  std::string saved_answers;
};

// What a computation reads and writes, as bytes, before and after the last
// one of a kind (calc/unchanged_figures.hpp): both columns, the client, and
// the module flags, the analysis mode and the options answer it looks at.
struct ComputedFigures {
  static constexpr std::size_t size = 2 * sizeof(Column) + sizeof(Client) + 3 * sizeof(float) + sizeof(AnalysisMode);
  bool held = false;
  std::array<unsigned char, size> before{};
  std::array<unsigned char, size> after{};
};

// The adviser's work: the Analysis record (`current`, `proposed`, `client`)
// and the values kept beside it. A step that keeps the work on a fault
// (flow/steps.cpp) copies this before it runs and puts it back after the
// fault, so it is all the session holds but the caches below.
struct WorkInMemory {
  Column current;
  Column proposed;
  Client client;
  ControlValues ctl;
  ModuleState state;
  EntryState entry;
  // The help module's own variables, kept for the run. The main module never
  // reads or writes them; it only hands them to run_help_module.
  HelpModuleState help_module;
  RecoveryState recovery;
};

// Everything the module holds in memory for one run. There is one instance
// for the whole run; a restart never clears it.
struct Session : WorkInMemory {
  // The last whole computation, and the last funding of the module screen
  // (calc/unchanged_figures.hpp). Neither is part of the work: each maps the
  // exact numbers a computation started from to the ones it ended with, so
  // whatever a failed step left in them still holds for the work put back.
  ComputedFigures last_computation;
  ComputedFigures last_screen_funding;
};

inline bool demonstration_mode(const Session& s) { return demonstration_run(s.ctl.run_mode); }
inline bool current_mode(const Session& s) { return s.ctl.analysis_mode == AnalysisMode::current; }
