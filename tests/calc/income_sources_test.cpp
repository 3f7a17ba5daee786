#include "calc/income_sources.hpp"

#include <cfloat>

#include <gtest/gtest.h>

#include "calc_support.hpp"

namespace {

TEST(ValueOfYearlyAdditions, WholeYearsOnlyOneAdditionNow) {
  struct Case {
    const char* what;
    double rate, addition, years, value;
  };
  const Case cases[] = {
      {"rate 0: four additions over 3 years", 0, 1000, 3, 4000},
      // 1000 x 1.1 + 1000 = 2100; 2100 x 1.1 + 1000 = 3310; the half year adds nothing
      {"two whole years of 2.5", 10, 1000, 2.5, 3310},
      {"less than a year to go", 10, 1000, 0.0001, 1000},
      {"negative years", 10, 1000, -3, 1000},
      {"no addition", 10, 0, 7, 0},
      // worked example: 7000 x (1.065^8 - 1) / 0.065 = 70538.00
      {"sample cash and investments", 6.5, 7000, 7, 70538.00},
      // 4000 x (1.1^8 - 1) / 0.1 = 45743.55
      {"sample IRA", 10, 4000, 7, 45743.55},
      // a growth factor of 0: each year's value is lost, the year's addition stays
      {"rate -100", -100, 1000, 5, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(value_of_yearly_additions(c.rate, c.addition, c.years), c.value, 0.005);
  }
}

TEST(ValueOfYearlyAdditions, AbsurdYearsReturnPromptlyAndFinitely) {
  // rate 0: 1000 x (1e30 + 1) additions
  EXPECT_FLOAT_EQ(float(value_of_yearly_additions(0, 1000, 1e30)), 1e33f);
  // growth beyond the float range: the largest float
  EXPECT_EQ(value_of_yearly_additions(10, 1000, 1e30), double(FLT_MAX));
  EXPECT_EQ(value_of_yearly_additions(10, -1000, 1e30), -double(FLT_MAX));
  // a shrinking balance settles at 1000 / (1 - 0.5) = 2000
  EXPECT_NEAR(value_of_yearly_additions(-50, 1000, 1e30), 2000, 0.005);
  EXPECT_EQ(value_of_yearly_additions(10, 1000, double(FLT_MAX)), double(FLT_MAX));
}

// Promptly means without a year-by-year loop: the years it runs are
// counted, up to a thousand of them and none beyond.
TEST(ValueOfYearlyAdditions, TheYearlyLoopRunsAThousandYearsAtMost) {
  struct Case {
    double years;
    double years_looped;
  };
  for (const Case& c : {Case{0.5, 0}, Case{2.5, 2}, Case{1000, 1000}, Case{1001, 0}, Case{1e30, 0},
                        Case{double(FLT_MAX), 0}}) {
    for (double rate : {0.0, 10.0, -50.0}) {
      double years_looped = -1;
      value_of_yearly_additions(rate, 1000, c.years, years_looped);
      EXPECT_EQ(years_looped, c.years_looped) << c.years << " years at " << rate << "%";
    }
  }
}

// Far beyond the year-by-year loop the closed form must carry on where the
// loop left off: one more year is a year's growth plus one addition.
TEST(ValueOfYearlyAdditions, ClosedFormContinuesTheYearlyLoop) {
  for (double rate : {0.0, 0.1, -0.5}) {
    SCOPED_TRACE(rate);
    for (double years = 990; years <= 1010; ++years) {
      const double before = value_of_yearly_additions(rate, 10, years);
      const double after = value_of_yearly_additions(rate, 10, years + 1);
      const double expected = before * (1 + rate / 100) + 10;
      EXPECT_NEAR(after, expected, 1e-6 * std::fabs(expected));
    }
  }
}

// The sample's CURRENT column over 7 years to go.
TEST(IncomeSources, SampleCurrentColumn) {
  Session s = demonstration_inputs(AnalysisMode::compare);
  s.current.years_to_go = s.proposed.years_to_go = 7;
  s.current.future_monthly_income = s.proposed.future_monthly_income = 7739.05f;
  compute_income_sources(s);
  const Column& c = s.current;
  // (1 - 35 / 100) x 10 = 6.5
  EXPECT_FLOAT_EQ(c.ira_after_tax_yield, 6.5f);
  EXPECT_FLOAT_EQ(c.pension_after_tax_yield, 6.5f);
  // 70538.00 exactly 70537.9954, stored as 70537.992, the nearest float
  // (floats are 0.0078 apart at this size)
  EXPECT_TRUE(stored_near(c.cash_additions_value, 70537.9954));
  // 173200 x 1.065^7 + 70538.00 = 339688.47
  EXPECT_TRUE(stored_near(c.cash_balance_at_retirement, 339688.4619));
  // 339688.47 x 6.5 / 1200 = 1839.98
  EXPECT_NEAR(c.cash_monthly_earnings, 1839.98, 0.005);
  EXPECT_NEAR(c.ira_additions_value, 45743.55, 0.005);
  // 35000 x 1.1^7 + 45743.55 = 113948.65
  EXPECT_NEAR(c.ira_balance_at_retirement, 113948.65, 0.005);
  // 113948.65 x 6.5 / 1200 = 617.22
  EXPECT_NEAR(c.ira_monthly_earnings, 617.22, 0.005);
  // 1100 x 1.05^7 = 1547.81; 400 x 1.05^7 = 562.84
  EXPECT_NEAR(c.social_security, 1547.81, 0.005);
  EXPECT_NEAR(c.other_benefits, 562.84, 0.005);
  EXPECT_NEAR(c.total_future_income,
              double(c.social_security) + c.other_benefits + c.cash_monthly_earnings +
                  c.ira_monthly_earnings + c.pension_monthly_earnings,
              0.005);
}

TEST(IncomeSources, ZeroAdditionAndZeroYield) {
  Session s = demonstration_inputs(AnalysisMode::compare);
  s.current.years_to_go = 7;
  s.current.yearly_savings = 0;
  s.current.cash_additions_value = 70538;  // left from an addition since deleted
  s.current.ira_yield = 0;
  compute_income_sources(s);
  EXPECT_EQ(s.current.cash_additions_value, 0);
  // the grown balance alone: 173200 x 1.065^7 = 269150.47
  EXPECT_TRUE(stored_near(s.current.cash_balance_at_retirement, 269150.4665));
  // yield 0: 35000 unchanged plus 8 additions of 4000; earnings 0
  EXPECT_FLOAT_EQ(s.current.ira_balance_at_retirement, 35000 + 8 * 4000);
  EXPECT_EQ(s.current.ira_monthly_earnings, 0);
}

TEST(IncomeSources, CurrentModeLeavesProposedBalancesAndEarnings) {
  Session s = demonstration_inputs(AnalysisMode::current);
  s.current.years_to_go = s.proposed.years_to_go = 7;
  Column& p = s.proposed;
  p.cash_additions_value = 11;
  p.ira_additions_value = 12;
  p.pension_additions_value = 13;
  p.cash_balance_at_retirement = 21;
  p.ira_balance_at_retirement = 22;
  p.pension_balance_at_retirement = 23;
  p.cash_monthly_earnings = 31;
  p.ira_monthly_earnings = 32;
  p.pension_monthly_earnings = 33;
  compute_income_sources(s);
  EXPECT_EQ(p.cash_additions_value, 11);
  EXPECT_EQ(p.ira_additions_value, 12);
  EXPECT_EQ(p.pension_additions_value, 13);
  EXPECT_EQ(p.cash_balance_at_retirement, 21);
  EXPECT_EQ(p.ira_balance_at_retirement, 22);
  EXPECT_EQ(p.pension_balance_at_retirement, 23);
  EXPECT_EQ(p.cash_monthly_earnings, 31);
  EXPECT_EQ(p.ira_monthly_earnings, 32);
  EXPECT_EQ(p.pension_monthly_earnings, 33);
  // the after-tax yields, benefits and total are still worked out:
  // (1 - 25 / 100) x 10 = 7.5; 1547.81 + 562.84 + 31 + 32 + 33 = 2206.65
  EXPECT_FLOAT_EQ(p.ira_after_tax_yield, 7.5f);
  EXPECT_NEAR(p.social_security, 1547.81, 0.005);
  EXPECT_NEAR(p.total_future_income, 2206.65, 0.005);
  EXPECT_NEAR(s.current.cash_balance_at_retirement, 339688.47, 0.005);
}

TEST(IncomeSources, CurrentVsProposedWithoutRetirementAgeStopsAfterTheEarnings) {
  Session s = demonstration_inputs(AnalysisMode::compare);
  s.current.retirement_age = 0.5f;
  s.current.years_to_go = s.proposed.years_to_go = 7;
  s.current.social_security = 1;
  s.current.total_future_income = 2;
  s.proposed.total_future_income = 3;
  s.current.capital_needed = 4;
  compute_income_sources(s);
  EXPECT_EQ(s.current.retirement_age, 0);
  EXPECT_NEAR(s.current.cash_monthly_earnings, 1839.98, 0.005);
  EXPECT_GT(s.proposed.cash_monthly_earnings, 0);
  EXPECT_EQ(s.current.social_security, 1);
  EXPECT_EQ(s.current.total_future_income, 2);
  EXPECT_EQ(s.proposed.total_future_income, 3);
  EXPECT_EQ(s.current.capital_needed, 4);
}

TEST(IncomeSources, CurrentModeWithoutRetirementAgeGoesOn) {
  Session s = demonstration_inputs(AnalysisMode::current);
  s.current.retirement_age = 0.5f;
  s.current.years_to_go = 7;
  compute_income_sources(s);
  EXPECT_EQ(s.current.retirement_age, 0);
  EXPECT_NEAR(s.current.social_security, 1547.81, 0.005);
  // funding ran: years to go back to 0 - 55, then at least 1
  EXPECT_FLOAT_EQ(s.current.years_to_go, 1);
}

}  // namespace
