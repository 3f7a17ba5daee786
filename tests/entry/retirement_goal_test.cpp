// The H(1)-H(3) screen: the client's age, the age check, the projected
// income note and the averaging to a later age.
#include <gtest/gtest.h>

#include "calc/calc_support.hpp"
#include "calc/income_requirement.hpp"
#include "entry_support.hpp"

namespace {

// The heading of a full goal screen: four lines, after which the H(1) question adds an empty line
// of its own.
const std::vector<std::string> plan_frame = {rule_line, "INPUT FOR RETIREMENT ANALYSIS", "-----------------------------", ""};

// The first two lines carry the figures, namely age, inflation rate, years and income, and come
// from the caller; the other four are fixed. The preview test at the end of the file counts on a
// total of six lines.
std::vector<std::string> note_lines(const std::string& first, const std::string& second) {
  return {first,
          second,
          "      This figure does not account for any inflation during retirement. As",
          "      a suggestion, you have the option to use an average figure for the",
          "      amount and a future amount say at age 85. To do this input the age",
          "      at which you want the average based or just press return to not use."};
}

// Strings the parts together in the order given, so an expected screen can mix shared pieces such
// as plan_frame with lines written out in the test.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(RetirementGoal, AgeCheckShowsItsMessageAndRestartsAtH1) {
  EntryRun run(AnalysisMode::current);
  run.s.current.inflation_rate = 5;
  // Two passes in one list: 62 and 62 fail the check and the Return leaves the message; then 55,
  // 62 and 5500 go through, with a Return to decline the averaging and another to accept the
  // screen.
  run.type({"62", "62", "", "55", "62", "5500", "", ""});
  EXPECT_EQ(run.run_from(Step::entry_goal_screen, Step::entry_benefits_screen), Step::entry_benefits_screen);
  const auto screens = run.screens();
  // The first entry is what stood before the first clearing of the screen, so the first pass is
  // screens[1], the message screens[2] and the second pass screens[3].
  ASSERT_EQ(screens.size(), 4u) << run.screen_stream.str();
  expect_lines(lines_of(screens[1]),
               joined({plan_frame,
                       {"", "H(1) CLIENTS CURRENT AGE NOTED IS:..................  0 ",
                        "     INPUT NEW AGE (TYPE 1 IF SAME AS CURRENT):.....  62", "",
                        "H(2) CURRENT AGE CLIENT TO RETIRE:..................  62"}}),
               "first pass");
  expect_lines(lines_of(screens[2]),
               {"", "", "YOUR INPUTED RETIREMENT AGE IS THE SAME AS CURRENT AGE. THE PROGRAM WILL",
                "NOT COMPUTE. PLEASE REENTER DATA", "", "", "PRESS RETURN TO CONTINUE:...   "},
               "message");
  const auto again = lines_of(screens[3]);
  // Guards the index below. H(1) stands at 5, after the four lines of plan_frame and one empty
  // line.
  ASSERT_GE(again.size(), 7u);
  // The age of 62 typed in the first pass was stored although the check failed, so the second pass
  // offers it in place of the 0 seen at first.
  EXPECT_EQ(again[5], "H(1) CLIENTS CURRENT AGE NOTED IS:..................  62 ");
  EXPECT_EQ(run.s.client.current_age, 55);
  // 62 - 55, from the ages of the second pass.
  EXPECT_EQ(run.s.current.years_to_go, 7);
}

TEST(RetirementGoal, RetirementAgeOneYearBelowTheCurrentAgePasses) {
  EntryRun run(AnalysisMode::current);
  run.s.client.current_age = 55;
  // Return keeps the age of 55, and 54 is then one year below it. The check stops equal ages, as
  // the test above shows, but lets this pair through.
  run.type({"", "54", "2000", "", ""});
  EXPECT_EQ(run.run_from(Step::entry_goal_screen, Step::entry_benefits_screen), Step::entry_benefits_screen);
  // The part before the first clearing and one goal screen; a failed check would have added the
  // message and a second pass.
  EXPECT_EQ(run.screens().size(), 2u);
  EXPECT_EQ(run.s.current.retirement_age, 54);
}

