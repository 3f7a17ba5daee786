#pragma once

#include "data/session.hpp"

// Years to go and the required monthly income at retirement of both columns,
// without averaging. With `preview` it stops there (the H(3) screen's notes);
// otherwise it goes on through the income sources and the funding.
void project_income_requirement(Session& s, bool preview);

// True when the column's required income is projected to the midpoint
// between its retirement age and its average-to age.
bool column_is_averaged(const Column& column);

// The income requirement of both columns when at least one is averaged; the
// years to go are left at the real (not averaged) years. Stops there.
void project_averaged_income_requirement(Session& s);
