// The questionnaire as its PDF copy gets it: each page's bytes as the print
// sent them, and the mark of a sample where the demonstration's values are
// noted.
#include "helpmod/questionnaire_copy.hpp"

#include <gtest/gtest.h>

#include "flow/control_file.hpp"
#include "helpmod/help_module.hpp"
#include "helpmod/questionnaire_expected.hpp"
#include "support/mode_names.hpp"
#include "support/scratch_dir.hpp"
#include "support/scripted_run.hpp"

namespace {

// Joins expected lines as the printer stream carries them, with CR LF after each one, the empty
// and the last included: the lines "a" and "" become "a", CR LF, CR LF.
std::string printed_bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(QuestionnaireCopy, EachPageAsPrintedAndTheSampleMarked) {
  struct Case {
    std::string name;
    float run_mode, analysis_mode, printer_type;
    bool sample;
  };
  // The sample mark needs both modes. The second case also runs in the demonstration, but analysis
  // mode 1 prints it blank, so it stays unmarked; analysis mode 2 notes the values.
  const Case cases[] = {
      {"blank, regular printer", 4, 1, 0, false},
      {"blank in a demonstration, laser printer", 0, 1, 1, false},
      {"the sample's data noted", 0, 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    ControlValues ctl;
    ctl.run_mode = run_mode_numbered(c.run_mode);
    ctl.analysis_mode = analysis_mode_numbered(c.analysis_mode);
    ctl.printer_type = printer_type_numbered(c.printer_type);
    ctl.module_request = ModuleRequest::questionnaire;
    write_control_file(ctl);
    // The first Return prints page 1, the second answers the prompt before page 2.
    ScriptedRun run("\n\n");
    run_help_module(run.session.help_module, run.console);

    // Built from the state the run leaves behind, so it has to come after the run.
    const Printout printout = questionnaire_printout(run.session.help_module);
    EXPECT_EQ(printout.kind, PrintoutKind::questionnaire);
    EXPECT_EQ(printout.sample, c.sample);
    EXPECT_TRUE(printout.columns.empty());
    PrintedVariant variant;
    variant.laser = c.printer_type == 1;
    variant.noted = c.analysis_mode == 2;
    // True for this table because its one noted case is a demonstration; a noted case in regular
    // mode would keep the plain heading.
    variant.demonstration_heading = variant.noted;
    if (variant.noted) variant.values = sample_client_values();
    // Ends the test on a wrong count, since the next lines index both pages.
    ASSERT_EQ(printout.pages.size(), 2u);
    EXPECT_EQ(printout.pages[0], printed_bytes(expected_page(1, variant)));
    EXPECT_EQ(printout.pages[1], printed_bytes(expected_page(2, variant)));
    // The printer got the same bytes, page after page.
    EXPECT_EQ(run.printer.bytes(), printout.pages[0] + printout.pages[1]);
  }
}

}  // namespace
