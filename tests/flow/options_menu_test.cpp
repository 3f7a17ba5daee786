#include "flow/options_menu.hpp"
#include "flow/recovery_screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "flow/control_file.hpp"
#include "flow/start_up.hpp"
#include "support/mode_names.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

struct DispatchCase {
  const char* typed;
  float run_mode;
  Step next;
};

TEST(OptionsMenu, DispatchesEachAnswer) {
  const DispatchCase cases[] = {
      {"6\n", 4, Step::annuity_option},   {"\n", 4, Step::print_illustration},
      {"2\n", 4, Step::edit_menu},        {"3\n", 4, Step::leave_without_saving},
      {"4\n", 4, Step::hand_over_questionnaire}, {"5\n", 4, Step::leave_saving},
      {"1\n", 4, Step::full_entry},       {"7\n", 4, Step::resume_start_up},
      {"2.5\n", 4, Step::resume_start_up}, {"-1\n", 4, Step::resume_start_up},
      {"7\n", 0, Step::module_screen},    {"6\n", 0, Step::annuity_option},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    ScriptedRun run(c.typed);
    run.session.ctl.run_mode = run_mode_numbered(c.run_mode);
    EXPECT_EQ(run_options_menu(run.session, run.console), c.next) << "answer " << c.typed;
  }
}

TEST(OptionsMenu, PromptThenAClearedScreen) {
  ScratchDir dir;
  ScriptedRun run("3\n");
  run_options_menu(run.session, run.console);
  // The echo and line end precede the form feed, so the screen is cleared after the answer is
  // taken.
  EXPECT_EQ(run.screen_stream.str(),
            "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. 3\n\f");
  EXPECT_EQ(run.session.entry.option, 3);
}

TEST(OptionsMenu, EditMenuAnswerParksTheEntryMode) {
  ScratchDir dir;
  ScriptedRun run("2\n");
  // Starts from a mode other than with_assumptions, so saving after the overwrite instead of
  // before it would fail here.
  run.session.ctl.entry_mode = EntryMode::assumptions_supplied;
  run_options_menu(run.session, run.console);
  EXPECT_EQ(run.session.state.saved_entry_mode, EntryMode::assumptions_supplied);
  EXPECT_EQ(run.session.ctl.entry_mode, EntryMode::with_assumptions);
}

// The request goes to the control file with the hand-over, after the
// working copy: answer 4 itself writes nothing, so a working copy that
// cannot be written never leaves a control file that asks for it.
TEST(OptionsMenu, QuestionnaireAnswerWritesNothingBeforeTheHandOver) {
  ScratchDir dir;
  ScriptedRun run("4\n");
  run.session.ctl.run_mode = RunMode::regular;
  run.session.ctl.module_request = ModuleRequest::returning;
  ASSERT_EQ(run_options_menu(run.session, run.console), Step::hand_over_questionnaire);
  EXPECT_EQ(run.session.ctl.module_request, ModuleRequest::returning);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "OPNS.CTR"));
}

TEST(OptionsMenu, AutomaticPresentationAnyAnswerEndsTheModulesTurn) {
  // Typed 1 or 7 would lead elsewhere in the dispatch table, yet the stored option becomes 3 here.
  for (const char* typed : {"\n", "1\n", "7\n"}) {
    ScratchDir dir;
    ScriptedRun run(typed);
    run.session.ctl.auto_presentation = Presentation::automatic;
    EXPECT_EQ(run_options_menu(run.session, run.console), Step::exit_to_menu);
    EXPECT_EQ(run.session.entry.option, 3);
    EXPECT_EQ(run.session.ctl.presentation_step, 10);
    EXPECT_EQ(lines_of(run.screen_stream.str()).front(), std::string(79, '-'));
  }
}

TEST(OptionsMenu, ReloadReplacesChangesMadeSinceTheLastSave) {
  ScratchDir dir;
  ControlValues ctl;
  ctl.run_mode = RunMode::regular;
  ctl.analysis_mode = AnalysisMode::current;
  write_control_file(ctl);
  write_file("RET1.DAT", hex_bytes("00 00 A0 40"));  // inflation 5
  ScriptedRun run("7\n");
  Session& s = run.session;
  // The first start looks for unsaved work of an earlier session; there is none.
  ASSERT_EQ(start_module(s, run.console), Step::recovery_offer);
  ASSERT_EQ(offer_recovery_copy(s, run.console), Step::module_screen);
  ASSERT_EQ(s.current.inflation_rate, 5);
  s.current.inflation_rate = 9;  // an edit that was never saved
  s.ctl.printer_type = PrinterType::laser;  // a control value changed in memory
  ASSERT_EQ(run_options_menu(s, run.console), Step::resume_start_up);
  ASSERT_EQ(resume_start_up(s, run.console), Step::module_screen);
  EXPECT_EQ(s.current.inflation_rate, 5);
  EXPECT_EQ(s.ctl.printer_type, PrinterType::regular);
  EXPECT_NE(run.screen_stream.str().find("GETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN"), std::string::npos);
}

}  // namespace
