// The built module on a terminal of its own (a pseudo-terminal), as an
// adviser meets it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"
#include "support/terminal_run.hpp"

namespace {

const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";

// PATH with a stub RETIRE first, so that leaving does not start the real one.
std::string stub_path(const ScratchDir& dir) {
  const auto bin = install_stub_program(dir.path() / "stub-bin", "RETIRE", stub_menu_program);
  return bin.string() + ":/usr/bin:/bin";
}

bool line_input_restored(const struct termios& settings) {
  return (settings.c_lflag & ICANON) != 0 && (settings.c_lflag & ECHO) != 0;
}

TEST(TerminalProgram, ScreenIsClearedWithEscapesUnlessTheTerminalIsDumb) {
  struct Case {
    std::string term;
    std::string clear;
  } cases[] = {
      {"xterm", "\x1b[H\x1b[2J"},
      {"dumb", "\f"},
      {"", "\f"},  // no TERM at all
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::filesystem::create_directory("client");
    TerminalRun run(RETPLAN_EXECUTABLE, dir.path() / "client", stub_path(dir), c.term);
    ASSERT_TRUE(run.wait_for(options_prompt)) << "TERM=" << c.term << "\n" << run.output();
    // Start-up clears the screen twice before it draws the module screen.
    EXPECT_EQ(run.output().substr(0, 2 * c.clear.size()), c.clear + c.clear) << "TERM=" << c.term;
    const std::string other = c.clear == "\f" ? "\x1b[" : "\f";
    EXPECT_EQ(run.output().find(other), std::string::npos) << "TERM=" << c.term;
    run.type("3\r");
    const int status = run.wait_for_end();
    ASSERT_TRUE(WIFEXITED(status)) << "TERM=" << c.term;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "client" / "RETIRE.RAN"));
  }
}

// A directory where the control file should be: the start-up cannot read
// it and ends on the fault report.
void make_unreadable_control_file(const ScratchDir& dir) {
  std::filesystem::create_directories(dir.path() / "client" / "OPNS.CTR");
}

TEST(TerminalProgram, HitAnyKeyTakesOneKeyWithoutReturn) {
  ScratchDir dir;
  make_unreadable_control_file(dir);
  TerminalRun run(RETPLAN_EXECUTABLE, dir.path() / "client", stub_path(dir), "xterm");
  ASSERT_TRUE(run.wait_for("Hit any key to return to system\r\n")) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  run.type("x");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status)) << "still waiting after one key; screen:\n" << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(line_input_restored(run.settings()));
  // The key is not shown.
  EXPECT_EQ(run.output().substr(run.output().size() - 33), "Hit any key to return to system\r\n");
}

TEST(TerminalProgram, CtrlCWhileWaitingForAKeyLeavesTheTerminalAsItWas) {
  ScratchDir dir;
  make_unreadable_control_file(dir);
  TerminalRun run(RETPLAN_EXECUTABLE, dir.path() / "client", stub_path(dir), "xterm");
  const struct termios before = run.settings();
  ASSERT_TRUE(run.wait_for("Hit any key to return to system\r\n")) << run.output();
  ASSERT_TRUE(run.wait_for_single_key_mode());
  run.type("\x03");
  const int status = run.wait_for_end();
  ASSERT_TRUE(WIFSIGNALED(status)) << run.output();
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  const struct termios after = run.settings();
  EXPECT_TRUE(line_input_restored(after));
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
}

}  // namespace
