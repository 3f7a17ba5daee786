#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

// The five screens of the full entry, each run from its cleared screen to its
// closing question; each returns the screen that comes next (itself on a
// REEDIT), so a REEDIT repeated any number of times never nests.

// The economic assumptions screen, in the full entry or as edit menu item 1
// (without the note that points to that item, and back to the edit menu).
enum class AssumptionsRun { full_entry, edit_item };
Step enter_assumptions_screen(Session& s, Console& console, AssumptionsRun run);

// H(1)-H(3). Also the way back after a failed age check; in a single-item
// edit it then asks H(1) alone and returns to the edit menu.
Step enter_goal_screen(Session& s, Console& console);
// H(4)-H(5).
Step enter_benefits_screen(Session& s, Console& console);
// H(5A)-H(8); with the entry mode 1 it stops after H(7) with its own question.
Step enter_savings_screen(Session& s, Console& console);
// H(8) alone on a new screen, after that question.
Step enter_h8_screen(Session& s, Console& console);
// D(12B)-H(11), then the computation.
Step enter_pension_screen(Session& s, Console& console);
