#pragma once

#include "data/session.hpp"

// A computation's figures follow from the session's numbers alone. The
// module screen is drawn again after every wrong answer, printout and help
// visit, and a regular client's data are read again from the files each
// time, so most computations start from exactly the numbers the last one of
// their kind started from: then the numbers it ended with are put back
// instead of being worked out again. "Exactly" is byte for byte, so a
// figure changed in any way, even -0 for 0, computes afresh.
//
// What is compared is all a computation reads: both columns and the client
// whole, and of the rest the annuity and averaging flags of the module
// state, the analysis mode and the answer at the options prompt. A
// computation that comes to read more must have it added here
// (tests/calc/unchanged_figures_test.cpp changes each of them in turn).
template <typename Compute>
void compute_unless_unchanged(Session& s, ComputedFigures& last, Compute compute);

// The bytes compared: taken, compared in place, and put back.
void take_figures(const Session& s, std::array<unsigned char, ComputedFigures::size>& bytes);
bool figures_are(const Session& s, const std::array<unsigned char, ComputedFigures::size>& bytes);
void put_back_figures(Session& s, const std::array<unsigned char, ComputedFigures::size>& bytes);

template <typename Compute>
void compute_unless_unchanged(Session& s, ComputedFigures& last, Compute compute) {
  if (last.held && figures_are(s, last.before)) {
    put_back_figures(s, last.after);
    return;
  }
  // Not held while it is taken: a computation cut short by a fault leaves
  // no starting numbers paired with the ending ones of another.
  last.held = false;
  take_figures(s, last.before);
  compute(s);
  take_figures(s, last.after);
  last.held = true;
}
