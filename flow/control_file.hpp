#pragma once

#include "data/session.hpp"

// OPNS.CTR, the channel between the package's menu program, this module and
// the help module: one record of 27 bytes, ten signed 16-bit little-endian
// integers, each field padded with spaces beyond its first two bytes.
inline constexpr const char* control_file_name = "OPNS.CTR";
inline constexpr std::size_t control_record_length = 27;

// Sets the ten values from the file (created empty when absent; a short file
// reads zeros, so a new file means demonstration mode).
void read_control_file(ControlValues& ctl);
// The same where the file is there; false, with nothing made and `ctl` as it
// was, where it is not.
bool read_control_file_if_there(ControlValues& ctl);
// The values from a record already read (control_record_length bytes).
void decode_control_record(ControlValues& ctl, const char* record);
// Writes the ten values, each rounded to the nearest integer (halves to even).
void write_control_file(const ControlValues& ctl);
