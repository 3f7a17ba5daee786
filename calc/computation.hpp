#pragma once

#include "data/session.hpp"

class Console;

// The whole retirement computation for both columns: the income requirement,
// the growth of the income sources, then the net amount and funding. With
// `show_notice` the screen is cleared and "COMPUTING - WAIT FOR NEW SCREEN"
// shown first.
void run_computation(Session& s, Console& console, bool show_notice);
