#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

// Whether leaving saves the analysis first (never in demonstration mode).
enum class OnLeaving { save, no_save };

Step leave_module(Session& s, Console& console, OnLeaving leaving);
// Writes the control file with request 3; the menu program then runs.
Step exit_to_menu(Session& s, Console& console);
// Asks the help module to print the questionnaire, or (for any other
// request) to show its help/training menus; calls it, then starts the module
// again.
Step hand_over_to_second_module(Session& s, Console& console, ModuleRequest request);
