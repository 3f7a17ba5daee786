/*
 * Tests how a monthly shortfall becomes the capital needed, and how that capital becomes a lump
 * sum now or a yearly deposit. The fixture sets required and expected income directly, so
 * compute_funding can be checked without the savings steps before it. Its FundedColumns argument
 * decides whether the PROPOSED steps run, and those steps can also raise the CURRENT column's
 * rates. compute_lump_sum_and_deposit is tested alone for rates and years that would break its
 * formulas. clear_small_results comes last, zeroing what the funding step leaves negative or tiny.
 */
#include "calc/funding.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "calc_support.hpp"

namespace {

// Both columns 150 a month short (1150 required, 1000 coming in), 6.5 %
// after tax, 7 years to go (55 now, 62 at retirement).
Session shortfall_of_150(AnalysisMode analysis_mode = AnalysisMode::compare) {
  Session s;
  s.ctl.analysis_mode = analysis_mode;
  s.client.current_age = 55;
  for (Column* c : {&s.current, &s.proposed}) {
    c->retirement_age = 62;
    // Required and expected income are given as results, so the shortfall is exactly 150 whatever
    // the inflation rate. years_to_go is not set, because compute_funding derives it from the
    // ages.
    c->future_monthly_income = 1150;
    c->total_future_income = 1000;
    c->after_tax_rate = 6.5f;
    c->inflation_rate = 5;
  }
  return s;
}

TEST(Funding, WorkedExampleWithAndWithoutSaleOfAssets) {
  struct Case {
    float sale;
    double capital, lump_sum, deposit;
  };
  const Case cases[] = {
      // 1800 x 100 / 6.5 = 27692.31; 27692.31 / 1.065^7 = 17820.17;
      // 27692.31 / (1.065^7 - 1) x 0.065 = 3249.18
      {0, 27692.31, 17820.17, 3249.18},
      // 27692.31 - 10000 = 17692.31; / 1.065^7 = 11385.11; / (1.065^7 - 1) x 0.065 = 2075.86
      {10000, 17692.31, 11385.11, 2075.86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sale);
    Session s = shortfall_of_150();
    // The sale comes off the capital, not off the shortfall, so the monthly 150 and yearly 1800
    // are the same in both cases.
    s.current.sale_of_assets = s.proposed.sale_of_assets = c.sale;
    compute_funding(s, FundedColumns::proposed_and_current);
    for (const Column* col : {&s.current, &s.proposed}) {
      EXPECT_NEAR(col->monthly_shortfall, 150, 0.005);
      EXPECT_NEAR(col->yearly_shortfall, 1800, 0.005);
      EXPECT_NEAR(col->capital_needed, c.capital, 0.005);
      EXPECT_NEAR(col->lump_sum_now, c.lump_sum, 0.005);
      // This formula has 7 as its exponent, so the deposits fall at each year's end and the last
      // one earns nothing.
      EXPECT_NEAR(col->yearly_deposit, c.deposit, 0.005);
      // identities: the lump sum grows to the capital; 7 deposits grow to it
      EXPECT_NEAR(col->lump_sum_now * std::pow(1.065, 7), col->capital_needed, 0.01);
      // The tolerance is wider because the factor (1.065^7 - 1) / 0.065, about 8.52, also
      // multiplies the rounding of the stored deposit.
      EXPECT_NEAR(col->yearly_deposit * (std::pow(1.065, 7) - 1) / 0.065, col->capital_needed, 0.01);
    }
  }
}

TEST(Funding, SaleLargerThanTheCapitalShowsNothingToFund) {
  Session s = shortfall_of_150();
  s.current.sale_of_assets = s.proposed.sale_of_assets = 50000;
  compute_funding(s, FundedColumns::proposed_and_current);
  for (const Column* col : {&s.current, &s.proposed}) {
    // 27692.31 - 50000 = -22307.69; -22307.69 / 1.065^7 = -14355.14
    EXPECT_NEAR(col->capital_needed, -22307.69, 0.005);
    // The negative capital is still discounted, so the sign carries through to the lump sum; only
    // the deposit is zeroed at this stage.
    EXPECT_NEAR(col->lump_sum_now, -14355.14, 0.005);
    // negative deposit cleared by the deposit rule
    EXPECT_EQ(col->yearly_deposit, 0);
  }
  // This must come after the checks above, since it replaces the negative amounts they look at.
  // The shortfall of 150 is a real amount and stays.
  clear_small_results(s);
  for (const Column* col : {&s.current, &s.proposed}) {
    EXPECT_EQ(col->capital_needed, 0);
    EXPECT_EQ(col->lump_sum_now, 0);
    EXPECT_NEAR(col->monthly_shortfall, 150, 0.005);
  }
}

TEST(Funding, NoShortfallNoCapital) {
  struct Case {
    const char* what;
    float total_income;
  };
  const Case cases[] = {
      // 8564 against 7739.05: 824.95 over the requirement
      {"income over the requirement", 8564},
      {"shortfall of 0.50", 7738.55f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = shortfall_of_150();
    for (Column* col : {&s.current, &s.proposed}) {
      col->future_monthly_income = 7739.05f;
      col->total_future_income = c.total_income;
      // Leftover amounts from an earlier run: the zeros below prove that funding overwrites the
      // fields when there is no shortfall, rather than skipping them.
      col->capital_needed = col->lump_sum_now = col->yearly_deposit = 999;
    }
    compute_funding(s, FundedColumns::proposed_and_current);
    for (const Column* col : {&s.current, &s.proposed}) {
      EXPECT_EQ(col->monthly_shortfall, 0);
      EXPECT_EQ(col->capital_needed, 0);
      EXPECT_EQ(col->lump_sum_now, 0);
      EXPECT_EQ(col->yearly_deposit, 0);
    }
  }
}

TEST(Funding, LessThanAYearToGoCountsAsOne) {
  Session s = shortfall_of_150();
  // 55.5 - 55 leaves half a year, which is raised to 1 and stored that way.
  s.current.retirement_age = s.proposed.retirement_age = 55.5f;
  compute_funding(s, FundedColumns::proposed_and_current);
  for (const Column* col : {&s.current, &s.proposed}) {
    EXPECT_FLOAT_EQ(col->years_to_go, 1);
    // 27692.31 / 1.065 = 26002.17; one deposit at the year's end is the capital
    EXPECT_NEAR(col->lump_sum_now, 26002.17, 0.005);
    EXPECT_NEAR(col->yearly_deposit, col->capital_needed, 0.005);
  }
}

TEST(Funding, InflationAndAfterTaxFloors) {
  struct Case {
    float proposed_rate, current_rate;
    float proposed_after, current_after;
  };
  const Case cases[] = {
      {3, 0.5f, 3, 0.5f},     // PROPOSED fine: the CURRENT rate is left alone
      {0.5f, 0.5f, 1, 1},     // both raised
      {0.5f, 3, 1, 3},        // only the PROPOSED one needed it
      {1, 0.5f, 1, 0.5f},     // 1 is not below 1
      {-2, -2, 1, 1},
  };
  // One table serves both rates, because the inflation and after-tax minimums follow the same
  // rule: the PROPOSED rate is tested first, and the CURRENT one is looked at only if PROPOSED was
  // below 1. So 3 / 0.5 leaves 0.5 alone, while 0.5 / 0.5 gives 1 / 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.proposed_rate << " / " << c.current_rate);
    // Each rate gets a fresh Session, so that raising one cannot affect the check on the other.
    Session inflation = shortfall_of_150();
    inflation.proposed.inflation_rate = c.proposed_rate;
    inflation.current.inflation_rate = c.current_rate;
    compute_funding(inflation, FundedColumns::proposed_and_current);
    EXPECT_FLOAT_EQ(inflation.proposed.inflation_rate, c.proposed_after);
    EXPECT_FLOAT_EQ(inflation.current.inflation_rate, c.current_after);

    // The after-tax rates, with no shortfall so that the CURRENT rate is not
    // touched by the CURRENT steps unless it falls below 0.001.
    Session after_tax = shortfall_of_150();
    for (Column* col : {&after_tax.current, &after_tax.proposed}) col->total_future_income = 2000;
    after_tax.proposed.after_tax_rate = c.proposed_rate;
    after_tax.current.after_tax_rate = c.current_rate;
    compute_funding(after_tax, FundedColumns::proposed_and_current);
    EXPECT_FLOAT_EQ(after_tax.proposed.after_tax_rate, c.proposed_after);
    const float current_expected = c.current_after < 0.001f ? 0.0001f : c.current_after;
    EXPECT_FLOAT_EQ(after_tax.current.after_tax_rate, current_expected);
  }
}

TEST(Funding, ProposedStepsOnlyWhenAsked) {
  // The session stays in current mode for both calls, which shows that the FundedColumns argument
  // decides, not the analysis mode.
  Session s = shortfall_of_150(AnalysisMode::current);
  s.proposed.inflation_rate = s.current.inflation_rate = 0.5f;
  s.proposed.after_tax_rate = s.current.after_tax_rate = 0.5f;
  s.proposed.capital_needed = 777;
  s.proposed.monthly_shortfall = 5;
  compute_funding(s, FundedColumns::current_only);
  // The CURRENT rates stay at 0.5 because their minimum of 1 belongs to the PROPOSED steps, which
  // did not run.
  EXPECT_FLOAT_EQ(s.current.inflation_rate, 0.5f);
  EXPECT_FLOAT_EQ(s.current.after_tax_rate, 0.5f);
  EXPECT_FLOAT_EQ(s.proposed.after_tax_rate, 0.5f);
  EXPECT_EQ(s.proposed.capital_needed, 777);

  // the module screen asks for them in current mode too
  compute_funding(s, FundedColumns::proposed_and_current);
  EXPECT_FLOAT_EQ(s.current.inflation_rate, 1);
  EXPECT_FLOAT_EQ(s.current.after_tax_rate, 1);
}

TEST(Funding, CurrentRateNearZero) {
  struct Case {
    const char* what;
    float total_income;
    float rate, rate_after;
  };
  const Case cases[] = {
      {"no shortfall, rate below 0.001", 2000, 0.0005f, 0.0001f},
      {"no shortfall, negative rate", 2000, -3, 0.0001f},
      {"no shortfall, rate 0.001", 2000, 0.001f, 0.001f},
      {"shortfall, rate exactly 0", 1000, 0, 0.0001f},
      {"shortfall, rate 0.0005 kept", 1000, 0.0005f, 0.0005f},
      {"shortfall, negative rate kept", 1000, -3, -3},
  };
  // Two rules meet here. Without a shortfall, a rate below 0.001 becomes 0.0001, negative ones
  // included. With a shortfall the rate is a divisor, and only an exact 0 is replaced; -3 is kept
  // and gives a capital of 1800 x 100 / -3 = -60000.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = shortfall_of_150(AnalysisMode::current);
    s.current.total_future_income = c.total_income;
    s.current.after_tax_rate = c.rate;
    compute_funding(s, FundedColumns::current_only);
    EXPECT_FLOAT_EQ(s.current.after_tax_rate, c.rate_after);
    EXPECT_TRUE(std::isfinite(s.current.capital_needed));
  }
}

