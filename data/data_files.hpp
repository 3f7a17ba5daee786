#pragma once

#include "data/session.hpp"

class Console;

// The saved set RET1.DAT-RET5.DAT and the working copy RET6.DAT-RET10.DAT.

// What a load or a save asks of the caller afterwards.
enum class FileOutcome {
  carry_on,
  leave_module,  // the stored current age 99 marker: go to exit_to_menu
};

// Reads the working copy when the help module was asked for (a questionnaire
// or the help menus), otherwise the saved set, and runs the computation.
FileOutcome load_analysis(Session& s, Console& console);
// Writes the saved set (options menu answer 5).
FileOutcome save_analysis(Session& s, Console& console);
// Writes the working copy before a hand-over; nothing in demonstration mode.
FileOutcome save_working_copy(Session& s);
