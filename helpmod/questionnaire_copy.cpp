#include "helpmod/questionnaire_copy.hpp"

#include "console/console.hpp"
#include "console/printer_target.hpp"
#include "helpmod/questionnaire_print.hpp"

namespace {

std::string printed_page(const HelpModuleState& help, int page) {
  StringPrinter paper;
  {
    PrinterTarget printer(paper);
    print_questionnaire_page(help, page, printer);
    printer.send_held();
  }
  return paper.bytes();
}

}  // namespace

Printout questionnaire_printout(const HelpModuleState& help) {
  // The sample client's data are noted outside the package's regular mode,
  // where page 1 is headed as the demonstration version.
  const bool sample = help.ctl.analysis_mode == AnalysisMode::compare && !titled_client_run(help.ctl.run_mode);
  return {PrintoutKind::questionnaire, sample, {}, {printed_page(help, 1), printed_page(help, 2)}, {}};
}

void copy_questionnaire(const HelpModuleState& help, Console& console) {
  if (!printout_copies_wanted(console)) return;
  make_printout_copy(console, questionnaire_printout(help));
}
