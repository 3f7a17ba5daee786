#pragma once

#include <ostream>

#include "data/control_values.hpp"

// A failing case names a mode by the number the control file holds.
inline std::ostream& operator<<(std::ostream& out, AnalysisMode mode) { return out << int(mode); }
inline std::ostream& operator<<(std::ostream& out, RunMode mode) { return out << int(mode); }
inline std::ostream& operator<<(std::ostream& out, ModuleRequest request) { return out << int(request); }

// Tables of cases give a mode by the number the control file holds, odd
// numbers among them.
inline AnalysisMode analysis_mode_numbered(double value) { return AnalysisMode(std::int16_t(value)); }
inline RunMode run_mode_numbered(double value) { return RunMode(std::int16_t(value)); }
inline ModuleRequest module_request_numbered(double value) { return ModuleRequest(std::int16_t(value)); }
