#pragma once

#include "data/session.hpp"
#include "flow/steps.hpp"

class Console;

// Program entry and the target of every restart.
Step start_module(Session& s, Console& console);
// Steps 5 to 8 of the start-up: the data load (or the sample values), the
// link hook and the mode of a client without data. The options menu uses it
// to reload.
Step resume_start_up(Session& s, Console& console);
// Once per run in regular mode: balances replaced by totals of linked items.
void apply_link_hook(Session& s);
