#include "flow/module_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "support/mode_names.hpp"
#include "support/scripted_run.hpp"

namespace {

// Lines are compared whole, so the count of 79 dashes matters as much as the character.
const std::string rule(79, '-');

// One module screen drawn in-process.
struct ScreenRun {
  // The console is built on the keyboard, out and printer members, so these must stay declared
  // before it: members are constructed in declaration order, whatever the initializer list says.
  // The keyboard stream starts empty, so these screens are drawn without any typed answer.
  ScreenRun() : console({keyboard, out, false, false}, printer) {}

  // May be called again on the same run, as the H(1) age test does. The session carries over from
  // one screen to the next, and the output keeps piling up in `out`.
  ScreenEnd show(ScreenStart start = ScreenStart::full) { return show_module_screen(s, console, start); }

  // The lines printed since the last clear of the screen.
  std::vector<std::string> lines() const {
    // A full start clears the screen more than once, so the search runs backwards for the last
    // form feed. With no form feed at all, the whole output counts as the screen.
    const std::string text = out.str();
    const auto last_clear = text.rfind('\f');
    return lines_of(last_clear == std::string::npos ? text : text.substr(last_clear + 1));
  }

  // The printed line that starts with `label`, or "" when there is none.
  std::string line_starting(const std::string& label) const {
    for (const std::string& line : lines()) {
      // rfind with position 0 can match at the very start and nowhere else, which makes this a
      // prefix test. The first matching line wins, so a label must be long enough to tell its line
      // from earlier ones.
      if (line.rfind(label, 0) == 0) return line;
    }
    return "";
  }

  bool has_line_starting(const std::string& label) const { return !line_starting(label).empty(); }

