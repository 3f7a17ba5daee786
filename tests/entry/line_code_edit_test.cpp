// Single items chosen at the edit menu by their line codes: only that item,
// in the column the mode selects, then back to the edit menu.
#include <gtest/gtest.h>

#include "calc/calc_support.hpp"
#include "entry_support.hpp"
#include "support/mode_names.hpp"

namespace {

// A client with something stored in every item of both columns.
void fill_both_columns(Session& s) {
  // The figures agree with one another: 62 - 55 leaves the 7 years to go, and 1100 x 1.05^7 =
  // 1547.81 and 400 x 1.05^7 = 562.84 are, rounded, the 1548 and 563 stored as grown benefits.
  // Whoever changes an age, a base or a rate here has to carry it into the grown figures and into
  // the screens and values the tests below expect.
  s.client.current_age = 55;
  // Pointers, because a braced list cannot hold references; the body then writes into the
  // session's own columns and not into copies.
  for (Column* column : {&s.current, &s.proposed}) {
    Column& c = *column;
    c.before_tax_yield = 10;
    c.inflation_rate = 5;
    c.tax_bracket = 35;
    c.retirement_age = 62;
    c.years_to_go = 7;
    c.desired_income = 5500;
    c.social_security_base = 1100;
    c.social_security_increase = 5;
    c.social_security = 1548;
    c.other_benefits_base = 400;
    c.other_benefits_increase = 5;
    c.other_benefits = 563;
    c.cash_investments = 173200;
    c.yearly_savings = 7000;
    // The three additions values start above zero because the H6, H7 and H9 cases expect to find 0
    // in them afterwards. If they started at zero, an item that left them alone would pass as
    // well.
    c.cash_additions_value = 75000;
    c.ira_balance = 35000;
    c.ira_yearly_addition = 4000;
    c.ira_additions_value = 45000;
    c.ira_yield = 10;
    c.pension_balance = 276000;
    c.pension_yearly_contribution = 3000;
    c.pension_additions_value = 34000;
    c.pension_yield = 10;
    c.sale_of_assets = 20000;
  }
  // Set after the loop, which gives both columns 35. The differing brackets tell the columns
  // apart: the F3 screen in compare mode shows 35.00 beside 25.00, and a proposed yield of 12
  // gives an after-tax rate of 9 with 25, where 35 would give 7.8.
  s.proposed.tax_bracket = 25;
}

// One row is one visit to an item: the answers typed, the whole output, and one field to look at
// afterwards. The field may be another than the one asked for; the H7 rows with 300 type a yearly
// addition and look at the value of the additions.
struct ItemCase {
  LineCode code;
  // One string for each question or pause of the item, in order; an empty string is a bare Return.
  std::vector<std::string> answers;
  // Must hold at least one line, since run_cases takes the first as the label of its failure
  // messages.
  std::vector<std::string> lines;  // everything the item prints
  // A pointer to member, so that one table can name different fields and run_cases can read the
  // same field from either column.
  float Column::*field;            // in the column the mode selects
  // Compared for exact equality, which holds because the rows expect amounts as typed, copied,
  // kept or cleared. The one grown amount with a new base, 1000 at no increase, stays exactly
  // 1000.
  float stored;
};

// Runs each row in a session of its own, so rows do not depend on their order and nothing typed in
// one reaches the next. The mode decides which column counts as the entered one: proposed in
// compare mode, otherwise current.
void run_cases(AnalysisMode mode, const std::vector<ItemCase>& cases) {
  for (const ItemCase& c : cases) {
    EntryRun run(mode);
    fill_both_columns(run.s);
    // The answers have to be queued before the edit starts, because the edit reads them while it
    // runs.
    run.type(c.answers);
    // Coming back with edit_menu shows that the item ended there and did not go on to the next
    // question of its screen.
    EXPECT_EQ(run.edit(c.code), Step::edit_menu) << c.lines.front();
    expect_lines(run.lines(), c.lines, c.lines.front());
    const Column& entered = mode == AnalysisMode::compare ? run.s.proposed : run.s.current;
    EXPECT_EQ(entered.*c.field, c.stored) << c.lines.front();
    // The other column is never written.
    Session untouched;
    // A second session filled the same way gives the value from before the edit, so the expected
    // figure need not be written into the rows. The comparison covers the field named by the row.
    fill_both_columns(untouched);
    const Column& other = mode == AnalysisMode::compare ? run.s.current : run.s.proposed;
    const Column& other_before = mode == AnalysisMode::compare ? untouched.current : untouched.proposed;
    EXPECT_EQ(other.*c.field, other_before.*c.field) << c.lines.front();
    EXPECT_EQ(run.screens().size(), 1u) << "no screen is cleared: " << c.lines.front();
  }
}

TEST(LineCodeEdit, EveryItemInCurrentMode) {
  // The question without its answer. Typed text appears on the same line, so the rows append it:
  // same + "4.5" is the line after 4.5 was typed, and same alone is the line after a bare Return.
  const std::string same = "      NEW RATE  (PRESS RETURN FOR SAME):.......... % ";
  const std::string in_addition = "      (In addition to IRA/Keogh, Pension & Annuities): $ ";
  // At F(1) both Return and 0 keep the stored 10, while -2 and 1 are stored as typed: in this mode
  // 1 does not mean "same". F(3) takes .28 as it stands and does not turn it into 28. Return at
  // H(6) or H(11) leaves 0 in the field checked, but at H(8) and H(10) the yield is 10, the
  // default its prompt names.
  const std::vector<ItemCase> cases = {
      {LineCode::F1, {""}, {"F(1)  CURRENT BEFORE-TAX  Yield Rate:............. % 10.00", same, ""},
       &Column::before_tax_yield, 10},
      {LineCode::F1, {"0"}, {"F(1)  CURRENT BEFORE-TAX  Yield Rate:............. % 10.00", same + "0", ""},
       &Column::before_tax_yield, 10},
      {LineCode::F1, {"-2"}, {"F(1)  CURRENT BEFORE-TAX  Yield Rate:............. % 10.00", same + "-2", ""},
       &Column::before_tax_yield, -2},
      {LineCode::F1, {"1"}, {"F(1)  CURRENT BEFORE-TAX  Yield Rate:............. % 10.00", same + "1", ""},
       &Column::before_tax_yield, 1},
      {LineCode::F2, {"4.5"}, {"F(2)  CURRENT Annual Inflation Rate:.............. %  5.00", same + "4.5", ""},
       &Column::inflation_rate, 4.5f},
      {LineCode::F3, {".28"}, {"F(3)  CURRENT Marginal Tax Bracket:............... % 35.00", same + ".28", ""},
       &Column::tax_bracket, 0.28f},
      {LineCode::H2, {"65"}, {"H(2) CURRENT AGE CLIENT TO RETIRE:..................  65"}, &Column::retirement_age, 65},
      {LineCode::H4, {"1000", ""},
       {"H(4)  CURRENT Est Monthly Social Security Benefits:... $ 1000", "",
        "      NOTE: Table Amounts of Monthly Benefits are Approximate Amounts in",
        "            TODAYS Dollars. If you want to show an amount increased by a",
        "            percentage per year until retirement, enter that percentage.",
        "            If no increase is desired, just Press Return.", "",
        "      CURRENT Yearly Rate of Increase for Benefits:... % ", ""},
       &Column::social_security, 1000},
      {LineCode::H5, {"600", "", ""},
       {"H(5)  CURRENT Monthly Other Retirement Benefits:...... $ 600", "",
        "      NOTE: If Benefit Amount is Amount at Retirement, just Press Return.",
        "            If Benefit Amount needs to be adjusted, input percentage amount",
        "            of yearly increase until retirement.", "",
        "      CURRENT Yearly Rate of Increase for Benefits:... % ", "", "", "Press Return to Continue  "},
       &Column::other_benefits, 600},
      {LineCode::H5A, {"1000"},
       {"H(5A) CURRENT Cash & Investments set aside for Retirement", in_addition + "1000", ""},
       &Column::cash_investments, 1000},
      {LineCode::H6, {""}, {"H(6)  CURRENT Amount each year to contribute for retirement", in_addition, ""},
       &Column::cash_additions_value, 0},
      {LineCode::D12A, {"2500"}, {"D(12A)CURRENT Balance in IRA/Keogh & Annuities:....... $ 2500", ""},
       &Column::ira_balance, 2500},
      {LineCode::H7, {"300"}, {"H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:$ 300", ""},
       &Column::ira_additions_value, 0},
      {LineCode::H8, {""}, {"H(8)  CURRENT Yield on IRA/Keogh/Annuities(D=10%):.... % ", ""}, &Column::ira_yield, 10},
      {LineCode::H8, {"8"}, {"H(8)  CURRENT Yield on IRA/Keogh/Annuities(D=10%):.... % 8", ""}, &Column::ira_yield, 8},
      {LineCode::D12B, {"9000"}, {"D(12B) CURRENT Balance in Pension Accounts:........... $ 9000", ""},
       &Column::pension_balance, 9000},
      {LineCode::H9, {"0"}, {"H(9)   CURRENT Yearly Contribution to Pension Accounts:$ 0", ""},
       &Column::pension_additions_value, 0},
      // No empty line after H(10), and H(11) is not asked.
      {LineCode::H10, {""}, {"H(10)  CURRENT Yield on Pension Accounts: (D=10%):.... % "}, &Column::pension_yield, 10},
      {LineCode::H11, {""}, {"", "H(11) Sale of Assets at Retirement (Home,Business, etc)$ ", ""},
       &Column::sale_of_assets, 0},
  };
  run_cases(AnalysisMode::current, cases);
}

TEST(LineCodeEdit, EveryItemInCompareMode) {
  // Ends at the dollar sign, unlike its namesake in the test above: here a number follows that
  // brings its own blank in front and behind, as in " 173200 ".
  const std::string in_addition = "      (In addition to IRA/Keogh, Pension & Annuities): $";
  // The answers mean other things than in current mode. A rate of 0 or -2 keeps the proposed rate,
  // so F(1) stays at 10 where current mode stored -2. At the items that offer it, 1 copies the
  // current figure, as 62 at H(2). Return at the yields of H(8) and H(10) stores 0 and not the
  // default of 10.
  const std::vector<ItemCase> cases = {
      {LineCode::F1, {"-2"},
       {"F(1)  CURRENT BEFORE-TAX  Yield Rate:............. % 10.00",
        "    * PROPOSED RATE (AS INDICATED):............... % 10.00",
        "      NEW PROPOSED RATE (RETURN FOR SAME *):...... % -2", ""},
       &Column::before_tax_yield, 10},
      {LineCode::F2, {"4.5"},
       {"F(2)  CURRENT Annual Inflation Rate:.............. %  5.00",
        "    * PROPOSED RATE (AS INDICATED):............... %  5.00",
        "      NEW PROPOSED RATE (RETURN FOR SAME *):...... % 4.5", ""},
       &Column::inflation_rate, 4.5f},
      {LineCode::F2, {"0"},
       {"F(2)  CURRENT Annual Inflation Rate:.............. %  5.00",
        "    * PROPOSED RATE (AS INDICATED):............... %  5.00",
        "      NEW PROPOSED RATE (RETURN FOR SAME *):...... % 0", ""},
       &Column::inflation_rate, 5},
      // A bracket of 100 fits the wider picture; no empty line after F(3).
      {LineCode::F3, {"100"},
       {"F(3)  CURRENT Marginal Tax Bracket:............... % 35.00",
        "    * PROPOSED RATE (AS INDICATED):............... % 25.00",
        "      NEW PROPOSED RATE (RETURN FOR SAME * ):..... % 100"},
       &Column::tax_bracket, 100},
      {LineCode::H2, {"1"},
       {"H(2) CURRENT AGE CLIENT TO RETIRE:..................  62 ",
        "     PROPOSED AGE (TYPE 1 IF SAME AS CURRENT):......  1"},
       &Column::retirement_age, 62},
      {LineCode::H5A, {""},
       {"H(5A) CURRENT Cash & Investments set aside for Retirement", in_addition + " 173200 ",
        "      PROPOSED Amounts (TYPE 1 IF SAME):.............. $ ", ""},
       &Column::cash_investments, 0},
      {LineCode::H6, {"1"},
       {"H(6)  CURRENT Amount each year to contribute for retirement", in_addition + " 7000 ",
        "      PROPOSED AMOUNT (TYPE 1 IF SAME):............... $ 1", ""},
       &Column::cash_additions_value, 0},
      // Return stores 0, not the current balance; 1 copies it.
      {LineCode::D12A, {""},
       {"D(12A)CURRENT Balance in IRA/Keogh & Annuities:....... $ 35000 ",
        "      PROPOSED Balance (TYPE 1 IF SAME):.............. $ ", ""},
       &Column::ira_balance, 0},
      {LineCode::D12A, {"1"},
       {"D(12A)CURRENT Balance in IRA/Keogh & Annuities:....... $ 35000 ",
        "      PROPOSED Balance (TYPE 1 IF SAME):.............. $ 1", ""},
       &Column::ira_balance, 35000},
      {LineCode::H7, {"1"},
       {"H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:$ 4000 ",
        "      PROPOSED Contribution (TYPE 1 IF SAME):......... $ 1", ""},
       &Column::ira_yearly_addition, 4000},
      // The value of the proposed additions is cleared for the new amount.
      {LineCode::H7, {"300"},
       {"H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:$ 4000 ",
        "      PROPOSED Contribution (TYPE 1 IF SAME):......... $ 300", ""},
       &Column::ira_additions_value, 0},
      {LineCode::H8, {""},
       {"H(8)  CURRENT Yield on IRA/Keogh & Annuity Accounts:.. % 10.00",
        "      PROPOSED Yield (TYPE 1 IF SAME):................ % ", ""},
       &Column::ira_yield, 0},
      {LineCode::D12B, {"1"},
       {"D(12B) CURRENT Balance in Pension Accounts:........... $  276000 ",
        "       PROPOSED Balance (TYPE 1 IF SAME):............. $  1", ""},
       &Column::pension_balance, 276000},
      {LineCode::H9, {"2000"},
       {"H(9)  CURRENT Yearly Contribution to Pension Accounts: $  3000 ",
        "      PROPOSED Contribution (TYPE 1 IF SAME):......... $  2000", ""},
       &Column::pension_additions_value, 0},
      {LineCode::H10, {""},
       {"H(10) CURRENT Yield on Pension Accounts:.............. % 10.00",
        "      PROPOSED Yield (TYPE 1 IF SAME):................ % "},
       &Column::pension_yield, 0},
      {LineCode::H11, {"1"},
       {"", "H(11) Sale of Assets at Retirement (Home,Business, etc)$  20000 ",
        "      PROPOSED Sale of Assets (TYPE 1 IF SAME):....... $  1", ""},
       &Column::sale_of_assets, 20000},
  };
  run_cases(AnalysisMode::compare, cases);
}

// Current mode, 1000 at 3 % over 20 years: 1000 x 1.03^20 = 1806.11.
TEST(LineCodeEdit, BenefitGrowsToRetirementFromItsBase) {
  struct Case {
    // 1 is current mode and 2 is compare mode; the number goes through analysis_mode_numbered and
    // also picks the column to check.
    float mode;
    std::vector<std::string> answers;
    // The amount before growth. It is kept beside the grown benefit, so that compare mode can
    // offer it as the figure that 1 copies.
    float base;
    float increase;
    double grown;
  };
  // The second row shows a bare Return at the rate question: the increase becomes 0, although the
  // column held 5, and 1000 x 1.00^20 remains 1000.
  const Case cases[] = {
      {1, {"1000", "3"}, 1000, 3, 1806.1112},
      {1, {"1000", ""}, 1000, 0, 1000},
      // 1 takes the current base (1100, not the grown 1548) and the current
      // rate (5): 1100 x 1.05^20 = 2918.63.
      {2, {"1", "1"}, 1100, 5, 2918.6275},
      {2, {"900", "2"}, 900, 2, 1337.3527},  // 900 x 1.02^20
  };
  for (const Case& c : cases) {
    EntryRun run(analysis_mode_numbered(c.mode));
    fill_both_columns(run.s);
    // Both columns get 20 years in place of the 7 from the filled session, so the expected sums
    // hold in either mode. The ages are left alone: H(4) takes the years from the column and does
    // not work them out from 62 - 55.
    run.s.current.years_to_go = run.s.proposed.years_to_go = 20;
    run.type(c.answers);
    run.edit(LineCode::H4);
    const Column& col = c.mode == 2 ? run.s.proposed : run.s.current;
    // Base and increase are stored as typed or copied and are compared exactly; the grown amount
    // comes from a power and is compared through stored_near.
    EXPECT_EQ(col.social_security_base, c.base) << c.answers[0];
    EXPECT_EQ(col.social_security_increase, c.increase) << c.answers[0];
    EXPECT_TRUE(stored_near(col.social_security, c.grown)) << c.answers[0];
  }
}

// A benefit grows over the years to go that its own column keeps: right
// after averaging at H(3) the current column holds the averaged 30 years.
TEST(LineCodeEdit, BenefitGrowsOverTheYearsOfItsColumn) {
  struct Case {
    float mode;
    std::vector<std::string> answers;
    double grown;
  };
  const Case cases[] = {
      {1, {"1000", "3"}, 2427.2625},  // 1000 x 1.03^30
      {2, {"1", "1"}, 1975.4420},     // 1100 x 1.05^12
  };
  for (const Case& c : cases) {
    EntryRun run(analysis_mode_numbered(c.mode));
    fill_both_columns(run.s);
    // The years differ so that a mix-up shows. With the years of the other column the first row
    // would give 1000 x 1.03^12 = 1425.76 and the second 1100 x 1.05^30 = 4754.14.
    run.s.current.years_to_go = 30;
    run.s.proposed.years_to_go = 12;
    run.type(c.answers);
    run.edit(LineCode::H4);
    const Column& col = c.mode == 2 ? run.s.proposed : run.s.current;
    EXPECT_TRUE(stored_near(col.social_security, c.grown)) << c.mode;
  }
}

TEST(LineCodeEdit, CompareModeBenefitShowsTheCurrentFigures) {
  EntryRun run(AnalysisMode::compare);
  fill_both_columns(run.s);
  // The first 1 takes the base of 400, the second the rate of 5, and the Return answers the pause
  // at the end.
  run.type({"1", "1", ""});
  run.edit(LineCode::H5);
  // The current benefit appears in its grown form, 563, followed by the rate and the base it came
  // from: 400 x 1.05^7 = 562.84. The proposed question refers to the base, so 1 stands for 400 and
  // not for 563.
  expect_lines(run.lines(), {"H(5)  CURRENT Monthly Other Retirement Benefits:...... $  563",
                             "      Adjusted for Yearly Increase in Benefits of:....   5.00%",
                             "      Based on Computation of BASE RATE Amount:....... $  400",
                             "      PROPOSED Benefits (TYPE 1 IF SAME AS BASE RATE). $ 1",
                             "      PROPOSED Yearly Rate of Increase ( 1 IF SAME):.. % 1", "", "",
                             "Press Return to Continue  "});
}

TEST(LineCodeEdit, H3AsksToContinueAfterItsNote) {
  EntryRun run(AnalysisMode::current);
  fill_both_columns(run.s);
  // The income, then a Return that declines the averaging, then a Return for the pause.
  run.type({"3000", "", ""});
  run.edit(LineCode::H3);
  const auto lines = run.lines();
  // The iterator arithmetic below needs three lines; ASSERT ends the test here, where EXPECT would
  // go on and step before the beginning.
  ASSERT_GE(lines.size(), 3u);
  const std::vector<std::string> end(lines.end() - 3, lines.end());
  EXPECT_EQ(end, (std::vector<std::string>{"FUTURE AGE TO USE WITH RETIREMENT AGE FOR AVERAGE:.... ", "",
                                           "Press Return to Continue  "}));
  EXPECT_EQ(run.s.current.desired_income, 3000);
  // The typed amount goes into both fields without inflation: at the stored 5 % over 7 years it
  // would have been 3000 x 1.05^7 = 4221.30.
  EXPECT_EQ(run.s.current.monthly_income, 3000);
}

TEST(LineCodeEdit, H2TurnsTheAveragingOffInTheEditedColumn) {
  for (AnalysisMode mode : {AnalysisMode::current, AnalysisMode::compare}) {
    EntryRun run(mode);
    fill_both_columns(run.s);
    // Both columns start out averaged to 85, so the test can tell the edited column losing its
    // averaging from both losing it.
    for (Column* c : {&run.s.current, &run.s.proposed}) {
      c->average_to_age = 85;
      c->retirement_age_entered = c->retirement_age_before_average = 62;
    }
    run.type({"64"});
    run.edit(LineCode::H2);
    Column& edited = mode == AnalysisMode::compare ? run.s.proposed : run.s.current;
    Column& other = mode == AnalysisMode::compare ? run.s.current : run.s.proposed;
    EXPECT_EQ(edited.average_to_age, 0) << mode;
    EXPECT_EQ(edited.retirement_age, 64) << mode;
    EXPECT_EQ(other.average_to_age, 85) << mode;
    // years to go of both columns from the ages
    EXPECT_EQ(edited.years_to_go, 9) << mode;
    EXPECT_EQ(other.years_to_go, 7) << mode;
  }
}

// A failed age check shows its message, then the goal screen from its frame
// asks H(1) alone before the edit menu comes back.
TEST(LineCodeEdit, H2AgeCheckAsksH1AloneThenReturns) {
  EntryRun run(AnalysisMode::current);
  fill_both_columns(run.s);
  // 55 equals the client's age and fails the check, the Return leaves the message, and 56 answers
  // H(1). There is no answer for a second H(2), since it is not asked again.
  run.type({"55", "", "56"});
  EXPECT_EQ(run.edit(LineCode::H2), Step::edit_menu);
  const auto screens = run.screens();
  // The item itself, the message and the goal screen, each parted from the last by a clearing of
  // the screen. ASSERT, because the lines below index into the list.
  ASSERT_EQ(screens.size(), 3u) << run.screen_stream.str();
  EXPECT_EQ(screens[0], "H(2) CURRENT AGE CLIENT TO RETIRE:..................  55\n");
  expect_lines(lines_of(screens[2]),
               {rule_line, "INPUT FOR RETIREMENT ANALYSIS", "-----------------------------", "", "",
                "H(1) CLIENTS CURRENT AGE NOTED IS:..................  55 ",
                "     INPUT NEW AGE (TYPE 1 IF SAME AS CURRENT):.....  56"});
  // The equal ages stay stored; the years were not worked out.
  EXPECT_EQ(run.s.current.retirement_age, 55);
  EXPECT_EQ(run.s.client.current_age, 56);
  // The 7 comes from the filled session; had the years been worked out, they would be 55 - 55 = 0
  // or, with the new age, 55 - 56 = -1.
  EXPECT_EQ(run.s.current.years_to_go, 7);
}

// A rate edited alone brings the after-tax rate of its column up to date,
// so the computation never works with a rate no longer on the screen.
TEST(LineCodeEdit, YieldOrBracketEditKeepsTheAfterTaxRateUpToDate) {
  struct Case {
    float mode;
    LineCode code;
    const char* answer;
    // The rates expected in the two columns after the edit; 99 means that the column's rate was
    // left as the test set it.
    float current_rate;
    float proposed_rate;
  };
  const Case cases[] = {
      {1, LineCode::F1, "8", 5.2f, 99},    // (1 - 0.35) x 8
      {1, LineCode::F3, "20", 8, 99},      // (1 - 0.20) x 10
      {2, LineCode::F1, "12", 99, 9},      // (1 - 0.25) x 12
      {2, LineCode::F3, "50", 99, 5},      // (1 - 0.50) x 10
      {1, LineCode::F2, "3", 99, 99},      // inflation plays no part
  };
  for (const Case& c : cases) {
    EntryRun run(analysis_mode_numbered(c.mode));
    fill_both_columns(run.s);
    // 99 is a marker that none of the sums below yields, so a rate worked out anew cannot be
    // mistaken for one left alone.
    run.s.current.after_tax_rate = run.s.proposed.after_tax_rate = 99;
    run.type({c.answer});
    run.edit(c.code);
    // Compared with the tolerance for floats, because products such as 0.65 x 8 need not come out
    // as exactly the nearest float to 5.2.
    EXPECT_FLOAT_EQ(run.s.current.after_tax_rate, c.current_rate) << c.answer;
    EXPECT_FLOAT_EQ(run.s.proposed.after_tax_rate, c.proposed_rate) << c.answer;
  }
}

}  // namespace
