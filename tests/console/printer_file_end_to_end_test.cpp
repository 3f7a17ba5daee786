// The built program's printer: the page is held and written when the
// activity that printed it ends, so a printer file that fails names that
// activity, and what the file took stays in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "report/page_support.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

using namespace page_support;

TEST(PrinterFileEndToEnd, AFailingPrinterFileIsReportedInTheActivityThatPrinted) {
  std::string page;
  for (const std::string& line : fed(sample_current_page(false), false)) page += line + "\r\n";
  ASSERT_GT(page.size(), 1024u);
  struct Case {
    std::string name;
    bool printer_file_is_a_directory;
    rlim_t file_size_limit;
    std::string errors;
    std::string printed;  // what PRINTER.TXT holds afterwards
  } cases[] = {
      {"a directory in its place", true, RLIM_INFINITY, "Not a regular file (PRINTER.TXT) in print_illustration\n", ""},
      {"a file size limit", false, 1024, "Device fault in print_illustration\n", page.substr(0, 1024)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (c.printer_file_is_a_directory) std::filesystem::create_directory("PRINTER.TXT");
    RunOptions options;
    options.file_size_limit = c.file_size_limit;
    options.screen_file = "/dev/null";  // the limit is for the files the module writes
    // Print the illustration of the demonstration client.
    const ProgramResult result = run_program(dir.path(), "\n\n", options);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors, c.errors);
    if (!c.printer_file_is_a_directory) {
      EXPECT_EQ(file_bytes("PRINTER.TXT"), c.printed);
    }
  }
}

}  // namespace
