#include "data/data_files.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/column_figures.hpp"
#include "calc/computation.hpp"
#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/screen_frames.hpp"
#include "data/data_records.hpp"
#include "data/record_file.hpp"

namespace {

// File numbers within a set, counted from its first file (RET1 or RET6).
constexpr int assumptions_file = 0;
constexpr int ages_file = 1;
constexpr int contributions_file = 2;
constexpr int funding_file = 3;
constexpr int balances_file = 4;

bool working_copy_requested(const Session& s) {
  return s.ctl.module_request == ModuleRequest::questionnaire || s.ctl.module_request == ModuleRequest::help;
}

// Under a fault met once every file of a set held its new record: only the
// disk's confirmation is missing.
constexpr const char* unconfirmed_save_note = "THE FILES HOLD THE NEW DATA, BUT THE DISK DID NOT CONFIRM IT";

// Flushes the renames of a whole set, which have all taken place by now.
void finish_set(RecordSetFlush& flush) {
  try {
    flush.finish();
  } catch (const FatalFault& fault) {
    throw fault.with_note(unconfirmed_save_note);
  }
}

// A fault from below carries no place yet; name the file operation that met it.
template <typename Operation>
FileOutcome placed(const char* place, Operation operation) {
  try {
    return operation();
  } catch (const FatalFault& fault) {
    throw fault.at_if_unplaced(place);
  }
}

// "RET2.DAT RET3.DAT": the files of a set, by their numbers within it.
std::string file_names(const std::vector<int>& files, int first) {
  std::string names;
  for (int file : files) {
    if (!names.empty()) names += ' ';
    names += data_file_name(first + file);
  }
  return names;
}

// The first three files, the marker test, then the last two: a marked
// client's assumptions and balances on disk stay as they were. A file that
// may not be written stops the save before any is; a fault after the first
// file tells which files took the new records and which were not written,
// for the adviser to see.
FileOutcome write_set(const Session& s, int first) {
  const std::vector<int> order = {ages_file, contributions_file, funding_file, assumptions_file, balances_file};
  const bool marked = s.client.current_age == age_marker;
  const std::size_t to_write = marked ? 3 : order.size();
  for (std::size_t i = 0; i < to_write; ++i) check_record_writable(data_file_name(first + order[i]));
  for (std::size_t done = 0; done < to_write; ++done) {
    // The files that hold the new records when a fault stops the save: those
    // before it, and the one it stopped at when only its flush failed.
    std::size_t new_files = done;
    try {
      try {
        write_data_file(s, first + order[done]);
      } catch (const UnconfirmedRecord& fault) {
        new_files = done + 1;
        throw FatalFault(fault);
      }
    } catch (const FatalFault& fault) {
      if (new_files == 0) throw;
      if (new_files == to_write) throw fault.with_note(unconfirmed_save_note);
      const std::vector<int> saved(order.begin(), order.begin() + std::ptrdiff_t(new_files));
      const std::vector<int> not_saved(order.begin() + std::ptrdiff_t(new_files),
                                       order.begin() + std::ptrdiff_t(to_write));
      throw fault.with_note("THE SAVE STOPPED PART-WAY. SAVED: " + file_names(saved, first))
          .with_note("NOT SAVED: " + file_names(not_saved, first));
    }
  }
  return marked ? FileOutcome::leave_module : FileOutcome::carry_on;
}

}  // namespace

FileOutcome load_analysis(Session& s, Console& console) {
  return placed("load_analysis", [&] {
    show_wait_notice(console, "GETTING DATA FROM DATA FILES - WAIT FOR NEW SCREEN");
    // On the screen before the files are read, not after.
    console.flush();
    const int first = working_copy_requested(s) ? working_copy_first_file : saved_set_first_file;
    const bool marked_before_load =
        s.ctl.entry_mode == EntryMode::assumptions_supplied && s.client.current_age == age_marker;

    read_data_file(s, first + assumptions_file);
    if (!marked_before_load) {
      s.current.after_tax_rate = after_tax(s.current.tax_bracket, s.current.before_tax_yield);
      s.proposed.after_tax_rate = after_tax(s.proposed.tax_bracket, s.proposed.before_tax_yield);
    }
    read_data_file(s, first + ages_file);
    if (s.ctl.entry_mode == EntryMode::assumptions_supplied && s.client.current_age == age_marker)
      return FileOutcome::leave_module;
    // A partial load keeps the other fields and the results as they are in memory.
    if (s.ctl.partial_load == LoadExtent::partial) return FileOutcome::carry_on;

    read_data_file(s, first + contributions_file);
    read_data_file(s, first + balances_file);
    run_computation(s, console, ComputingNotice::shown);
    // The stored funding results have the last word over the computed ones.
    read_data_file(s, first + funding_file);
    return FileOutcome::carry_on;
  });
}

FileOutcome save_analysis(Session& s, Console& console) {
  return placed("save_analysis", [&] {
    show_wait_notice(console, "SAVING DATA TO DATA FILES - WAIT FOR NEW SCREEN");
    // On the screen before the files are written, not after.
    console.flush();
    RecordSetFlush one_directory_flush;
    const FileOutcome outcome = write_set(s, saved_set_first_file);
    finish_set(one_directory_flush);
    return outcome;
  });
}

FileOutcome save_working_copy(Session& s) {
  if (demonstration_mode(s)) return FileOutcome::carry_on;
  return placed("save_working_copy", [&] {
    RecordSetFlush one_directory_flush;
    const FileOutcome outcome = write_set(s, working_copy_first_file);
    finish_set(one_directory_flush);
    return outcome;
  });
}
