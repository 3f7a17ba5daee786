/*
 * Checks the ways out of the module: the step each function returns, the notice it prints and the
 * files it leaves. Each test creates its ScratchDir before the run and then looks for files by
 * bare name. Answers come from a script, and results are read from the screen text, the session
 * and the control file.
 */
#include "flow/leaving.hpp"

#include <gtest/gtest.h>

#include "flow/control_file.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

TEST(Leaving, ExitToMenuShowsTheNoticeAndWritesRequestThree) {
  ScratchDir dir;
  ScriptedRun run;
  // The request starts as another value, so the 3 read back from the file must come from
  // exit_to_menu.
  run.session.ctl.module_request = ModuleRequest::edit_menu;
  EXPECT_EQ(exit_to_menu(run.session, run.console), Step::start_menu_program);
  EXPECT_EQ(run.screen_stream.str(), "\f\n\n\n-----  RETURNING TO MAIN MENU, WAIT FOR NEW SCREEN  -----\n");
  EXPECT_EQ(file_bytes("OPNS.CTR").substr(17, 4), hex_bytes("03 00 20 20"));
}

TEST(Leaving, DemonstrationModeNeverSaves) {
  ScratchDir dir;
  ScriptedRun run;
  // Saving is asked for here, yet a run left in its default mode must write neither data file.
  EXPECT_EQ(leave_module(run.session, run.console, OnLeaving::save), Step::exit_to_menu);
  EXPECT_FALSE(std::filesystem::exists("RET1.DAT"));
  EXPECT_FALSE(std::filesystem::exists("RET2.DAT"));
}

TEST(Leaving, HandOverSynchronisesTheModeAndRestarts) {
  struct Case {
    ModuleRequest request;
    bool compare_columns;
    const char* notice;
    ModuleRequest written_request;
    AnalysisMode written_mode;
    const char* leave_help_module;  // cancel the print; leave the help menu
  } cases[] = {
      {ModuleRequest::questionnaire, false, "-------- LOADING QUESTIONNAIRE PRINT MODULE, WAIT FOR NEW SCREEN --------",
       ModuleRequest::questionnaire, AnalysisMode::current, "1\n"},
      {ModuleRequest::help, true, "-------- LOADING MODULE HELP/TRAINING MODULE, WAIT FOR NEW SCREEN --------",
       ModuleRequest::help, AnalysisMode::compare, "\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    ScriptedRun run(c.leave_help_module);
    run.session.state.compare_columns = c.compare_columns;
    // Starts set, so that the zero expected below proves the hand-over clears it.
    run.session.state.single_item_edit = 1;
    EXPECT_EQ(hand_over_to_second_module(run.session, run.console, c.request), Step::start_module);
    const auto screens = run.screens();
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[0], "");
    EXPECT_EQ(screens[1], std::string("\n\n\n") + c.notice + "\n");
    EXPECT_EQ(run.session.state.single_item_edit, 0);
    ControlValues written;
    read_control_file(written);
    EXPECT_EQ(written.module_request, c.written_request);
    EXPECT_EQ(written.analysis_mode, c.written_mode);
  }
}

}  // namespace
