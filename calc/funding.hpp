#pragma once

#include "data/session.hpp"

// Shortfall, capital needed, lump sum now and yearly deposit. With
// `with_proposed` the PROPOSED steps run first, then the CURRENT ones. While
// an annuity option is in effect (state.annuity_active) the PROPOSED capital
// needed is kept as it stands; while it is being chosen (entry.option 6) it
// is not worked out from the shortfall.
void compute_funding(Session& s, bool with_proposed);

// Lump sum now and yearly deposit of both columns from their capital needed.
void compute_lump_sum_and_deposit(Session& s);

// Results below 0.0001 (negative ones too) become 0 before the module screen
// shows them: the shortfall, capital needed and lump sum of one column ...
void clear_small_results(Column& column);
// ... of the CURRENT column, and of the PROPOSED column too in
// current-vs-proposed mode.
void clear_small_results(Session& s);
