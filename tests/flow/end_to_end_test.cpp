// The built program, run as the package's menu program runs it: control
// file and data files made here, answers on standard input, a stub RETIRE.
#include <gtest/gtest.h>

#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "helpmod/questionnaire_expected.hpp"
#include "support/demonstration_screen.hpp"
#include "support/program_run.hpp"
#include "support/sample_client.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

// The order matters: indexes 0 to 4 are the saved set, 5 to 9 the working copy, and the copy of
// file i stands at i + 5. The tests below pick either set by index.
const std::string data_file_names[] = {"RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT",
                                       "RET6.DAT", "RET7.DAT", "RET8.DAT", "RET9.DAT", "RET10.DAT"};

// The control file as the package's menu program writes it for a regular run.
void write_regular_control_file(AnalysisMode analysis_mode) {
  // Only the two modes are set; the other values go into the file with their defaults.
  ControlValues ctl;
  ctl.run_mode = RunMode::regular;
  ctl.analysis_mode = analysis_mode;
  write_control_file(ctl);
}

bool contains_line(const std::string& screen, const std::string& line) {
  // The newline put in front lets the very first line match, and the one after the text demands a
  // whole line: "Hit any key" alone would not be found in "Hit any key to return to system". A
  // last line without its newline does not match either.
  return ("\n" + screen).find("\n" + line + "\n") != std::string::npos;
}

TEST(EndToEnd, DemonstrationStartLeavesForTheMenuWithRequestThree) {
  ScratchDir dir;
  // There is no control file yet. Reading creates an empty one, whose zeros mean the
  // demonstration, so the single answer 3 is all this run needs.
  const ProgramResult result = run_program(dir.path(), "3\n");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(std::filesystem::exists("RETIRE.RAN")) << "the menu program did not run";
  const auto screens = result.screens();
  // An assertion that ends the test, because back() on an empty list would be undefined.
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(screens.back(), "\n\n\n-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----\n");
  // Of the zeros the program started from, two numbers have changed: the module number at offset 4
  // is now 6 and the request to the menu at offset 17 is 3.
  EXPECT_EQ(file_bytes("OPNS.CTR"), hex_bytes("00 00 00 00 06 00 00 00 00 00 20 20 20 00 00 00 00 "
                                              "03 00 20 20 00 00 20 20 00 00"));
  // A demonstration has no client data to keep, so neither the saved set nor the working copy may
  // appear.
  for (const auto& name : data_file_names) EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

const std::string rule_line(79, '-');

TEST(EndToEnd, DemonstrationModuleScreenInCurrentMode) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), "3\n");
  // screens() cuts the output where the screen is cleared, so the number of parts is one more than
  // the number of clears: four clears give five. Two clears in a row leave an empty part between
  // them.
  const auto screens = result.screens();
  // Start-up clears twice before it draws; the options prompt clears after
  // the answer, and leaving clears once more.
  ASSERT_EQ(screens.size(), 5u) << result.screen;
  EXPECT_EQ(screens[0], "");
  EXPECT_EQ(screens[1], "");
  std::vector<std::string> expected = demonstration_module_screen();
  // The answer is part of the screen text, so it stands at the end of the prompt line.
  expected.push_back("TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3");

  EXPECT_EQ(lines_of(screens[2]), expected);
  EXPECT_EQ(screens[3], "");
  EXPECT_EQ(screens[4], "\n\n\n-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----\n");
}

TEST(EndToEnd, AutomaticPresentationLeavesWithStepTenWhateverTheAnswer) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.auto_presentation = Presentation::automatic;
  ctl.analysis_mode = AnalysisMode::current;
  write_control_file(ctl);
  // A bare Return, which at the ordinary prompt would print the report. Here it leaves for the
  // menu, as the prompt checked below announces.
  const ProgramResult result = run_program(dir.path(), "\n");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(std::filesystem::exists("RETIRE.RAN"));
  const auto screens = result.screens();
  ASSERT_EQ(screens.size(), 5u) << result.screen;
  const auto lines = lines_of(screens[2]);
  // Has to hold before the fixed indexes below are used, the last of which is 23.
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[1], "RETIREMENT PLANNING DEMO MODULE              CURRENT     PROPOSED     CHANGE");
  EXPECT_EQ(lines[21], "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION");
  EXPECT_EQ(lines[22], rule_line);
  EXPECT_EQ(lines[23], "Press Return to continue AUTOMATIC PRESENTATION and EXIT to MAIN MENU:.... ");
  const std::string bytes = file_bytes("OPNS.CTR");
  // Step 10 in two bytes at offset 8, together with the three spaces that pad it. The request 3 at
  // offset 17 is checked with its two spaces in the same way.
  EXPECT_EQ(bytes.substr(8, 5), hex_bytes("0A 00 20 20 20"));
  EXPECT_EQ(bytes.substr(17, 4), hex_bytes("03 00 20 20"));
}

