#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

// Module option 2: the utilities/edit menu, one pass (the menu, one answer
// and what it starts); returns the next step.
Step run_edit_menu(Session& s, Console& console);
