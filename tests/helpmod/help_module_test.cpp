/*
 * Runs the help module on scripted keyboard input against a control file written before each call,
 * then checks the captured screens, the printer's bytes and the state the module keeps. The
 * request in that file picks the path: a questionnaire request leads to the print set-up screen,
 * the other requests to the help menus.
 */
#include "helpmod/help_module.hpp"

#include <gtest/gtest.h>

#include "flow/control_file.hpp"
#include "support/mode_names.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

void write_request(ModuleRequest request, float printer_type) {
  ControlValues ctl;
  ctl.run_mode = RunMode::regular;
  ctl.analysis_mode = AnalysisMode::current;
  ctl.module_request = request;
  ctl.printer_type = printer_type_numbered(printer_type);
  ctl.value_9 = 9;
  write_control_file(ctl);
}

const std::string returning_notice =
    "\n\n\n-----  RETURNING TO RETIREMENT PLANNING MODULE, WAIT FOR NEW SCREEN  -----\n";

TEST(HelpModule, ReadsTheControlFileAtEveryCallAndNeverWritesIt) {
  ScratchDir dir;
  // One answer of 1 for each call: it cancels the print at the set-up screen, so the printer gets
  // nothing.
  ScriptedRun run("1\n1\n");
  HelpModuleState& help = run.session.help_module;
  // Both calls share one session, so the second printer type can show up only if the control file
  // is read again.
  for (float printer_type : {0.0f, 1.0f}) {
    write_request(ModuleRequest::questionnaire, printer_type);
    const std::string control_bytes = file_bytes("OPNS.CTR");
    run_help_module(help, run.console);
    EXPECT_EQ(help.ctl.printer_type, printer_type_numbered(printer_type));
    EXPECT_EQ(help.ctl.value_9, 9);
    EXPECT_EQ(file_bytes("OPNS.CTR"), control_bytes);
  }
  const auto screens = run.screens();
  // After the screen at index 0, each call adds a set-up screen and a return notice, which puts
  // the set-up screens at 1 and 3.
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_EQ(lines_of(screens[1])[6], "        PRINTER SET-UP FOR:  REGULAR PRINTER");
  EXPECT_EQ(lines_of(screens[3])[6], "        PRINTER SET-UP FOR:  LASER PRINTER");
  EXPECT_EQ(run.printer.bytes(), "");
}

TEST(HelpModule, AnyOtherRequestOpensTheHelpMenus) {
  for (ModuleRequest request : {ModuleRequest::help, ModuleRequest::returning, ModuleRequest::none}) {
    ScratchDir dir;
    write_request(request, 0);
    ScriptedRun run("\n");  // Return leaves the help/training menu
    run_help_module(run.session.help_module, run.console);
    EXPECT_EQ(run.screen_stream.str().find("QUESTIONNAIRE PRINT MODULE"), std::string::npos) << request;
    EXPECT_EQ(run.screens().back(), returning_notice) << request;
    EXPECT_EQ(run.printer.bytes(), "") << request;
  }
}

}  // namespace