  // Left as constructed, the session runs in demonstration mode, where a full start loads the
  // sample figures. Tests that need their own figures on such a start call regular_mode first.
  Session s;
  std::istringstream keyboard;
  std::ostringstream out;
  StringPrinter printer;
  Console console;
};

// Each form feed is one clear of the screen, so the count tells how many times a drawing started
// afresh.
long form_feeds(const std::string& text) { return std::count(text.begin(), text.end(), '\f'); }

// Has to run before show(): in demonstration mode a full start would overwrite the figures the
// test has set.
void regular_mode(Session& s, AnalysisMode analysis_mode) {
  s.ctl.run_mode = RunMode{1};
  s.ctl.analysis_mode = analysis_mode;
}

// The text padded with blanks so that the next character lands in `column`.
std::string up_to_column(std::string text, int column) {
  if (int(text.size()) < column - 1) text.resize(std::size_t(column - 1), ' ');
  return text;
}

// The age and years lines of the compare layout, from the free-format texts.
std::string compare_age_line(const std::string& age, const std::string& current, const std::string& proposed,
                             const std::string& change) {
  // Built from the inside out, with stops at columns 29, 56 and 68. " 55 " brings the first part
  // to 19 characters, padded to 28; the retirement age part ends at 52 and is padded to 55; the
  // proposed part ends at 65 and is padded to 67. Callers pass numbers with their sign position
  // and trailing blank, such as " 62 " or "-1 ".
  return up_to_column(up_to_column(up_to_column("CURRENT AGE:.. " + age, 29) + "RETIREMENT AGE:.... " + current, 56) +
                          " .... " + proposed,
                      68) +
         " .... " + change;
}

std::string compare_years_line(const std::string& current, const std::string& proposed, const std::string& change) {
  // Uses the same stops as the age line. Its label is also 20 characters long, so the years stand
  // right under the retirement ages.
  return up_to_column(up_to_column(up_to_column("", 29) + "YEARS TO GO:....... " + current, 56) + " .... " + proposed,
                      68) +
         " .... " + change;
}

void expect_lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  // ASSERT_EQ leaves this helper but not the test that called it, so later checks there still run.
  // With unequal counts no line is compared, since indexing the shorter list would run past its
  // end.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

// Five lines, as in the block for the current mode, so a test can take the last five lines of a
// screen without knowing which block was printed.
const std::vector<std::string> compare_options_block = {
    rule,
    "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
    "         1. ENTER ALL INFORMATION       4. PRINT QUESTIONNAIRE WITH SAVED DATA",
    "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
    "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION",
};

// Differs from the compare block in two places: option 4 prints a blank questionnaire, and a
// closing rule stands where the annuity option would be.
const std::vector<std::string> current_mode_options_block = {
    rule,
    "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
    "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE",
    "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
    rule,
};

// Takes the first list by value, so it can be extended and returned while the shared option blocks
// stay unchanged.
std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// ------------------------------------------------------- demonstration mode

std::vector<std::string> demonstration_compare_screen() {
  // The figures hang together: 5,500 x 1.05^7 gives 7,739, and 7,591 less that is the shortfall of
  // 148. The 27,298 needed at retirement, divided by 1.065^7, gives 17,566 now. The proposed
  // column has 825 to spare, so its funding amounts are 0. Each change is proposed minus current,
  // as in 825 - (-148) = 973.
  return joined(
      {
          rule,
          "RETIREMENT PLANNING DEMO MODULE              CURRENT     PROPOSED     CHANGE",
          "-------------------------------            ----------- ----------- -----------",
          compare_age_line(" 55 ", " 62 ", " 62 ", " 0 "),
          compare_years_line(" 7 ", " 7 ", " 0 "),
          "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500  $    5,500  $        0  ",
          "MONTHLY INCOME IN FUTURE DOLLARS:......... $    7,739  $    7,739  $        0  ",
          " AMOUNTS ADJUSTED FOR INFLATION RATES OF:..  5.00%       5.00%       0.00%      ",
          "         TOTAL FUTURE INCOME AMOUNTS:..... $    7,591 $    8,564 $      973 ",
          "                                           ----------- ----------- -----------",
          "         FUTURE NET AMOUNT (OVER/-SHORT):. $     -148 $      825 $      973 ",
          rule,
          "AT RETIREMENT REQUIREMENTS TO FUND/MO.:... $       148 $         0 $      -148 ",
          "AT RETIREMENT TOTAL TO HAVE:.............. $    27,298 $         0 $   -27,298 ",
          "LUMP-SUM NOW TO INVEST:................... $    17,566 $         0 $   -17,566 ",
          " BASED ON AFTER-TAX RATE OF RETURN OF:.....  6.50%       7.50%       1.00%      ",
          "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $     3,203 $         0 $    -3,203 ",
      },
      compare_options_block);
}

TEST(ModuleScreenDemonstration, CompareLayoutShowsTheSampleWhateverWasEntered) {
  ScreenRun run;
  run.s.ctl.analysis_mode = AnalysisMode::compare;
  // These three values differ from the sample, so any of them surviving the drawing would be
  // noticed.
  run.s.current.retirement_age = 70;
  run.s.current.capital_needed = 99999;
  run.s.current.yearly_deposit = 1;

  EXPECT_EQ(run.show(), ScreenEnd::options_prompt);

  expect_lines(run.lines(), demonstration_compare_screen());
  // The sample replaces the figures in the session itself, not just on the screen. The proposed
  // yield of 10 with a bracket of 25 agrees with the 7.50% after tax that is shown.
  EXPECT_EQ(run.s.current.retirement_age, 62);
  EXPECT_EQ(run.s.current.capital_needed, 27298);
  EXPECT_EQ(run.s.proposed.tax_bracket, 25);
  EXPECT_EQ(run.s.proposed.before_tax_yield, 10);
}

TEST(ModuleScreenDemonstration, CompareLayoutFillsTheScreenRowByRow) {
  ScreenRun run;
  run.s.ctl.analysis_mode = AnalysisMode::compare;
  run.show();

  const std::vector<std::string> expected = demonstration_compare_screen();
  for (int row = 1; row <= 24; ++row) {
    const std::string text = row <= int(expected.size()) ? expected[std::size_t(row - 1)] : "";
    EXPECT_EQ(run.console.row(row), up_to_column(text, 81)) << "row " << row;
  }
}

TEST(ModuleScreenDemonstration, CurrentLayoutShowsTheSampleFundingFigures) {
  ScreenRun run;
  run.s.ctl.analysis_mode = AnalysisMode::current;

  EXPECT_EQ(run.show(), ScreenEnd::options_prompt);

  // The single-column layout has its own wording and spacing: the inflation and return rates move
  // into bracketed notes, and the future dollars line has blanks in place of dots. The amounts
  // equal the current column of the compare layout.
  expect_lines(run.lines(),
               joined(
                   {
                       rule,
                       "RETIREMENT PLANNING DEMO MODULE              CURRENT",
                       "-------------------------------            ------------",
                       up_to_column("CURRENT AGE:..  55 ", 29) + "RETIREMENT AGE:....  62 ",
                       up_to_column("", 29) + "YEARS TO GO:.......  7 ",
                       "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500",
                       "MONTHLY INCOME IN FUTURE DOLLARS:          $    7,739",
                       "                           (AMOUNT ADJUSTED FOR  5.00% RATE OF INFLATION)",
                       "         TOTAL FUTURE INCOME AMOUNTS:..... $    7,591",
                       "                                           ------------",
                       "         FUTURE NET AMOUNT (OVER/-SHORT):. $     -148",
                       rule,
                       "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $       148",
                       "AT RETIREMENT TOTAL TO HAVE:............. $    27,298",
                       "LUMP-SUM NOW TO INVEST:.................. $    17,566",
                       "                            (BASED ON AFTER-TAX  6.50% RATE OF RETURN)",
                       "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $     3,203",
                   },
                   current_mode_options_block));
}

TEST(ModuleScreenStart, FullStartTakesTheAgeAndReappliesTheSample) {
  ScreenRun run;
  run.s.ctl.analysis_mode = AnalysisMode::current;
  // Both values differ from the sample's 55 and 62, so the test can tell which source was applied
  // last.
  run.s.client.age_input = 58;
  run.s.current.retirement_age = 70;

  run.show(ScreenStart::full);

  // The sample's own age overrides the one typed at H(1).
  EXPECT_EQ(run.s.client.current_age, 55);
  EXPECT_EQ(run.s.current.retirement_age, 62);
  // A full start in this mode clears twice, while a start at step 4 clears once, so the count
  // tells the two paths apart.
  EXPECT_EQ(form_feeds(run.out.str()), 2);
}

TEST(ModuleScreenStart, FullStartInRegularModeTakesTheTypedAge) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::current);
  // The held age and the typed age differ, so the 58 below must come from age_input. No sample is
  // loaded in regular mode to replace it.
  run.s.client.current_age = 40;
  run.s.client.age_input = 58;

  run.show(ScreenStart::full);

  EXPECT_EQ(run.s.client.current_age, 58);
  EXPECT_EQ(run.line_starting("CURRENT AGE:"), up_to_column("CURRENT AGE:..  58 ", 29) + "RETIREMENT AGE:....  0 ");
}