// 2000 x 1.05^20 = 5306.60 over 20 years; averaged to (65 + 85) / 2 = 75,
// 2000 x 1.05^30 = 8643.89.
TEST(RetirementGoal, ProjectedIncomeNoteAndAveragedIncome) {
  EntryRun run(AnalysisMode::current);
  run.s.current.inflation_rate = 5;
  // Age, retirement age, income, the future age for the average, and a Return to accept the
  // screen.
  run.type({"45", "65", "2000", "85", ""});
  run.run_from(Step::entry_goal_screen, Step::entry_benefits_screen);
  const auto lines = lines_of(run.screens()[1]);
  // Compares from the income question to the end of the screen, where the note and the adjusted
  // figure stand; the H(1) and H(2) lines above are left to other tests.
  expect_lines(lines_from(lines, "     ENTER AMOUNT"),
               joined({{"     ENTER AMOUNT DESIRED IN CURRENT DOLLARS:......... $ 2000", ""},
                       note_lines("NOTE: Based on Retirement age ( 65) and Inflation Rate of  5.00%  the Projected",
                                  "      Required Income at Retirement in  20 years will be $  5,307 per month."),
                       {"", "FUTURE AGE TO USE WITH RETIREMENT AGE FOR AVERAGE:.... 85",
                        "      New Adjusted Monthly Required Income at Retirement will be $  8,644", rule_line,
                        "CORRECT=PRESS RETURN - REEDIT TYPE 1 AND PRESS RETURN  "}}));
  const Column& c = run.s.current;
  // The record keeps the 65 as typed and not the averaged 75. The averaging shows in
  // average_to_age, in the years, 75 - 45 = 30, and in the income grown over them.
  EXPECT_EQ(c.retirement_age, 65);
  EXPECT_EQ(c.retirement_age_entered, 65);
  EXPECT_EQ(c.retirement_age_before_average, 65);
  EXPECT_EQ(c.average_to_age, 85);
  EXPECT_EQ(c.years_to_go, 30);  // the averaged years, until the next computation
  EXPECT_TRUE(stored_near(c.future_monthly_income, 8643.8846));
}

// Whatever future age is typed, the saved ages follow the retirement age as
// typed; an age that does not qualify leaves the column not averaged, even
// where an earlier averaging had saved a lower age.
TEST(RetirementGoal, FutureAgeThatDoesNotQualifyLeavesNoAveraging) {
  struct Case {
    const char* future_age;
    bool averaged;
  };
  // The new retirement age is 64, the one saved earlier 62. The answers 64 and 63 lie above the
  // old age but not above the new one, so they tell which of the two the future age is measured
  // against.
  const Case cases[] = {{"", false}, {"64", false}, {"63", false}, {"85", true}};
  for (const Case& c : cases) {
    EntryRun run(AnalysisMode::current);
    run.s.client.current_age = 55;
    run.s.current.inflation_rate = 5;
    // Averaging to 85 chosen earlier at a retirement age of 62.
    run.s.current.retirement_age = 62;
    // An average_to_age above zero together with the saved ages of 62 is what an earlier averaging
    // leaves behind; the new entry has to replace both.
    run.s.current.average_to_age = 85;
    run.s.current.retirement_age_entered = run.s.current.retirement_age_before_average = 62;
    run.type({"", "64", "5500", c.future_age, ""});
    run.run_from(Step::entry_goal_screen, Step::entry_benefits_screen);
    const Column& col = run.s.current;
    // Holds for all four answers: the saved ages come from what was typed at H(2), whether or not
    // an averaging follows.
    EXPECT_EQ(col.retirement_age_entered, 64) << c.future_age;
    EXPECT_EQ(col.retirement_age_before_average, 64) << c.future_age;
    EXPECT_EQ(column_is_averaged(col), c.averaged) << c.future_age;
    // The computation can no longer bring back the 62 of the old averaging.
    compute_quietly(run.s);
    EXPECT_EQ(run.s.current.retirement_age, 64) << c.future_age;
    // 64 - 55 = 9, for the row averaged to 85 as well: its averaged years give way to the plain
    // ones once the computation has run.
    EXPECT_EQ(run.s.current.years_to_go, 9) << c.future_age;
  }
}

