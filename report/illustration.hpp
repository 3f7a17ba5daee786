#pragma once

#include "data/session.hpp"

class Console;

// The one-page printed illustration: a set-up screen that names the printer
// and what will be printed, then, unless the adviser types 1, the page on
// the printer. Returns to the caller, which shows the module screen again.
void print_illustration(Session& s, Console& console);
