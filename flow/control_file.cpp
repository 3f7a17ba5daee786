#include "flow/control_file.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "data/record_file.hpp"

namespace {

int to_int16(float value) {
  double rounded = std::nearbyint(double(value));  // the default mode rounds halves to even
  if (!(rounded >= -32768.0)) return -32768;       // NaN lands here too
  if (rounded > 32767.0) return 32767;
  return int(rounded);
}

// A mode is held as the file's 16-bit value, so it goes back as it came.
template <class Mode>
requires std::is_enum_v<Mode>
int to_int16(Mode mode) { return int(static_cast<std::underlying_type_t<Mode>>(mode)); }

void take_int16(float& field, int value) { field = float(value); }

template <class Mode>
requires std::is_enum_v<Mode>
void take_int16(Mode& field, int value) { field = Mode(std::int16_t(value)); }

struct ControlField {
  std::size_t offset;
  std::size_t width;
  int (*stored)(const ControlValues&);
  void (*take)(ControlValues&, int);
};

template <auto member>
constexpr ControlField field(std::size_t offset, std::size_t width) {
  return {offset, width, [](const ControlValues& ctl) { return to_int16(ctl.*member); },
          [](ControlValues& ctl, int value) { take_int16(ctl.*member, value); }};
}

constexpr ControlField control_layout[] = {
    field<&ControlValues::entry_mode>(0, 2),        field<&ControlValues::auto_presentation>(2, 2),
    field<&ControlValues::module_number>(4, 2),     field<&ControlValues::analysis_mode>(6, 2),
    field<&ControlValues::presentation_step>(8, 5), field<&ControlValues::partial_load>(13, 2),
    field<&ControlValues::run_mode>(15, 2),         field<&ControlValues::module_request>(17, 4),
    field<&ControlValues::value_9>(21, 4),          field<&ControlValues::printer_type>(25, 2),
};

using ControlRecord = std::array<char, control_record_length>;

}  // namespace

void decode_control_record(ControlValues& ctl, const char* record) {
  // Unrolled over the constant table, so that each field's setter is known
  // when compiling and is put in line rather than called through a pointer.
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    (control_layout[i].take(ctl, int16_at(record + control_layout[i].offset)), ...);
  }(std::make_index_sequence<std::size(control_layout)>{});
}

void read_control_file(ControlValues& ctl) {
  // On the stack: the file is read on every reload of a client.
  ControlRecord record;
  read_record(control_file_name, record);
  decode_control_record(ctl, record.data());
}

bool read_control_file_if_there(ControlValues& ctl) {
  ControlRecord record;
  if (!read_record_if_there(control_file_name, record)) return false;
  decode_control_record(ctl, record.data());
  return true;
}

void write_control_file(const ControlValues& ctl) {
  std::string record(control_record_length, ' ');
  for (const auto& field : control_layout) put_int16(record, field.offset, field.width, field.stored(ctl));
  write_record(control_file_name, record);
}
