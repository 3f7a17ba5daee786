#pragma once

#include "helpmod/help_state.hpp"

class Console;

// The module's help/training menus; returns when the adviser leaves them.
void show_help_menu(HelpModuleState& help, Console& console);
