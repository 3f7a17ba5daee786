// The built RETIRE, started as an adviser starts it, with a stub module.
#include <gtest/gtest.h>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Keeps the control file as the module found it.
const std::string stub_module = "#!/bin/sh\ncp OPNS.CTR HANDED.CTR\n";

// The usual launch, with the stub standing where the module is looked for; tests change single
// fields of it before running.
ProgramLaunch retire_launch() {
  ProgramLaunch launch;
  launch.executable = RETIRE_EXECUTABLE;
  launch.stub_name = "retplan";
  launch.stub_body = stub_module;
  return launch;
}

// The stub lies in a tools directory beside the scratch directory, not inside it, so that the
// scratch directory holds just what the programs write. The path has to agree with where
// run_program puts the stub, because the error text quotes it in full.
std::string stub_file(const ScratchDir& dir, const std::string& name) {
  return (dir.path().parent_path() / (dir.path().filename().string() + "-tools") / "stub-bin" / name).string();
}

TEST(RetireProgram, StartsTheModuleInItsPlaceWithTheControlFileWritten) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), "1\n", retire_launch());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.errors, "");
  // The copy exists only if the stub ran after OPNS.CTR was written, and in the directory the menu
  // was started in.
  EXPECT_EQ(file_bytes("HANDED.CTR"),
            hex_bytes("00 00 00 00 06 00 01 00 00 00 20 20 20 00 00 04 00 00 00 20 20 00 00 20 20 00 00"));
  EXPECT_EQ(result.screens().back(), "\n\n\n-----  LOADING RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----\n");
}

TEST(RetireProgram, AModuleThatCannotStartIsReportedWithTheSystemsReason) {
  ScratchDir dir;
  ProgramLaunch launch = retire_launch();
  // With no interpreter line and no program header, the system refuses to execute this file. A
  // launch through execvp would hand it to the shell instead, so the expected message also pins
  // down that no such fallback takes place.
  launch.stub_body = "neither a script nor a program\n";
  const ProgramResult result = run_program(dir.path(), "2\n", launch);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "RETIRE: cannot start " + stub_file(dir, "retplan") + ": Exec format error\n");
}

TEST(RetireProgram, WithoutTheModuleItEndsWithANotice) {
  ScratchDir dir;
  ProgramLaunch launch = retire_launch();
  launch.stub_name.clear();
  // Alone in a directory of its own, so that the built module beside it is not found.
  const auto alone = dir.path().parent_path() / (dir.path().filename().string() + "-alone");
  launch.executable = lone_copy_of(RETIRE_EXECUTABLE, alone);
  const ProgramResult result = run_program(dir.path(), "1\n", launch);
  // This directory lies beside the scratch directory, so the test removes it itself, before the
  // checks.
  std::filesystem::remove_all(alone);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "RETIRE: retirement planning module retplan not found\n");
}

TEST(RetireProgram, AScreenThatCannotBeWrittenEndsWithStatusOne) {
  ScratchDir dir;
  ProgramLaunch launch = retire_launch();
  // Writing to /dev/full fails as on a full disk. The fault has to end the program before the
  // typed 1 is acted on, hence neither control file may exist.
  launch.screen_file = "/dev/full";
  const ProgramResult result = run_program(dir.path(), "1\n", launch);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "RETIRE: Screen write fault in main menu\n");
  EXPECT_FALSE(std::filesystem::exists("HANDED.CTR"));
  EXPECT_FALSE(std::filesystem::exists("OPNS.CTR"));
}

TEST(RetireProgram, EndOfInputEndsWithTheFaultReport) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), "", retire_launch());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "Input past end in main menu\n");
  // Nothing but the lock file, empty.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"OPNS.LCK"});
  EXPECT_EQ(file_bytes("OPNS.LCK"), "");
}

TEST(RetireProgram, AnswersTypedAheadReachTheModuleAndComeBack) {
  // Input from a file can be moved back to the first unread answer, but a pipe cannot, so a
  // program that reads ahead would swallow the next one's answers. Both kinds are run for that
  // reason.
  for (const bool through_pipe : {false, true}) {
    ScratchDir dir;
    ProgramLaunch launch;
    launch.executable = RETIRE_EXECUTABLE;
    launch.stub_name.clear();  // the built module beside RETIRE is the one found
    launch.answers_through_pipe = through_pipe;
    // Menu 1, module 5 (save), menu again 5 (leave): each program hands the
    // rest of its standard input on to the other.
    const ProgramResult result = run_program(dir.path(), "1\n5\n5\n", launch);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(result.errors, "") << (through_pipe ? "pipe" : "file");
    // The file shows that the module received its own 5 and saved.
    EXPECT_EQ(std::filesystem::file_size("RET2.DAT"), 108u);
    const auto screens = result.screens();
    ASSERT_GE(screens.size(), 2u);
    // The last screen is the cleared one left by the menu, so the menu with the final answer is
    // the one before it.
    EXPECT_EQ(lines_of(screens[screens.size() - 2]).back(), "TYPE OPTION DESIRED AND PRESS RETURN:.. 5");
  }
}

}  // namespace