TEST(ModuleScreenStart, StepFourSkipsTheAgeAndTheSample) {
  ScreenRun run;
  run.s.ctl.analysis_mode = AnalysisMode::current;
  run.s.client.current_age = 50;
  run.s.client.age_input = 58;
  run.s.current.retirement_age = 70;

  // Starting at step 4 passes over both earlier steps: the held 50 is not replaced by the typed
  // 58, and the retirement age of 70 is not reset to 62.
  run.show(ScreenStart::at_step_4);

  EXPECT_EQ(run.s.client.current_age, 50);
  EXPECT_EQ(run.s.current.retirement_age, 70);
  EXPECT_EQ(form_feeds(run.out.str()), 1);
  EXPECT_EQ(run.line_starting("CURRENT AGE:"), up_to_column("CURRENT AGE:..  50 ", 29) + "RETIREMENT AGE:....  70 ");
  // The sample results still stand before the funding lines.
  EXPECT_EQ(run.s.current.capital_needed, 27298);
}

// ------------------------------------------------------------- regular mode

TEST(ModuleScreenRegular, EmptyRecordInCurrentMode) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::current);

  EXPECT_EQ(run.show(), ScreenEnd::options_prompt);

  // The funding step raises the empty rates to 1 and the years to go to 1.
  expect_lines(run.lines(),
               joined(
                   {
                       rule,
                       "RETIREMENT PLANNING MODULE                   CURRENT",
                       "--------------------------                 ------------",
                       up_to_column("CURRENT AGE:..  0 ", 29) + "RETIREMENT AGE:....  0 ",
                       up_to_column("", 29) + "YEARS TO GO:.......  1 ",
                       "MONTHLY INCOME IN CURRENT DOLLARS:........ $        0",
                       "MONTHLY INCOME IN FUTURE DOLLARS:          $        0",
                       "                           (AMOUNT ADJUSTED FOR  1.00% RATE OF INFLATION)",
                       "         TOTAL FUTURE INCOME AMOUNTS:..... $        0",
                       "                                           ------------",
                       "         FUTURE NET AMOUNT (OVER/-SHORT):. $        0",
                       rule,
                       "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $         0",
                       "AT RETIREMENT TOTAL TO HAVE:............. $         0",
                       "LUMP-SUM NOW TO INVEST:.................. $         0",
                       "                            (BASED ON AFTER-TAX  1.00% RATE OF RETURN)",
                       "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $         0",
                   },
                   current_mode_options_block));
}

