#pragma once

#include "data/session.hpp"

class Console;

// Whether the screen is cleared and "COMPUTING - WAIT FOR NEW SCREEN" shown
// before the computation.
enum class ComputingNotice { shown, none };

// The whole retirement computation for both columns: the income requirement,
// the growth of the income sources, then the net amount and funding.
void run_computation(Session& s, Console& console, ComputingNotice notice);

// The same computation, without anything on the screen.
void compute_figures(Session& s);
