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
// the yearly deposit, for the figures of `column`; the deduction line shows
// its sale of assets when that is above 1. The module screen shows the
// CURRENT column through them, the annuity option the PROPOSED one.
void print_current_funding_lines(Console& console, const Column& column);
