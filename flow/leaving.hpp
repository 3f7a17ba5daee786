#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

Step leave_module(Session& s, Console& console, bool save);
// Writes the control file with request 3; the menu program then runs.
Step exit_to_menu(Session& s, Console& console);
// Request 1: print the questionnaire; 2: help/training. Calls the help
// module, then starts the module again.
Step hand_over_to_second_module(Session& s, Console& console, int request);
