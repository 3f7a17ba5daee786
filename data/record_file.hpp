#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Files of one fixed-length record (record 1 at byte 0) in the current
// directory: the control file and the ten data files.

// Reads record 1. An absent file is created empty first; the bytes a short
// file lacks read as zeros. Other faults throw FatalFault.
std::string read_record(const std::string& name, std::size_t length);

// Replaces the file's contents with `record`. The record goes to a temporary
// file beside it that is then renamed over the old one, so a crash, a kill or
// a full disk in the middle leaves either the old record or the new one,
// never a torn file. The new file keeps the old one's permissions, and a
// write-protected file is refused rather than replaced. Faults throw FatalFault.
void write_record(const std::string& name, std::string_view record);

// Throws the FatalFault that names a failed file operation's errno.
[[noreturn]] void throw_file_fault(int error);

// Little-endian fields of a record, padded with spaces to their width. Floats
// are IEEE single precision; a NaN or an infinity is neither written nor read
// (NaN becomes 0, an infinity the largest single value of its sign).
void put_int16(std::string& record, std::size_t offset, std::size_t width, int value);
int get_int16(const std::string& record, std::size_t offset);
void put_float(std::string& record, std::size_t offset, std::size_t width, float value);
float get_float(const std::string& record, std::size_t offset);
