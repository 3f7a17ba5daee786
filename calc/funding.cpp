#include "calc/funding.hpp"

#include <cmath>

#include "data/stored_number.hpp"

namespace {

// A monthly shortfall or a yearly deposit under a dollar is no shortfall or
// deposit at all.
constexpr float smallest_amount = 1;
// Inflation and after-tax rates are kept at 1 % or more for the funding.
constexpr float lowest_rate = 1;
// The CURRENT after-tax rate divides the yearly shortfall; a rate at or near
// 0 is replaced by this one so the division always has a divisor.
constexpr float near_zero_rate = 0.0001f;
constexpr float near_zero_threshold = 0.001f;
// Below this the module screen shows a result as 0.
constexpr float smallest_shown = 0.0001f;
// The lump sum and the deposit are worked out over one year at least.
constexpr float shortest_funding_years = 1;

// The shortfall under a dollar counts as none.
float monthly_shortfall(const Column& c) {
  const float shortfall = stored(double(c.future_monthly_income) - c.total_future_income);
  return shortfall < smallest_amount ? 0 : shortfall;
}

// The capital whose yearly earnings at the after-tax rate cover the yearly
// shortfall for ever, less what the sale of assets at retirement brings in.
void compute_capital(Column& c) {
  c.yearly_shortfall = stored(double(c.monthly_shortfall) * 12);
  c.capital_needed = stored(double(c.yearly_shortfall) * 100 / c.after_tax_rate - c.sale_of_assets);
}

// Lump sum invested now and level deposit at the end of each year that grow
// to the capital at the column's after-tax rate.
void fund_capital(Column& c) {
  const double rate = c.after_tax_rate / 100.0;
  const double growth = 1.0 + rate;
  const double capital = c.capital_needed;
  const double years = c.years_to_go;
  if (growth <= 0) {
    // A rate of -100 % or less loses everything invested: no lump sum or
    // deposit can build a capital, and the capital shown is 0 anyway (it is
    // negative or none), so both are 0.
    c.lump_sum_now = 0;
    c.yearly_deposit = 0;
    return;
  }
  const double factor = std::pow(growth, years);
  c.lump_sum_now = stored(capital / factor);
  if (factor == 1) {
    // Without growth the deposits only add up: n equal deposits make the
    // capital (the limit of the formula below as the rate goes to 0). With
    // no year left (the annuity's figures are worked out on the screen's
    // years, which may be 0) the deposit is the capital itself, as it is
    // for the shortest funding period of one year.
    c.yearly_deposit = stored(years >= 1 ? capital / years : capital);
    return;
  }
  c.yearly_deposit = stored(capital / (factor - 1) * rate);
}

void clear_small_deposits(Session& s) {
  if (s.proposed.yearly_deposit < smallest_amount) s.proposed.yearly_deposit = 0;
  if (s.current.yearly_deposit < smallest_amount) s.current.yearly_deposit = 0;
}

void clear_if_small(float& value) {
  if (value < smallest_shown) value = 0;
}

// The PROPOSED floors reach into the CURRENT column only when the PROPOSED
// rate itself needed raising.
void raise_low_rates(float& proposed_rate, float& current_rate) {
  if (proposed_rate < lowest_rate) {
    proposed_rate = lowest_rate;
    if (current_rate < lowest_rate) current_rate = lowest_rate;
  }
}

// An annuity cost, once entered, is the PROPOSED capital until it is
// cancelled at the annuity screen: a recomputation after an edit or a load
// keeps it and only works out its lump sum and deposit again, so the figures
// always agree with the "WITH ANNUITY AMT" label that the flag brings.
bool annuity_cost_stands(const Session& s) { return s.state.annuity_active != 0; }

void compute_proposed_funding(Session& s) {
  Column& p = s.proposed;
  raise_low_rates(p.inflation_rate, s.current.inflation_rate);
  raise_low_rates(p.after_tax_rate, s.current.after_tax_rate);
  p.years_to_go = stored(double(p.retirement_age) - s.client.current_age);
  p.monthly_shortfall = monthly_shortfall(p);
  // While the annuity option is chosen the PROPOSED capital holds the
  // annuity cost, which must not be replaced by the plain figure.
  if (!option_is(s.entry.option, OptionAnswer::annuity_option) && !annuity_cost_stands(s)) compute_capital(p);
}

void compute_current_funding(Session& s) {
  Column& c = s.current;
  c.years_to_go = stored(double(c.retirement_age) - s.client.current_age);
  c.monthly_shortfall = monthly_shortfall(c);
  const bool no_shortfall = c.monthly_shortfall < smallest_amount;
  if (no_shortfall) {
    if (c.after_tax_rate < near_zero_threshold) c.after_tax_rate = near_zero_rate;
  } else if (c.after_tax_rate == 0) {
    // A shortfall at a 0 rate would divide by 0; the capital becomes very
    // large instead.
    c.after_tax_rate = near_zero_rate;
  }
  compute_capital(c);
}

}  // namespace

void compute_funding(Session& s, FundedColumns columns) {
  if (columns == FundedColumns::proposed_and_current) compute_proposed_funding(s);
  compute_current_funding(s);

  // No shortfall, no capital; each column on its own.
  if (s.proposed.monthly_shortfall < smallest_amount && !annuity_cost_stands(s)) s.proposed.capital_needed = 0;
  if (s.current.monthly_shortfall < smallest_amount) s.current.capital_needed = 0;

  if (s.current.years_to_go < shortest_funding_years) s.current.years_to_go = shortest_funding_years;
  if (s.proposed.years_to_go < shortest_funding_years) s.proposed.years_to_go = shortest_funding_years;

  if (!current_mode(s)) fund_capital(s.proposed);
  fund_capital(s.current);
  clear_small_deposits(s);
}

void compute_lump_sum_and_deposit(Session& s) {
  fund_capital(s.proposed);
  fund_capital(s.current);
  clear_small_deposits(s);
}

void clear_small_results(Column& column) {
  clear_if_small(column.monthly_shortfall);
  clear_if_small(column.capital_needed);
  clear_if_small(column.lump_sum_now);
}

void clear_small_results(Session& s) {
  clear_small_results(s.current);
  if (!current_mode(s)) clear_small_results(s.proposed);
}
