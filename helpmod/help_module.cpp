#include "helpmod/help_module.hpp"

// The questionnaire print and the help/training menus are not here yet: the
// hand-over comes straight back and the module starts again.
void run_help_module(HelpModuleState&, Console&) {}
