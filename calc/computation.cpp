#include "calc/computation.hpp"

#include "calc/income_requirement.hpp"
#include "calc/income_sources.hpp"
#include "calc/unchanged_figures.hpp"
#include "console/screen_frames.hpp"

void run_computation(Session& s, Console& console, ComputingNotice notice) {
  if (notice == ComputingNotice::shown) show_wait_notice(console, "COMPUTING - WAIT FOR NEW SCREEN");
  compute_figures(s);
}

void compute_figures(Session& s) {
  compute_unless_unchanged(s, s.last_computation, [](Session& figures) {
    if (!column_is_averaged(figures.current) && !column_is_averaged(figures.proposed)) {
      // The plain projection goes on through the sources and the funding.
      project_income_requirement(figures, Projection::whole);
      return;
    }
    project_averaged_income_requirement(figures);
    compute_income_sources(figures);
  });
}
