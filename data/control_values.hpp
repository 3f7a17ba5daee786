#pragma once

#include <cstdint>

// The modes of the control file, each kept as the 16-bit value the file
// holds. A value outside the names is carried as read and written back
// unchanged; it matches none of the names, so every test of a name is false
// for it (the column layout, for one, stays as it was: see
// follow_analysis_mode).

// How entry runs. In entry mode 1 the assumptions come from elsewhere in the
// package: entry starts at the retirement goal, H(8) has a screen of its own,
// and a client marked 99 years old leaves at the load.
enum class EntryMode : std::int16_t {
  with_assumptions = 0,
  assumptions_supplied = 1,
};

// An automatic presentation runs the demonstration on its own, side by side.
enum class Presentation : std::int16_t {
  by_adviser = 0,
  automatic = 1,
};

// The columns an analysis shows.
enum class AnalysisMode : std::int16_t {
  current = 1,  // CURRENT column only
  compare = 2,  // CURRENT, PROPOSED and CHANGE side by side
};

// Whose figures the module works on: the sample client's, or a client's.
enum class RunMode : std::int16_t {
  demonstration = 0,
  regular = 4,  // a client's run started from the menu program
};

// What the module is asked to do next, or what it tells the menu program.
enum class ModuleRequest : std::int16_t {
  none = 0,
  questionnaire = 1,  // the help module prints the questionnaire
  help = 2,           // the help module shows its help/training menus
  returning = 3,      // back to the menu program
  edit_menu = 4,      // the module was left from the edit menu
};

// Which files of the working copy the help module reads: all, or only the
// first two (RET6.DAT and RET7.DAT) with a partial load.
enum class LoadExtent : std::int16_t {
  whole = 0,
  partial = 1,
};

// The printer of the package's set-up: 1 a laser printer, any other value a
// regular one.
enum class PrinterType : std::int16_t {
  regular = 0,
  laser = 1,
};

// Two meanings of "regular" live side by side. Any run mode but 0 loads and
// saves the client's files; only run mode 4 prints the client's name as a
// title and leaves its copies without the SAMPLE mark.
inline bool demonstration_run(RunMode mode) { return mode == RunMode::demonstration; }
inline bool titled_client_run(RunMode mode) { return mode == RunMode::regular; }

// The ten values of the control file OPNS.CTR.
struct ControlValues {
  EntryMode entry_mode = EntryMode::with_assumptions;
  Presentation auto_presentation = Presentation::by_adviser;
  float module_number = 0;
  AnalysisMode analysis_mode{0};
  float presentation_step = 0;
  LoadExtent partial_load = LoadExtent::whole;
  RunMode run_mode = RunMode::demonstration;
  ModuleRequest module_request = ModuleRequest::none;
  float value_9 = 0;             // carried through unchanged
  PrinterType printer_type = PrinterType::regular;
};
