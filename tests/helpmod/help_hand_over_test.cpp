// The help/training menus reached the way the adviser reaches them: the main
// module hands over in regular mode, the help module shows its menu, and 0
// there brings the module screen back from the working copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/computation.hpp"
#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "helpmod/expected_help_texts.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

using expected_help::help_menu_body;
using expected_help::help_menu_prompt;

void run_from(Step step, ScriptedRun& run) {
  while (step != Step::start_menu_program) step = run_step(step, run.session, run.console);
}

// A client saved with a retirement age of 62, in current mode.
Session saved_client() {
  Session s = client_of_55();
  s.ctl.run_mode = RunMode::regular;
  s.ctl.analysis_mode = AnalysisMode::current;
  s.current.social_security_base = 1100;
  s.current.cash_investments = 173200;
  return s;
}

// The lines of the last module screen of a run, up to its options prompt.
std::vector<std::string> last_module_screen(const ScriptedRun& run) {
  const auto screens = run.screens();
  for (auto screen = screens.rbegin(); screen != screens.rend(); ++screen) {
    if (screen->rfind("-------", 0) == 0 && screen->find("OPTIONS: ") != std::string::npos) return lines_of(*screen);
  }
  return {};
}

std::string line_starting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return "";
}

TEST(HelpHandOver, ZeroAtTheMenuBringsBackTheModuleScreenWithTheUnsavedEdit) {
  std::vector<std::string> shown_after_help;
  std::vector<std::string> expected_screen;
  {
    ScratchDir dir;
    const Session saved = saved_client();
    write_control_file(saved.ctl);
    for (int file = 1; file <= 5; ++file) write_data_file(saved, file);
    const std::string saved_set = file_bytes("RET1.DAT") + file_bytes("RET2.DAT") + file_bytes("RET3.DAT") +
                                  file_bytes("RET4.DAT") + file_bytes("RET5.DAT");

    // Edited on the screen and not saved: retiring at 65.
    ScriptedRun run("0\n3\n");
    run.session = saved;
    run.session.current.retirement_age = 65;
    run_computation(run.session, run.console, ComputingNotice::none);
    run_from(Step::hand_over_help, run);

    const auto screens = run.screens();
    ASSERT_GE(screens.size(), 4u);
    EXPECT_EQ(screens[1], "\n\n\n-------- LOADING MODULE HELP/TRAINING MODULE, WAIT FOR NEW SCREEN --------\n");
    std::vector<std::string> menu = {std::string(79, '-'), "VORNA - RETIREMENT PLANNER - REGULAR MODE"};
    menu.insert(menu.end(), help_menu_body.begin(), help_menu_body.end());
    menu.push_back(help_menu_prompt + "0");
    EXPECT_EQ(lines_of(screens[2]), menu);
    EXPECT_EQ(screens[3], "\n\n\n-----  RETURNING TO RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----\n");
    EXPECT_EQ(screens[4], "\n\n\nGETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN\n");
    shown_after_help = last_module_screen(run);
    // Leaving with 3 saves nothing: the edit lives in the working copy only.
    EXPECT_EQ(file_bytes("RET1.DAT") + file_bytes("RET2.DAT") + file_bytes("RET3.DAT") + file_bytes("RET4.DAT") +
                  file_bytes("RET5.DAT"),
              saved_set);
  }
  {
    // The same client saved with the edit and started afresh shows the
    // screen the hand-over must bring back.
    ScratchDir dir;
    Session edited = saved_client();
    edited.current.retirement_age = 65;
    write_control_file(edited.ctl);
    for (int file = 1; file <= 5; ++file) write_data_file(edited, file);
    ScriptedRun run("3\n");
    run.run();
    expected_screen = last_module_screen(run);
  }
  EXPECT_EQ(line_starting(shown_after_help, "CURRENT AGE:.."),
            "CURRENT AGE:..  55          RETIREMENT AGE:....  65 ");
  EXPECT_EQ(shown_after_help, expected_screen);
}

}  // namespace
