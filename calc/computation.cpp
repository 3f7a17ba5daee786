#include "calc/computation.hpp"

#include "calc/income_requirement.hpp"
#include "calc/income_sources.hpp"
#include "console/console.hpp"

void run_computation(Session& s, Console& console, bool show_notice) {
  if (show_notice) {
    console.clear_screen();
    for (int i = 0; i < 3; ++i) console.print_text("", true);
    console.print_text("COMPUTING - WAIT FOR NEW SCREEN", true);
  }
  if (!column_is_averaged(s.current) && !column_is_averaged(s.proposed)) {
    // The plain projection goes on through the sources and the funding.
    project_income_requirement(s, false);
    return;
  }
  project_averaged_income_requirement(s);
  compute_income_sources(s);
}
