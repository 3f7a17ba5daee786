// How the built module ends when its surroundings fail it.
#include <gtest/gtest.h>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

TEST(ProgramEnd, AScreenThatCannotBeWrittenEndsWithStatusOne) {
  ScratchDir dir;
  ProgramLaunch launch;
  launch.screen_file = "/dev/full";
  const ProgramResult result = run_program(dir.path(), "3\n", launch);
  EXPECT_EQ(result.exit_status, 1);
  // Met at the first prompt: the module stops there instead of going on blind.
  EXPECT_EQ(result.errors, "retplan: Screen write fault in run_options_menu\n");
  EXPECT_FALSE(std::filesystem::exists("RETIRE.RAN")) << "the menu program ran as if all went well";
}

TEST(ProgramEnd, AMenuProgramThatCannotStartIsReportedWithTheSystemsReason) {
  ScratchDir dir;
  ProgramLaunch launch;
  launch.stub_body = "neither a script nor a program\n";
  const ProgramResult result = run_program(dir.path(), "3\n", launch);
  EXPECT_EQ(result.exit_status, 1);
  const std::string stub = (dir.path().parent_path() / (dir.path().filename().string() + "-tools") / "stub-bin" / "RETIRE").string();
  EXPECT_EQ(result.errors, "retplan: cannot start " + stub + ": Exec format error\n");
}

}  // namespace
