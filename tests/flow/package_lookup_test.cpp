// The programs of the package find each other beside themselves before
// PATH, and hand the client lock to nothing but the program that takes their
// place: real runs of the built programs.
#include <gtest/gtest.h>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

const std::string menu_prompt = "TYPE OPTION DESIRED AND PRESS RETURN:.. ";

// A program of `name` that someone who may write a folder on PATH put there.
void plant_on_path(const fs::path& client, const std::string& name) {
  const auto bin = client.parent_path() / (client.filename().string() + "-tools") / "stub-bin";
  install_stub_program(bin, name, "#!/bin/sh\ntrue > ../PLANTED.RAN\ncat > /dev/null\nexit 0\n");
}

TEST(PackageLookup, AProgramPlantedOnThePathIsNotRunWhereTheBuiltOneLiesBeside) {
  struct Case {
    const char* started;
    const char* planted;
    const char* answers;
    const char* shown;  // a line of the screen that the built program shows
  } cases[] = {
      {RETIRE_EXECUTABLE, "retplan", "1\n3\n5\n", "RETIREMENT PLANNING MODULE                   CURRENT"},
      {RETPLAN_EXECUTABLE, "RETIRE", "3\n5\n", "          5. LEAVE VORNA (RETURN TO SYSTEM)"},
#ifdef RETPLAN_PDF_EXECUTABLE
      // Only where it was built: without cairo the one on PATH is the one.
      {RETIRE_EXECUTABLE, "retplan-pdf", "2\n\n\n3\n5\n", "RETIREMENT PLANNING DEMO MODULE              CURRENT"},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.planted) + " planted, " + fs::path(c.started).filename().string() + " started");
    ScratchDir dir;
    const fs::path client = dir.path() / "client";
    fs::create_directory(client);
    plant_on_path(client, c.planted);
    ProgramLaunch launch;
    launch.executable = c.started;
    launch.stub_name.clear();
    const ProgramResult result = run_program(client, c.answers, launch);
    EXPECT_FALSE(fs::exists(dir.path() / "PLANTED.RAN")) << "the planted " << c.planted << " ran";
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    const auto lines = lines_of(result.screen);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.shown), lines.end()) << result.screen;
    // The last screen before RETIRE's own clear on leaving.
    const auto screens = result.screens();
    const auto last_screen = screens.size() < 2 ? std::vector<std::string>{} : lines_of(screens[screens.size() - 2]);
    EXPECT_EQ(last_screen.empty() ? "" : last_screen.back(), menu_prompt + "5");
  }
}

// The module got the lock from RETIRE through the environment; the PDF
// maker it starts after a printout gets neither the variable nor the
// descriptor. A stand-in maker notes what it was given.
TEST(PackageLookup, ThePdfMakerGetsNoLockInItsEnvironmentOrDescriptors) {
  ScratchDir dir;
  const fs::path client = dir.path() / "client";
  fs::create_directory(client);
  ProgramLaunch launch;
  launch.executable = RETIRE_EXECUTABLE;
  launch.stub_name = "retplan-pdf";
  launch.stub_body =
      "#!/bin/sh\ncat > /dev/null\nenv > ../maker-environment\n"
      "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done > ../maker-descriptors\nexit 0\n";
  const ProgramResult result = run_program(client, "2\n\n\n3\n5\n", launch);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto environment = lines_of(file_bytes(dir.path() / "maker-environment"));
  ASSERT_NE(std::find_if(environment.begin(), environment.end(),
                         [](const std::string& entry) { return entry.starts_with("PATH="); }),
            environment.end())
      << "the stand-in maker did not run";
  for (const std::string& entry : environment) EXPECT_FALSE(entry.starts_with("VORNA_CLIENT_LOCK")) << entry;
  for (const std::string& target : lines_of(file_bytes(dir.path() / "maker-descriptors"))) {
    EXPECT_NE(target, fs::canonical(client).string());
    EXPECT_NE(target, (fs::canonical(client) / "OPNS.LCK").string());
  }
}

}  // namespace
