// A client folder whose name holds controls, shown on RETIRE's main menu by
// the built program: each control is a "?", and nothing of the name acts on
// the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

bool is_control(unsigned char byte) { return (byte < 0x20 && byte != '\n' && byte != '\f') || (byte >= 0x7f && byte <= 0x9f); }

TEST(FolderNameShown, ControlsInTheClientFoldersNameAreShownAsQuestionMarks) {
  ScratchDir dir;
  const std::string name = "A\x1b[2J\aB\x9b" "31mC\xc2\x9b" "D\xc3\xa9" "E\xc4\x8d" "F\tG\x7fH\x9d" "0;x\x9c";
  const std::string shown = "A?[2J?B?31mC?D\xc3\xa9" "E?F?G?H?0;x?";
  const fs::path client = dir.path() / name;
  fs::create_directory(client);
  ProgramLaunch launch;
  launch.executable = RETIRE_EXECUTABLE;
  launch.stub_name = "retplan";
  const ProgramResult result = run_program(client, "5\n", launch);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  const auto lines = lines_of(result.screen);
  const auto line = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.starts_with("CLIENT DIRECTORY:   "); });
  ASSERT_NE(line, lines.end()) << result.screen;
  EXPECT_TRUE(line->ends_with("/" + shown)) << *line;
  for (const char byte : result.screen) EXPECT_FALSE(is_control(static_cast<unsigned char>(byte))) << int(byte);
}

}  // namespace
