#pragma once

#include "data/session.hpp"

class Console;

// How the annuity screen was left: for the module screen (entered at step 4
// of its preparation), or to start the screen again for a re-edit.
enum class AnnuityEnd { module_screen, start_again };

// Option 6: the PROPOSED funding figures, then the cost of an annuity that
// pays the PROPOSED shortfall. A cost stands as the PROPOSED capital needed
// (the lump sum now and the yearly deposit are worked out again to reach it)
// and sets state.annuity_active; Return at the cost cancels the option and
// puts the plain funding figures back. The CURRENT column is left as it was.
AnnuityEnd show_annuity_option(Session& s, Console& console);