TEST(ModuleScreenRegular, CompareLayoutHeader) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::compare);
  run.show();

  const std::vector<std::string> lines = run.lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], rule);
  EXPECT_EQ(lines[1], "RETIREMENT PLANNING MODULE                   CURRENT     PROPOSED     CHANGE");
  EXPECT_EQ(lines[2], "--------------------------                 ----------- ----------- -----------");
}

// An age of 99 is the first whole number past the limit. The session is checked as well as the
// screen, because the compare layout stores the zero and does not merely show it.
TEST(ModuleScreenRegular, AgeAbove98IsZeroInTheCompareLayoutOnly) {
  struct Case {
    float analysis_mode;
    std::string age_line;
    float age_held;
  };
  const Case cases[] = {
      {2, compare_age_line(" 0 ", " 0 ", " 0 ", " 0 "), 0},
      {1, up_to_column("CURRENT AGE:..  99 ", 29) + "RETIREMENT AGE:....  0 ", 99},
  };
  for (const Case& c : cases) {
    // Names the mode in any failure message, since both cases run through the same checks.
    SCOPED_TRACE(c.analysis_mode);
    ScreenRun run;
    regular_mode(run.s, analysis_mode_numbered(c.analysis_mode));
    run.s.client.current_age = 99;
    run.show();
    EXPECT_EQ(run.line_starting("CURRENT AGE:"), c.age_line);
    EXPECT_EQ(run.s.client.current_age, c.age_held);
  }
}

TEST(ModuleScreenRegular, AgeFromH1IsTakenAgainOnTheNextScreen) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::compare);
  run.s.client.age_input = 99;
  run.show();
  // The compare layout zeroes current_age but leaves age_input at 99. That is why the next full
  // start, now in the current layout, can bring the age back.
  EXPECT_EQ(run.s.client.current_age, 0);

  run.s.ctl.analysis_mode = AnalysisMode::current;
  run.show();
  EXPECT_EQ(run.s.client.current_age, 99);
  EXPECT_EQ(run.line_starting("CURRENT AGE:"), up_to_column("CURRENT AGE:..  99 ", 29) + "RETIREMENT AGE:....  0 ");
}

// A shortfall of 150 a month at 6.5 % after tax needs 27,692 at retirement;
// a sale of 50,000 turns that negative.
void shortfall_with_large_sale(Session& s) {
  // The figures agree with each other: income of 1,000 less 850 leaves 150 a month. That is 1,800
  // a year, and 1,800 / 0.065 is 27,692.31; taking off the 50,000 sale gives -22,307.69.
  s.client.current_age = 55;
  s.current.retirement_age = 62;
  s.current.years_to_go = 7;
  s.current.inflation_rate = 5;
  s.current.after_tax_rate = 6.5f;
  s.current.future_monthly_income = 1000;
  s.current.total_future_income = 850;
  s.current.sale_of_assets = 50000;
  s.current.monthly_shortfall = 150;
  s.current.capital_needed = -22307.69f;
  s.current.lump_sum_now = -14356.6f;
}

