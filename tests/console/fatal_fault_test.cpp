#include "console/fatal_fault.hpp"

#include <gtest/gtest.h>

namespace {

// The innermost activity that names the place wins; every caller further
// out leaves it, and the fault's text, notes and kind go along.
TEST(FatalFault, APlaceIsNamedOnceByTheInnermostActivity) {
  struct Case {
    const char* place;            // set where the fault was met, or none
    const char* outer_places[2];  // what the callers further out would name
    const char* report_line;
  } cases[] = {
      {"", {"save_analysis", "options_menu"}, "Disk full (RET2.DAT) in save_analysis"},
      {"delete_all_data", {"edit_menu", "main menu"}, "Disk full (RET2.DAT) in delete_all_data"},
  };
  for (const auto& c : cases) {
    FatalFault fault = FatalFault("Disk full (RET2.DAT)", c.place).as_file_fault().with_note("NOTE");
    for (const char* outer : c.outer_places) fault = fault.at_if_unplaced(outer);
    EXPECT_EQ(fault.report_line(), c.report_line);
    EXPECT_EQ(fault.text(), "Disk full (RET2.DAT)");
    EXPECT_TRUE(fault.is_file_fault());
    EXPECT_EQ(fault.notes(), std::vector<std::string>{"NOTE"});
  }
}

}  // namespace
