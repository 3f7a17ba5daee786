// Looking for a program of the package is a file operation like any other:
// a look-up that fails on the way (an input/output error on the program's
// entry, made by the fault library) is said as a file's fault with the
// file and the system's reason, never as a fault of the program, and the
// run ends as a program that would not start ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "faults/fault_run.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

// The look-up of every path whose last name holds `name` fails with EIO.
ProgramLaunch with_look_up_fault(ProgramLaunch launch, const std::string& name) {
  launch.preload = RETPLAN_WRITE_FAULTS;
  launch.environment.push_back("RETPLAN_STAT_FAULT_FILE=" + name);
  launch.environment.push_back("RETPLAN_STAT_FAULT=5");
  launch.environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  return launch;
}

// Where run_program puts the programs it runs and their stubs.
fs::path stub_folder_of(const fs::path& dir) { return dir.parent_path() / (dir.filename().string() + "-tools") / "stub-bin"; }

TEST(LookUpFaults, AFailedLookUpOfTheOtherProgramEndsTheRunAsOneThatWouldNotStart) {
  struct Case {
    const char* started;
    const char* other;  // the program looked for, a stub here
    const char* answers;
    const char* said;   // on standard error
    bool book = false;  // RETIRE --book of the folder, a client "a" in it
  } cases[] = {
      // Leaving the module with 3.
      {RETPLAN_EXECUTABLE, "RETIRE", "3\n", "retplan: cannot start "},
      // Option 1 of the main menu.
      {RETIRE_EXECUTABLE, "retplan", "1\n", "RETIRE: cannot start "},
      // Back to the book from a client's main menu (5).
      {RETIRE_EXECUTABLE, "RETIRE", "1\n5\n", "RETIRE: cannot start ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.other) + (c.book ? " from the book" : ""));
    ScratchDir dir;
    const fs::path client = dir.path() / "client";
    fs::create_directory(client);
    fs::create_directory(client / "a");
    fs::current_path(c.book ? client / "a" : client);
    write_control_file(ControlValues{});
    ProgramLaunch launch;
    launch.executable = c.started;
    // RETIRE itself is the program looked for from the book: no stub then.
    launch.stub_name = c.book ? "retplan" : c.other;
    if (c.book) launch.arguments = {"--book", client.string()};
    const ProgramResult result = run_program(client, c.answers, with_look_up_fault(launch, c.other));
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors,
              c.said + (stub_folder_of(client) / c.other).string() + ": Input/output error\n");
    EXPECT_FALSE(fs::exists(client / "RETIRE.RAN"));
  }
}

// The PDF maker that cannot be looked for makes no copy, says why, and the
// session goes on to its next answer.
TEST(LookUpFaults, AFailedLookUpOfThePdfMakerIsTheNoticeOfNoCopy) {
  ScratchDir dir;
  const fs::path client = dir.path() / "client";
  fs::create_directory(client);
  fs::current_path(client);
  write_control_file(ControlValues{});
  // A stand-in maker, there to be looked for.
  install_stub_program(stub_folder_of(client), "retplan-pdf", "#!/bin/sh\ncat > /dev/null\nexit 0\n");
  const ProgramResult result = run_program(client, "\n\n3\n", with_look_up_fault(ProgramLaunch{}, "retplan-pdf"));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  const auto lines = lines_of(result.screen);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "NO PDF COPY MADE - cannot look for retplan-pdf: Input/output error"),
            lines.end())
      << result.screen;
  EXPECT_EQ(result.screen.find("Internal error"), std::string::npos);
  EXPECT_TRUE(fs::exists(client / "RETIRE.RAN"));
}

}  // namespace
