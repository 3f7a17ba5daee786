#include "flow/control_file.hpp"

#include <cmath>
#include <string>

#include "data/record_file.hpp"

namespace {

struct ControlField {
  std::size_t offset;
  std::size_t width;
  float ControlValues::*value;
};

constexpr ControlField control_layout[] = {
    {0, 2, &ControlValues::entry_mode},
    {2, 2, &ControlValues::auto_presentation},
    {4, 2, &ControlValues::module_number},
    {6, 2, &ControlValues::analysis_mode},
    {8, 5, &ControlValues::presentation_step},
    {13, 2, &ControlValues::partial_load},
    {15, 2, &ControlValues::run_mode},
    {17, 4, &ControlValues::module_request},
    {21, 4, &ControlValues::value_9},
    {25, 2, &ControlValues::printer_type},
};

int to_int16(float value) {
  double rounded = std::nearbyint(double(value));  // the default mode rounds halves to even
  if (!(rounded >= -32768.0)) return -32768;         // NaN lands here too
  if (rounded > 32767.0) return 32767;
  return int(rounded);
}

}  // namespace

void read_control_file(ControlValues& ctl) {
  const std::string record = read_record(control_file_name, control_record_length);
  for (const auto& field : control_layout) ctl.*field.value = float(get_int16(record, field.offset));
}

void write_control_file(const ControlValues& ctl) {
  std::string record(control_record_length, ' ');
  for (const auto& field : control_layout) put_int16(record, field.offset, field.width, to_int16(ctl.*field.value));
  write_record(control_file_name, record);
}