TEST(ModuleScreenRegular, NegativeCapitalShowsAsZero) {
  struct Case {
    float analysis_mode;
    std::vector<std::string> funding_lines;
  };
  // One record is drawn in both layouts. The proposed column is left empty, so its rate is raised
  // to 1.00% and its changes are the current amounts with the sign turned, such as 1.00 - 6.50 =
  // -5.50.
  const Case cases[] = {
      {1,
       {
           "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $       150",
           "AT RETIREMENT TOTAL TO HAVE:............. $         0",
           "INCLUDES DEDUCTION FOR SALE OF ASSETS:... $    50,000",
           "LUMP-SUM NOW TO INVEST:.................. $         0",
           "                            (BASED ON AFTER-TAX  6.50% RATE OF RETURN)",
           "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $         0",
       }},
      {2,
       {
           "AT RETIREMENT REQUIREMENTS TO FUND/MO.:... $       150 $         0 $      -150 ",
           "AT RETIREMENT TOTAL TO HAVE:.............. $         0 $         0 $         0 ",
           "INCLUDES DEDUCTION FOR SALE OF ASSETS:.... $    50,000 $         0 $   -50,000 ",
           "LUMP-SUM NOW TO INVEST:................... $         0 $         0 $         0 ",
           " BASED ON AFTER-TAX RATE OF RETURN OF:.....  6.50%       1.00%      -5.50%      ",
           "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $         0 $         0 $         0 ",
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.analysis_mode);
    ScreenRun run;
    regular_mode(run.s, analysis_mode_numbered(c.analysis_mode));
    shortfall_with_large_sale(run.s);
    run.show();

    const std::vector<std::string> lines = run.lines();
    // The block is found by its first line, so a change in the upper part of the screen does not
    // upset this test.
    const auto first = std::find(lines.begin(), lines.end(), c.funding_lines.front());
    ASSERT_NE(first, lines.end());
    // Takes six lines, or fewer when the screen ends sooner, so the copy cannot run past the end.
    // A short block then fails on the line count in expect_lines.
    expect_lines(std::vector<std::string>(first, first + std::min<std::ptrdiff_t>(lines.end() - first, 6)),
                 c.funding_lines);
    // The zeros are written back to the session, so later steps see no negative capital or lump
    // sum either.
    EXPECT_EQ(run.s.current.capital_needed, 0);
    EXPECT_EQ(run.s.current.lump_sum_now, 0);
    EXPECT_EQ(run.s.current.yearly_deposit, 0);
  }
}

TEST(ModuleScreenRegular, SaleOfAssetsLineAndOpeningRuleInTheCompareLayout) {
  struct Case {
    float current_sale;
    float proposed_sale;
    std::string deduction_line;  // "" when not shown
  };
  // The line depends on either column: a sale of 1 in both is not enough, while 2 in one of them
  // is. Once shown, it carries both amounts, so the change can be negative, as in 0 - 2 = -2.
  const Case cases[] = {
      {0, 0, ""},
      {1, 1, ""},
      {2, 0, "INCLUDES DEDUCTION FOR SALE OF ASSETS:.... $         2 $         0 $        -2 "},
      {0, 2, "INCLUDES DEDUCTION FOR SALE OF ASSETS:.... $         0 $         2 $         2 "},
      {2, 5, "INCLUDES DEDUCTION FOR SALE OF ASSETS:.... $         2 $         5 $         3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current_sale) + " / " + std::to_string(c.proposed_sale));
    ScreenRun run;
    regular_mode(run.s, AnalysisMode::compare);
    run.s.current.sale_of_assets = c.current_sale;
    run.s.proposed.sale_of_assets = c.proposed_sale;
    run.show();

    EXPECT_EQ(run.line_starting("INCLUDES DEDUCTION"), c.deduction_line);
    const bool with_sale = !c.deduction_line.empty();
    const std::vector<std::string> lines = run.lines();
    ASSERT_GE(lines.size(), 2u);
    // With the deduction line, the screen drops its opening rule and begins at the title. One line
    // comes and one goes, so the total stays at 22 in every case.
    EXPECT_EQ(lines[0], with_sale ? "RETIREMENT PLANNING MODULE                   CURRENT     PROPOSED     CHANGE"
                                  : rule);
    EXPECT_EQ(lines.size(), 22u);
  }
}

TEST(ModuleScreenRegular, SaleOfAssetsLineInTheCurrentLayout) {
  struct Case {
    float sale;
    std::string deduction_line;
  };
  // The same two values as in the compare layout sit on either side of the limit: 1 hides the line
  // and 2 shows it.
  const Case cases[] = {
      {1, ""},
      {2, "INCLUDES DEDUCTION FOR SALE OF ASSETS:... $         2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sale);
    ScreenRun run;
    regular_mode(run.s, AnalysisMode::current);
    run.s.current.sale_of_assets = c.sale;
    run.show();
    EXPECT_EQ(run.line_starting("INCLUDES DEDUCTION"), c.deduction_line);
    // The opening rule line goes only in the compare layout.
    ASSERT_FALSE(run.lines().empty());
    EXPECT_EQ(run.lines()[0], rule);
  }
}

// ------------------------------------------------------------------ averaging

const std::string average_label = " AND ADJUSTED FOR AVERAGE INCREASE TO AGE:....  ";

// Current age 60; the income is averaged to a later age in both columns,
// with retirement ages typed as 58 and 57.
void averaging_in_both_columns(Session& s) {
  // The retirement ages set here are midpoints: (58 + 80) / 2 = 69 and (57 + 75) / 2 = 66. The
  // entered ages lie below the current age of 60, so the years to go fall below zero once those
  // ages are put back.
  s.client.current_age = 60;
  s.current.inflation_rate = 5;
  s.proposed.inflation_rate = 5;
  s.current.after_tax_rate = 6.5f;
  s.proposed.after_tax_rate = 7.5f;
  s.current.retirement_age_entered = 58;
  s.current.average_to_age = 80;
  s.current.retirement_age = 69;
  s.proposed.retirement_age_entered = 57;
  s.proposed.average_to_age = 75;
  s.proposed.retirement_age = 66;
}

TEST(ModuleScreenAveraging, CompareLayoutShowsTheEnteredAges) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::compare);
  averaging_in_both_columns(run.s);
  run.show();

  // The screen shows the entered 58 and 57, not the averaged 69 and 66, and the session takes
  // these ages over too.
  EXPECT_EQ(run.line_starting("CURRENT AGE:"), compare_age_line(" 60 ", " 58 ", " 57 ", "-1 "));
  // The two columns treat negative years differently: 58 - 60 stays at -2 in the current column,
  // while 57 - 60 = -3 becomes 0 in the proposed one. The change is worked out after that, as 0 -
  // (-2) = 2.
  EXPECT_EQ(run.line_starting(up_to_column("", 29) + "YEARS TO GO:"), compare_years_line("-2 ", " 0 ", " 2 "));
  EXPECT_EQ(run.line_starting(" AND ADJUSTED"),
            average_label + " 80       " + " 75       " + " -5       ");
  EXPECT_EQ(run.s.current.retirement_age, 58);
  EXPECT_EQ(run.s.proposed.retirement_age, 57);
  EXPECT_EQ(run.s.current.years_to_go, -2);
  EXPECT_EQ(run.s.proposed.years_to_go, 0);
}

TEST(ModuleScreenAveraging, ColumnWithoutAveragingShowsItsRetirementAge) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::compare);
  averaging_in_both_columns(run.s);
  run.s.proposed.average_to_age = 0;
  run.s.proposed.retirement_age_entered = 65;
  run.s.proposed.retirement_age = 65;
  run.s.proposed.years_to_go = 5;
  run.show();

  // Years to go of that column are the funding step's own.
  EXPECT_EQ(run.line_starting(up_to_column("", 29) + "YEARS TO GO:"), compare_years_line("-2 ", " 5 ", " 7 "));
  // A column that is not averaged fills its place on this line with its retirement age, so the
  // change is 65 - 80 = -15.
  EXPECT_EQ(run.line_starting(" AND ADJUSTED"),
            average_label + " 80       " + " 65       " + "-15       ");
  // The 65 on the average line is for display; the stored field must stay 0, or the column would
  // look averaged afterwards.
  EXPECT_EQ(run.s.proposed.average_to_age, 0);
}

