#pragma once

#include "helpmod/help_state.hpp"

class Console;
class PrintTarget;

// Prints the two-page questionnaire: blank in current mode, with the CURRENT
// values noted in current-vs-proposed mode. The adviser can cancel at the
// first prompt (answer 1); the printer stops between the pages until the
// paper is ready. Writes no file.
void print_questionnaire(HelpModuleState& help, Console& console);

// Page 1 or 2 as the print sends it, with the values already loaded.
void print_questionnaire_page(const HelpModuleState& help, int page, PrintTarget& printer);
