// The whole questionnaire entered through option 1, screen by screen, in a
// regular run from start-up to the save of the data files.
#include <gtest/gtest.h>

#include "calc/calc_support.hpp"
#include "entry_support.hpp"
#include "support/program_run.hpp"
#include "support/expected_file.hpp"
#include "support/test_file.hpp"

namespace {

void write_regular_control_file(AnalysisMode analysis_mode, EntryMode entry_mode = EntryMode::with_assumptions) {
  ControlValues ctl;
  ctl.run_mode = RunMode::regular;
  ctl.analysis_mode = analysis_mode;
  ctl.entry_mode = entry_mode;
  write_control_file(ctl);
}

// A screen of the run and the file beside this test that holds it, line
// for line, trailing blanks included (scripts/update-expected.sh writes
// them anew).
struct ScreenFile {
  std::size_t screen;
  std::string file;
};

void expect_screens(const std::vector<std::string>& screens, std::initializer_list<ScreenFile> files) {
  for (const ScreenFile& f : files) {
    ASSERT_LT(f.screen, screens.size()) << f.file;
    const std::string expected =
        expected_file_text("entry/full_entry_screens/" + f.file, lines_of(screens[f.screen]));
    ASSERT_FALSE(expected.empty()) << "no screen in " << f.file;
    expect_lines(lines_of(screens[f.screen]), lines_of(expected), f.file);
  }
}

// The demonstration client's inputs, typed into an empty saved set.
const std::vector<std::string> sample_client_answers = {
    "1",                                     // option 1
    "10", "5", "35", "",                     // F(1)-F(3), CORRECT
    "55", "62", "5500", "", "",              // H(1)-H(3), no averaging, CORRECT
    "1100", "5", "400", "5", "",             // H(4), H(5), CORRECT
    "173200", "7000", "35000", "4000", "10", "",  // H(5A)-H(8), CORRECT
    "276000", "3000", "10", "", "",          // D(12B)-H(11), CORRECT
    "5",                                     // save and leave
};

TEST(FullEntryCurrentMode, SampleClientFromAnEmptySetToTheSavedFiles) {
  ScratchDir dir;
  write_regular_control_file(AnalysisMode::current);
  ScriptedRun run(typed(sample_client_answers));
  run.run();
  const auto screens = run.screens();
  ASSERT_EQ(screens.size(), 16u) << run.screen_stream.str();

  expect_screens(screens, {
      // The empty set showed a 1 % inflation rate: the funding raises it.
      {6, "current_mode_assumptions.txt"},
      {7, "current_mode_goal.txt"},
      {8, "current_mode_benefits.txt"},
      {9, "current_mode_savings.txt"},
      {10, "current_mode_pension.txt"},
      // Worked out in the module screen tests of the saved sample: 7 years
      // to go, 7739.05 needed, 7667.02 coming in.
      {12, "current_mode_module_screen.txt"},
  });

  // The saved set. Typed values are compared byte for byte; computed ones
  // are checked against the worked figures, then their own bytes stand in.
  const std::string ret1 = file_bytes("RET1.DAT");
  const std::string ret2 = file_bytes("RET2.DAT");
  const std::string ret3 = file_bytes("RET3.DAT");
  const std::string ret4 = file_bytes("RET4.DAT");
  const std::string ret5 = file_bytes("RET5.DAT");
  // The empty PROPOSED column's inflation rate is raised to 1 by the funding.
  EXPECT_EQ(ret1, number_field(5, 4) + number_field(35, 4) + number_field(1, 4) + number_field(0, 4) +
                      number_field(10, 4) + number_field(0, 4) + std::string(20, '\0'));
  ASSERT_EQ(ret2.size(), 108u);
  EXPECT_TRUE(stored_near(field_value(ret2, 30), 1547.8108));  // 1100 x 1.05^7
  EXPECT_TRUE(stored_near(field_value(ret2, 42), 562.8403));   // 400 x 1.05^7
  // Return at the future age leaves no averaging; the saved ages are the
  // retirement age typed.
  EXPECT_EQ(ret2, number_field(55, 6) + number_field(62, 6) + number_field(0, 6) + number_field(5500, 6) +
                      number_field(0, 6) + number_field(field_value(ret2, 30), 6) + number_field(0, 6) +
                      number_field(field_value(ret2, 42), 6) + number_field(0, 6) + number_field(7000, 6) +
                      number_field(0, 10) + number_field(0, 10) + number_field(55, 4) + number_field(0, 4) +
                      number_field(62, 4) + number_field(0, 4) + number_field(0, 4) + number_field(62, 4) +
                      number_field(0, 4));
  EXPECT_EQ(ret3, number_field(0, 6) + number_field(10, 6) + number_field(0, 6) + number_field(4000, 6) +
                      number_field(0, 6) + number_field(10, 6) + number_field(0, 6) + number_field(3000, 6) +
                      number_field(0, 6) + number_field(0, 4) + number_field(5, 6) + number_field(0, 6) +
                      number_field(5, 6) + number_field(0, 6) + std::string(2, '\0'));
  ASSERT_EQ(ret4.size(), 80u);
  EXPECT_NEAR(field_value(ret4, 0), 13298.9, 0.05);
  EXPECT_NEAR(field_value(ret4, 16), 8557.9, 0.05);
  EXPECT_NEAR(field_value(ret4, 32), 1560.4, 0.05);
  EXPECT_EQ(ret4, number_field(field_value(ret4, 0), 8) + number_field(0, 8) + number_field(field_value(ret4, 16), 8) +
                      number_field(0, 8) + number_field(field_value(ret4, 32), 8) + number_field(0, 8) +
                      number_field(0, 8) + number_field(55, 6) + number_field(0, 6) + std::string(12, '\0'));
  EXPECT_EQ(ret5, number_field(0, 6) + number_field(276000, 6) + number_field(0, 6) + number_field(35000, 6) +
                      number_field(0, 6) + number_field(173200, 6) + number_field(1100, 6) + number_field(400, 6) +
                      number_field(0, 6) + number_field(0, 6));
}

}  // namespace

