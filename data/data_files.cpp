#include "data/data_files.hpp"

#include <string_view>

#include "calc/computation.hpp"
#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/screen_frames.hpp"
#include "data/data_records.hpp"
#include "data/record_file.hpp"
#include "data/stored_number.hpp"

namespace {

// File numbers within a set, counted from its first file (RET1 or RET6).
constexpr int assumptions_file = 0;
constexpr int ages_file = 1;
constexpr int contributions_file = 2;
constexpr int funding_file = 3;
constexpr int balances_file = 4;

// A stored current age of 99 marks a client whose data must not be worked
// with: loading leaves the module, saving stops after the first three files.
constexpr float age_marker = 99;

bool working_copy_requested(const Session& s) {
  return s.ctl.module_request == 1 || s.ctl.module_request == 2;
}

float after_tax(float tax_bracket, float before_tax_yield) {
  return stored((1.0 - double(tax_bracket) / 100.0) * double(before_tax_yield));
}

// A fault from below carries no place yet; name the file operation that met it.
template <typename Operation>
FileOutcome placed(const char* place, Operation operation) {
  try {
    return operation();
  } catch (const FatalFault& fault) {
    if (!fault.place().empty()) throw;
    throw fault.at(place);
  }
}

// The first three files, the marker test, then the last two: a marked
// client's assumptions and balances on disk stay as they were.
FileOutcome write_set(const Session& s, int first) {
  write_data_file(s, first + ages_file);
  write_data_file(s, first + contributions_file);
  write_data_file(s, first + funding_file);
  if (s.client.current_age == age_marker) return FileOutcome::leave_module;
  write_data_file(s, first + assumptions_file);
  write_data_file(s, first + balances_file);
  return FileOutcome::carry_on;
}

}  // namespace

FileOutcome load_analysis(Session& s, Console& console) {
  return placed("load_analysis", [&] {
    show_wait_notice(console, "GETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN");
    const int first = working_copy_requested(s) ? working_copy_first_file : saved_set_first_file;
    const bool marked_before_load = s.ctl.entry_mode == 1 && s.client.current_age == age_marker;

    read_data_file(s, first + assumptions_file);
    if (!marked_before_load) {
      s.current.after_tax_rate = after_tax(s.current.tax_bracket, s.current.before_tax_yield);
      s.proposed.after_tax_rate = after_tax(s.proposed.tax_bracket, s.proposed.before_tax_yield);
    }
    read_data_file(s, first + ages_file);
    if (s.ctl.entry_mode == 1 && s.client.current_age == age_marker) return FileOutcome::leave_module;
    // A partial load keeps the other fields and the results as they are in memory.
    if (s.ctl.partial_load == 1) return FileOutcome::carry_on;

    read_data_file(s, first + contributions_file);
    read_data_file(s, first + balances_file);
    run_computation(s, console, true);
    // The stored funding results have the last word over the computed ones.
    read_data_file(s, first + funding_file);
    return FileOutcome::carry_on;
  });
}

FileOutcome save_analysis(Session& s, Console& console) {
  return placed("save_analysis", [&] {
    show_wait_notice(console, "SAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN");
    RecordSetFlush one_directory_flush;
    const FileOutcome outcome = write_set(s, saved_set_first_file);
    one_directory_flush.finish();
    return outcome;
  });
}

FileOutcome save_working_copy(Session& s) {
  if (demonstration_mode(s)) return FileOutcome::carry_on;
  return placed("save_working_copy", [&] {
    RecordSetFlush one_directory_flush;
    const FileOutcome outcome = write_set(s, working_copy_first_file);
    one_directory_flush.finish();
    return outcome;
  });
}
