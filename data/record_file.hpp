#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Files of one fixed-length record (record 1 at byte 0) in the current
// directory: the control file and the ten data files.

// Reads record 1. An absent file is created empty first; the bytes a short
// file lacks read as zeros, and the bytes after the record are ignored.
// Anything but a plain file (a directory, a FIFO, a device) is refused.
// Faults throw FatalFault, naming the cause and the file.
std::string read_record(const std::string& name, std::size_t length);

// Puts `record` at the start of the file; the bytes a longer file holds
// after it stay. A symbolic link is written through to the file it points
// to. The record normally goes to a temporary file beside that file, which
// is then renamed over it, so a crash, a kill or a full disk in the middle
// leaves either the old record or the new one, never a torn file; the new
// file keeps the old one's permissions and owner. Where that cannot be done
// (a directory that takes no new files, a file of another owner, a file
// with a second name) the record is written in place: one write of the
// whole record, then a flush to the disk. A write-protected file is refused
// rather than replaced. Faults throw FatalFault.
void write_record(const std::string& name, std::string_view record);

// Little-endian fields of a record, padded with spaces to their width. Floats
// are IEEE single precision; a NaN or an infinity is neither written nor read
// (NaN becomes 0, an infinity the largest single value of its sign).
void put_int16(std::string& record, std::size_t offset, std::size_t width, int value);
int get_int16(const std::string& record, std::size_t offset);
void put_float(std::string& record, std::size_t offset, std::size_t width, float value);
float get_float(const std::string& record, std::size_t offset);
