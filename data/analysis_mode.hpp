#pragma once

#include "data/session.hpp"

// The column layout (state.compare_columns) is the analysis mode as the
// screens and pages last saw it. It follows a known mode; an unknown mode
// keeps the layout it finds.
void follow_analysis_mode(Session& s);

// Sets the mode and the layout with it.
void set_analysis_mode(Session& s, AnalysisMode mode);

// The mode the layout stands for, as the help module is told it.
AnalysisMode analysis_mode_of_layout(const Session& s);

// True when the screens and pages show CURRENT, PROPOSED and CHANGE.
inline bool compare_layout(const Session& s) { return s.state.compare_columns; }

// Edit menu item 4: current mode becomes current-vs-proposed mode, any other
// mode becomes current mode, and the column layout follows. Nothing else
// changes: no column is copied, nothing is recomputed and no file is written,
// so the new mode reaches the control file only with its next write.
void toggle_analysis_mode(Session& s);
