/*
 * Keeps the column layout flag in step with the analysis mode: toggling goes through
 * set_analysis_mode(), which stores the mode and then has follow_analysis_mode() derive the flag.
 */
#include "data/analysis_mode.hpp"

void follow_analysis_mode(Session& s) {
  if (s.ctl.analysis_mode == AnalysisMode::current) s.state.compare_columns = false;
  if (s.ctl.analysis_mode == AnalysisMode::compare) s.state.compare_columns = true;
}

void set_analysis_mode(Session& s, AnalysisMode mode) {
  s.ctl.analysis_mode = mode;
  // Must come after the assignment: it reads the mode back from the session.
  follow_analysis_mode(s);
}

AnalysisMode analysis_mode_of_layout(const Session& s) {
  return s.state.compare_columns ? AnalysisMode::compare : AnalysisMode::current;
}

void toggle_analysis_mode(Session& s) {
  set_analysis_mode(s, current_mode(s) ? AnalysisMode::compare : AnalysisMode::current);
}