TEST(ModuleScreenAveraging, NoAverageLineWithoutAveraging) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::compare);
  run.s.current.retirement_age_entered = 65;
  // Averaging up to the age that was entered changes nothing, so equal ages do not count as
  // averaging. The untouched proposed column does not bring up the line either.
  run.s.current.average_to_age = 65;
  run.show();
  EXPECT_FALSE(run.has_line_starting(" AND ADJUSTED"));
}

TEST(ModuleScreenAveraging, SavedAgeOfAnEarlierAveragingIsTheAgeShown) {
  // A loaded record whose retirement age moved from 62 to 70 after the
  // averaging was chosen, with an average-to age of 68 above the saved 62:
  // the column is averaged, so the screen shows the saved age and funds
  // over its years, as the computation does.
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::current);
  run.s.client.current_age = 55;
  run.s.current.retirement_age = 70;
  run.s.current.retirement_age_entered = 62;
  run.s.current.retirement_age_before_average = 62;
  run.s.current.average_to_age = 68;
  run.s.current.inflation_rate = 5;
  run.show();

  EXPECT_EQ(run.line_starting("CURRENT AGE:"), up_to_column("CURRENT AGE:..  55 ", 29) + "RETIREMENT AGE:....  62 ");
  EXPECT_EQ(run.line_starting(up_to_column("", 29) + "YEARS TO GO:"), up_to_column("", 29) + "YEARS TO GO:.......  7 ");
  // The averaged note starts after two blanks, while the plain one starts much further right, so
  // this label finds the line when averaging is in force.
  EXPECT_EQ(run.line_starting("  (AMOUNT"),
            "  (AMOUNT ADJUSTED FOR  5.00% RATE OF INFLATION & AVERAGE INCREASE TO AGE  68)");
  // The 62 replaces the 70 in the session, and the years to go follow from it as 62 - 55 = 7.
  EXPECT_EQ(run.s.current.retirement_age, 62);
  EXPECT_EQ(run.s.current.years_to_go, 7);
}

