/*
 * Runs the whole computation on the demonstration inputs and compares the record with figures
 * worked by hand, from the inflated income need through the savings to the funding results.
 * Results are written into the Session passed in, so a test can run it, change inputs and run it
 * again to see what the second run rewrites. A shared helper holds the CURRENT column's figures,
 * which must come out the same in both analysis modes. Further tests cover the screen notice,
 * averaged ages and an empty record.
 */
#include "calc/computation.hpp"

#include <gtest/gtest.h>

#include "calc/funding.hpp"
#include "calc_support.hpp"

namespace {

TEST(RunComputation, NoticeClearsTheScreenFirst) {
  TestConsole t;
  Session s = demonstration_inputs(AnalysisMode::compare);
  run_computation(s, t.console, ComputingNotice::shown);
  EXPECT_EQ(t.screen.str(), "\f\n\n\nCOMPUTING - WAIT FOR NEW SCREEN\n");
}

TEST(RunComputation, WithoutNoticePrintsNothing) {
  TestConsole t;
  Session s = demonstration_inputs(AnalysisMode::compare);
  run_computation(s, t.console, ComputingNotice::none);
  EXPECT_EQ(t.screen.str(), "");
  // A blank screen must not mean that nothing ran: the income need, 5500 x 1.05^7, has to be in
  // the record.
  EXPECT_NEAR(s.current.future_monthly_income, 7739.05, 0.005);
}

// The sample's CURRENT column (bracket 35, after-tax rate 6.5), worked by
// hand; used by both modes.
void expect_sample_current_column(const Session& s) {
  const Column& c = s.current;
  EXPECT_FLOAT_EQ(c.years_to_go, 7);                                    // 62 - 55
  EXPECT_NEAR(c.future_monthly_income, 7739.05, 0.005);                 // 5500 x 1.05^7
  EXPECT_FLOAT_EQ(c.ira_after_tax_yield, 6.5f);                         // (1 - 0.35) x 10
  EXPECT_FLOAT_EQ(c.pension_after_tax_yield, 6.5f);
  // 7000 x (1.065^8 - 1) / 0.065 = 70537.9954
  EXPECT_TRUE(stored_near(c.cash_additions_value, 70537.9954));
  // 173200 x 1.065^7 = 269150.4697; + 70537.9954 = 339688.4651 (the field's
  // 70537.992 gives 339688.4619)
  EXPECT_TRUE(stored_near(c.cash_balance_at_retirement, 339688.4619));
  EXPECT_NEAR(c.cash_monthly_earnings, 1839.98, 0.005);                 // x 6.5 / 1200
  // The exponent is 8 for 7 years because the first addition counts at once and another falls at
  // each year's end, the last one earning nothing. The additions grow at the full 10, not at the
  // after-tax 6.5.
  EXPECT_NEAR(c.ira_additions_value, 45743.55, 0.005);                  // 4000 x (1.1^8 - 1) / 0.1
  EXPECT_NEAR(c.ira_balance_at_retirement, 113948.65, 0.005);           // 35000 x 1.1^7 = 68205.10, + 45743.55
  // Tax enters only here: the balance grew at 10 but pays out at 6.5. Dividing by 1200 turns a
  // yearly percentage into a monthly fraction, so 113948.65 x 6.5 / 1200 = 617.22.
  EXPECT_NEAR(c.ira_monthly_earnings, 617.22, 0.005);                   // x 6.5 / 1200
  EXPECT_NEAR(c.pension_additions_value, 34307.66, 0.005);              // 3000 x (1.1^8 - 1) / 0.1
  // 276000 x 1.1^7 = 537845.92; + 34307.66 = 572153.58
  EXPECT_TRUE(stored_near(c.pension_balance_at_retirement, 572153.5837));
  EXPECT_NEAR(c.pension_monthly_earnings, 3099.17, 0.005);              // x 6.5 / 1200
  EXPECT_NEAR(c.social_security, 1547.81, 0.005);                       // 1100 x 1.05^7
  EXPECT_NEAR(c.other_benefits, 562.84, 0.005);                         // 400 x 1.05^7
  // 1547.81 + 562.84 + 1839.98 + 617.22 + 3099.17 = 7667.02
  EXPECT_NEAR(c.total_future_income, 7667.02, 0.005);
  // 7739.05 - 7667.02 = 72.04 short a month (72.0356 from the unrounded fields)
  EXPECT_NEAR(c.monthly_shortfall, 72.04, 0.005);
  // Follows from the unrounded 72.0356; the rounded 72.04 would give 864.48 and miss the
  // tolerance.
  EXPECT_NEAR(c.yearly_shortfall, 864.43, 0.005);                       // x 12
  EXPECT_NEAR(c.capital_needed, 13298.89, 0.005);                       // 864.43 x 100 / 6.5
  EXPECT_NEAR(c.lump_sum_now, 8557.92, 0.005);                          // 13298.89 / 1.065^7
  EXPECT_NEAR(c.yearly_deposit, 1560.38, 0.005);                        // / (1.065^7 - 1) x 0.065
  // Both rates must come through unchanged, since they lie above the minimum of 1 that funding can
  // impose.
  EXPECT_FLOAT_EQ(c.after_tax_rate, 6.5f);
  EXPECT_FLOAT_EQ(c.inflation_rate, 5);
}

TEST(RunComputation, DemonstrationSampleCurrentVsProposed) {
  Session s = demonstration_inputs(AnalysisMode::compare);
  compute_quietly(s);
  expect_sample_current_column(s);

  const Column& p = s.proposed;
  EXPECT_FLOAT_EQ(p.years_to_go, 7);
  EXPECT_NEAR(p.future_monthly_income, 7739.05, 0.005);
  EXPECT_FLOAT_EQ(p.ira_after_tax_yield, 7.5f);                         // (1 - 0.25) x 10
  EXPECT_FLOAT_EQ(p.pension_after_tax_yield, 7.5f);
  // 7000 x (1.075^8 - 1) / 0.075 = 73124.5971
  EXPECT_TRUE(stored_near(p.cash_additions_value, 73124.5971));
  // 173200 x 1.075^7 = 287347.31; + 73124.60 = 360471.90
  EXPECT_TRUE(stored_near(p.cash_balance_at_retirement, 360471.9048));
  EXPECT_NEAR(p.cash_monthly_earnings, 2252.95, 0.005);                 // x 7.5 / 1200
  EXPECT_NEAR(p.ira_balance_at_retirement, 113948.65, 0.005);           // same yield as CURRENT
  EXPECT_NEAR(p.ira_monthly_earnings, 712.18, 0.005);                   // 113948.65 x 7.5 / 1200
  EXPECT_NEAR(p.pension_monthly_earnings, 3575.96, 0.005);              // 572153.58 x 7.5 / 1200
  // 1547.81 + 562.84 + 2252.95 + 712.18 + 3575.96 = 8651.74
  EXPECT_NEAR(p.total_future_income, 8651.74, 0.005);
  // 912.69 over the requirement: nothing to fund
  EXPECT_EQ(p.monthly_shortfall, 0);
  EXPECT_EQ(p.capital_needed, 0);
  EXPECT_EQ(p.lump_sum_now, 0);
  EXPECT_EQ(p.yearly_deposit, 0);
}

TEST(RunComputation, DemonstrationSampleCurrentModeKeepsTheProposedBalances) {
  Session s = demonstration_inputs(AnalysisMode::compare);
  compute_quietly(s);
  // This has to be a copy, because the second run works on s.proposed itself and the comparisons
  // below need the values of the first run.
  const Column before = s.proposed;

  // Current mode from here on; the PROPOSED savings change but are not used.
  s.ctl.analysis_mode = AnalysisMode::current;
  // If the savings steps ran for PROPOSED, these inputs would show: without cash and with an IRA
  // yield of 3 the balances would fall, and the higher bracket and lower rate would cut the
  // earnings.
  s.proposed.cash_investments = 0;
  s.proposed.ira_yield = 3;
  s.proposed.tax_bracket = 50;
  s.proposed.other_benefits_base = 0;
  s.proposed.after_tax_rate = 0.5f;
  compute_quietly(s);
  expect_sample_current_column(s);

  const Column& p = s.proposed;
  // Exact equality is right for these six fields: they must be left as they were, not worked out
  // again to something close.
  EXPECT_EQ(p.cash_balance_at_retirement, before.cash_balance_at_retirement);
  EXPECT_EQ(p.ira_balance_at_retirement, before.ira_balance_at_retirement);
  EXPECT_EQ(p.pension_balance_at_retirement, before.pension_balance_at_retirement);
  EXPECT_EQ(p.cash_monthly_earnings, before.cash_monthly_earnings);
  EXPECT_EQ(p.ira_monthly_earnings, before.ira_monthly_earnings);
  EXPECT_EQ(p.pension_monthly_earnings, before.pension_monthly_earnings);
  // worked out whatever the mode: (1 - 0.5) x 3 = 1.5
  EXPECT_FLOAT_EQ(p.ira_after_tax_yield, 1.5f);
  // benefits and total from the old earnings:
  // 1547.81 + 0 + 2252.95 + 712.18 + 3575.96 = 8088.90
  EXPECT_EQ(p.other_benefits, 0);
  EXPECT_NEAR(p.total_future_income, 8088.90, 0.005);
  // the PROPOSED funding steps do not run: its rate is not floored
  EXPECT_FLOAT_EQ(p.after_tax_rate, 0.5f);
  EXPECT_EQ(p.lump_sum_now, before.lump_sum_now);
}

TEST(RunComputation, AveragedSampleFundsOverTheRealYears) {
  Session s = demonstration_inputs(AnalysisMode::compare);
  // Averaging 62 with 85 gives 73.5, so the income need is inflated over 73.5 - 55 = 18.5 years.
  // Only that need uses the midpoint; income sources and funding stay with age 62.
  s.current.average_to_age = 85;
  s.current.retirement_age_entered = s.current.retirement_age_before_average = 62;
  compute_quietly(s);
  EXPECT_NEAR(s.current.future_monthly_income, 13563.28, 0.005);  // 5500 x 1.05^18.5
  // The midpoint must not remain in the record: when the run ends, the age and years are the real
  // ones again.
  EXPECT_FLOAT_EQ(s.current.years_to_go, 7);
  EXPECT_FLOAT_EQ(s.current.retirement_age, 62);
  // 13563.28 - 7667.02 = 5896.26; x 12 x 100 / 6.5 = 1088541.0
  EXPECT_NEAR(s.current.monthly_shortfall, 5896.26, 0.005);
  EXPECT_TRUE(stored_near(s.current.capital_needed, 1088541.0));
  // discounted over the real 7 years: 1088541 / 1.065^7 = 700482.90
  EXPECT_TRUE(stored_near(s.current.lump_sum_now, 700482.8986));
  // Deposits also run over 7 years, not 18.5: 1088541 / (1.065^7 - 1) x 0.065.
  EXPECT_NEAR(s.current.yearly_deposit, 127720.01, 0.005);
  // the sources too use the real years
  EXPECT_NEAR(s.current.social_security, 1547.81, 0.005);
}

TEST(RunComputation, EmptyRecordStaysFinite) {
  Session s;
  s.ctl.analysis_mode = AnalysisMode::current;
  compute_quietly(s);
  // Clearing is a separate call after the computation, so the zeros below are promised for the two
  // calls together.
  clear_small_results(s);
  EXPECT_EQ(s.current.future_monthly_income, 0);
  EXPECT_EQ(s.current.capital_needed, 0);
  EXPECT_EQ(s.current.lump_sum_now, 0);
  EXPECT_EQ(s.current.yearly_deposit, 0);
  // Less than a year counts as one. With 0 years the growth would be exactly 1, and the deposit
  // formula would divide by 1 - 1 = 0.
  EXPECT_FLOAT_EQ(s.current.years_to_go, 1);
  // no shortfall at a 0 rate: raised to 0.0001
  EXPECT_FLOAT_EQ(s.current.after_tax_rate, 0.0001f);
}

}  // namespace
