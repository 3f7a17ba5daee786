#include "calc/computation.hpp"

#include "calc/income_requirement.hpp"
#include "calc/income_sources.hpp"
#include "console/screen_frames.hpp"

void run_computation(Session& s, Console& console, bool show_notice) {
  if (show_notice) show_wait_notice(console, "COMPUTING - WAIT FOR NEW SCREEN");
  if (!column_is_averaged(s.current) && !column_is_averaged(s.proposed)) {
    // The plain projection goes on through the sources and the funding.
    project_income_requirement(s, false);
    return;
  }
  project_averaged_income_requirement(s);
  compute_income_sources(s);
}
