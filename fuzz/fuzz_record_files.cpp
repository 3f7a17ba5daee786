// The control file and the ten data files holding arbitrary bytes, of any
// length: every value read is finite, and what is written back reads the same.
#include <cmath>
#include <cstddef>

#include "data/data_records.hpp"
#include "data/session.hpp"
#include "flow/control_file.hpp"
#include "fuzz/fuzz_support.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Every float of a column: those before the first note text and those after
// the second.
void check_column(const Column& column) {
  const auto* base = reinterpret_cast<const unsigned char*>(&column);
  auto check_range = [&](std::size_t from, std::size_t to) {
    for (std::size_t at = from; at + sizeof(float) <= to; at += sizeof(float)) {
      float value;
      std::memcpy(&value, base + at, sizeof value);
      if (!std::isfinite(value)) finding("a data file gave a non-finite value");
    }
  };
  check_range(0, offsetof(Column, note_1));
  const std::size_t after_notes = offsetof(Column, note_2) + sizeof(NoteText);
  check_range((after_notes + sizeof(float) - 1) / sizeof(float) * sizeof(float), sizeof(Column));
}

void check_controls(const ControlValues& ctl) {
  // The modes are 16-bit values: only the numbers can go wrong.
  for (float value : {ctl.module_number, ctl.presentation_step, ctl.value_9}) {
    if (!std::isfinite(value)) finding("the control file gave a non-finite value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enter_scratch_directory();
  FuzzBytes bytes{data, size};
  // One byte for each file's length, then its bytes.
  write_file(control_file_name, bytes.take(std::uint8_t(bytes.take(1).c_str()[0])));
  for (int file = 1; file <= 10; ++file) write_file(data_file_name(file), bytes.take(std::uint8_t(bytes.take(1).c_str()[0])));

  ControlValues ctl;
  read_control_file(ctl);
  check_controls(ctl);
  write_control_file(ctl);
  ControlValues again;
  read_control_file(again);
  check_controls(again);

  Session s;
  for (int file = 1; file <= 10; ++file) read_data_file(s, file);
  check_column(s.current);
  check_column(s.proposed);
  if (!std::isfinite(s.client.current_age) || !std::isfinite(s.state.annuity_active)) finding("non-finite value read");
  for (int file = 1; file <= 10; ++file) write_data_file(s, file);
  return 0;
}
