#pragma once

#include <cstdint>

// The three modes of the control file, each kept as the 16-bit value the
// file holds. A value outside the names is carried as read and written back
// unchanged; it matches none of the names, so every test below is false for
// it (a layout, for one, stays as it was: see follow_analysis_mode).
enum class AnalysisMode : std::int16_t {
  current = 1,   // CURRENT column only
  compare = 2,   // CURRENT, PROPOSED and CHANGE side by side
};

enum class RunMode : std::int16_t {
  demonstration = 0,
  regular = 4,   // a client's run started from the menu program
};

// What the module is asked to do next, or what it tells the menu program.
enum class ModuleRequest : std::int16_t {
  none = 0,
  questionnaire = 1,  // the help module prints the questionnaire
  help = 2,           // the help module shows its help/training menus
  returning = 3,      // back to the menu program
  edit_menu = 4,      // the module was left from the edit menu
};

// Two meanings of "regular" live side by side. Any run mode but 0 loads and
// saves the client's files; only run mode 4 prints the client's name as a
// title and leaves its copies without the SAMPLE mark.
inline bool demonstration_run(RunMode mode) { return mode == RunMode::demonstration; }
inline bool titled_client_run(RunMode mode) { return mode == RunMode::regular; }

// The ten values of the control file OPNS.CTR.
struct ControlValues {
  float entry_mode = 0;
  float auto_presentation = 0;
  float module_number = 0;
  AnalysisMode analysis_mode{0};
  float presentation_step = 0;
  float partial_load = 0;
  RunMode run_mode = RunMode::demonstration;
  ModuleRequest module_request = ModuleRequest::none;
  float value_9 = 0;             // carried through unchanged
  float printer_type = 0;        // 1 laser, anything else regular
};
