#pragma once

#include "data/control_values.hpp"

// What RETIRE hands the module in OPNS.CTR when it starts it.

enum class ModuleRun {
  regular,        // the client whose data are in this directory
  demonstration,  // the built-in sample client
  presentation,   // the demonstration as one automatic presentation
};

// The values the module last wrote back (all zeros when there is no
// control file yet). Reading never creates the file.
ControlValues read_returned_values();

// The control record for a start of the module. The analysis mode, the
// printer type and value 9 stay as the module left them (a client without a
// mode starts in current mode, and so does every start after an automatic
// presentation, which sets its own mode); the rest is set for this start,
// with a module request that loads the saved set.
ControlValues control_values_for(ModuleRun run, const ControlValues& returned);
