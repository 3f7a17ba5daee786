#pragma once

#include <cstdio>
#include <iosfwd>
#include <string>

// One typed line, taken as std::getline takes it: up to a "\n", which is
// dropped, or to the end of a last line without one; false at the end of
// input with nothing read. Only the first longest_typed_line bytes
// (console/typed_keys.hpp) are kept, so that a line of any length from a
// file or a pipe is read in bounded memory; `cut` tells that there were
// more. From stdin itself, or from a stream, which is left failed at the end.
bool read_typed_line(std::FILE* file, std::string& line, bool& cut);
bool read_typed_line(std::istream& stream, std::string& line, bool& cut);

// Backspace and delete edit the line as the terminal's line editing would.
void edit_typed_line(std::string& line);
