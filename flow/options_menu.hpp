#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

// The prompt at the foot of the module screen and its dispatch, or, in an
// automatic presentation, the prompt that ends the module's turn.
Step run_options_menu(Session& s, Console& console);

// Answer 4: the questionnaire requested in the control file, then the
// hand-over to the help module.
Step request_questionnaire(Session& s);
