#pragma once

#include <vector>

#include "data/session.hpp"

// "What if I retire earlier or later": for retirement ages around the
// planned one, the figures the module screen would show had the adviser
// edited H(2) to that age and nothing else, each worked out by the
// module's own computation on a copy of the session.
struct RetirementAgeFigures {
  float age = 0;
  float required = 0;  // monthly income required at retirement, future dollars
  float total = 0;     // total future monthly income
  float to_fund = 0;   // monthly income to fund
  float capital = 0;   // capital needed at retirement
  float lump_sum = 0;  // lump sum now
  float deposit = 0;   // yearly deposit
};

enum class WhatIfColumn { current, proposed };

// From `years_before` years before the column's planned retirement age to
// `years_after` years after it, a year apart, none below the client's
// current age plus one. An averaged column stays averaged to the same age
// where that age is still beyond the new retirement age (as after editing
// H(2), then H(3) with the same average-to age); it is not averaged where
// it is not. The session is not changed.
std::vector<RetirementAgeFigures> retirement_age_what_if(const Session& s, WhatIfColumn column, int years_before,
                                                         int years_after);