TEST(EndToEnd, RegularStartInAnEmptyDirectoryCreatesTheSavedSetEmpty) {
  ScratchDir dir;
  // Asks for the comparison although there is no data to compare. The run has to fall back to the
  // current mode, which shows in the heading, without its PROPOSED column, and in the control file
  // read back at the end.
  write_regular_control_file(AnalysisMode::compare);
  const ProgramResult result = run_program(dir.path(), "3\n");
  EXPECT_EQ(result.exit_status, 0);
  const auto screens = result.screens();
  ASSERT_EQ(screens.size(), 7u) << result.screen;
  const auto lines = lines_of(screens[4]);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], rule_line);
  EXPECT_EQ(lines[1], "RETIREMENT PLANNING MODULE                   CURRENT");
  EXPECT_EQ(lines[3], "CURRENT AGE:..  0           RETIREMENT AGE:....  0 ");
  // Both ages are 0, yet the years to go are shown as 1 and not as their difference.
  EXPECT_EQ(lines[4], "                            YEARS TO GO:.......  1 ");
  // The files of the saved set are created with no bytes in them, as answer 3 leaves without
  // saving. The working copy is not created at all.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(std::filesystem::exists(data_file_names[i])) << data_file_names[i];
    EXPECT_EQ(std::filesystem::file_size(data_file_names[i]), 0u) << data_file_names[i];
  }
  for (int i = 5; i < 10; ++i) EXPECT_FALSE(std::filesystem::exists(data_file_names[i])) << data_file_names[i];
  ControlValues written;
  read_control_file(written);
  EXPECT_EQ(written.analysis_mode, AnalysisMode::current);  // no saved data: current mode
}

TEST(EndToEnd, AnswerFiveSavesTheWholeSetAndLeaves) {
  ScratchDir dir;
  write_regular_control_file(AnalysisMode::current);
  // The bytes are 0x40A00000 with the low byte first, the float 5. The file ends after this one
  // value and the other four files do not exist, so the run also has to cope with incomplete data.
  write_file("RET1.DAT", hex_bytes("00 00 A0 40"));  // inflation 5, the rest zeros
  const ProgramResult result = run_program(dir.path(), "5\n");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(std::filesystem::exists("RETIRE.RAN"));
  // The full length of each file in bytes. RET1.DAT grows from the 4 bytes written above to 44,
  // and the files that were absent get their whole length too.
  const std::uintmax_t lengths[] = {44, 108, 84, 80, 60};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::filesystem::file_size(data_file_names[i]), lengths[i]) << data_file_names[i];
  EXPECT_EQ(file_bytes("RET1.DAT").substr(0, 4), hex_bytes("00 00 A0 40"));
  EXPECT_NE(result.screen.find("SAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN"), std::string::npos);
}

