// The command line of both programs of the package, run as built.
#include <gtest/gtest.h>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

struct Program {
  std::string executable;
  std::string name;
};

const Program programs[] = {{RETPLAN_EXECUTABLE, "retplan"}, {RETIRE_EXECUTABLE, "RETIRE"}};

ProgramResult run_with(const Program& program, const std::vector<std::string>& arguments,
                       const std::string& screen_file = {}) {
  ScratchDir dir;
  ProgramLaunch launch;
  launch.executable = program.executable;
  launch.arguments = arguments;
  launch.screen_file = screen_file;
  launch.stub_name.clear();
  ProgramResult result = run_program(dir.path(), "5\n", launch);
  // Whatever the argument, nothing is created in the client's directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << program.name;
  return result;
}

TEST(CommandLine, HelpAndVersionAnswerAndEndTouchingNoFile) {
  for (const auto& program : programs) {
    const ProgramResult help = run_with(program, {"--help"});
    EXPECT_EQ(help.exit_status, 0) << program.name;
    EXPECT_EQ(help.errors, "");
    const auto lines = lines_of(help.screen);
    ASSERT_GE(lines.size(), 3u) << program.name;
    EXPECT_EQ(lines[0], "Usage: " + program.name + " [--help | --version]");
    EXPECT_NE(help.screen.find("directory"), std::string::npos) << help.screen;
    EXPECT_NE(help.screen.find("OPNS.CTR"), std::string::npos) << help.screen;

    const ProgramResult version = run_with(program, {"--version"});
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.screen, program.name + " (VORNA retirement planning) 1.0\n");
    EXPECT_EQ(version.errors, "");
  }
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
  for (const auto& program : programs) {
    for (const std::string option : {"--help", "--version"}) {
      const ProgramResult result = run_with(program, {option}, "/dev/full");
      EXPECT_EQ(result.exit_status, 1) << program.name << " " << option;
      EXPECT_EQ(result.errors, program.name + ": cannot write to standard output\n");
    }
  }
}

TEST(CommandLine, AnyOtherArgumentIsRefusedWithTheUsage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string refused;
  } cases[] = {
      {{"-h"}, "-h"},
      {{"--demo"}, "--demo"},
      {{"client"}, "client"},
      {{""}, ""},
      {{"--help", "--version"}, "--version"},
      {{"--version", "x"}, "x"},
      {{"a\x1b[2Jb"}, "a?[2Jb"},
  };
  for (const auto& program : programs) {
    const std::string usage = run_with(program, {"--help"}).screen;
    for (const auto& c : cases) {
      const ProgramResult result = run_with(program, c.arguments);
      EXPECT_EQ(result.exit_status, 2) << program.name << " " << c.refused;
      EXPECT_EQ(result.screen, "");
      EXPECT_EQ(result.errors, program.name + ": unknown argument '" + c.refused + "'\n" + usage);
    }
  }
}

}  // namespace
