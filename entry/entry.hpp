#pragma once

#include "data/session.hpp"
#include "entry/line_code.hpp"
#include "flow/steps.hpp"

class Console;

// Module option 1: every questionnaire item in its order, screen by screen,
// ending with the computation and the module screen.
Step run_full_entry(Session& s, Console& console);

// The edit menu's line codes (state.single_item_edit is 1): that one item,
// then back to the edit menu.
Step enter_item(Session& s, Console& console, LineCode code);

// Edit menu item 1: the whole economic assumptions screen with its closing
// question; CORRECT goes back to the edit menu.
Step enter_assumptions_group(Session& s, Console& console);
