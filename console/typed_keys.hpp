#pragma once

#include <string>

// An answer typed at a terminal that sends every key as it is pressed: the
// console itself keeps the line and shows it. Keys that do not edit the line
// (arrows, function keys, Home, Delete, Alt with a letter: the multi-byte
// escape sequences a terminal sends for them, and the other control keys)
// are dropped whole, so that the answer is only what was typed.
struct TypedLine {
  std::string text;
  bool ended = false;         // Return was pressed
  bool end_of_input = false;  // Ctrl+D on an empty line, as the line discipline reads it

  // Where the line stands in an escape sequence; only take_key() uses it.
  enum class Sequence { none, escape, control_start, control_rest, single };
  Sequence sequence = Sequence::none;
};

// Takes one byte typed at the keyboard and returns the bytes that show its
// effect on the terminal (the character itself, a Backspace rubbed out with
// "\b \b", "\n" for Return; nothing for a key that is dropped).
std::string take_key(TypedLine& line, char byte);
