#pragma once

#include "helpmod/help_state.hpp"

class Console;

// Prints the two-page questionnaire: blank in current mode, with the CURRENT
// values noted in current-vs-proposed mode. The adviser can cancel at the
// first prompt (answer 1); the printer stops between the pages until the
// paper is ready. Writes no file.
void print_questionnaire(HelpModuleState& help, Console& console);
