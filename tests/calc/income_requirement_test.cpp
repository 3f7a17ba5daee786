#include "calc/income_requirement.hpp"

#include <gtest/gtest.h>

#include "calc_support.hpp"

namespace {

// Age 55, retiring at 62, 5500 a month today, 5 % inflation (the sample).
Session sample_goal() {
  Session s;
  s.ctl.analysis_mode = AnalysisMode::compare;
  s.client.current_age = 55;
  for (Column* c : {&s.current, &s.proposed}) {
    c->retirement_age = 62;
    c->desired_income = 5500;
    c->inflation_rate = 5;
  }
  return s;
}

// The H(3) screen accepts an average-to age above the retirement age by
// copying the retirement age into both saved fields.
void accept_average_to_age(Column& c, float average_to_age) {
  c.average_to_age = average_to_age;
  c.retirement_age_entered = c.retirement_age;
  c.retirement_age_before_average = c.retirement_age;
}

void preview(Session& s) {
  s.state.averaging_pass = 1;
  project_income_requirement(s, Projection::preview);
  s.state.averaging_pass = 0;
}

TEST(PlainProjection, SampleGrowsBothColumnsSevenYears) {
  Session s = sample_goal();
  s.proposed.inflation_rate = 4;
  preview(s);
  EXPECT_FLOAT_EQ(s.current.years_to_go, 7);
  EXPECT_FLOAT_EQ(s.proposed.years_to_go, 7);
  EXPECT_FLOAT_EQ(s.current.monthly_income, 5500);
  EXPECT_FLOAT_EQ(s.proposed.monthly_income, 5500);
  // worked example: 5500 x 1.05^7 = 7739.05
  EXPECT_NEAR(s.current.future_monthly_income, 7739.05, 0.005);
  // each column its own rate: 5500 x 1.04^7 = 7237.6248 (stored as 7237.625)
  EXPECT_TRUE(stored_near(s.proposed.future_monthly_income, 7237.6248));
}

TEST(PlainProjection, EdgeCases) {
  struct Case {
    const char* what;
    float retirement_age;
    float desired_income;
    float inflation_rate;
    double years_to_go;
    double future_income;
  };
  const Case cases[] = {
      // years at most 0.0001: 5500 x 1.05^0.0001 = 5500.03, never a discount
      {"retirement age below the current age", 54, 5500, 5, 0.0001, 5500.03},
      {"desired income 0", 62, 0, 5, 7, 0},
      // fractional power: 5500 x 1.05^7.5 = 7930.17
      {"fractional retirement age", 62.5f, 5500, 5, 7.5, 7930.17},
      {"no inflation", 62, 5500, 0, 7, 5500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = sample_goal();
    s.current.retirement_age = s.proposed.retirement_age = c.retirement_age;
    s.current.desired_income = s.proposed.desired_income = c.desired_income;
    s.current.inflation_rate = s.proposed.inflation_rate = c.inflation_rate;
    preview(s);
    for (const Column* col : {&s.current, &s.proposed}) {
      EXPECT_NEAR(col->years_to_go, c.years_to_go, 1e-6);
      EXPECT_NEAR(col->future_monthly_income, c.future_income, 0.005);
    }
  }
}

TEST(PlainProjection, PreviewStopsBeforeTheIncomeSources) {
  Session s = sample_goal();
  s.current.social_security_base = 1100;
  preview(s);
  EXPECT_EQ(s.current.social_security, 0);
  EXPECT_EQ(s.current.total_future_income, 0);
}

TEST(PlainProjection, WithoutPreviewGoesOnThroughSourcesAndFunding) {
  Session s = sample_goal();
  s.current.social_security_base = 1100;
  s.current.social_security_increase = 5;
  project_income_requirement(s, Projection::whole);
  // 1100 x 1.05^7 = 1547.81
  EXPECT_NEAR(s.current.social_security, 1547.81, 0.005);
  EXPECT_NEAR(s.current.total_future_income, 1547.81, 0.005);
  EXPECT_GT(s.current.monthly_shortfall, 0);
}

// The marker 1 is above a current retirement age below 1: the projection is
// skipped and the rest of the computation runs in its place.
TEST(PlainProjection, PreviewWithRetirementAgeBelowOneRunsTheSourcesInstead) {
  Session s = sample_goal();
  s.ctl.analysis_mode = AnalysisMode::current;
  s.current.retirement_age = 0.5f;
  s.current.future_monthly_income = 1234;  // from the previous computation
  s.current.other_benefits_base = 400;
  preview(s);
  EXPECT_EQ(s.current.future_monthly_income, 1234);
  EXPECT_EQ(s.current.retirement_age, 0);
  // years stay at the 0.0001 floor: 400 x 1.00^0.0001 = 400
  EXPECT_NEAR(s.current.total_future_income, 400, 0.005);
}

TEST(AveragedProjection, AverageToAge85GrowsTheIncomeToTheMidpoint) {
  Session s = sample_goal();
  accept_average_to_age(s.current, 85);
  compute_quietly(s);
  // worked example: (85 + 62) / 2 - 55 = 18.5 years; 5500 x 1.05^18.5 = 13563.28
  EXPECT_NEAR(s.current.future_monthly_income, 13563.28, 0.005);
  EXPECT_FLOAT_EQ(s.current.years_to_go, 7);
  EXPECT_FLOAT_EQ(s.current.retirement_age, 62);
  // the PROPOSED column is not averaged
  EXPECT_NEAR(s.proposed.future_monthly_income, 7739.05, 0.005);
}

TEST(AveragedProjection, AverageToAgeEqualToRetirementAgeIsNotAveraged) {
  Session s = sample_goal();
  accept_average_to_age(s.current, 62);
  compute_quietly(s);
  EXPECT_NEAR(s.current.future_monthly_income, 7739.05, 0.005);
}

TEST(AveragedProjection, OnlyProposedAveragedLeavesCurrentYearsUnfloored) {
  Session s = sample_goal();
  s.current.retirement_age = 54;
  accept_average_to_age(s.proposed, 85);
  compute_quietly(s);
  // 54 - 55 = -1 year, no 0.0001 floor: 5500 / 1.05 = 5238.10
  EXPECT_NEAR(s.current.future_monthly_income, 5238.10, 0.005);
  EXPECT_NEAR(s.proposed.future_monthly_income, 13563.28, 0.005);
  EXPECT_FLOAT_EQ(s.proposed.years_to_go, 7);
}

// A record whose retirement age moved (62 to 65) after averaging was chosen,
// with the saved ages still at 62, as a loaded data set can hold it. Every
// average-to age above the saved 62 averages the column from the age on
// file, and the retirement age goes back to the saved 62.
TEST(AveragedProjection, StaleSavedAgeIsTheAgeTheColumnGoesBackTo) {
  struct Case {
    float average_to_age;
    double future_income;
  };
  const Case cases[] = {
      // (63 + 65) / 2 - 55 = 9 years: 5500 x 1.05^9 = 8532.31
      {63, 8532.31},
      // (85 + 65) / 2 - 55 = 20 years: 5500 x 1.05^20 = 14593.14
      {85, 14593.14},
  };
  for (const Case& c : cases) {
    Session s = sample_goal();
    accept_average_to_age(s.current, 85);
    s.current.retirement_age = 65;
    s.current.average_to_age = c.average_to_age;
    compute_quietly(s);
    EXPECT_FLOAT_EQ(s.current.retirement_age, 62) << c.average_to_age;
    EXPECT_FLOAT_EQ(s.current.years_to_go, 7) << c.average_to_age;
    EXPECT_NEAR(s.current.future_monthly_income, c.future_income, 0.005) << c.average_to_age;
  }
}

}  // namespace