TEST(Funding, ShortfallAtRateZeroGivesAVeryLargeCapital) {
  Session s = shortfall_of_150(AnalysisMode::current);
  s.current.after_tax_rate = 0;
  compute_funding(s, FundedColumns::current_only);
  // 1800 x 100 / 0.0001 = 1.8e9
  EXPECT_FLOAT_EQ(s.current.capital_needed, 1.8e9f);
  EXPECT_TRUE(std::isfinite(s.current.lump_sum_now));
  // The deposit is the delicate one: at 0.0001 % the growth over 7 years exceeds 1 by only about
  // 0.000007, and that difference is the divisor.
  EXPECT_TRUE(std::isfinite(s.current.yearly_deposit));
}

TEST(Funding, AnnuityOptionKeepsTheProposedCapital) {
  Session s = shortfall_of_150();
  // With this option the PROPOSED capital is an input set beforehand. Funding must not replace it
  // with the 27692.31 that the shortfall of 150 would give.
  s.entry.option = 6;
  // A value the formula could not produce here: 150 x 12 would overwrite it with 1800.
  s.proposed.yearly_shortfall = 1;
  s.proposed.capital_needed = 50000;  // the annuity cost
  compute_funding(s, FundedColumns::proposed_and_current);
  EXPECT_EQ(s.proposed.yearly_shortfall, 1);
  EXPECT_EQ(s.proposed.capital_needed, 50000);
  // the lump sum follows the capital in force: 50000 / 1.065^7 = 32174.55
  EXPECT_TRUE(stored_near(s.proposed.lump_sum_now, 50000 / std::pow(1.065, 7)));
  // The exception is for PROPOSED only; the CURRENT column is still worked out from its shortfall.
  EXPECT_NEAR(s.current.capital_needed, 27692.31, 0.005);
}

