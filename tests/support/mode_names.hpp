#pragma once

#include <ostream>

#include "data/control_values.hpp"

// A failing case names a mode by the number the control file holds.
inline std::ostream& operator<<(std::ostream& out, AnalysisMode mode) { return out << int(mode); }
inline std::ostream& operator<<(std::ostream& out, RunMode mode) { return out << int(mode); }
inline std::ostream& operator<<(std::ostream& out, ModuleRequest request) { return out << int(request); }
inline std::ostream& operator<<(std::ostream& out, EntryMode mode) { return out << int(mode); }
inline std::ostream& operator<<(std::ostream& out, Presentation presentation) { return out << int(presentation); }
inline std::ostream& operator<<(std::ostream& out, PrinterType printer) { return out << int(printer); }
inline std::ostream& operator<<(std::ostream& out, LoadExtent extent) { return out << int(extent); }

// Tables of cases give a mode by the number the control file holds, odd
// numbers among them.
inline AnalysisMode analysis_mode_numbered(double value) { return AnalysisMode(std::int16_t(value)); }
inline RunMode run_mode_numbered(double value) { return RunMode(std::int16_t(value)); }
inline ModuleRequest module_request_numbered(double value) { return ModuleRequest(std::int16_t(value)); }
inline EntryMode entry_mode_numbered(double value) { return EntryMode(std::int16_t(value)); }
inline Presentation presentation_numbered(double value) { return Presentation(std::int16_t(value)); }
inline PrinterType printer_type_numbered(double value) { return PrinterType(std::int16_t(value)); }
inline LoadExtent load_extent_numbered(double value) { return LoadExtent(std::int16_t(value)); }
