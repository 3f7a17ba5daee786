#pragma once

#include "data/session.hpp"

// Edit menu item 4: current mode becomes current-vs-proposed mode, any other
// mode becomes current mode, and the column flag follows. Nothing else
// changes: no column is copied, nothing is recomputed and no file is written,
// so the new mode reaches the control file only with its next write.
void toggle_analysis_mode(Session& s);
