/*
 * Checks the help module's two fixed texts, the title block and the notice shown on returning to
 * the module, byte for byte against what reaches the screen stream.
 */
#include "helpmod/titles.hpp"

#include <gtest/gtest.h>

#include "support/mode_names.hpp"
#include "support/scripted_run.hpp"

namespace {

// Run mode 4 ignores the presentation setting. Modes 0 and 3 add the automatic presentation
// wording for the setting 1 alone, so {3, 2} gives the plain demonstration title.
TEST(HelpTitles, TitleLineFollowsTheRunModeThenThePresentation) {
  struct Case {
    float run_mode, auto_presentation;
    const char* title;
  } cases[] = {
      {4, 0, "VORNA - RETIREMENT PLANNER - REGULAR MODE"},
      {4, 1, "VORNA - RETIREMENT PLANNER - REGULAR MODE"},
      {0, 1, "VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE -        AUTOMATIC PRESENTATION"},
      {3, 1, "VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE -        AUTOMATIC PRESENTATION"},
      {0, 0, "VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE"},
      {3, 2, "VORNA - RETIREMENT PLANNER - DEMONSTRATION MODE"},
  };
  for (const Case& c : cases) {
    // A new run for each case starts with an empty screen stream, so the comparison sees one title
    // block.
    ScriptedRun run;
    HelpModuleState help;
    help.ctl.run_mode = run_mode_numbered(c.run_mode);
    help.ctl.auto_presentation = presentation_numbered(c.auto_presentation);
    show_titles(help, run.console);
    EXPECT_EQ(run.screen_stream.str(), std::string(79, '-') + "\n" + c.title + "\n");
  }
}

TEST(HelpTitles, ReturnToModuleClearsAndShowsTheNotice) {
  ScriptedRun run;
  return_to_module(run.console);
  EXPECT_EQ(run.screen_stream.str(),
            "\f\n\n\n-----  RETURNING TO RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----\n");
}

}  // namespace