TEST(Funding, CurrentModeFundsTheCurrentColumnOnly) {
  Session s = shortfall_of_150(AnalysisMode::current);
  s.proposed.capital_needed = 27692.31f;
  s.proposed.monthly_shortfall = 150;
  // The capital of 27692.31 would turn this into 17820.17 if the PROPOSED steps ran, so an
  // unchanged 5 shows that they did not.
  s.proposed.lump_sum_now = 5;
  s.proposed.yearly_deposit = 0.5f;
  compute_funding(s, FundedColumns::current_only);
  EXPECT_NEAR(s.current.lump_sum_now, 17820.17, 0.005);
  EXPECT_EQ(s.proposed.lump_sum_now, 5);
  // the deposit rule still applies to both columns
  EXPECT_EQ(s.proposed.yearly_deposit, 0);
}

TEST(LumpSumAndDeposit, BothColumnsWhateverTheMode) {
  Session s = shortfall_of_150(AnalysisMode::current);
  for (Column* col : {&s.current, &s.proposed}) {
    col->capital_needed = 27692.31f;
    // Has to be set by hand: this function takes years_to_go as it finds it and does not derive it
    // from the ages.
    col->years_to_go = 7;
  }
  compute_lump_sum_and_deposit(s);
  for (const Column* col : {&s.current, &s.proposed}) {
    EXPECT_NEAR(col->lump_sum_now, 17820.17, 0.005);
    EXPECT_NEAR(col->yearly_deposit, 3249.18, 0.005);
  }
}

