#pragma once

#include "data/session.hpp"

// The sample client of demonstration mode. Applied at every start and every
// module screen, so whatever is entered for these fields is shown back as the
// sample; fields outside the lists keep what was entered, and so do the
// PROPOSED funding results while an annuity cost stands in them.
void load_demonstration_values(Session& s);
// The fixed current funding results and proposed rates, applied just before
// the module screen's funding lines.
void restore_demonstration_results(Session& s);
// The same with the funding results applied to `shown`, a column that the
// funding lines show in place of the CURRENT one.
void restore_demonstration_results(Session& s, Column& shown);
