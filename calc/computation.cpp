#include "calc/computation.hpp"

#include "calc/income_requirement.hpp"
#include "calc/income_sources.hpp"
#include "console/screen_frames.hpp"

void run_computation(Session& s, Console& console, ComputingNotice notice) {
  if (notice == ComputingNotice::shown) show_wait_notice(console, "COMPUTING - WAIT FOR NEW SCREEN");
  if (!column_is_averaged(s.current) && !column_is_averaged(s.proposed)) {
    // The plain projection goes on through the sources and the funding.
    project_income_requirement(s, Projection::whole);
    return;
  }
  project_averaged_income_requirement(s);
  compute_income_sources(s);
}
