#pragma once

#include "data/session.hpp"

class Console;

// Where the module screen starts drawing: from the top, or at step 4 of its
// preparation (the annuity option's way back, which skips taking the age
// from H(1) and reapplying the sample values).
enum class ScreenStart { full, at_step_4 };

// How the drawing ended: at the options prompt, or, for the annuity option,
// after the rule line that opens the options block.
enum class ScreenEnd { options_prompt, back_to_annuity };

// Clears the screen and draws the analysis for the current mode, up to the
// options prompt (which run_options_menu then reads).
ScreenEnd show_module_screen(Session& s, Console& console, ScreenStart start = ScreenStart::full);

// The funding lines of the current layout, from the requirement to fund to
// the yearly deposit, for the figures in the CURRENT fields; in demonstration
// mode the sample's results are applied first. The deduction line shows
// `sale_of_assets` when it is above 1. The annuity option lends the PROPOSED
// figures to the CURRENT fields and shows them through these same lines.
void print_current_funding_lines(Session& s, Console& console, float sale_of_assets);
