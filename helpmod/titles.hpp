#pragma once

#include "helpmod/help_state.hpp"

class Console;

// The rule line and the mode's title line that head the help module's
// screens, printed where the cursor stands.
void show_titles(const HelpModuleState& help, Console& console);

// The notice shown as the help module hands back to the main module.
void return_to_module(Console& console);