TEST(LumpSumAndDeposit, GrowthFactorZeroOrBelowGivesNothing) {
  // The yearly growth factor is 1 + rate / 100, here 0, -0.5, -1 and -2.
  for (float rate : {-100.0f, -150.0f, -200.0f, -300.0f}) {
    // The rule must look at the factor itself, not at its power: (-2)^2 = 4 looks like ordinary
    // growth, (-1)^2 = 1 makes the deposit's divisor 0, and a negative factor to the power 7.5 is
    // not a number.
    for (float years : {1.0f, 2.0f, 7.5f}) {
      SCOPED_TRACE(testing::Message() << rate << " % over " << years);
      Session s = shortfall_of_150();
      s.current.after_tax_rate = s.proposed.after_tax_rate = rate;
      for (Column* col : {&s.current, &s.proposed}) {
        // A negative capital over a negative factor would come out positive, -1800 / -0.5 = 3600,
        // and pass for a real lump sum.
        col->capital_needed = -1800;
        col->years_to_go = years;
        col->lump_sum_now = col->yearly_deposit = 999;
      }
      compute_lump_sum_and_deposit(s);
      for (const Column* col : {&s.current, &s.proposed}) {
        EXPECT_EQ(col->lump_sum_now, 0);
        EXPECT_EQ(col->yearly_deposit, 0);
      }
    }
  }
}

