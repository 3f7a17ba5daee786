// A whole session driven in-process: arbitrary control and data files, then
// arbitrary answer lines until the input ends. A fatal-fault report of a
// device or file is a normal end; a fault of the program itself (reported as
// "Internal error"), a crash, a sanitizer report, a hang or a NaN or infinity
// on the printer is a finding. The screen echoes what was typed, so a typed
// "nan" may stand there; a number the program shows goes through the same
// routines as the printer's, which refuse a non-finite value loudly.
#include <sstream>

#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "data/data_records.hpp"
#include "data/session.hpp"
#include "flow/control_file.hpp"
#include "flow/steps.hpp"
#include "fuzz/fuzz_support.hpp"
#include "support/scratch_dir.hpp"

namespace {

void remove_files_of_last_run() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch_directory();
  remove_files_of_last_run();
  FuzzBytes bytes{data, size};
  // The first byte chooses the run and analysis modes so that every
  // combination is reached often; the control file's other values and the
  // data files follow, each with its own length byte.
  const std::uint8_t modes = std::uint8_t(bytes.take(1).c_str()[0]);
  std::string control = bytes.take(std::uint8_t(bytes.take(1).c_str()[0]));
  control.resize(control_record_length, '\0');
  control[15] = char((modes & 1) ? 4 : 0);   // regular or demonstration run
  control[16] = 0;
  control[6] = char((modes & 2) ? 2 : 1);    // current or current-vs-proposed
  control[7] = 0;
  write_file(control_file_name, control);
  for (int file = 1; file <= 10; ++file) {
    const std::uint8_t length = std::uint8_t(bytes.take(1).c_str()[0]);
    if (length != 0) write_file(data_file_name(file), bytes.take(length));
  }

  std::istringstream keyboard(bytes.rest());
  std::ostringstream screen;
  StringPrinter printer;
  Console console({keyboard, screen, false, false}, printer);
  Session s;
  try {
    run_module(s, console);
  } catch (const FatalFault& fault) {
    // "Input past end" most often.
    if (fault.text().rfind("Internal error", 0) == 0) finding(fault.report_line().c_str());
  }
  if (shows_non_finite(printer.bytes())) finding("a NaN or an infinity reached the printer");
  return 0;
}
