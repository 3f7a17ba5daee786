// The order of the entry screens: REEDIT, the entry mode 1, edit menu item
// 1, and the end of the full entry in a demonstration run.
#include <gtest/gtest.h>

#include "calc/calc_support.hpp"
#include "entry_support.hpp"
#include "support/demonstration_screen.hpp"

namespace {

const std::vector<std::string> plan_frame = {rule_line, "INPUT FOR RETIREMENT ANALYSIS", "-----------------------------", ""};

// The sample client's inputs in both columns, in a regular run.
struct SampleRun : EntryRun {
  explicit SampleRun(AnalysisMode mode) : EntryRun(mode) {
    s = demonstration_inputs(mode);
    s.state.compare_columns = mode == AnalysisMode::compare;
  }
};

// The last screen's REEDIT asks its items again and computes again: the
// figures follow the second answers, not the first.
TEST(EntrySequence, ReeditAtTheLastScreenComputesAgain) {
  EntryRun run(AnalysisMode::current);
  run.s = demonstration_inputs(AnalysisMode::current);
  run.type({"0", "0", "", "", "1", "276000", "3000", "10", "", ""});
  EXPECT_EQ(run.run_from(Step::entry_pension_screen), Step::module_screen);
  const auto screens = run.screens();
  ASSERT_EQ(screens.size(), 3u);
  for (int pass : {1, 2}) {
    const auto lines = lines_of(screens[std::size_t(pass)]);
    EXPECT_EQ(lines[4].rfind("D(12B) CURRENT Balance in Pension Accounts:", 0), 0u) << pass;
    EXPECT_EQ(lines[lines.size() - 3], "COMPUTING - WAIT FOR NEXT INSTRUCTION") << pass;
  }
  EXPECT_EQ(lines_of(screens[1]).back(), "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN   1");
  // 276000 x 1.1^7 + 3000 x (1.1^8 - 1) / 0.1 = 572153.58
  EXPECT_TRUE(stored_near(run.s.current.pension_balance_at_retirement, 572153.58));
  EXPECT_NEAR(run.s.current.total_future_income, 7667.02, 0.005);
}

TEST(EntrySequence, ReeditRepeatsTheScreenCorrectGoesOn) {
  struct Case {
    Step screen;
    std::vector<std::string> answers;  // items, REEDIT, items, CORRECT
    Step next;
  };
  const Case cases[] = {
      {Step::entry_assumptions_screen, {"", "", "", "1", "", "", "", ""}, Step::entry_goal_screen},
      {Step::entry_goal_screen, {"", "62", "5500", "", "1", "", "62", "5500", "", ""}, Step::entry_benefits_screen},
      {Step::entry_benefits_screen, {"", "", "", "", "1", "", "", "", "", ""}, Step::entry_savings_screen},
      {Step::entry_savings_screen, {"", "", "", "", "", "1", "", "", "", "", "", ""}, Step::entry_pension_screen},
  };
  for (const Case& c : cases) {
    SampleRun run(AnalysisMode::current);
    run.type(c.answers);
    EXPECT_EQ(run.run_from(c.screen, c.next), c.next) << step_name(c.screen);
    const auto screens = run.screens();
    ASSERT_EQ(screens.size(), 3u) << step_name(c.screen);
    // The second pass starts on a cleared screen with the same frame and
    // the same questions.
    const auto first = lines_of(screens[1]);
    const auto second = lines_of(screens[2]);
    ASSERT_EQ(first.size(), second.size()) << step_name(c.screen);
    EXPECT_EQ(first.front(), rule_line);
    EXPECT_EQ(first.back(), second.back() + "1") << step_name(c.screen);
  }
}

// Entry mode 1: no economic assumptions, and the savings screen stops after
// H(7) with its own question; REEDIT there goes back to H(4), CORRECT puts
// H(8) on a screen of its own.
TEST(EntrySequence, EntryModeOneSkipsTheAssumptionsAndSplitsTheSavings) {
  SampleRun run(AnalysisMode::current);
  run.s.ctl.entry_mode = EntryMode::assumptions_supplied;
  run.type({"55", "62", "5500", "", "",                 // H(1)-H(3)
            "1100", "5", "400", "5", "",                // H(4), H(5)
            "173200", "7000", "35000", "4000", "1",     // H(5A)-H(7), REEDIT
            "1100", "5", "400", "5", "",                // H(4), H(5) again
            "173200", "7000", "35000", "4000", "",      // H(5A)-H(7), CORRECT
            "8", ""});                                  // H(8) alone, CORRECT
  EXPECT_EQ(run.run_from(Step::full_entry, Step::entry_pension_screen), Step::entry_pension_screen);
  const auto screens = run.screens();
  ASSERT_EQ(screens.size(), 7u) << run.screen_stream.str();
  EXPECT_EQ(lines_of(screens[1])[5], "H(1) CLIENTS CURRENT AGE NOTED IS:..................  55 ");
  EXPECT_EQ(lines_of(screens[2])[4], "H(4)  CURRENT Est Monthly Social Security Benefits:... $ 1100");
  expect_lines(lines_from(lines_of(screens[3]), "H(7)"),
               {"H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:$ 4000", "", "", "", rule_line,
                "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN  1"},
               "split savings screen");
  EXPECT_EQ(lines_of(screens[4])[4], "H(4)  CURRENT Est Monthly Social Security Benefits:... $ 1100");
  EXPECT_EQ(lines_of(screens[5]).back(), "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN  ");
  expect_lines(lines_of(screens[6]),
               {rule_line, "INPUT FOR RETIREMENT ANALYSIS", "-----------------------------", "",
                "H(8)  CURRENT Yield on IRA/Keogh/Annuities(D=10%):.... % 8", "", rule_line,
                "CORRECT=PRESS RETURN - REEDIT TYPE 1 AND PRESS RETURN  "},
               "H(8) screen");
  EXPECT_EQ(run.s.current.ira_yield, 8);
}

TEST(EntrySequence, ReeditAfterTheSplitH8GoesBackToH5A) {
  SampleRun run(AnalysisMode::current);
  run.s.ctl.entry_mode = EntryMode::assumptions_supplied;
  run.type({"", "1", "", "", "", "", ""});
  EXPECT_EQ(run.run_from(Step::entry_h8_screen, Step::entry_savings_screen), Step::entry_savings_screen);
  EXPECT_EQ(run.run_from(Step::entry_savings_screen, Step::entry_h8_screen), Step::entry_h8_screen);
  EXPECT_EQ(lines_of(run.screens()[2])[4], "H(5A) CURRENT Cash & Investments set aside for Retirement");
}

// Edit menu item 1: the whole screen without the note that points to it;
// REEDIT runs it again, CORRECT goes back to the edit menu.
TEST(EntrySequence, AssumptionsAsEditItemOne) {
  SampleRun run(AnalysisMode::compare);
  run.s.state.single_item_edit = 1;
  run.s.entry.edit_choice = "1";
  run.type({"", "", "", "1", "12", "", "", ""});
  EXPECT_EQ(run.run_from(enter_assumptions_group(run.s, run.console)), Step::edit_menu);
  EXPECT_EQ(run.s.state.single_item_edit, 0);
  const auto screens = run.screens();
  ASSERT_EQ(screens.size(), 3u);
  expect_lines(lines_from(lines_of(screens[2]), "  CURRENT AFTER-TAX"),
               {"  CURRENT AFTER-TAX RATE (EXCEPT FOR IRA/PENSION/ANNUITY):.... 6.50%",
                "  PROPOSED AFTER-TAX RATE (EXCEPT FOR IRA/PENSION/ANNUITY):... 9.00%", "", rule_line,
                "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN  "});
}

// Both after-tax rates are worked out and kept in current mode too; only
// the current one is shown.
TEST(EntrySequence, CurrentModeKeepsBothAfterTaxRates) {
  SampleRun run(AnalysisMode::current);
  run.s.current.after_tax_rate = run.s.proposed.after_tax_rate = 0;
  run.type({"", "", "", ""});
  run.run_from(Step::entry_assumptions_screen, Step::entry_goal_screen);
  EXPECT_FLOAT_EQ(run.s.current.after_tax_rate, 6.5f);
  EXPECT_FLOAT_EQ(run.s.proposed.after_tax_rate, 7.5f);
  expect_lines(lines_from(run.lines(), "  CURRENT AFTER-TAX"),
               {"  CURRENT AFTER-TAX RATE (EXCEPT FOR IRA/PENSION/ANNUITY):.... 6.50%",
                "  (NOTE: This Can Be Changed in EDIT DATA # 1)", "", rule_line,
                "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN  "});
}

// Every question is asked; nothing is computed, and the module screen shows
// the sample whatever was typed.
TEST(EntrySequence, DemonstrationRunAsksEverythingAndComputesNothing) {
  ScratchDir dir;
  ScriptedRun run(typed({"1", "12", "4", "30", "", "50", "60", "3000", "", "", "900", "2", "100", "", "",
                         "1000", "2000", "3000", "400", "", "", "5000", "600", "", "7000", "", "3"}));
  run.run();
  const auto screens = run.screens();
  ASSERT_EQ(screens.size(), 13u) << run.screen_stream.str();
  EXPECT_EQ(lines_of(screens[4])[1], "ECONOMIC ASSUMPTIONS");
  EXPECT_EQ(lines_of(screens[5])[5], "H(1) CLIENTS CURRENT AGE NOTED IS:..................  45 ");
  EXPECT_EQ(lines_of(screens[6])[4], "H(4)  CURRENT Est Monthly Social Security Benefits:... $ 900");
  EXPECT_EQ(lines_of(screens[7])[4], "H(5A) CURRENT Cash & Investments set aside for Retirement");
  expect_lines(lines_from(lines_of(screens[8]), "H(11)"),
               {"H(11) Sale of Assets at Retirement (Home,Business, etc)$ 7000", "", "",
                "COMPUTING - WAIT FOR NEXT INSTRUCTION", rule_line,
                "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN   "});
  std::vector<std::string> shown = demonstration_module_screen();
  shown.push_back("TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3");
  expect_lines(lines_of(screens[10]), shown, "module screen");
  // H(6) cleared the value of the yearly additions; a computation would have
  // put 2000 a year over 7 years back.
  EXPECT_EQ(run.session.current.cash_additions_value, 0);
  EXPECT_FALSE(std::filesystem::exists("RET1.DAT"));
}

}  // namespace
