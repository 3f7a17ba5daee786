// The built program, run as the package's menu program runs it: control
// file and data files made here, answers on standard input, a stub RETIRE.
#include <gtest/gtest.h>

#include "flow/control_file.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

const std::string data_file_names[] = {"RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT",
                                       "RET6.DAT", "RET7.DAT", "RET8.DAT", "RET9.DAT", "RET10.DAT"};

bool contains_line(const std::string& screen, const std::string& line) {
  return ("\n" + screen).find("\n" + line + "\n") != std::string::npos;
}

TEST(EndToEnd, DemonstrationStartLeavesForTheMenuWithRequestThree) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), "3\n");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(std::filesystem::exists("RETIRE.RAN")) << "the menu program did not run";
  const auto screens = result.screens();
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(screens.back(), "\n\n\n-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----\n");
  EXPECT_EQ(file_bytes("OPNS.CTR"), hex_bytes("00 00 00 00 06 00 00 00 00 00 20 20 20 00 00 00 00 "
                                              "03 00 20 20 00 00 20 20 00 00"));
  for (const auto& name : data_file_names) EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

const std::string rule_line(79, '-');

TEST(EndToEnd, DemonstrationModuleScreenInCurrentMode) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), "3\n");
  const auto screens = result.screens();
  // Start-up clears twice before it draws; the options prompt clears after
  // the answer, and leaving clears once more.
  ASSERT_EQ(screens.size(), 5u) << result.screen;
  EXPECT_EQ(screens[0], "");
  EXPECT_EQ(screens[1], "");
  const std::vector<std::string> expected = {
      rule_line,
      "RETIREMENT PLANNING DEMO MODULE              CURRENT",
      "-------------------------------            ------------",
      "CURRENT AGE:..  55          RETIREMENT AGE:....  62 ",
      "                            YEARS TO GO:.......  7 ",
      "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500",
      "MONTHLY INCOME IN FUTURE DOLLARS:          $    7,739",
      "                           (AMOUNT ADJUSTED FOR  5.00% RATE OF INFLATION)",
      "         TOTAL FUTURE INCOME AMOUNTS:..... $    7,591",
      "                                           ------------",
      "         FUTURE NET AMOUNT (OVER/-SHORT):. $     -148",
      rule_line,
      "AT RETIREMENT REQUIREMENTS TO FUND/MO.:.. $       148",
      "AT RETIREMENT TOTAL TO HAVE:............. $    27,298",
      "LUMP-SUM NOW TO INVEST:.................. $    17,566",
      "                            (BASED ON AFTER-TAX  6.50% RATE OF RETURN)",
      "YEARLY DEPOSIT REQUIRED TO MEET GOAL:.... $     3,203",
      rule_line,
      "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
      "         1. ENTER ALL INFORMATION       4. PRINT BLANK QUESTIONNAIRE",
      "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
      "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION",
      "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3",
  };
  EXPECT_EQ(lines_of(screens[2]), expected);
  EXPECT_EQ(screens[3], "");
  EXPECT_EQ(screens[4], "\n\n\n-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----\n");
}

TEST(EndToEnd, AutomaticPresentationLeavesWithStepTenWhateverTheAnswer) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.auto_presentation = 1;
  ctl.analysis_mode = 1;
  write_control_file(ctl);
  const ProgramResult result = run_program(dir.path(), "\n");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(std::filesystem::exists("RETIRE.RAN"));
  const std::string bytes = file_bytes("OPNS.CTR");
  EXPECT_EQ(bytes.substr(8, 5), hex_bytes("0A 00 20 20 20"));
  EXPECT_EQ(bytes.substr(17, 4), hex_bytes("03 00 20 20"));
}

TEST(EndToEnd, RegularStartInAnEmptyDirectoryCreatesTheSavedSetEmpty) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.run_mode = 4;
  ctl.analysis_mode = 2;
  write_control_file(ctl);
  const ProgramResult result = run_program(dir.path(), "3\n");
  EXPECT_EQ(result.exit_status, 0);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(std::filesystem::exists(data_file_names[i])) << data_file_names[i];
    EXPECT_EQ(std::filesystem::file_size(data_file_names[i]), 0u) << data_file_names[i];
  }
  for (int i = 5; i < 10; ++i) EXPECT_FALSE(std::filesystem::exists(data_file_names[i])) << data_file_names[i];
  ControlValues written;
  read_control_file(written);
  EXPECT_EQ(written.analysis_mode, 1);  // no saved data: current mode
}

TEST(EndToEnd, AnswerFiveSavesTheWholeSetAndLeaves) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.run_mode = 4;
  ctl.analysis_mode = 1;
  write_control_file(ctl);
  write_file("RET1.DAT", hex_bytes("00 00 A0 40"));  // inflation 5, the rest zeros
  const ProgramResult result = run_program(dir.path(), "5\n");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(std::filesystem::exists("RETIRE.RAN"));
  const std::uintmax_t lengths[] = {44, 108, 84, 80, 60};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::filesystem::file_size(data_file_names[i]), lengths[i]) << data_file_names[i];
  EXPECT_EQ(file_bytes("RET1.DAT").substr(0, 4), hex_bytes("00 00 A0 40"));
  EXPECT_NE(result.screen.find("SAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN"), std::string::npos);
}

TEST(EndToEnd, EndOfInputEndsWithTheFaultReportAndStatusOne) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), "");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_TRUE(contains_line(result.screen, "Input past end in run_options_menu")) << result.screen;
  EXPECT_TRUE(contains_line(result.screen, "Hit any key to return to system"));
  EXPECT_EQ(result.errors, "Input past end in run_options_menu\n");
  EXPECT_FALSE(std::filesystem::exists("RETIRE.RAN"));
}

TEST(EndToEnd, WithoutAMenuProgramTheModuleEndsWithANotice) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), "3\n", MenuProgram::absent);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.errors, "retplan: menu program RETIRE not found; the module has ended\n");
  EXPECT_EQ(file_bytes("OPNS.CTR").substr(17, 2), hex_bytes("03 00"));
}

}  // namespace
