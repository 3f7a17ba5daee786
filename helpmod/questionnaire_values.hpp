#pragma once

#include "helpmod/help_state.hpp"

// Fills the values the questionnaire with current data noted prints: the
// sample client in demonstration mode, otherwise the CURRENT column as the
// main module left it in the working copy RET6.DAT-RET10.DAT. Reads only;
// with a partial load (ctl.partial_load 1) only RET6.DAT and RET7.DAT are
// read and the other values keep what the help module held.
void load_questionnaire_values(HelpModuleState& help);
