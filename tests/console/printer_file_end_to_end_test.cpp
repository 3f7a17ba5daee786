// The built program's printer file when it fails: the fault is shown with
// the file and the system's reason, the adviser is back at the module
// screen, and the printer file holds exactly what it held before the
// printout, so the next printout starts on a clean page.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "faults/fault_run.hpp"
#include "helpmod/questionnaire_expected.hpp"
#include "report/page_support.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

using namespace page_support;

const std::string earlier = "EARLIER PAGE\r\n";

std::string illustration_bytes() {
  std::string page;
  for (const std::string& line : fed(sample_current_page(false), false)) page += line + "\r\n";
  return page;
}

// The screens that show the demonstration's module screen, whole.
std::vector<std::string> module_screens(const ProgramResult& result) {
  std::vector<std::string> found;
  for (const std::string& screen : result.screens()) {
    if (screen.find("RETIREMENT PLANNING DEMO MODULE") != std::string::npos) found.push_back(screen);
  }
  return found;
}

TEST(PrinterFileEndToEnd, AFailingIllustrationIsReportedAndTakenBackAndTheModuleScreenComesBack) {
  const std::string page = illustration_bytes();
  ASSERT_GT(page.size(), 1024u);
  struct Case {
    std::string name;
    std::function<void()> make_printer_file;
    std::function<RunOptions(const std::filesystem::path& mark)> options;
    std::string fault;
  } cases[] = {
      {"a directory in its place", [] { std::filesystem::create_directory("PRINTER.TXT"); },
       [](const auto&) { return RunOptions{}; }, "Not a regular file (PRINTER.TXT)"},
      // The page is cut off part-way by the limit: what got through is cut back.
      {"a file size limit", [] { write_file("PRINTER.TXT", earlier); },
       [](const auto&) {
         RunOptions options;
         options.file_size_limit = 1024;
         options.screen_file = "/dev/null";  // the limit is for the files the module writes
         return options;
       },
       "File too large (PRINTER.TXT)"},
      {"a write-protected printer file",
       [] {
         write_file("PRINTER.TXT", earlier);
         ::chmod("PRINTER.TXT", 0444);
       },
       [](const auto&) {
         RunOptions options;
         options.unprivileged = true;
         return options;
       },
       "Permission denied (PRINTER.TXT)"},
      {"a full disk", [] { write_file("PRINTER.TXT", earlier); },
       [](const auto& mark) { return with_fault_on_file(RunOptions{}, "PRINTER.TXT", 2, "28", mark); },
       "Disk full (PRINTER.TXT)"},
      {"an I/O error", [] { write_file("PRINTER.TXT", earlier); },
       [](const auto& mark) { return with_fault_on_file(RunOptions{}, "PRINTER.TXT", 2, "5", mark); },
       "Device I/O error (PRINTER.TXT)"},
      // The adviser's own link to a printer device whose paper ran out: its
      // driver gives the error of a full disk, as this device always does.
      {"a printer out of paper", [] { std::filesystem::create_symlink("/dev/full", "PRINTER.TXT"); },
       [](const auto&) { return RunOptions{}; }, "Out of paper (PRINTER.TXT)"},
      {"a read-only file system", [] { write_file("PRINTER.TXT", earlier); },
       [](const auto& mark) { return with_fault_on_file(RunOptions{}, "PRINTER.TXT", 1, "30", mark); },
       "Read-only file system (PRINTER.TXT)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::filesystem::create_directory("client");
    std::filesystem::permissions("client", std::filesystem::perms::all);  // for the unprivileged run too
    std::filesystem::current_path("client");
    c.make_printer_file();
    const auto mark = dir.path() / "struck";
    const RunOptions options = c.options(mark);
    // Print the demonstration client's illustration, a key after the fault,
    // then leave from the module screen.
    const ProgramResult result = run_program(std::filesystem::current_path(), "\n\n\n3\n", options);
    ::chmod("PRINTER.TXT", 0644);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    if (std::filesystem::is_regular_file("PRINTER.TXT")) {
      EXPECT_EQ(file_bytes("PRINTER.TXT"), earlier);
    }
    EXPECT_TRUE(std::filesystem::exists("RETIRE.RAN"));
    if (!options.screen_file.empty()) continue;
    EXPECT_NE(result.screen.find(c.fault + "\nHit any key to continue\n\n\f"), std::string::npos)
        << result.screen;
    // The module screen again, as it was before the print.
    const auto screens = module_screens(result);
    ASSERT_EQ(screens.size(), 2u) << result.screen;
    const auto prompt_at = screens[0].rfind("TYPE OPTION DESIRED");
    EXPECT_EQ(screens[1].substr(0, prompt_at), screens[0].substr(0, prompt_at));
  }
}

// The questionnaire's two pages are one printout: a fault at the second
// takes the first back too, and the illustration printed next follows the
// earlier page directly. Where the printer file cannot be cut back either,
// the screen says so.
TEST(PrinterFileEndToEnd, AQuestionnaireThatFailsAtItsSecondPageLeavesNoPageAndTheNextPrintoutIsWhole) {
  std::string page_1;
  for (const std::string& line : ::expected_page(1, PrintedVariant{})) page_1 += line + "\r\n";
  struct Case {
    const char* name;
    int failing_calls;  // page 2's write, then the cutting back
    std::string shown;
    std::string printed;
  } cases[] = {
      {"cut back", 1, "\nDisk full (PRINTER.TXT)\nHit any key to continue\n\n", earlier + illustration_bytes()},
      {"not even cut back", 2,
       "\nDisk full (PRINTER.TXT)\nTHE PAGES PRINTED SO FAR COULD NOT BE TAKEN BACK\nHit any key to continue\n\n",
       earlier + page_1 + illustration_bytes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::filesystem::create_directory("client");
    std::filesystem::current_path("client");
    write_file("PRINTER.TXT", earlier);
    // Calls on the printer file: its opening, page 1, page 2, the cutting back.
    RunOptions options = with_fault_on_file(RunOptions{}, "PRINTER.TXT", 3, "28", dir.path() / "struck");
    options.environment.push_back("RETPLAN_FAULT_COUNT=" + std::to_string(c.failing_calls));
    // Questionnaire: both pages, a key after the fault; then the
    // illustration, and leave.
    const ProgramResult result = run_program(std::filesystem::current_path(), "4\n\n\n\n\n\n3\n", options);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "struck"));
    EXPECT_NE(result.screen.find("PRESS RETURN TO PRINT PAGE 2 - \n"), std::string::npos) << result.screen;
    EXPECT_NE(result.screen.find(c.shown), std::string::npos) << result.screen;
    EXPECT_EQ(file_bytes("PRINTER.TXT"), c.printed);
  }
}

}  // namespace

namespace {

// A fault at the questionnaire's first page shows under that page's
// printing notice: the prompt for the second page never comes.
TEST(PrinterFileEndToEnd, AQuestionnaireThatFailsAtItsFirstPageSaysSoBeforeAskingForTheSecond) {
  ScratchDir dir;
  std::filesystem::create_directory("client");
  std::filesystem::current_path("client");
  write_file("PRINTER.TXT", earlier);
  // Calls on the printer file: its opening, then page 1.
  const RunOptions options = with_fault_on_file(RunOptions{}, "PRINTER.TXT", 2, "28", dir.path() / "struck");
  const ProgramResult result = run_program(std::filesystem::current_path(), "4\n\n\n3\n", options);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "struck"));
  EXPECT_NE(result.screen.find("-------- PRINTING IN PROCESS, WAIT FOR NEW SCREEN --------\n"
                               "Disk full (PRINTER.TXT)\nHit any key to continue\n\n"),
            std::string::npos)
      << result.screen;
  EXPECT_EQ(result.screen.find("PAGE 2"), std::string::npos) << result.screen;
  EXPECT_EQ(file_bytes("PRINTER.TXT"), earlier);
}

}  // namespace
