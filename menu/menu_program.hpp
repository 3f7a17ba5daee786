#pragma once

class Console;

// RETIRE from its start to the moment it hands over or ends.
enum class MenuOutcome {
  start_module,  // OPNS.CTR is written; the module is to take RETIRE's place
  leave,
};

MenuOutcome run_menu_program(Console& console);
