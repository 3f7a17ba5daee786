#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

// The prompt at the foot of the module screen and its dispatch, or, in an
// automatic presentation, the prompt that ends the module's turn.
Step run_options_menu(Session& s, Console& console);
