#include "menu/module_start.hpp"

#include <gtest/gtest.h>

#include "console/console_rig.hpp"
#include "menu/menu_program.hpp"
#include "support/scratch_dir.hpp"
#include "support/transcript.hpp"

namespace {

// What a module wrote back on leaving a regular run of a client in
// current-vs-proposed mode, with a laser printer and value 9 = 1234.
const std::string written_back =
    "01 00 00 00 06 00 02 00 00 00 20 20 20 01 00 04 00 03 00 20 20 D2 04 20 20 01 00";
// ... and on leaving an automatic presentation, which always runs side by side.
const std::string presentation_written_back =
    "00 00 01 00 06 00 02 00 0A 00 20 20 20 00 00 00 00 03 00 20 20 D2 04 20 20 01 00";

TEST(ModuleStart, TheControlFileHandedToTheModule) {
  struct Case {
    std::string answer;
    std::string before;  // OPNS.CTR before, empty when there is none
    std::string after;
  } cases[] = {
      // A new client: regular mode, current mode, request 0 (the saved set).
      {"1", "", "00 00 00 00 06 00 01 00 00 00 20 20 20 00 00 04 00 00 00 20 20 00 00 20 20 00 00"},
      {"2", "", "00 00 00 00 06 00 01 00 00 00 20 20 20 00 00 00 00 00 00 20 20 00 00 20 20 00 00"},
      {"4", "", "00 00 01 00 06 00 01 00 00 00 20 20 20 00 00 00 00 00 00 20 20 00 00 20 20 00 00"},
      // The mode, the printer and value 9 stay; the rest is set afresh.
      {"1", written_back, "00 00 00 00 06 00 02 00 00 00 20 20 20 00 00 04 00 00 00 20 20 D2 04 20 20 01 00"},
      {"2", written_back, "00 00 00 00 06 00 02 00 00 00 20 20 20 00 00 00 00 00 00 20 20 D2 04 20 20 01 00"},
      {"4", written_back, "00 00 01 00 06 00 02 00 00 00 20 20 20 00 00 00 00 00 00 20 20 D2 04 20 20 01 00"},
      // The presentation's own mode is not kept.
      {"1", presentation_written_back,
       "00 00 00 00 06 00 01 00 00 00 20 20 20 00 00 04 00 00 00 20 20 D2 04 20 20 01 00"},
      // Neither mode: current mode.
      {"1", "00 00 00 00 06 00 00 00 00 00 20 20 20 00 00 04 00 03 00 20 20 00 00 20 20 00 00",
       "00 00 00 00 06 00 01 00 00 00 20 20 20 00 00 04 00 00 00 20 20 00 00 20 20 00 00"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    if (!c.before.empty()) write_file("OPNS.CTR", hex_bytes(c.before));
    ConsoleRig rig(c.answer + "\n");
    EXPECT_EQ(run_menu_program(rig.console), MenuOutcome::start_module);
    EXPECT_EQ(file_bytes("OPNS.CTR"), hex_bytes(c.after)) << "answer " << c.answer << " after " << c.before;
    const auto screens = split_at_form_feeds(rig.bytes());
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[2], "\n\n\n-----  LOADING RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----\n");
  }
}

// No control file, or the adviser's own link to one not made yet: the values
// are zeros and nothing is made, neither here nor where the link points.
TEST(ModuleStart, ReadingWhatCameBackCreatesNoFile) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link whose target is missing" : "no file");
    ScratchDir dir;
    if (link) std::filesystem::create_symlink("elsewhere.CTR", "OPNS.CTR");
    const ControlValues ctl = read_returned_values();
    EXPECT_EQ(ctl.run_mode, RunMode::demonstration);
    EXPECT_EQ(ctl.printer_type, PrinterType::regular);
    EXPECT_FALSE(std::filesystem::exists("OPNS.CTR"));
    EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status("OPNS.CTR")), link);
    EXPECT_FALSE(std::filesystem::exists("elsewhere.CTR"));
  }
}

}  // namespace
