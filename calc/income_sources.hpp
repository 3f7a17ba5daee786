#pragma once

#include "data/session.hpp"

// Value at retirement of a yearly addition A at rate r (percent) over n
// years: one addition now and one at the end of every whole year.
double value_of_yearly_additions(double rate, double addition, double years);

// Balances, earnings, grown benefits and total future income of the columns
// the mode asks for, then the funding stage.
void compute_income_sources(Session& s);
