#pragma once

#include "flow/printout_copy.hpp"
#include "helpmod/help_state.hpp"

class Console;

// The questionnaire as its copy gets it: the two pages' bytes as printed,
// from the help module's own values; a sample when the demonstration's
// values are noted.
Printout questionnaire_printout(const HelpModuleState& help);

// Files the copy of the questionnaire just printed, when the program makes
// copies (flow/printout_copy.hpp).
void copy_questionnaire(const HelpModuleState& help, Console& console);
