// A printout whose PDF copy cannot be made: PRINTER.TXT is whole, one line
// under the printing notice says why there is no copy and waits for a key,
// and the session goes on to the module screen and ends as the adviser asked.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"
#include "support/transcript.hpp"

namespace {

namespace fs = std::filesystem;

const std::string print_illustration_and_leave = "\n\n3\n";
const std::string print_questionnaire_and_leave = "4\n\n\n3\n";
const std::string illustration_notice = "--------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN ---------";
const std::string questionnaire_notice = "-------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN --------";
const std::string options_line = "OPTIONS: (CR) PRINT ILLUSTRATION        3. TO MAIN MENU (NOT SAVING NEW DATA)";
const std::string options_prompt = "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3";

struct Printed {
  std::string printer_bytes;
  std::vector<std::string> screens;
};

// The same printout in a directory where its copy is made.
Printed printout_with_copy(const std::string& answers) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), answers);
  return {file_bytes("PRINTER.TXT"), result.screens()};
}

struct FaultCase {
  std::string name;
  std::string answers;
  std::string printing_notice;
  std::function<void()> prepare;  // in the client's directory, before the run
  RunOptions options;
  std::string notice;
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }

// A PRINTOUTS folder of the adviser's own that the adviser may not write
// in, in a client directory anybody may.
void protected_printouts_folder() {
  ::chmod(".", 0777);
  fs::create_directory("PRINTOUTS");
  if (::chown("PRINTOUTS", 65534, 65534) != 0) FAIL() << "cannot give PRINTOUTS away";
  ::chmod("PRINTOUTS", 0555);
}

// A PRINTOUTS folder that another user made, open to all.
void someone_elses_printouts_folder() {
  ::chmod(".", 0777);
  fs::create_directory("PRINTOUTS");
  ::chmod("PRINTOUTS", 0777);
}

// PRINTOUTS a link to another folder, which the adviser could write in.
void printouts_folder_a_link() {
  ::chmod(".", 0777);
  fs::create_directory("ELSEWHERE");
  ::chmod("ELSEWHERE", 0777);
  fs::create_directory_symlink("ELSEWHERE", "PRINTOUTS");
}

// The module alone in a directory of its own, with no program of the
// package beside it or on PATH.
RunOptions copy_program_missing() {
  RunOptions options;
  options.menu = MenuProgram::absent;
  return options;
}

RunOptions unprivileged() {
  RunOptions options;
  options.unprivileged = true;
  return options;
}

// Room for the printer file and the screen, not for the copy.
RunOptions small_disk() {
  RunOptions options;
  options.file_size_limit = 24000;
  return options;
}

class PdfCopyFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PdfCopyFaults, PrinterFileWholeOneLineSaysWhyAndTheSessionGoesOn) {
  const FaultCase& c = GetParam();
  const Printed expected = printout_with_copy(c.answers);
  ScratchDir dir;
  if (c.prepare) c.prepare();
  // The same answers: in a piped run the notice waits for no key, so that
  // a script's answers keep their places.
  const ProgramResult result = run_program(dir.path(), c.answers, c.options);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(file_bytes("PRINTER.TXT"), expected.printer_bytes);

  // The screens are those of a printout with its copy, but for the notice
  // under the last printing notice.
  std::vector<std::string> screens = result.screens();
  ASSERT_EQ(screens.size(), expected.screens.size()) << result.screen;
  std::size_t noticed = screens.size();
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (screens[i] != expected.screens[i]) {
      noticed = i;
      break;
    }
  }
  ASSERT_LT(noticed, screens.size()) << "no notice on any screen";
  EXPECT_EQ(lines_of(screens[noticed]),
            (std::vector<std::string>{"", "", "", c.printing_notice, c.notice}));
  EXPECT_EQ(lines_of(expected.screens[noticed]), (std::vector<std::string>{"", "", "", c.printing_notice}));
  for (std::size_t i = noticed + 1; i < screens.size(); ++i) EXPECT_EQ(screens[i], expected.screens[i]) << "screen " << i;
  // The work goes on: the module screen comes back, and the adviser leaves it.
  std::string back;
  for (std::size_t i = noticed + 1; i < screens.size(); ++i) back += screens[i];
  EXPECT_NE(back.find(options_line), std::string::npos) << back;
  EXPECT_NE(back.find(options_prompt), std::string::npos) << back;

  // Nothing half-written is left where the copies go.
  if (fs::exists("PRINTOUTS")) {
    EXPECT_TRUE(fs::is_empty("PRINTOUTS"));
  }
  if (fs::exists("ELSEWHERE")) {
    EXPECT_TRUE(fs::is_empty("ELSEWHERE"));
  }
  ::chmod("PRINTOUTS", 0755);
}

INSTANTIATE_TEST_SUITE_P(
    NoCopy, PdfCopyFaults,
    ::testing::Values(
        FaultCase{"illustration, retplan-pdf missing", print_illustration_and_leave, illustration_notice, nullptr,
                  copy_program_missing(), "NO PDF COPY MADE - retplan-pdf not found"},
        FaultCase{"questionnaire, retplan-pdf missing", print_questionnaire_and_leave, questionnaire_notice, nullptr,
                  copy_program_missing(), "NO PDF COPY MADE - retplan-pdf not found"},
        FaultCase{"illustration, PRINTOUTS not writable", print_illustration_and_leave, illustration_notice,
                  protected_printouts_folder, unprivileged(),
                  "NO PDF COPY MADE - cannot write in the folder PRINTOUTS: Permission denied"},
        FaultCase{"questionnaire, PRINTOUTS not writable", print_questionnaire_and_leave, questionnaire_notice,
                  protected_printouts_folder, unprivileged(),
                  "NO PDF COPY MADE - cannot write in the folder PRINTOUTS: Permission denied"},
        FaultCase{"illustration, PRINTOUTS another user's", print_illustration_and_leave, illustration_notice,
                  someone_elses_printouts_folder, unprivileged(),
                  "NO PDF COPY MADE - the folder PRINTOUTS belongs to another user"},
        FaultCase{"questionnaire, PRINTOUTS a link", print_questionnaire_and_leave, questionnaire_notice,
                  printouts_folder_a_link, unprivileged(),
                  "NO PDF COPY MADE - the folder PRINTOUTS is a link, not a folder of the client's"},
        FaultCase{"illustration, disk full", print_illustration_and_leave, illustration_notice, nullptr, small_disk(),
                  "NO PDF COPY MADE - cannot write the copy: File too large"}));

}  // namespace
