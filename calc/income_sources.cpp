#include "calc/income_sources.hpp"

#include <cfloat>
#include <cmath>

#include "calc/column_figures.hpp"
#include "calc/funding.hpp"
#include "calc/growth.hpp"
#include "data/stored_number.hpp"

namespace {

// Beyond this many whole years the closed form replaces the year-by-year
// loop, so absurd years (1e30) cannot keep the program busy. Up to it the
// loop runs as defined, which keeps every realistic figure to the cent of
// the year-by-year sum.
constexpr double longest_year_loop = 1000;

// What a balance pays per month once retired: the yearly rate in percent
// over 12 months, hence 1200.
float monthly_earnings(float balance, float rate_percent) {
  return stored(double(balance) * rate_percent / 1200.0);
}

// One account: the value of its yearly additions, then the balance now grown
// to retirement plus that value.
void grow_account(float rate, float addition, float balance_now, double years,
                  float& additions_value, float& balance_at_retirement) {
  // Always written, so a 0 addition gives a 0 value even when the field
  // still holds the value of an addition deleted since.
  additions_value = stored(value_of_yearly_additions(rate, addition, years));
  balance_at_retirement = stored(grown(rate, years, balance_now) + additions_value);
}

void grow_accounts(Column& c) {
  const double n = c.years_to_go;
  grow_account(c.after_tax_rate, c.yearly_savings, c.cash_investments, n,
               c.cash_additions_value, c.cash_balance_at_retirement);
  grow_account(c.ira_yield, c.ira_yearly_addition, c.ira_balance, n,
               c.ira_additions_value, c.ira_balance_at_retirement);
  grow_account(c.pension_yield, c.pension_yearly_contribution, c.pension_balance, n,
               c.pension_additions_value, c.pension_balance_at_retirement);
}

// Cash and investments are taxed while they pay out, at the after-tax rate;
// IRA/Keogh and pension money is taxed only on what it pays after retirement.
void compute_earnings(Column& c) {
  c.cash_monthly_earnings = monthly_earnings(c.cash_balance_at_retirement, c.after_tax_rate);
  c.ira_monthly_earnings = monthly_earnings(c.ira_balance_at_retirement, c.ira_after_tax_yield);
  c.pension_monthly_earnings =
      monthly_earnings(c.pension_balance_at_retirement, c.pension_after_tax_yield);
}

void compute_after_tax_yields(Column& c) {
  c.ira_after_tax_yield = after_tax(c.tax_bracket, c.ira_yield);
  c.pension_after_tax_yield = after_tax(c.tax_bracket, c.pension_yield);
}

void grow_benefits(Column& c) {
  c.social_security = stored(grown(c.social_security_increase, c.years_to_go, c.social_security_base));
  c.other_benefits = stored(grown(c.other_benefits_increase, c.years_to_go, c.other_benefits_base));
}

void total_income(Column& c) {
  c.total_future_income =
      stored(double(c.social_security) + c.other_benefits + c.cash_monthly_earnings +
             c.ira_monthly_earnings + c.pension_monthly_earnings);
}

}  // namespace

double value_of_yearly_additions(double rate, double addition, double years) {
  double years_looped = 0;
  return value_of_yearly_additions(rate, addition, years, years_looped);
}

double value_of_yearly_additions(double rate, double addition, double years, double& years_looped) {
  years_looped = 0;
  if (addition == 0) return 0;
  const double growth = 1.0 + rate / 100.0;
  // Only whole years add anything; fewer than one whole year leaves the one
  // addition made now.
  const double whole_years = years >= 1 ? std::floor(years) : 0;
  double value = addition;
  if (whole_years <= longest_year_loop) {
    for (double k = 1; k <= whole_years; ++k) {
      value = value * growth + addition;
      ++years_looped;
    }
  } else if (growth == 1) {
    value = addition * (whole_years + 1);
  } else {
    value = addition * (std::pow(growth, whole_years + 1) - 1) / (growth - 1);
  }
  // Kept at full precision for the caller to round once when it stores the
  // value; only a result beyond the single range (or NaN) is brought back
  // to what stored() would make of it.
  if (std::isnan(value) || std::fabs(value) > double(FLT_MAX)) return stored(value);
  return value;
}

void compute_income_sources(Session& s) {
  compute_after_tax_yields(s.proposed);
  compute_after_tax_yields(s.current);

  // A retirement age below 1 counts as none; in current-vs-proposed mode it
  // ends the computation once the balances are known.
  if (s.current.retirement_age < 1) s.current.retirement_age = 0;

  grow_accounts(s.current);
  // In current mode the PROPOSED column is neither entered nor shown; its
  // balances and earnings keep what an earlier computation left.
  if (!current_mode(s)) {
    grow_accounts(s.proposed);
    compute_earnings(s.proposed);
  }
  compute_earnings(s.current);

  if (!current_mode(s) && s.current.retirement_age == 0) return;

  grow_benefits(s.current);
  grow_benefits(s.proposed);
  total_income(s.proposed);
  total_income(s.current);

  compute_funding(s, current_mode(s) ? FundedColumns::current_only : FundedColumns::proposed_and_current);
}
