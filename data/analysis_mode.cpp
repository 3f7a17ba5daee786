#include "data/analysis_mode.hpp"

void toggle_analysis_mode(Session& s) {
  if (s.ctl.analysis_mode == 1) {
    s.ctl.analysis_mode = 2;
    s.state.compare_columns = 1;
  } else {
    s.ctl.analysis_mode = 1;
    s.state.compare_columns = 0;
  }
}