TEST(ModuleScreenAveraging, CurrentLayoutShowsNegativeYearsAndTheAverageNote) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::current);
  averaging_in_both_columns(run.s);
  run.show();

  EXPECT_EQ(run.line_starting("CURRENT AGE:"), up_to_column("CURRENT AGE:..  60 ", 29) + "RETIREMENT AGE:....  58 ");
  EXPECT_EQ(run.line_starting(up_to_column("", 29) + "YEARS TO GO:"), up_to_column("", 29) + "YEARS TO GO:....... -2 ");
  EXPECT_EQ(run.line_starting("  (AMOUNT"),
            "  (AMOUNT ADJUSTED FOR  5.00% RATE OF INFLATION & AVERAGE INCREASE TO AGE  80)");
  // The current column keeps its negative years in this layout as well, in the session and on the
  // screen.
  EXPECT_EQ(run.s.current.years_to_go, -2);
}

// ------------------------------------------------------------ annuity option

TEST(ModuleScreenAnnuity, CostStandsAsTheProposedCapital) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::compare);
  run.s.state.annuity_active = 1;
  run.s.client.current_age = 55;
  for (Column* column : {&run.s.current, &run.s.proposed}) {
    column->retirement_age = 62;
    column->years_to_go = 7;
    column->inflation_rate = 5;
  }
  run.s.current.after_tax_rate = 6.5f;
  run.s.proposed.after_tax_rate = 7.5f;
  // No income or shortfall is set, so the funding step has nothing of its own to produce this
  // amount. It must be carried through from here, while the current column comes out at 0.
  run.s.proposed.capital_needed = 100000;

  run.show();

  // 100,000 / 1.075^7 and 100,000 / (1.075^7 - 1) x 0.075.
  EXPECT_EQ(run.line_starting("AT RETIREMENT TOTAL"),
            "AT RETIREMENT TOTAL (WITH ANNUITY AMT):... $         0 $   100,000 $   100,000 ");
  EXPECT_EQ(run.line_starting("LUMP-SUM NOW"),
            "LUMP-SUM NOW TO INVEST:................... $         0 $    60,275 $    60,275 ");
  EXPECT_EQ(run.line_starting("YEARLY DEPOSIT"),
            "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $         0 $    11,380 $    11,380 ");
}

