#pragma once

#include "data/control_values.hpp"

class Console;

// Option 3 of the main menu: regular or laser printer. The choice is saved
// in OPNS.CTR at once, so it holds for every later start of the module.
void run_printer_setup(Console& console, ControlValues& ctl);
