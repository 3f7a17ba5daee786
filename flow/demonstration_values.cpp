/*
 * Overwrites the session with one fixed client, typed inputs and computed results alike, in both
 * columns. The results agree with the inputs, so changing one figure means working out those that
 * depend on it. Funding computed after the load can replace the CURRENT results, which is why the
 * second function exists to put them back just before they are shown.
 */
#include "flow/demonstration_values.hpp"

void load_demonstration_values(Session& s) {
  Column& c = s.current;
  Column& p = s.proposed;

  c.before_tax_yield = 10;
  c.inflation_rate = 5;
  p.inflation_rate = 5;
  c.tax_bracket = 35;
  // The after-tax rates follow from a 10% yield: less 35% tax it leaves 6.5, and less the PROPOSED
  // 25% it leaves 7.5.
  c.after_tax_rate = 6.5f;
  p.after_tax_rate = 7.5f;
  c.ira_after_tax_yield = 6.5f;
  p.ira_after_tax_yield = 7.5f;
  c.pension_after_tax_yield = 6.5f;
  p.pension_after_tax_yield = 7.5f;

  s.client.current_age = 55;
  c.retirement_age = 62;
  p.retirement_age = 62;
  c.years_to_go = 7;
  p.years_to_go = 7;

  c.desired_income = p.desired_income = 5500;
  c.social_security_base = 1100;
  c.social_security_increase = p.social_security_increase = 5;
  // Seven years at 5% multiply by about 1.407: 1100 becomes 1548, 400 becomes 563 below, and the
  // income of 5500 becomes 7739.
  c.social_security = p.social_security = 1548;
  c.other_benefits_base = 400;
  c.other_benefits_increase = p.other_benefits_increase = 5;
  c.other_benefits = p.other_benefits = 563;
  c.cash_investments = 173200;
  c.yearly_savings = p.yearly_savings = 7000;
  c.ira_balance = 35000;
  c.ira_yearly_addition = p.ira_yearly_addition = 4000;
  c.ira_yield = p.ira_yield = 10;
  c.pension_balance = 276000;
  c.pension_yearly_contribution = p.pension_yearly_contribution = 3000;
  c.pension_yield = p.pension_yield = 10;
  c.sale_of_assets = 0;

  c.monthly_income = p.monthly_income = 5500;
  c.future_monthly_income = p.future_monthly_income = 7739;
  c.cash_balance_at_retirement = 332689;
  p.cash_balance_at_retirement = 353472;
  c.ira_balance_at_retirement = p.ira_balance_at_retirement = 109949;
  c.pension_balance_at_retirement = p.pension_balance_at_retirement = 569154;
  // A month's earnings are the balance times the after-tax rate over twelve: 332689 at 6.5% gives
  // 1802.
  c.cash_monthly_earnings = 1802;
  p.cash_monthly_earnings = 2209;
  c.ira_monthly_earnings = 596;
  p.ira_monthly_earnings = 687;
  c.pension_monthly_earnings = 3083;
  p.pension_monthly_earnings = 3557;
  c.total_future_income = 7591;
  p.total_future_income = 8564;
  // The future income of 7739 less the total of 7591 leaves 148; the PROPOSED total of 8564
  // exceeds it, so nothing is short there.
  c.monthly_shortfall = 148;
  p.monthly_shortfall = 0;
  c.capital_needed = 27298;
  c.lump_sum_now = 17566;
  c.yearly_deposit = 3203;
  // An annuity cost typed during the run is the PROPOSED capital, and the
  // module screen does not work the funding out again while it stands: the
  // sample's PROPOSED results would put 0 under "WITH ANNUITY AMT".
  if (s.state.annuity_active == 0) {
    p.capital_needed = 0;
    p.lump_sum_now = 0;
    p.yearly_deposit = 0;
  }
}

void restore_demonstration_results(Session& s) { restore_demonstration_results(s, s.current); }

void restore_demonstration_results(Session& s, Column& shown) {
  shown.capital_needed = 27298;
  shown.lump_sum_now = 17566;
  shown.yearly_deposit = 3203;
  // These two rates go to the PROPOSED column whichever column is passed as the shown one.
  s.proposed.tax_bracket = 25;
  s.proposed.before_tax_yield = 10;
}
