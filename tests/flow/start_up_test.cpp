#include "flow/start_up.hpp"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "console/fatal_fault.hpp"
#include "flow/control_file.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"
#include "support/unprivileged.hpp"

namespace {

// The control file as the package's menu program would write it.
void write_control(const ControlValues& ctl) { write_control_file(ctl); }

ControlValues read_control() {
  ControlValues ctl;
  read_control_file(ctl);
  return ctl;
}

TEST(StartUp, NoControlFileMeansDemonstrationModeAndCreatesTheFile) {
  ScratchDir dir;
  ScriptedRun run("3\n");
  run.run();
  EXPECT_TRUE(std::filesystem::exists("OPNS.CTR"));
  EXPECT_EQ(run.session.client.current_age, 55);  // the sample client
  EXPECT_EQ(run.session.current.retirement_age, 62);
  // Demonstration mode never touches the data files.
  EXPECT_FALSE(std::filesystem::exists("RET1.DAT"));
  EXPECT_FALSE(std::filesystem::exists("RET6.DAT"));
}

TEST(StartUp, LeavingWritesRequestThreeAndKeepsEveryOtherValueAsRead) {
  ScratchDir dir;
  write_file("OPNS.CTR", hex_bytes("00 00 00 00 05 00 01 00 07 00 20 20 20 00 00 00 00 "
                                   "02 00 20 20 39 30 20 20 01 00"));
  ScriptedRun run("3\n");
  run.run();
  // Module number 6 (set at start; demonstration mode reads the file once),
  // request 3, everything else as it was, value 9 included.
  EXPECT_EQ(file_bytes("OPNS.CTR"), hex_bytes("00 00 00 00 06 00 01 00 07 00 20 20 20 00 00 00 00 "
                                              "03 00 20 20 39 30 20 20 01 00"));
}

TEST(StartUp, AutomaticPresentationRunsInCompareModeAndLeavesWithStepTen) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.auto_presentation = Presentation::automatic;
  ctl.analysis_mode = AnalysisMode::current;
  write_control(ctl);
  ScriptedRun run("\n");
  run.run();
  EXPECT_EQ(run.session.state.compare_columns, true);
  EXPECT_EQ(run.session.entry.option, 3);
  const std::string bytes = file_bytes("OPNS.CTR");
  EXPECT_EQ(bytes.substr(6, 2), hex_bytes("02 00"));
  EXPECT_EQ(bytes.substr(8, 5), hex_bytes("0A 00 20 20 20"));
  EXPECT_EQ(bytes.substr(17, 4), hex_bytes("03 00 20 20"));
}

TEST(StartUp, RegularRunWithoutSavedDataStartsInCurrentMode) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.run_mode = RunMode::regular;
  ctl.analysis_mode = AnalysisMode::compare;
  write_control(ctl);
  ScriptedRun run("3\n");
  run.run();
  EXPECT_EQ(run.session.state.compare_columns, false);
  EXPECT_EQ(read_control().analysis_mode, AnalysisMode::current);
}

TEST(StartUp, OtherRegularRunModesKeepTheModeOfTheControlFile) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.run_mode = RunMode{1};
  ctl.analysis_mode = AnalysisMode::compare;
  write_control(ctl);
  ScriptedRun run("3\n");
  run.run();
  EXPECT_EQ(run.session.state.compare_columns, true);
}

TEST(StartUp, NeitherModeInTheFileLeavesTheScreenModeAsItWas) {
  ScratchDir dir;
  ScriptedRun run("3\n");
  run.session.state.compare_columns = true;  // kept from before a restart
  run.run();
  EXPECT_EQ(run.session.state.compare_columns, true);
}

TEST(StartUp, LinkHookRunsOnceAndKeepsTheLoadedBalances) {
  Session s;
  s.ctl.run_mode = RunMode::regular;
  s.ctl.entry_mode = EntryMode::assumptions_supplied;
  s.current.cash_investments = 173200;
  s.proposed.ira_balance = 35000;
  s.current.pension_balance = 276000;
  apply_link_hook(s);
  EXPECT_EQ(s.state.link_sums_done, 1);
  EXPECT_EQ(s.current.cash_investments, 173200);
  EXPECT_EQ(s.proposed.ira_balance, 35000);
  EXPECT_EQ(s.current.pension_balance, 276000);
}

TEST(StartUp, EndOfInputEndsTheRunThroughTheFatalFault) {
  ScratchDir dir;
  ScriptedRun run("");
  try {
    run.run();
    FAIL() << "the run went on past the end of input";
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.report_line(), "Input past end in run_options_menu");
  }
  EXPECT_EQ(file_bytes("OPNS.CTR"), "");  // nothing was written
}

TEST(StartUp, AnswerSixComesBackToTheOptionsPrompt) {
  // Regression: the screen handed answer 6 back to the annuity step for ever.
  // Return at the annuity's cost cancels it and the module screen follows.
  ScratchDir dir;
  ScriptedRun run("6\n\n3\n");
  run.run();
  const auto screens = run.screens();
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_EQ(lines_of(screens[4]).back(),
            "RETIREMENT. (PRESS RETURN TO CANCEL ANNUITY OPTION):.............. $ ");
  EXPECT_EQ(lines_of(screens[5]).back(),
            "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3");
  EXPECT_EQ(run.session.entry.option, 3);
}

// Far below any machine's own limit, and far below what 20000 screens
// nested one inside the other would need, yet room enough for one screen.
constexpr rlim_t small_stack = 1024 * 1024;

TEST(StartUp, LongSessionRunsInBoundedStack) {
  // Every unlisted answer in demonstration mode shows the module screen
  // again; a session of many of them must not grow the stack. The session
  // runs in a child whose stack may not grow past a small limit, so that a
  // screen called from inside another ends it whatever this machine allows.
  ScratchDir dir;
  std::string answers;
  for (int i = 0; i < 20000; ++i) answers += "8\n";
  const std::string outcome = run_in_child([&] {
    const rlimit limit{small_stack, small_stack};
    if (::setrlimit(RLIMIT_STACK, &limit) != 0) return std::string("no stack limit");
    ScriptedRun run(answers + "3\n");
    run.run();
    return "answer in OPNS.CTR: " + file_bytes("OPNS.CTR").substr(17, 2);
  });
  EXPECT_EQ(outcome, "answer in OPNS.CTR: " + hex_bytes("03 00"));
}

}  // namespace
