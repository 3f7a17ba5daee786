#pragma once

#include "helpmod/help_state.hpp"

class Console;

// The help module: prints the questionnaire or shows the help/training
// menus, then returns. It shares no memory with the main module and learns
// its task from OPNS.CTR and the working-copy files alone.
void run_help_module(HelpModuleState& help, Console& console);
