#pragma once

// Typed lines as they come from a file, a pipe or a terminal in its own
// line mode. Inline: the console reads one for every answer.

#include <cstddef>
#include <cstdio>
#include <istream>
#include <streambuf>
#include <string>

#include "console/typed_keys.hpp"

// Backspace and delete edit the line as the terminal's line editing would.
inline void edit_typed_line(std::string& line) {
  std::size_t kept = 0;
  for (char c : line) {
    if (c == '\b' || c == '\x7f') {
      if (kept > 0) --kept;
    } else {
      line[kept++] = c;
    }
  }
  line.resize(kept);
}

// Both readings, byte by byte from where the bytes come.
template <typename NextByte>
bool read_bounded_line(NextByte next_byte, std::string& line, bool& cut) {
  line.clear();
  cut = false;
  bool read_any = false;
  for (int c; (c = next_byte()) != EOF;) {
    read_any = true;
    if (c == '\n') return true;
    if (line.size() < longest_typed_line)
      line.push_back(char(c));
    else if (c == '\r' && line.size() == longest_typed_line)
      line.push_back('\r');  // the first half of a CR LF line end, taken off with it
    else
      cut = true;
  }
  return read_any;
}

// One typed line, taken as std::getline takes it: up to a "\n", which is
// dropped, or to the end of a last line without one; false at the end of
// input with nothing read. Only the first longest_typed_line bytes
// (console/typed_keys.hpp) are kept, so that a line of any length from a
// file or a pipe is read in bounded memory; `cut` tells that there were
// more. From stdin itself, or from a stream, which is left failed at the end.
inline bool read_typed_line(std::FILE* file, std::string& line, bool& cut) {
  return read_bounded_line([file] { return getc_unlocked(file); }, line, cut);
}

inline bool read_typed_line(std::istream& stream, std::string& line, bool& cut) {
  std::streambuf* bytes = stream.rdbuf();
  const bool typed = read_bounded_line(
      [bytes] {
        const int c = bytes->sbumpc();
        return c == std::char_traits<char>::eof() ? EOF : c;
      },
      line, cut);
  if (!typed) stream.setstate(std::ios::eofbit | std::ios::failbit);
  return typed;
}
