// The built program prints the illustration into PRINTER.TXT of the client's
// directory, lines ended by CR LF, each print added to what is there.
#include <gtest/gtest.h>

#include "flow/control_file.hpp"
#include "page_support.hpp"
#include "support/mode_names.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

using namespace page_support;

std::string printer_bytes(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(IllustrationEndToEnd, DemonstrationPagesLandInThePrinterFile) {
  struct Case {
    std::string name;
    bool control_file;
    float analysis_mode;
    float printer_type;
    Lines page;
  };
  const Case cases[] = {
      // Without a control file: demonstration, current-mode screens.
      {"no control file", false, 0, 0, fed(sample_current_page(false), false)},
      {"current vs proposed, laser printer", true, 2, 1, fed(sample_compare_page(false), true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (c.control_file) {
      ControlValues ctl;
      ctl.analysis_mode = analysis_mode_numbered(c.analysis_mode);
      ctl.printer_type = printer_type_numbered(c.printer_type);
      write_control_file(ctl);
    }
    // Print, cancel a second print with 1, print again, leave.
    const ProgramResult result = run_program(dir.path(), "\n\n\n1\n\n\n3\n");
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_EQ(file_bytes("PRINTER.TXT"), printer_bytes(c.page) + printer_bytes(c.page));
  }
}

TEST(IllustrationEndToEnd, CancelledPrintLeavesNoPrinterFile) {
  ScratchDir dir;
  const ProgramResult result = run_program(dir.path(), "\n1\n3\n");
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_FALSE(std::filesystem::exists("PRINTER.TXT"));
}

}  // namespace