TEST(EndToEnd, RegularStartOnSavedDataShowsTheComputedFiguresAndReloads) {
  ScratchDir dir;
  write_regular_control_file(AnalysisMode::compare);
  const Session saved = saved_sample_client();
  for (int file = 1; file <= 5; ++file) write_data_file(saved, file);
  // Kept from before the run, to show at the end that neither the reload nor the leaving has
  // touched the saved files.
  std::string saved_bytes[5];
  for (int i = 0; i < 5; ++i) saved_bytes[i] = file_bytes(data_file_names[i]);

  // 7 is not among the options on the screen; it reads the saved files again. The 3 then leaves
  // from the second showing of the module screen.
  const ProgramResult result = run_program(dir.path(), "7\n3\n");
  EXPECT_EQ(result.exit_status, 0);
  // After-tax rates 6.5 and 7.5 (brackets 35 and 25 of a 10 % yield), 7
  // years to go. Worked out by hand:
  //   future income 5500 x 1.05^7 = 7739.05 in both columns;
  //   CURRENT: cash 173200 x 1.065^7 + 7000 x (1.065^8 - 1) / 0.065 = 339688.47,
  //     IRA 35000 x 1.1^7 + 4000 x (1.1^8 - 1) / 0.1 = 113948.65,
  //     pension 276000 x 1.1^7 + 3000 x (1.1^8 - 1) / 0.1 = 572153.58,
  //     earnings (339688.47 + 113948.65 + 572153.58) x 6.5 / 1200 = 5556.37,
  //     benefits 1100 x 1.05^7 + 400 x 1.05^7 = 2110.65, total 7667.02;
  //     shortfall 72.04, capital 72.04 x 12 x 100 / 6.5 = 13298.9,
  //     lump sum 13298.9 / 1.065^7 = 8557.9, deposit 13298.9 / (1.065^7 - 1) x 0.065 = 1560.4;
  //   PROPOSED: cash at 7.5 % 360471.91, total 8651.74: nothing to fund.
  const std::vector<std::string> expected = {
      rule_line,
      "RETIREMENT PLANNING MODULE                   CURRENT     PROPOSED     CHANGE",
      "--------------------------                 ----------- ----------- -----------",
      "CURRENT AGE:..  55          RETIREMENT AGE:....  62     ....  62    ....  0 ",
      "                            YEARS TO GO:.......  7      ....  7     ....  0 ",
      "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500  $    5,500  $        0  ",
      "MONTHLY INCOME IN FUTURE DOLLARS:......... $    7,739  $    7,739  $        0  ",
      " AMOUNTS ADJUSTED FOR INFLATION RATES OF:..  5.00%       5.00%       0.00%      ",
      "         TOTAL FUTURE INCOME AMOUNTS:..... $    7,667 $    8,652 $      985 ",
      "                                           ----------- ----------- -----------",
      "         FUTURE NET AMOUNT (OVER/-SHORT):. $      -72 $      913 $      985 ",
      rule_line,
      "AT RETIREMENT REQUIREMENTS TO FUND/MO.:... $        72 $         0 $       -72 ",
      "AT RETIREMENT TOTAL TO HAVE:.............. $    13,299 $         0 $   -13,299 ",
      "LUMP-SUM NOW TO INVEST:................... $     8,558 $         0 $    -8,558 ",
      " BASED ON AFTER-TAX RATE OF RETURN OF:.....  6.50%       7.50%       1.00%      ",
      "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $     1,560 $         0 $    -1,560 ",
      rule_line,
      "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)",
      "         1. ENTER ALL INFORMATION       4. PRINT QUESTIONNAIRE WITH SAVED DATA",
      "         2. UTILITIES/EDIT MENU         5. TO MAIN MENU (SAVES NEW DATA)",
      "            (Need Data in Current)      6. TO CONSIDER ANNUITY OPTION",
  };
  const std::string prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";
  const auto screens = result.screens();
  // Start-up: the load's notice, the computation's notice, the module screen.
  // Answer 7 reloads the same way and shows the same screen again.
  const std::vector<std::string> notices_then_screen = {
      "\n\n\nGETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN\n",
      "\n\n\nCOMPUTING - WAIT FOR NEW SCREEN\n",
      "",
  };
  // Twelve parts: one before the first clear, five for each of the two passes, and one after the
  // clear on leaving.
  ASSERT_EQ(screens.size(), 12u) << result.screen;
  for (int pass = 0; pass < 2; ++pass) {
    // The first pass takes parts 1 to 5 and the second 6 to 10. Within a pass come the three parts
    // listed above, then the module screen at first + 3 and an empty part at first + 4.
    const std::size_t first = 1 + 5 * std::size_t(pass);
    for (std::size_t i = 0; i < notices_then_screen.size(); ++i) {
      EXPECT_EQ(screens[first + i], notices_then_screen[i]) << "pass " << pass << ", part " << i;
    }
    // A new copy for each pass, since the prompt line added to it ends in that pass's own answer,
    // 7 or 3.
    std::vector<std::string> shown = expected;
    shown.push_back(prompt + (pass == 0 ? "7" : "3"));
    EXPECT_EQ(lines_of(screens[first + 3]), shown) << "pass " << pass;
    EXPECT_EQ(screens[first + 4], "");
  }
  // Answer 3 saves nothing.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(file_bytes(data_file_names[i]), saved_bytes[i]) << data_file_names[i];
}

