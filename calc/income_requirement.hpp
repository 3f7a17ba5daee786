#pragma once

#include "data/session.hpp"

// How far the plain projection goes: the requirement alone (the H(3)
// screen's preview notes), or on through the income sources and the funding.
enum class Projection { preview, whole };

// Years to go and the required monthly income at retirement of both columns,
// without averaging, then as far as `projection` says.
void project_income_requirement(Session& s, Projection projection);

// True when the column's required income is projected to the midpoint
// between its retirement age and its average-to age.
bool column_is_averaged(const Column& column);

// The income requirement of both columns when at least one is averaged; the
// years to go are left at the real (not averaged) years. Stops there.
void project_averaged_income_requirement(Session& s);
