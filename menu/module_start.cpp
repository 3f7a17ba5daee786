#include "menu/module_start.hpp"

#include <stdexcept>

#include "flow/control_file.hpp"

ControlValues read_returned_values() {
  ControlValues ctl;
  // Showing the menu in a new client's directory leaves no file behind.
  // The file is looked for in the held client folder, by the rules of every
  // client file, and the one looked at is the one read.
  read_control_file_if_there(ctl);
  return ctl;
}

ControlValues control_values_for(ModuleRun run, const ControlValues& returned) {
  ControlValues ctl;
  // An automatic presentation always runs side by side, whatever the mode
  // was; the mode it wrote back is not the adviser's choice.
  const bool adviser_mode =
      returned.auto_presentation != Presentation::automatic && returned.analysis_mode == AnalysisMode::compare;
  ctl.analysis_mode = adviser_mode ? AnalysisMode::compare : AnalysisMode::current;
  ctl.printer_type = returned.printer_type;
  ctl.value_9 = returned.value_9;
  // The module's number within the package; the module reads it back in
  // regular mode.
  ctl.module_number = 6;
  // Entry asks the economic assumptions too: no other part of the package
  // supplies them.
  ctl.entry_mode = EntryMode::with_assumptions;
  ctl.partial_load = LoadExtent::whole;
  ctl.presentation_step = 0;
  // Neither 1 nor 2, so the start-up loads the saved set, not the working copy.
  ctl.module_request = ModuleRequest::none;
  switch (run) {
    case ModuleRun::regular:
      ctl.run_mode = RunMode::regular;
      ctl.auto_presentation = Presentation::by_adviser;
      return ctl;
    case ModuleRun::demonstration:
      ctl.run_mode = RunMode::demonstration;
      ctl.auto_presentation = Presentation::by_adviser;
      return ctl;
    case ModuleRun::presentation:
      ctl.run_mode = RunMode::demonstration;
      ctl.auto_presentation = Presentation::automatic;
      return ctl;
  }
  throw std::logic_error("control_values_for: unknown run");
}
