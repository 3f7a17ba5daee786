#include "data/analysis_mode.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/stored_fields.hpp"
#include "support/mode_names.hpp"
#include "support/scratch_dir.hpp"

namespace {

TEST(ToggleAnalysisMode, CurrentModeOpensTheComparisonAnyOtherModeCloses) {
  struct Case {
    float mode;
    bool compare_columns;
    float new_mode;
    bool new_compare_columns;
  } cases[] = {
      {1, 0, 2, 1},
      {2, 1, 1, 0},
      {0, 1, 1, 0},  // a control file that holds neither mode
      {3, 0, 1, 0},
      {1, 1, 2, 1},  // the flag follows the new mode, not its own old value
  };
  for (const auto& c : cases) {
    Session s;
    s.ctl.analysis_mode = analysis_mode_numbered(c.mode);
    s.state.compare_columns = c.compare_columns;
    toggle_analysis_mode(s);
    EXPECT_EQ(s.ctl.analysis_mode, analysis_mode_numbered(c.new_mode)) << "from mode " << c.mode;
    EXPECT_EQ(s.state.compare_columns, c.new_compare_columns) << "from mode " << c.mode;
  }
}

TEST(ToggleAnalysisMode, TwiceReturnsToTheStartingModeWithNoOtherEffect) {
  for (AnalysisMode mode : {AnalysisMode::current, AnalysisMode::compare}) {
    ScratchDir dir;
    Session s;
    fill_stored_fields(s);
    s.current.total_future_income = 1234;
    s.proposed.total_future_income = 5678;
    s.ctl.analysis_mode = mode;
    s.state.compare_columns = mode == AnalysisMode::compare;
    s.ctl.entry_mode = EntryMode::assumptions_supplied;
    s.ctl.run_mode = RunMode::regular;
    // The snapshot is taken after all the settings, so a difference found later comes from the two
    // switches.
    Session before = s;

    toggle_analysis_mode(s);
    toggle_analysis_mode(s);

    EXPECT_EQ(s.ctl.analysis_mode, mode);
    EXPECT_EQ(s.state.compare_columns, mode == AnalysisMode::compare);
    for (const auto& number : stored_numbers())
      EXPECT_EQ(number.field(s), number.field(before)) << number.name << " from mode " << mode;
    EXPECT_EQ(s.current.total_future_income, 1234);
    EXPECT_EQ(s.proposed.total_future_income, 5678);
    EXPECT_EQ(s.ctl.entry_mode, EntryMode::assumptions_supplied);
    EXPECT_EQ(s.ctl.run_mode, RunMode::regular);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a file was written";
  }
}

}  // namespace