namespace {

// The sample client saved in the CURRENT column; the PROPOSED column holds
// only its own rates (yield 10, inflation 5, bracket 25).
void save_current_sample() {
  Session s;
  Column& c = s.current;
  c.before_tax_yield = 10;
  c.inflation_rate = 5;
  c.tax_bracket = 35;
  c.retirement_age = 62;
  c.desired_income = 5500;
  c.social_security_base = 1100;
  c.social_security_increase = 5;
  c.social_security = 1100;
  c.other_benefits_base = 400;
  c.other_benefits_increase = 5;
  c.other_benefits = 400;
  c.cash_investments = 173200;
  c.yearly_savings = 7000;
  c.ira_balance = 35000;
  c.ira_yearly_addition = 4000;
  c.ira_yield = 10;
  c.pension_balance = 276000;
  c.pension_yearly_contribution = 3000;
  c.pension_yield = 10;
  s.proposed.before_tax_yield = 10;
  s.proposed.inflation_rate = 5;
  s.proposed.tax_bracket = 25;
  s.client.current_age = 55;
  for (int file = 1; file <= 5; ++file) write_data_file(s, file);
}

// Each PROPOSED question beside its CURRENT value, answered with Return, 1
// or a figure of its own, so that each form shows what it keeps or copies.
TEST(FullEntryCompareMode, ProposedColumnBesideTheCurrentOne) {
  ScratchDir dir;
  write_regular_control_file(AnalysisMode::compare);
  save_current_sample();
  ScriptedRun run(typed({
      "1",                           // option 1
      "", "4", "-5", "",             // F(1) kept, F(2) 4, F(3) -5 keeps 25; CORRECT
      "1", "1", "1", "85", "",       // same age, same retirement age, same income; average to 85
      "1", "1", "500", "", "",       // H(4) same base and rate; H(5) 500 without increase
      "1", "", "40000", "1", "", "", // H(5A) same, H(6) 0, D(12A) 40000, H(7) same, H(8) 0
      "1", "1", "8", "", "",         // D(12B) same, H(9) same, H(10) 8, H(11) 0
      "3"}));
  run.run();
  const auto screens = run.screens();
  ASSERT_EQ(screens.size(), 15u) << run.screen_stream.str();

  // PROPOSED, worked out by hand: income averaged over (85 + 62) / 2 - 55 =
  // 18.5 years at 4 %: 5500 x 1.04^18.5 = 11362.65. Over the real 7 years:
  // cash 173200 x 1.075^7 = 287347.31 (no yearly savings), IRA 40000 plus
  // eight additions of 4000 at 0 % = 72000 earning 0, pension 276000 x
  // 1.08^7 + 3000 x (1.08^8 - 1) / 0.08 = 504925.38 earning 6 % after tax;
  // earnings 287347.31 x 7.5 / 1200 + 504925.38 x 6 / 1200 = 4320.55;
  // benefits 1100 x 1.05^7 + 500 = 2047.81; total 6368.36.
  // Shortfall 4994.29, capital 4994.29 x 1200 / 7.5 = 799086.03, lump sum
  // 799086.03 / 1.075^7 = 481653.02, deposit 799086.03 x 0.075 / (1.075^7 - 1)
  // = 90936.24.
  expect_screens(screens, {
      {6, "compare_mode_assumptions.txt"},
      {7, "compare_mode_goal.txt"},
      // The CURRENT benefits as the load computed them: 1100 x 1.05^7 =
      // 1548, 400 x 1.05^7 = 563.
      {8, "compare_mode_benefits.txt"},
      {9, "compare_mode_savings.txt"},
      {10, "compare_mode_pension.txt"},
      {12, "compare_mode_module_screen.txt"},
  });

  // Nothing of the CURRENT column was written.
  const Session& s = run.session;
  EXPECT_EQ(s.current.inflation_rate, 5);
  EXPECT_EQ(s.current.tax_bracket, 35);
  EXPECT_EQ(s.current.ira_balance, 35000);
  EXPECT_EQ(s.current.social_security_base, 1100);
  EXPECT_EQ(s.proposed.tax_bracket, 25);
  EXPECT_EQ(s.proposed.social_security_increase, 5);
  EXPECT_EQ(s.proposed.other_benefits_base, 500);
  EXPECT_EQ(s.proposed.retirement_age_entered, 62);
}

}  // namespace

