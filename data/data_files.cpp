#include "data/data_files.hpp"

FileOutcome load_analysis(Session&, Console&) { return FileOutcome::carry_on; }
FileOutcome save_analysis(Session&, Console&) { return FileOutcome::carry_on; }
FileOutcome save_working_copy(Session&) { return FileOutcome::carry_on; }
