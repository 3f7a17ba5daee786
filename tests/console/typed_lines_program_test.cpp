// The built module reading its typed lines from standard input, from a file
// and from a pipe: the echo of each line on the screen, and the answers
// left over for the program that takes over.
#include <gtest/gtest.h>

#include <string>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. ";
const std::string refused = "\nRedo from start\n" + options_prompt;

// The screen from the first options prompt to the clear after the last answer.
std::string answered_part(const std::string& screen) {
  const std::size_t start = screen.find(options_prompt);
  if (start == std::string::npos) return {};
  return screen.substr(start, screen.find('\f', start) - start);
}

TEST(TypedLinesProgram, EachLineIsEchoedAsTypedWhereverItComesFrom) {
  struct Case {
    const char* name;
    std::string typed;
    std::string shown;  // from the first options prompt on
  };
  const std::string z300(300, 'Z');
  const Case cases[] = {
      {"a NUL byte and a CR LF line end", std::string("A\0B\r\n3\n", 7),
       options_prompt + std::string("A\0B\n", 4) + refused + "3\n"},
      {"a last line without a line end", "Q\n3", options_prompt + "Q\n" + refused + "3\n"},
      {"backspace and delete edit the line", "x\b3\x7f" "3\n", options_prompt + "3\n"},
      {"a line longer than the screen wraps at column 80", z300 + "\n3\n",
       options_prompt + z300.substr(0, 4) + "\n" + z300.substr(4, 80) + "\n" + z300.substr(84, 80) + "\n" +
           z300.substr(164, 80) + "\n" + z300.substr(244) + "\n" + refused + "3\n"},
      {"an empty line among blank ones", "\n", options_prompt + "\n"},
  };
  for (const Case& c : cases) {
    for (bool through_pipe : {false, true}) {
      ScratchDir dir;
      ProgramLaunch launch;
      launch.answers_through_pipe = through_pipe;
      const ProgramResult result = run_program(dir.path(), c.typed, launch);
      const std::string context = std::string(c.name) + (through_pipe ? ", through a pipe" : ", from a file");
      EXPECT_EQ(answered_part(result.screen), c.shown) << context;
    }
  }
}

// Answers after the one that leaves are the next program's: the module reads
// none of them, or gives back what it read ahead.
TEST(TypedLinesProgram, AnswersAfterTheLastOneAreLeftForTheMenuProgram) {
  for (bool through_pipe : {false, true}) {
    ScratchDir dir;
    ProgramLaunch launch;
    launch.answers_through_pipe = through_pipe;
    launch.stub_body = "#!/bin/sh\ncat > RETIRE.IN\nexit 0\n";
    const ProgramResult result = run_program(dir.path(), "Q\n3\nNEXT\nLAST", launch);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(file_bytes("RETIRE.IN"), "NEXT\nLAST") << (through_pipe ? "through a pipe" : "from a file");
  }
}

}  // namespace
