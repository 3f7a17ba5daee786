// The built program: an annuity cost entered, saved with answer 5, and found
// again by the next regular start.
#include <gtest/gtest.h>

#include "calc_support.hpp"
#include "data/data_files.hpp"
#include "flow/control_file.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace {

bool contains_line(const std::string& screen, const std::string& line) {
  return ("\n" + screen).find("\n" + line + "\n") != std::string::npos;
}

TEST(AnnuityEndToEnd, CostIsSavedAndShownAgainAtTheNextStart) {
  ScratchDir dir;
  // The sample's inputs as a saved client: CURRENT 72 a month short
  // (capital 13,299), PROPOSED with income to spare.
  Session client = demonstration_inputs(AnalysisMode::compare);
  client.ctl.run_mode = RunMode::regular;
  TestConsole t;
  ASSERT_EQ(save_analysis(client, t.console), FileOutcome::carry_on);
  write_control_file(client.ctl);

  const ProgramResult first = run_program(dir.path(), "6\n100000\n\n5\n");
  ASSERT_EQ(first.exit_status, 0) << first.errors;
  EXPECT_TRUE(contains_line(first.screen, "LUMP-SUM NOW TO INVEST:................... $    60,275"));

  const ProgramResult second = run_program(dir.path(), "3\n");
  ASSERT_EQ(second.exit_status, 0) << second.errors;
  // 100,000 / 1.075^7 and 100,000 / (1.075^7 - 1) x 0.075 against the
  // CURRENT 13,298.89, 8,557.92 and 1,560.38.
  for (const std::string line : {
           "AT RETIREMENT REQUIREMENTS TO FUND/MO.:... $        72 $         0 $       -72 ",
           "AT RETIREMENT TOTAL (WITH ANNUITY AMT):... $    13,299 $   100,000 $    86,701 ",
           "LUMP-SUM NOW TO INVEST:................... $     8,558 $    60,275 $    51,718 ",
           "YEARLY DEPOSIT REQUIRED TO MEET GOAL:..... $     1,560 $    11,380 $     9,820 ",
       }) {
    EXPECT_TRUE(contains_line(second.screen, line)) << line << "\nnot in\n" << second.screen;
  }
}

}  // namespace
