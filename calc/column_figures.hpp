#pragma once

#include "data/analysis_record.hpp"

// The small figures that the module screen, the pages and the computation
// all work out the same way from one column (or from a pair of them).

// What a yearly rate of return keeps once the marginal tax bracket is taken
// off it; both in percent.
float after_tax(float tax_bracket, float before_tax_rate);

// The CHANGE column: the PROPOSED figure less the CURRENT one.
float change_of(float current, float proposed);

// The total future income less the required future income: over when
// positive, short when negative.
float future_net_amount(const Column& column);

// A sale of assets at retirement in either column: the screen and both
// pages then show the line of the sale (a sale of a dollar or less is none).
bool any_sale_of_assets(const Column& current, const Column& proposed);

// The age the income was averaged to, or the retirement age in a column
// without averaging.
float shown_average_to_age(const Column& column);

// Averaging projects the income to a later age and may leave that age, and
// the years to it, in the record. The screens and pages state the
// retirement age the adviser typed, and the years to go to that age.
void put_back_entered_retirement_age(Column& column);
void put_back_entered_years_to_go(Column& column, float current_age);