namespace {

bool contains_line(const std::string& screen, const std::string& line) {
  return ("\n" + screen).find("\n" + line + "\n") != std::string::npos;
}

// The built program, started as the menu program starts it.
TEST(FullEntryProgram, SampleClientEnteredAndSaved) {
  ScratchDir dir;
  write_regular_control_file(AnalysisMode::current);
  const ProgramResult result = run_program(dir.path(), typed(sample_client_answers));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_TRUE(std::filesystem::exists("RETIRE.RAN"));
  EXPECT_TRUE(contains_line(result.screen,
                            "NOTE: Based on Retirement age ( 62) and Inflation Rate of  5.00%  the Projected"));
  EXPECT_TRUE(contains_line(result.screen,
                            "      Required Income at Retirement in   7 years will be $  7,739 per month."));
  EXPECT_TRUE(contains_line(result.screen, "LUMP-SUM NOW TO INVEST:.................. $     8,558"));
  EXPECT_EQ(file_bytes("RET5.DAT"),
            number_field(0, 6) + number_field(276000, 6) + number_field(0, 6) + number_field(35000, 6) +
                number_field(0, 6) + number_field(173200, 6) + number_field(1100, 6) + number_field(400, 6) +
                number_field(0, 6) + number_field(0, 6));
}

}  // namespace
