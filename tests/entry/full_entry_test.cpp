// The whole questionnaire entered through option 1, screen by screen, in a
// regular run from start-up to the save of the data files.
#include <gtest/gtest.h>

#include "calc/calc_support.hpp"
#include "entry_support.hpp"

namespace {

void write_regular_control_file(float analysis_mode, float entry_mode = 0) {
  ControlValues ctl;
  ctl.run_mode = 4;
  ctl.analysis_mode = analysis_mode;
  ctl.entry_mode = entry_mode;
  write_control_file(ctl);
}

const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";

const std::vector<std::string> plan_frame = {rule_line, "INPUT FOR RETIREMENT ANALYSIS", "-----------------------------", ""};

std::vector<std::string> framed(std::vector<std::string> frame, const std::vector<std::string>& lines) {
  frame.insert(frame.end(), lines.begin(), lines.end());
  return frame;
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
  write_regular_control_file(1);
  ScriptedRun run(typed(sample_client_answers));
  run.run();
  const auto screens = run.screens();
  ASSERT_EQ(screens.size(), 16u) << run.screen_stream.str();

  // The empty set showed a 1 % inflation rate: the funding raises it.
  expect_lines(lines_of(screens[6]),
               {rule_line, "ECONOMIC ASSUMPTIONS", "--------------------", "",
                "F(1)  CURRENT BEFORE-TAX  Yield Rate:............. %  0.00",
                "      NEW RATE  (PRESS RETURN FOR SAME):.......... % 10", "",
                "F(2)  CURRENT Annual Inflation Rate:.............. %  1.00",
                "      NEW RATE  (PRESS RETURN FOR SAME):.......... % 5", "",
                "F(3)  CURRENT Marginal Tax Bracket:............... %  0.00",
                "      NEW RATE  (PRESS RETURN FOR SAME):.......... % 35", "", "",
                "  CURRENT AFTER-TAX RATE (EXCEPT FOR IRA/PENSION/ANNUITY):.... 6.50%",
                "  (NOTE: This Can Be Changed in EDIT DATA # 1)", "", rule_line,
                "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN  "},
               "assumptions");
  expect_lines(lines_of(screens[7]),
               framed(plan_frame,
                      {"", "H(1) CLIENTS CURRENT AGE NOTED IS:..................  0 ",
                       "     INPUT NEW AGE (TYPE 1 IF SAME AS CURRENT):.....  55", "",
                       "H(2) CURRENT AGE CLIENT TO RETIRE:..................  62", "",
                       "H(3) Desired RETIREMENT INCOME Per Month:", "",
                       "     ENTER AMOUNT DESIRED IN CURRENT DOLLARS:......... $ 5500", "",
                       "NOTE: Based on Retirement age ( 62) and Inflation Rate of  5.00%  the Projected",
                       "      Required Income at Retirement in   7 years will be $  7,739 per month.",
                       "      This figure does not account for any inflation during retirement. As",
                       "      a suggestion, you have the option to use an average figure for the",
                       "      amount and a future amount say at age 85. To do this input the age",
                       "      at which you want the average based or just press return to not use.", "",
                       "FUTURE AGE TO USE WITH RETIREMENT AGE FOR AVERAGE:.... ", rule_line,
                       "CORRECT=PRESS RETURN - REEDIT TYPE 1 AND PRESS RETURN  "}),
               "goal");
  expect_lines(lines_of(screens[8]),
               framed(plan_frame,
                      {"H(4)  CURRENT Est Monthly Social Security Benefits:... $ 1100", "",
                       "      NOTE: Table Amounts of Monthly Benefits are Approximate Amounts in",
                       "            TODAYS Dollars. If you want to show an amount increased by a",
                       "            percentage per year until retirement, enter that percentage.",
                       "            If no increase is desired, just Press Return.", "",
                       "      CURRENT Yearly Rate of Increase for Benefits:... % 5", "",
                       "H(5)  CURRENT Monthly Other Retirement Benefits:...... $ 400", "",
                       "      NOTE: If Benefit Amount is Amount at Retirement, just Press Return.",
                       "            If Benefit Amount needs to be adjusted, input percentage amount",
                       "            of yearly increase until retirement.", "",
                       "      CURRENT Yearly Rate of Increase for Benefits:... % 5", "", rule_line,
                       "CORRECT=PRESS RETURN - REEDIT TYPE 1 AND PRESS RETURN  "}),
               "benefits");
  expect_lines(lines_of(screens[9]),
               framed(plan_frame,
                      {"H(5A) CURRENT Cash & Investments set aside for Retirement",
                       "      (In addition to IRA/Keogh, Pension & Annuities): $ 173200", "",
                       "H(6)  CURRENT Amount each year to contribute for retirement",
                       "      (In addition to IRA/Keogh, Pension & Annuities): $ 7000", "",
                       "D(12A)CURRENT Balance in IRA/Keogh & Annuities:....... $ 35000", "",
                       "H(7)  CURRENT Yearly Addition to IRA/Keogh & Annuities:$ 4000", "",
                       "H(8)  CURRENT Yield on IRA/Keogh/Annuities(D=10%):.... % 10", "", rule_line,
                       "CORRECT=PRESS RETURN - REEDIT TYPE 1 AND PRESS RETURN  "}),
               "savings");
  expect_lines(lines_of(screens[10]),
               framed(plan_frame,
                      {"D(12B) CURRENT Balance in Pension Accounts:........... $ 276000", "",
                       "H(9)   CURRENT Yearly Contribution to Pension Accounts:$ 3000", "",
                       "H(10)  CURRENT Yield on Pension Accounts: (D=10%):.... % 10", "",
                       "H(11) Sale of Assets at Retirement (Home,Business, etc)$ ", "", "",
                       "COMPUTING - WAIT FOR NEXT INSTRUCTION", rule_line,
                       "CORRECT=PRESS RETURN - REEDIT=TYPE 1 AND PRESS RETURN   "}),
               "pension");
  // Worked out in the module screen tests of the saved sample: 7 years to
  // go, 7739.05 needed, 7667.02 coming in.
  expect_lines(lines_of(screens[12]),
               {rule_line,
                "RETIREMENT PLANNING MODULE                   CURRENT",
                "--------------------------                 ------------",
                "CURRENT AGE:..  55          RETIREMENT AGE:....  62 ",
                "                            YEARS TO GO:.......  7 ",
                "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500",
                "MONTHLY INCOME IN FUTURE DOLLARS:          $    7,739",
                "                           (AMOUNT ADJUSTED FOR  5.00% RATE OF INFLATION)",
                "         TOTAL FUTURE INCOME AMOUNTS:..... $    7,667",
                "                                           ------------",
                "         FUTURE NET AMOUNT (OVER/-SHORT):. $      -72",
                rule_line,
                "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $        72",
                "AT RETIREMENT TOTAL TO HAVE:............. $    13,299",
                "LUMP-SUM NOW TO INVEST:.................. $     8,558",
                "                            (BASED ON AFTER-TAX  6.50% RATE OF RETURN)",
                "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $     1,560",
                rule_line,
                "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
                "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE",
                "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
                rule_line,
                options_prompt + "5"},
               "module screen");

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