TEST(Funding, CurrentRateOfMinus100ThroughTheWholeFundingStep) {
  Session s = shortfall_of_150(AnalysisMode::current);
  // A negative rate with a shortfall is not raised, so -100 reaches the lump sum step and makes
  // the growth factor exactly 0.
  s.current.after_tax_rate = -100;
  compute_funding(s, FundedColumns::current_only);
  // 1800 x 100 / -100 = -1800
  EXPECT_NEAR(s.current.capital_needed, -1800, 0.005);
  EXPECT_EQ(s.current.lump_sum_now, 0);
  EXPECT_EQ(s.current.yearly_deposit, 0);
}

TEST(LumpSumAndDeposit, RateZeroSplitsTheCapitalIntoEqualDeposits) {
  Session s = shortfall_of_150();
  // At rate 0 the deposit formula would be 0 / 0. The capital is split evenly instead, 7000 / 7 =
  // 1000, and the lump sum is not discounted.
  s.proposed.after_tax_rate = 0;
  s.proposed.capital_needed = 7000;
  s.proposed.years_to_go = 7;
  compute_lump_sum_and_deposit(s);
  EXPECT_FLOAT_EQ(s.proposed.lump_sum_now, 7000);
  EXPECT_FLOAT_EQ(s.proposed.yearly_deposit, 1000);
}

TEST(LumpSumAndDeposit, NoYearLeftDepositsTheWholeCapital) {
  // Regression: with 0 years the deposit formula divided by 0 and showed the
  // largest float.
  for (float rate : {7.5f, 0.0f}) {
    SCOPED_TRACE(rate);
    Session s = shortfall_of_150();
    s.proposed.after_tax_rate = rate;
    s.proposed.capital_needed = 100000;
    s.proposed.years_to_go = 0;
    compute_lump_sum_and_deposit(s);
    EXPECT_FLOAT_EQ(s.proposed.lump_sum_now, 100000);
    EXPECT_FLOAT_EQ(s.proposed.yearly_deposit, 100000);
  }
}

TEST(ClearSmallResults, DependsOnTheMode) {
  auto with_small_results = [](AnalysisMode mode) {
    Session s;
    s.ctl.analysis_mode = mode;
    for (Column* col : {&s.current, &s.proposed}) {
      col->monthly_shortfall = -5;
      col->capital_needed = 0.00005f;
      // Small means below the threshold, not close to zero, so a large negative amount is cleared
      // as well.
      col->lump_sum_now = -22307.69f;
      col->yearly_deposit = -3;
    }
    return s;
  };
  Session both = with_small_results(AnalysisMode::compare);
  clear_small_results(both);
  for (const Column* col : {&both.current, &both.proposed}) {
    EXPECT_EQ(col->monthly_shortfall, 0);
    EXPECT_EQ(col->capital_needed, 0);
    EXPECT_EQ(col->lump_sum_now, 0);
    EXPECT_EQ(col->yearly_deposit, -3);  // deposits are left to the funding step
  }

  Session current_only = with_small_results(AnalysisMode::current);
  clear_small_results(current_only);
  EXPECT_EQ(current_only.current.monthly_shortfall, 0);
  EXPECT_EQ(current_only.current.capital_needed, 0);
  EXPECT_EQ(current_only.current.lump_sum_now, 0);
  // In current mode the PROPOSED column keeps even values that would be cleared in compare mode.
  EXPECT_EQ(current_only.proposed.monthly_shortfall, -5);
  EXPECT_EQ(current_only.proposed.capital_needed, 0.00005f);
  EXPECT_EQ(current_only.proposed.lump_sum_now, -22307.69f);
}

TEST(ClearSmallResults, ThresholdIsStrictlyBelow) {
  Session s;
  s.ctl.analysis_mode = AnalysisMode::compare;
  // The limit itself counts as an amount and stays, while 0.00009 just under it is cleared.
  s.current.capital_needed = 0.0001f;
  s.proposed.capital_needed = 0.00009f;
  clear_small_results(s);
  EXPECT_EQ(s.current.capital_needed, 0.0001f);
  EXPECT_EQ(s.proposed.capital_needed, 0);
}

}  // namespace