TEST(EndToEnd, QuestionnaireAnswerHandsOverAndRestartsFromTheWorkingCopy) {
  ScratchDir dir;
  write_regular_control_file(AnalysisMode::compare);
  const Session saved = saved_sample_client();
  for (int file = 1; file <= 5; ++file) write_data_file(saved, file);

  // Answer 4, Return at both printer prompts, then 3.
  const ProgramResult result = run_program(dir.path(), "4\n\n\n3\n");
  EXPECT_EQ(result.exit_status, 0);
  const auto screens = result.screens();
  // Seventeen parts: 0 to 5 are the first start as in the test above, 6 the loading notice, 7 to
  // 10 the questionnaire, 11 to 15 the restart and 16 the leaving. The module screen is therefore
  // part 4 the first time and part 14 the second.
  ASSERT_EQ(screens.size(), 17u) << result.screen;
  EXPECT_EQ(screens[6], "\n\n\n-------- LOADING QUESTIONNAIRE PRINT MODULE, WAIT FOR NEW SCREEN --------\n");
  // The help module's set-up screen, print notice, page-2 prompt, print notice.
  EXPECT_EQ(lines_of(screens[7])[1], "VORNA - RETIREMENT PLANNER - REGULAR MODE");
  EXPECT_EQ(lines_of(screens[7])[9], "        WILL PRINT QUESTIONNAIRE WITH CURRENT DATA NOTED");
  EXPECT_EQ(screens[10], "\n\n\n-------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN --------\n");
  // The restart reads the working copy and shows the same analysis again.
  EXPECT_EQ(screens[11], "\n\n\nGETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN\n");
  // Copies that can be changed: the two screens differ in their last line, where one prompt ends
  // in 4 and the other in 3. That line is checked by itself and taken off, and the rest has to be
  // equal.
  auto before = lines_of(screens[4]);
  auto after = lines_of(screens[14]);
  // Both lists must hold something before back() and pop_back() are used on them.
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(before.back().back(), '4');
  EXPECT_EQ(after.back().back(), '3');
  before.pop_back();
  after.pop_back();
  EXPECT_EQ(after, before);
  // The printed pages note the saved client's CURRENT values.
  expect_lines(printer_lines(file_bytes("PRINTER.TXT")), expected_pages({false, true, false, sample_client_values()}));
  const std::uintmax_t lengths[] = {44, 108, 84, 80, 60};
  // The working copy has the same layout as the saved set, so RET6.DAT is as long as RET1.DAT, and
  // so on up to RET10.DAT and RET5.DAT.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::filesystem::file_size(data_file_names[5 + i]), lengths[i]);
  EXPECT_EQ(file_bytes("RET6.DAT"), file_bytes("RET1.DAT"));
  EXPECT_EQ(file_bytes("RET10.DAT"), file_bytes("RET5.DAT"));
  // The working copy holds the benefits as computed, the saved set as saved.
  EXPECT_NE(file_bytes("RET7.DAT"), file_bytes("RET2.DAT"));
}

TEST(EndToEnd, EndOfInputEndsWithTheFaultReportAndStatusOne) {
  ScratchDir dir;
  // No input at all, so the first prompt already meets the end. That has to end the run with a
  // report, not be taken as a bare Return.
  const ProgramResult result = run_program(dir.path(), "");
  EXPECT_EQ(result.exit_status, 1);
  // The report names the function that was asking, so renaming run_options_menu in the program
  // changes this text.
  EXPECT_TRUE(contains_line(result.screen, "Input past end in run_options_menu")) << result.screen;
  EXPECT_TRUE(contains_line(result.screen, "Hit any key to return to system"));
  // Standard error gets the fault line alone; the request to hit a key appears just on the screen.
  EXPECT_EQ(result.errors, "Input past end in run_options_menu\n");
  // The stub menu program leaves this file when it runs, so its absence shows that a fault does
  // not lead back to the menu.
  EXPECT_FALSE(std::filesystem::exists("RETIRE.RAN"));
}

TEST(EndToEnd, WithoutAMenuProgramTheModuleEndsWithANotice) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), "3\n", MenuProgram::absent);
  // A missing menu program is no failure: the status stays 0 and the notice goes to standard
  // error.
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.errors, "retplan: menu program RETIRE not found; the module has ended\n");
  // The request for the menu is written to the control file even though no menu program is there
  // to read it.
  EXPECT_EQ(file_bytes("OPNS.CTR").substr(17, 2), hex_bytes("03 00"));
}

}  // namespace