// The test is strictly greater: a future age equal to the retirement age
// shows no adjusted income and leaves the projection as it was.
TEST(RetirementGoal, FutureAgeEqualToTheRetirementAgeShowsNoAdjustedIncome) {
  EntryRun run(AnalysisMode::current);
  run.s.current.inflation_rate = 5;
  run.type({"45", "65", "2000", "65", ""});
  run.run_from(Step::entry_goal_screen, Step::entry_benefits_screen);
  // The rule follows straight after the question, so the line with the new adjusted income is
  // missing and not merely empty.
  expect_lines(lines_from(run.lines(), "FUTURE AGE"),
               {"FUTURE AGE TO USE WITH RETIREMENT AGE FOR AVERAGE:.... 65", rule_line,
                "CORRECT=PRESS RETURN - REEDIT TYPE 1 AND PRESS RETURN  "});
  const Column& c = run.s.current;
  EXPECT_FALSE(column_is_averaged(c));
  EXPECT_EQ(c.retirement_age, 65);
  // 65 - 45 = 20, and the income below is 2000 x 1.05^20, the plain projection.
  EXPECT_EQ(c.years_to_go, 20);
  EXPECT_TRUE(stored_near(c.future_monthly_income, 5306.5954));
}

TEST(RetirementGoal, AgeFormKeepsOrReplacesTheAge) {
  struct Case {
    const char* answer;
    // The age in force after the question, against age_input below, which keeps what the question
    // took in.
    float age;
    float age_input;
  };
  // Return leaves 45 with an input of 0, and 1 copies 45 into both. 0.5 and -3 do not become the
  // age but remain in age_input as typed, so the two fields may differ afterwards.
  const Case cases[] = {{"", 45, 0}, {"1", 45, 45}, {"50", 50, 50}, {"0.5", 45, 0.5f}, {"-3", 45, -3}};
  for (const Case& c : cases) {
    EntryRun run(AnalysisMode::current);
    run.s.client.current_age = 45;
    run.type({c.answer});
    // Marks the edit of a single item. The test calls enter_item directly here, so it sets the
    // mark itself, and edit_menu is the step that comes back.
    run.s.state.single_item_edit = 1;
    EXPECT_EQ(enter_item(run.s, run.console, LineCode::H1), Step::edit_menu);
    EXPECT_EQ(run.s.client.current_age, c.age) << c.answer;
    EXPECT_EQ(run.s.client.age_input, c.age_input) << c.answer;
  }
}

TEST(RetirementGoal, DemonstrationShowsAgeFortyFive) {
  EntryRun run(AnalysisMode::current);
  run.s.ctl.run_mode = RunMode::demonstration;
  // Different from the 45 expected on the screen, which therefore cannot come from the client's
  // record.
  run.s.client.current_age = 55;
  run.type({""});
  run.edit(LineCode::H1);
  EXPECT_EQ(run.lines(), (std::vector<std::string>{"", "H(1) CLIENTS CURRENT AGE NOTED IS:..................  45 ",
                                                   "     INPUT NEW AGE (TYPE 1 IF SAME AS CURRENT):.....  "}));
}

TEST(RetirementGoal, ProposedNoteNamesTheEnteredAgeWhileAveraging) {
  EntryRun run(AnalysisMode::compare);
  run.s.client.current_age = 55;
  // 75 is (65 + 85) / 2. The screen and the proposed column must show the 65 from the saved ages
  // instead.
  run.s.current.retirement_age = 75;  // an averaged age left in the record
  run.s.current.retirement_age_entered = run.s.current.retirement_age_before_average = 65;
  run.s.current.average_to_age = 85;
  run.s.current.desired_income = 3000;
  // Return keeps the age of 55, the two 1s copy the current retirement age and income, and the
  // last two Returns decline the averaging and accept the screen.
  run.type({"", "1", "1", "", ""});
  run.run_from(Step::entry_goal_screen, Step::entry_benefits_screen);
  const auto lines = lines_of(run.screens()[1]);
  expect_lines(lines_from(lines, "H(2)"), {"H(2) CURRENT AGE CLIENT TO RETIRE:..................  65 ",
                      "     PROPOSED AGE (TYPE 1 IF SAME AS CURRENT):......  1", "",
                      "H(3) Desired RETIREMENT INCOME Per Month:", "",
                      "     CURRENT DESIRED MONTHLY INCOME:.................. $  3000",
                      "     PROPOSED INCOME (TYPE 1 IF SAME AS CURRENT):..... $  1", "",
                      "NOTE: The Current Situation is using the Average between Retirement Age  65 ",
                      "      and Age  85  to Allow for future inflation in Retirement Income Required.",
                      "      To Apply the Strategy to the Proposed Requirement, Input Age for the",
                      "      application of the average or Just Press Return to Not Use.", "",
                      "FUTURE AGE TO USE WITH PROPOSED RETIREMENT AGE FOR AVERAGE:.... ", rule_line,
                      "CORRECT=PRESS RETURN - REEDIT TYPE 1 AND PRESS RETURN  "});
  // The 1 at H(2) copied the age as entered, not the averaged 75 that the current column held when
  // the screen began.
  EXPECT_EQ(run.s.proposed.retirement_age, 65);
  EXPECT_EQ(run.s.proposed.desired_income, 3000);
  EXPECT_EQ(run.s.proposed.monthly_income, 3000);
  // Passing H(2) also put the current column itself back from 75 to 65.
  EXPECT_EQ(run.s.current.retirement_age, 65);
}

