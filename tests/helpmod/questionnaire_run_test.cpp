// Whole sessions that reach the questionnaire print through options menu
// answer 4 and come back to the module screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "helpmod/questionnaire_expected.hpp"
#include "support/mode_names.hpp"
#include "support/sample_client.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

void write_start_control_file(RunMode run_mode, AnalysisMode analysis_mode) {
  ControlValues ctl;
  ctl.run_mode = run_mode;
  ctl.analysis_mode = analysis_mode;
  write_control_file(ctl);
}

// The sample client, saved in the saved set as an adviser would have saved
// it; the PROPOSED column differs from the CURRENT one in its income alone.
void write_saved_sample_client(float current_age = 55) {
  Session s = saved_sample_client();
  s.proposed = s.current;
  s.proposed.desired_income = 6000;
  s.client.current_age = current_age;
  for (int file = 1; file <= 5; ++file) write_data_file(s, file);
}

// The screens from the module screen on which answer 4 was typed; the
// module screens are the ones that end in the options prompt.
std::vector<std::string> module_screens(const ScriptedRun& run) {
  std::vector<std::string> found;
  for (const std::string& screen : run.screens()) {
    if (screen.find("TYPE OPTION DESIRED AND PRESS RETURN") != std::string::npos) found.push_back(screen);
  }
  return found;
}

// The screen as the adviser saw it before typing the answer.
std::string without_answer(const std::string& screen) { return screen.substr(0, screen.rfind(".. ") + 3); }

TEST(QuestionnaireRun, AnswerFourPrintsAndTheModuleRestartsWithTheWorkingCopy) {
  struct Case {
    const char* name;
    float run_mode;
    float analysis_mode;
    PrintedVariant printed;
  } cases[] = {
      {"current mode", 4, 1, {false, false, false, {}}},
      {"current-vs-proposed mode", 4, 2, {false, true, false, sample_client_values()}},
      {"demonstration run", 0, 2, {false, true, true, sample_client_values()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_start_control_file(run_mode_numbered(c.run_mode), analysis_mode_numbered(c.analysis_mode));
    if (c.run_mode != 0) write_saved_sample_client();
    ScriptedRun run("4\n\n\n3\n");
    run.run();
    expect_lines(printer_lines(run.printer.bytes()), expected_pages(c.printed));
    const auto shown = module_screens(run);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(without_answer(shown[1]), without_answer(shown[0]));
    const auto screens = run.screens();
    const auto loading = std::find(screens.begin(), screens.end(),
                                   "\n\n\n-------- LOADING QUESTIONNAIRE PRINT MODULE, WAIT FOR NEW SCREEN --------\n");
    ASSERT_NE(loading, screens.end());
    ASSERT_GT(screens.end() - loading, 5);
    EXPECT_NE(loading[1].find("QUESTIONNAIRE PRINT MODULE"), std::string::npos);
    if (c.run_mode != 0) {
      EXPECT_EQ(loading[5], "\n\n\nGETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN\n");
      for (int file = 6; file <= 10; ++file) EXPECT_TRUE(std::filesystem::exists(data_file_name(file))) << file;
    } else {
      for (int file = 1; file <= 10; ++file) EXPECT_FALSE(std::filesystem::exists(data_file_name(file))) << file;
    }
  }
}

TEST(QuestionnaireRun, CurrentAgeNinetyNineAtTheHandOverLeavesForTheMenuProgram) {
  ScratchDir dir;
  // Current mode: the three-column screen turns an age above 98 into 0.
  write_start_control_file(RunMode::regular, AnalysisMode::current);
  write_saved_sample_client(99);
  ScriptedRun run("4\n");
  run.run();
  const auto screens = run.screens();
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(screens[screens.size() - 2],
            "\n\n\n-------- LOADING QUESTIONNAIRE PRINT MODULE, WAIT FOR NEW SCREEN --------\n");
  EXPECT_EQ(screens.back(), "\n\n\n-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----\n");
  EXPECT_EQ(run.printer.bytes(), "");
  EXPECT_FALSE(std::filesystem::exists("RET6.DAT"));
  EXPECT_FALSE(std::filesystem::exists("RET10.DAT"));
  ControlValues written;
  read_control_file(written);
  EXPECT_EQ(written.module_request, ModuleRequest::returning);
}

}  // namespace
