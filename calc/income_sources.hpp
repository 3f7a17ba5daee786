#pragma once

#include "data/session.hpp"

// Value at retirement of a yearly addition A at rate r (percent) over n
// years: one addition now and one at the end of every whole year.
double value_of_yearly_additions(double rate, double addition, double years);
// The same, counting in `years_looped` the years the year-by-year loop ran:
// beyond a thousand whole years a closed form answers without the loop.
double value_of_yearly_additions(double rate, double addition, double years, double& years_looped);

// Balances, earnings, grown benefits and total future income of the columns
// the mode asks for, then the funding stage.
void compute_income_sources(Session& s);
