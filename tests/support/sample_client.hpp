#pragma once

#include "data/session.hpp"

// The demonstration sample's questionnaire as an adviser would have saved
// it for a real client, with the PROPOSED column given the same balances
// and benefits and a tax bracket of 25 instead of 35.
inline Session saved_sample_client() {
  Session s;
  for (Column* column : {&s.current, &s.proposed}) {
    Column& c = *column;
    c.before_tax_yield = 10;
    c.inflation_rate = 5;
    c.retirement_age = 62;
    c.desired_income = 5500;
    c.social_security_base = 1100;
    c.social_security_increase = 5;
    c.other_benefits_base = 400;
    c.other_benefits_increase = 5;
    c.cash_investments = 173200;
    c.yearly_savings = 7000;
    c.ira_balance = 35000;
    c.ira_yearly_addition = 4000;
    c.ira_yield = 10;
    c.pension_balance = 276000;
    c.pension_yearly_contribution = 3000;
    c.pension_yield = 10;
  }
  s.current.tax_bracket = 35;
  s.proposed.tax_bracket = 25;
  s.client.current_age = 55;
  return s;
}
