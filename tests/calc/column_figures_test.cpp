/*
 * Checks small per-column figures: the after-tax rate, the proposed-less-current difference, the
 * net monthly amount, and the ages and years put back for display after averaging. Inputs are set
 * straight on a Column, so no computation has to run first. Comparisons are exact, so they also
 * pin the float rounding.
 */
#include "calc/column_figures.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ColumnFigures, AfterTaxRateKeepsWhatTheBracketLeaves) {
  struct Case {
    float bracket, before_tax, after_tax;
  };
  // Nothing is clamped here: a bracket of -5 gives (1 + 0.05) x 10 = 10.5, more than the
  // before-tax rate.
  for (const Case& c : {Case{35, 10, 6.5f}, Case{25, 10, 7.5f}, Case{0, 8, 8}, Case{100, 10, 0},
                        Case{-5, 10, 10.5f}, Case{28, 9, 6.48f}}) {
    EXPECT_EQ(after_tax(c.bracket, c.before_tax), c.after_tax) << c.bracket << "% of " << c.before_tax;
  }
}

TEST(ColumnFigures, ChangeIsProposedLessCurrent) {
  EXPECT_EQ(change_of(150, 300), 150);
  EXPECT_EQ(change_of(6.5f, 7.5f), 1);
  EXPECT_EQ(change_of(27692, 0), -27692);
}

TEST(ColumnFigures, NetAmountIsIncomeLessRequirement) {
  Column c;
  c.total_future_income = 7667;
  c.future_monthly_income = 7739;
  EXPECT_EQ(future_net_amount(c), -72);
  c.total_future_income = 8564;
  EXPECT_EQ(future_net_amount(c), 825);
}

// Typed 62, averaged to 85: the record may hold the midpoint 73.5 and its
// years; the screens and pages state 62 and the years to it.
TEST(ColumnFigures, AveragedColumnShowsTheEnteredAge) {
  struct Case {
    float average_to_age;
    float shown_age, shown_years, shown_average_to;
  };
  // The entered 62 comes back only in the averaged case; with a target of 0, or of 62 itself, the
  // record's 73.5 and 18.5 stay.
  for (const Case& c : {Case{85, 62, 7, 85}, Case{0, 73.5f, 18.5f, 73.5f}, Case{62, 73.5f, 18.5f, 62}}) {
    Column column;
    column.retirement_age_entered = 62;
    column.retirement_age = 73.5f;
    column.years_to_go = 18.5f;
    column.average_to_age = c.average_to_age;
    EXPECT_EQ(shown_average_to_age(column), c.shown_average_to) << c.average_to_age;
    put_back_entered_retirement_age(column);
    put_back_entered_years_to_go(column, 55);
    EXPECT_EQ(column.retirement_age, c.shown_age) << c.average_to_age;
    EXPECT_EQ(column.years_to_go, c.shown_years) << c.average_to_age;
  }
}

}  // namespace