// Edited alone, H3 does not pass H(2): the note names the age at which the
// averaging was chosen, and the retirement age of the record is put back
// after it.
TEST(RetirementGoal, ProposedNotePutsTheCurrentRetirementAgeBack) {
  EntryRun run(AnalysisMode::compare);
  run.s.client.current_age = 55;
  // Neither the saved 65 nor their average of 75, so the final check can tell the record's own age
  // from either.
  run.s.current.retirement_age = 70;
  run.s.current.retirement_age_entered = run.s.current.retirement_age_before_average = 65;
  run.s.current.average_to_age = 85;
  // 1 takes over the current income, the first Return declines the averaging, and the second
  // answers the pause.
  run.type({"1", "", ""});
  EXPECT_EQ(run.edit(LineCode::H3), Step::edit_menu);
  expect_lines(lines_from(run.lines(), "NOTE:"),
               {"NOTE: The Current Situation is using the Average between Retirement Age  65 ",
                "      and Age  85  to Allow for future inflation in Retirement Income Required.",
                "      To Apply the Strategy to the Proposed Requirement, Input Age for the",
                "      application of the average or Just Press Return to Not Use.", "",
                "FUTURE AGE TO USE WITH PROPOSED RETIREMENT AGE FOR AVERAGE:.... ", "",
                "Press Return to Continue  "});
  EXPECT_EQ(run.s.current.retirement_age, 70);
}

TEST(RetirementGoal, TextAtANumberQuestionIsAskedAgainAndStoresNothing) {
  EntryRun run(AnalysisMode::current);
  // An amount that none of the answers contains; it would show if the repeated question failed to
  // store its 2000.
  run.s.current.desired_income = 1234;
  run.type({"two thousand", "2000", "", ""});
  run.edit(LineCode::H3);
  const auto lines = run.lines();
  ASSERT_GE(lines.size(), 8u);
  // The iterator pair is half open and takes the four lines at 3 to 6: the refused answer, an
  // empty line, the message, and the question with its second answer.
  expect_lines({lines.begin() + 3, lines.begin() + 7},
               {"     ENTER AMOUNT DESIRED IN CURRENT DOLLARS:......... $ two thousand", "", "Redo from start",
                "     ENTER AMOUNT DESIRED IN CURRENT DOLLARS:......... $ 2000"});
  EXPECT_EQ(run.s.current.desired_income, 2000);
}

}  // namespace

namespace {

// With no retirement age the preview does not project: the note shows the
// income kept from before, and the sources and funding run in its place.
TEST(RetirementGoal, PreviewWithoutARetirementAgeShowsTheKeptIncome) {
  EntryRun run(AnalysisMode::current);
  run.s.client.current_age = 55;
  run.s.current.inflation_rate = 5;
  run.s.current.future_monthly_income = 7739;
  run.s.current.social_security_base = 1000;
  // The second Return leaves the retirement age at 0, which the note then shows as (  0).
  run.type({"", "", "2000", "", ""});
  run.run_from(Step::entry_goal_screen, Step::entry_benefits_screen);
  // The funding keeps at least one year to go.
  std::vector<std::string> note = lines_from(run.lines(), "NOTE:");
  // Cuts off the question and the closing lines after the six of the note. A shorter list would be
  // filled up with empty strings and fail the comparison.
  note.resize(6);
  expect_lines(note,
               note_lines("NOTE: Based on Retirement age (  0) and Inflation Rate of  5.00%  the Projected",
                          "      Required Income at Retirement in   1 years will be $  7,739 per month."));
  // The 2000 typed as desired income does not reach this field, because without a retirement age
  // no projection replaces the old figure.
  EXPECT_EQ(run.s.current.future_monthly_income, 7739);
  EXPECT_EQ(run.s.current.social_security, 1000);  // grown by the sources stage at 0 %
}

}  // namespace
