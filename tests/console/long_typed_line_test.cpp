// A typed line of any length is read in bounded memory: the longest kept is
// longest_typed_line bytes, and a longer one is refused as a whole.
#include <gtest/gtest.h>

#include <fstream>

#include "console/console_rig.hpp"
#include "console/typed_keys.hpp"
#include "support/live_program.hpp"
#include "support/scratch_dir.hpp"

namespace {

const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";

// The screen's text without the line ends the 80 columns put in.
std::string unwrapped(std::string text) {
  std::erase(text, '\n');
  return text;
}

TEST(LongTypedLine, TheLongestLineIsTakenAndOneByteMoreIsRefused) {
  const std::string longest = "5" + std::string(longest_typed_line - 1, ' ');
  const std::string too_long = longest + " ";
  ConsoleRig rig(longest + "\n" + too_long + "\n6\n");
  EXPECT_EQ(rig.console.read_number("? "), 5.0f);
  EXPECT_EQ(rig.console.read_number("? "), 6.0f);
  EXPECT_EQ(unwrapped(rig.bytes()), "? " + longest + "? " + longest + "Redo from start? 6");
}

// The CR of a CR LF line end is no part of the line, however long.
TEST(LongTypedLine, ALineEndedByCarriageReturnAndNewLineIsAsLongAsWithout) {
  const std::string longest = "5" + std::string(longest_typed_line - 1, ' ');
  ConsoleRig rig(longest + "\r\n" + longest + " \r\n" + longest + "\r \n6\r\n");
  EXPECT_EQ(rig.console.read_number("? "), 5.0f);
  EXPECT_EQ(rig.console.read_number("? "), 6.0f);
  EXPECT_EQ(unwrapped(rig.bytes()),
            "? " + longest + "? " + longest + "Redo from start? " + longest + "Redo from start? 6");
}

TEST(LongTypedLine, AnOverLongTextIsRefusedLikeAnyOtherBadText) {
  ConsoleRig rig("H3" + std::string(5000, ' ') + "\nH3\n");
  EXPECT_EQ(rig.console.read_text("LINE? "), "H3");
  EXPECT_NE(rig.bytes().find("\nRedo from start\nLINE? H3\n"), std::string::npos) << rig.bytes();
}

TEST(LongTypedLine, AtATerminalTheKeysPastTheLongestLineAreDropped) {
  TypedLine line;
  line.room = 0;
  for (std::size_t i = 0; i < longest_typed_line; ++i) EXPECT_EQ(take_key(line, '7'), "7");
  EXPECT_EQ(take_key(line, '8'), "");
  EXPECT_EQ(take_key(line, '\b'), "\b \b");
  EXPECT_EQ(take_key(line, '8'), "8");
  EXPECT_EQ(line.text, std::string(longest_typed_line - 1, '7') + "8");
}

// The peak resident memory of a running process, in kB.
long peak_memory_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

// 32 MB of digits on one line through a pipe, as a runaway script would
// send them: the module refuses the line and asks again, and its peak
// memory grows by a small part of the line (the whole line held would take
// it past the line's size). No more than that: a pipe is read a byte at a
// time, so that nothing is read past the line, and every megabyte costs a
// quarter of a second, more under the sanitizers.
TEST(LongTypedLine, AManyMegabyteLineFromAPipeIsRefusedInBoundedMemory) {
  ScratchDir dir;
  LiveProgram module(dir.path(), ProgramLaunch{}, "module");
  ASSERT_TRUE(module.read_until(options_prompt)) << module.screen();
  const long before = peak_memory_kb(module.pid());
  ASSERT_GT(before, 0);
  const std::string megabyte(1 << 20, '9');
  for (int i = 0; i < 32; ++i) module.type(megabyte);
  module.type("\n");
  ASSERT_TRUE(module.read_until("Redo from start\n" + options_prompt)) << module.screen().substr(0, 2000);
  const long after = peak_memory_kb(module.pid());
  EXPECT_LT(after - before, 16 * 1024) << "peak " << before << " kB before the line, " << after << " kB after";
  const std::string shown = module.screen().substr(module.screen().find(options_prompt));
  EXPECT_EQ(unwrapped(shown), options_prompt + megabyte.substr(0, longest_typed_line) + "Redo from start" + options_prompt);
  module.type("3\n");
  EXPECT_EQ(module.finish().exit_status, 0);
}

}  // namespace
