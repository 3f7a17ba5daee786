#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

Step leave_module(Session& s, Console& console, bool save);
// Writes the control file with request 3; the menu program then runs.
Step exit_to_menu(Session& s, Console& console);
// Asks the help module to print the questionnaire, or (for any other
// request) to show its help/training menus; calls it, then starts the module
// again.
Step hand_over_to_second_module(Session& s, Console& console, ModuleRequest request);
