#pragma once

#include "data/session.hpp"

// Years to go and the required monthly income at retirement of both columns,
// without averaging. With `preview` it stops there (the H(3) screen's notes);
// otherwise it goes on through the income sources and the funding.
void project_income_requirement(Session& s, bool preview);