TEST(ModuleScreenAnnuity, LayoutEndsAfterTheOptionsRuleLineForTheAnnuityOption) {
  struct Case {
    float option;
    float annuity_correct_answer;
    ScreenEnd end;
  };
  // Either sign is enough by itself: option 6, or an annuity_correct_answer of 1. The last two
  // rows use other nonzero values, so a plain test for nonzero would fail them.
  const Case cases[] = {
      {6, 0, ScreenEnd::back_to_annuity},
      {0, 1, ScreenEnd::back_to_annuity},
      {3, 0, ScreenEnd::options_prompt},
      {0, 2, ScreenEnd::options_prompt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + " / " + std::to_string(c.annuity_correct_answer));
    ScreenRun run;
    regular_mode(run.s, AnalysisMode::compare);
    run.s.entry.option = c.option;
    run.s.entry.annuity_correct_answer = c.annuity_correct_answer;

    EXPECT_EQ(run.show(), c.end);

    const std::vector<std::string> lines = run.lines();
    if (c.end == ScreenEnd::back_to_annuity) {
      ASSERT_GE(lines.size(), 2u);
      // On the way back to the annuity questions, the funding lines are followed by the rule
      // alone. Checking the last two lines proves that none of the options text was printed.
      EXPECT_EQ(lines[lines.size() - 2],
                "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $         0 $         0 $         0 ");
      EXPECT_EQ(lines.back(), rule);
    } else {
      EXPECT_EQ(lines.back(), compare_options_block.back());
    }
  }
}

// ------------------------------------------------------------- options block

TEST(ModuleScreenOptions, BlockFollowsTheLayoutAndTheAnalysisMode) {
  struct Case {
    float analysis_mode;
    bool compare_columns_before;
    std::string questionnaire_line;
    std::string last_line;
  };
  const std::string blank = "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE";
  const std::string saved = "         1. ENTER ALL INFORMATION       4. PRINT QUESTIONNAIRE WITH SAVED DATA";
  const std::string annuity = "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION";
  const Case cases[] = {
      {1, 1, blank, rule},
      {2, 0, saved, annuity},
      // Any other mode keeps the layout of the last screen.
      {0, 0, blank, annuity},
      {0, 1, saved, annuity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.analysis_mode) + " / " + std::to_string(c.compare_columns_before));
    ScreenRun run;
    regular_mode(run.s, analysis_mode_numbered(c.analysis_mode));
    run.s.state.compare_columns = c.compare_columns_before;

    EXPECT_EQ(run.show(), ScreenEnd::options_prompt);

    const std::vector<std::string> lines = run.lines();
    ASSERT_GE(lines.size(), 5u);
    expect_lines(std::vector<std::string>(lines.end() - 5, lines.end()),
                 {rule, "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
                  c.questionnaire_line, "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
                  c.last_line});
  }
}

// ------------------------------------------------------------------ overflow

TEST(ModuleScreenOverflow, ValueTooWideForItsPictureGrowsTheField) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::current);
  // Written with its commas, the amount takes 10 characters in a field of 9. The field grows and
  // is marked with a leading percent sign, and no digit is lost.
  run.s.current.monthly_income = 12345678;
  run.show();
  EXPECT_EQ(run.line_starting("MONTHLY INCOME IN CURRENT"), "MONTHLY INCOME IN CURRENT DOLLARS:........ $%12,345,678");
}

TEST(ModuleScreenOverflow, GrownFieldsRunOnPastColumn80) {
  ScreenRun run;
  regular_mode(run.s, AnalysisMode::compare);
  run.s.current.monthly_income = 12345678;
  run.show();

  // The two grown fields bring the line to 84 characters. The change is 0 - 12,345,678, whose
  // minus sign makes that field one wider still.
  const std::string whole =
      "MONTHLY INCOME IN CURRENT DOLLARS:........ $%12,345,678  $        0  $%-12,345,678  ";
  const std::vector<std::string> lines = run.lines();
  const auto first = std::find(lines.begin(), lines.end(), whole.substr(0, 80));
  ASSERT_NE(first, lines.end());
  ASSERT_NE(first + 1, lines.end());
  // The text breaks after 80 characters, in the middle of the number: the next line holds the last
  // two digits, 78, and the two trailing blanks.
  EXPECT_EQ(first[1], whole.substr(80));
  // The following figure starts on a line of its own and is not joined to the overrun.
  EXPECT_EQ(first[2].rfind("MONTHLY INCOME IN FUTURE DOLLARS:", 0), 0u);
}

}  // namespace
