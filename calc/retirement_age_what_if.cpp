#include "calc/retirement_age_what_if.hpp"

#include "calc/column_figures.hpp"
#include "calc/computation.hpp"
#include "calc/funding.hpp"
#include "calc/income_requirement.hpp"
#include "data/analysis_mode.hpp"
#include "data/stored_number.hpp"

namespace {

Column& chosen(Session& s, WhatIfColumn column) { return column == WhatIfColumn::current ? s.current : s.proposed; }

// H(2) edited to `age`: the entered age and the years to it, with the
// averaging kept where it still reaches past the new age.
void retire_at(Column& c, float age) {
  const bool averaged = column_is_averaged(c);
  c.retirement_age = age;
  if (averaged && c.average_to_age > age) {
    c.retirement_age_entered = age;
    c.retirement_age_before_average = age;
  } else {
    c.average_to_age = 0;
  }
}

// What the module screen does to the figures before it shows them: the
// entered ages back, the marker age as 0 in the compare layout, the
// funding (unless an annuity stands), the small results cleared, and with
// an annuity the lump sum and deposit from its capital.
void as_the_module_screen_shows(Session& s) {
  put_back_entered_retirement_age(s.current);
  put_back_entered_retirement_age(s.proposed);
  if (compare_layout(s) && s.client.current_age > age_marker - 1) s.client.current_age = 0;
  if (s.state.annuity_active == 0) compute_funding(s, FundedColumns::proposed_and_current);
  if (compare_layout(s)) {
    clear_small_results(s);
    if (s.state.annuity_active != 0) compute_lump_sum_and_deposit(s);
  } else {
    clear_small_results(s.current);
  }
}

}  // namespace

std::vector<RetirementAgeFigures> retirement_age_what_if(const Session& s, WhatIfColumn column, int years_before,
                                                         int years_after) {
  Session planned = s;
  put_back_entered_retirement_age(chosen(planned, column));
  const float planned_age = chosen(planned, column).retirement_age;
  std::vector<RetirementAgeFigures> rows;
  for (int years = -years_before; years <= years_after; ++years) {
    const float age = stored(double(planned_age) + years);
    if (double(age) < double(s.client.current_age) + 1) continue;
    Session copy = s;
    retire_at(chosen(copy, column), age);
    compute_figures(copy);
    as_the_module_screen_shows(copy);
    const Column& c = chosen(copy, column);
    rows.push_back({age, c.future_monthly_income, c.total_future_income, c.monthly_shortfall, c.capital_needed,
                    c.lump_sum_now, c.yearly_deposit});
  }
  return rows;
}
