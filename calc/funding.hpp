#pragma once

#include "data/session.hpp"

// Which columns' shortfall and capital needed are worked out afresh: the
// PROPOSED column's first, then the CURRENT one's; or the CURRENT one's only.
enum class FundedColumns { proposed_and_current, current_only };

// Shortfall, capital needed, lump sum now and yearly deposit. While
// an annuity option is in effect (state.annuity_active) the PROPOSED capital
// needed is kept as it stands; while it is being chosen (entry.option 6) it
// is not worked out from the shortfall.
void compute_funding(Session& s, FundedColumns columns);

// Lump sum now and yearly deposit of both columns from their capital needed.
void compute_lump_sum_and_deposit(Session& s);

// Results below 0.0001 (negative ones too) become 0 before the module screen
// shows them: the shortfall, capital needed and lump sum of one column ...
void clear_small_results(Column& column);
// ... of the CURRENT column, and of the PROPOSED column too in
// current-vs-proposed mode.
void clear_small_results(Session& s);
