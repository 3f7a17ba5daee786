#pragma once

#include <cfloat>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "data/session.hpp"

// Every field is single precision, so a figure is right when it is the float
// nearest the exact result: within half a cent, or within half the float
// spacing where that is coarser (0.0625 apart above 524288).
inline ::testing::AssertionResult stored_near(float actual, double exact) {
  const double spacing = std::nextafter(float(std::fabs(exact)), FLT_MAX) - float(std::fabs(exact));
  const double tolerance = std::max(0.005, spacing / 2);
  if (std::fabs(double(actual) - exact) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << exact;
}

// The inputs of the demonstration sample, both columns. The sample itself
// loads the balances and benefit bases of the CURRENT column only; here the
// PROPOSED column gets the same ones, so that it differs from the CURRENT
// one only in its tax bracket (25 against 35) and after-tax rate (7.5 against
// 6.5).
inline Session demonstration_inputs(AnalysisMode analysis_mode) {
  Session s;
  s.ctl.analysis_mode = analysis_mode;
  s.ctl.run_mode = RunMode{1};
  s.client.current_age = 55;
  for (Column* c : {&s.current, &s.proposed}) {
    c->retirement_age = 62;
    c->desired_income = 5500;
    c->inflation_rate = 5;
    c->before_tax_yield = 10;
    c->social_security_base = 1100;
    c->social_security_increase = 5;
    c->other_benefits_base = 400;
    c->other_benefits_increase = 5;
    c->cash_investments = 173200;
    c->yearly_savings = 7000;
    c->ira_balance = 35000;
    c->ira_yearly_addition = 4000;
    c->ira_yield = 10;
    c->pension_balance = 276000;
    c->pension_yearly_contribution = 3000;
    c->pension_yield = 10;
  }
  s.current.tax_bracket = 35;
  s.current.after_tax_rate = 6.5f;
  s.proposed.tax_bracket = 25;
  s.proposed.after_tax_rate = 7.5f;
  return s;
}

#include <sstream>

#include "calc/computation.hpp"
#include "console/console.hpp"

// A console whose screen bytes the test can read; nothing is typed.
struct TestConsole {
  std::istringstream keyboard;
  std::ostringstream screen;
  StringPrinter printer;
  Console console{{keyboard, screen, false, false}, printer};
};

inline void compute_quietly(Session& s) {
  TestConsole t;
  run_computation(s, t.console, ComputingNotice::none);
}
