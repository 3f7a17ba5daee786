// A hand-over to the help module that fails, and a working copy that cannot
// be read back after it: the request, the control file and the work in
// memory are as they were, and nothing later reads a working copy that was
// not written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_records.hpp"
#include "faults/fault_run.hpp"
#include "flow/control_file.hpp"
#include "support/program_run.hpp"
#include "support/saved_client.hpp"
#include "support/scratch_dir.hpp"
#include "support/transcript.hpp"

namespace {

namespace fs = std::filesystem;

const char* const client_files[] = {"OPNS.CTR", "RET1.DAT", "RET2.DAT", "RET3.DAT", "RET4.DAT", "RET5.DAT"};
const std::string edit_income = "2\nH3\n6000\n\n\n2\n";
const std::string edited_line = "MONTHLY INCOME IN CURRENT DOLLARS:........ $    6,000";
const std::string saved_line = "MONTHLY INCOME IN CURRENT DOLLARS:........ $    5,500";

Session saved_set() {
  Session s;
  for (int file = 1; file <= 5; ++file) read_data_file(s, file);
  return s;
}

// The income line of each module screen, in order.
std::vector<std::string> income_lines(const ProgramResult& result) {
  std::vector<std::string> lines;
  for (const std::string& screen : result.screens()) {
    if (screen.find("RETIREMENT PLANNING MODULE") == std::string::npos) continue;
    for (const std::string& line : lines_of(screen))
      if (line.starts_with("MONTHLY INCOME IN CURRENT DOLLARS:")) lines.push_back(line);
  }
  return lines;
}

// RET8.DAT, of the working copy, may not be written (the user nobody runs
// the module): the questionnaire's and the help's hand-over fail. The
// control file keeps its request, a reload then reads the saved set (not a
// working copy of zeros), and a save writes the client as saved, not zeros.
TEST(HandOverFaults, AWorkingCopyThatCannotBeWrittenLeavesTheRequestAndTheControlFileAsTheyWere) {
  struct Case {
    const char* name;
    std::string hand_over;  // after the edit
  } cases[] = {
      {"the questionnaire", "4\n"},
      {"help from the edit menu", "2\n5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    save_regular_client(client_of_55());
    for (const char* name : client_files) ::chmod(name, 0666);
    write_file("RET8.DAT", "");
    ::chmod("RET8.DAT", 0444);
    ::chmod(".", 0777);
    const std::string control_before = file_bytes("OPNS.CTR");
    RunOptions options;
    options.unprivileged = true;

    // The fault, a key, and the answers end at the module screen.
    const ProgramResult stopped = run_program(dir.path(), edit_income + c.hand_over + "\n", options);
    EXPECT_NE(stopped.screen.find("Permission denied (RET8.DAT)\nHit any key to continue\n"), std::string::npos)
        << stopped.screen;
    EXPECT_EQ(file_bytes("OPNS.CTR"), control_before);
    EXPECT_EQ(income_lines(stopped).back(), edited_line);

    // The fault, a key, 7 reloads, 5 saves (the first run's work, kept for
    // the next start, is not offered to this one).
    fs::remove("RECOVERY.DAT");
    const ProgramResult saved = run_program(dir.path(), edit_income + c.hand_over + "\n7\n5\n", options);
    EXPECT_EQ(saved.exit_status, 0) << saved.errors;
    const std::vector<std::string> incomes = income_lines(saved);
    ASSERT_GE(incomes.size(), 2u);
    EXPECT_EQ(incomes.back(), saved_line) << saved.screen;
    const Session s = saved_set();
    EXPECT_EQ(s.client.current_age, 55);
    EXPECT_EQ(s.current.retirement_age, 62);
    EXPECT_EQ(s.current.desired_income, 5500);
  }
}

// A fault on RET6.DAT anywhere from the help's hand-over to the read back
// after it keeps the work: the fault is shown, the module screen comes back
// with the edit, and the session goes on. The answers fit every place: the
// help's Return is the key after a fault in the hand-over, the 7 after it
// the key after a fault in the read back at the restart, and the first 3
// the key after a fault in the reload that the 7 asks for (which reads the
// working copy while the help's request stands).
TEST(HandOverFaults, AWorkingCopyThatCannotBeReadBackKeepsTheWorkInMemory) {
  int struck_in_read_back = 0;
  for (int at = 1;; ++at) {
    ASSERT_LT(at, 40) << "the fault never stopped striking";
    SCOPED_TRACE("call " + std::to_string(at) + " on RET6.DAT");
    ScratchDir dir;
    save_regular_client(client_of_55());
    const fs::path mark = dir.path().parent_path() / (dir.path().filename().string() + "-struck");
    // Two calls in a row, so that a read's quick open and the careful one
    // it falls back on both fail.
    RunOptions options = with_fault_on_file(RunOptions{}, "RET6.DAT", at, "5", mark);
    options.environment.push_back("RETPLAN_FAULT_COUNT=2");
    const ProgramResult result = run_program(dir.path(), edit_income + "2\n5\n\n7\n3\n3\n", options);
    const bool struck = fs::exists(mark);
    fs::remove(mark);
    EXPECT_EQ(result.exit_status, 0) << result.errors << result.screen;
    EXPECT_EQ(result.errors, "");
    if (!struck) break;
    // The fault's line, and in the hand-over the files written before it.
    const auto fault = result.screen.find("\nDevice I/O error (RET6.DAT)\n");
    if (fault == std::string::npos) {
      // A read's quick open that failed is tried again the careful way,
      // which went through: nothing to show, and the edit is there.
      EXPECT_NE(result.screen.rfind(edited_line), std::string::npos) << result.screen;
      continue;
    }
    ASSERT_NE(result.screen.find("Hit any key to continue\n", fault), std::string::npos);
    if (result.screen.find("RETURNING TO RETIREMENT PLANNING MODULE") < fault) ++struck_in_read_back;
    EXPECT_EQ(result.screen.find(" in load_analysis"), std::string::npos);
    const auto next = result.screen.find("RETIREMENT PLANNING MODULE", fault);
    ASSERT_NE(next, std::string::npos);
    EXPECT_NE(result.screen.find(edited_line, next), std::string::npos) << result.screen.substr(next);
  }
  EXPECT_GT(struck_in_read_back, 0);
}

// The module screen's lines, from its header to its options block.
std::vector<std::string> last_module_screen(const ProgramResult& result) {
  std::vector<std::string> lines;
  for (const std::string& screen : result.screens()) {
    if (screen.find("RETIREMENT PLANNING MODULE") == std::string::npos) continue;
    lines.clear();
    bool in = false;
    for (const std::string& line : lines_of(screen)) {
      if (line.starts_with("RETIREMENT PLANNING MODULE")) in = true;
      if (line.starts_with("TYPE OPTION")) break;
      if (in) lines.push_back(line);
    }
  }
  return lines;
}

// Social Security (H4) edited at the edit menu and help asked for at once,
// without edit complete: the hand-over fails (RET7.DAT is a directory), and
// the module screen after the fault shows the figures worked out from the
// edit, as edit complete shows them, not the income sources of before it.
TEST(HandOverFaults, TheFiguresAfterAFailedHandOverAreWorkedOutAsAfterAnEdit) {
  ScratchDir dir;
  save_regular_client(client_of_55());
  const ProgramResult completed = run_program(dir.path(), "2\nH4\n1500\n\n2\n", RunOptions{});
  fs::remove("RECOVERY.DAT");
  fs::create_directory("RET7.DAT");
  const ProgramResult failed = run_program(dir.path(), "2\nH4\n1500\n\n5\n\n", RunOptions{});
  ASSERT_NE(failed.screen.find("(RET7.DAT)\nHit any key to continue\n"), std::string::npos) << failed.screen;
  const std::vector<std::string> expected = last_module_screen(completed);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(last_module_screen(failed), expected);
}

}  // namespace
