#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/session.hpp"

// The five record layouts of the data files. The saved set RET1.DAT-RET5.DAT
// and the working copy RET6.DAT-RET10.DAT share them: RET6 is laid out like
// RET1, RET7 like RET2, and so on.
inline constexpr int saved_set_first_file = 1;
inline constexpr int working_copy_first_file = 6;
inline constexpr int files_per_set = 5;

// "RET1.DAT" ... "RET10.DAT".
std::string data_file_name(int file_number);
// 44, 108, 84, 80 or 60 bytes.
std::size_t data_record_length(int file_number);

// Sets every field the file holds from its record (an absent file is created
// empty, missing bytes read as zeros). Fields of other files are untouched.
void read_data_file(Session& s, int file_number);
// The same from a record already read (data_record_length(file_number)
// bytes), for a reader that reaches the files its own way.
void decode_data_record(Session& s, int file_number, const char* record);
// Writes the file's fields from the record in memory; reserved bytes are zero.
void write_data_file(const Session& s, int file_number);

// The same record as bytes, without a file: what write_data_file writes, and
// the fields set from such bytes as read_data_file sets them (missing bytes
// read as zeros). For a copy of the record kept in a file of another layout.
std::string data_record(const Session& s, int file_number);
void take_data_record(Session& s, int file_number, std::string_view record);
