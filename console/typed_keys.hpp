#pragma once

#include <cstddef>
#include <string>

// The most bytes of one typed answer that are kept. A longer line from a
// file or a pipe is refused as a whole ("Redo from start"), read to its end
// without being held; at a terminal the keys past it are dropped as typed.
inline constexpr std::size_t longest_typed_line = 1024;

// An answer typed at a terminal that sends every key as it is pressed: the
// console itself keeps the line and shows it. Left, Right, Home, End and
// Delete move and edit within the line; every other key that is not a
// character (the escape sequences a terminal sends for function keys, keys
// with Ctrl or Alt, and the other control keys) is dropped whole, so that
// the answer is only what was typed.
struct TypedLine {
  std::string text;
  std::size_t cursor = 0;     // bytes of `text` before the cursor
  bool ended = false;         // Return was pressed

  // Columns from the start of the answer to the right edge of the terminal
  // line. The cursor is moved back with Backspace, which does not go up a
  // line: the cursor leaves the end of the line only while the whole line
  // fits in this room. 0: never (a window that wraps the screen's lines).
  std::size_t room = 80;

  // Where the line stands in an escape sequence; only take_key() uses them.
  enum class Sequence { none, escape, control_start, control_rest, single };
  Sequence sequence = Sequence::none;
  std::string sequence_bytes;  // after ESC [ or ESC O, up to the final byte
};

// Takes one byte typed at the keyboard and returns the bytes that show its
// effect on the terminal (the character itself; a Backspace rubbed out with
// "\b \b"; the rest of the line written again after an edit within it, and
// the cursor taken back with "\b"; "\n" for Return, after the rest of the
// line; nothing for a key that is dropped).
std::string take_key(TypedLine& line, char byte);

// A terminal sends a key's sequence in one piece, so an Esc that nothing
// follows at once was pressed on its own: it is forgotten, and the next key
// counts as typed (and not as that key pressed with Alt).
inline constexpr int escape_alone_ms = 50;
void take_escape_alone(TypedLine& line);

// The room after the window has changed: a line that no longer fits is
// edited from its end only, so the cursor goes there.
void change_room(TypedLine& line, std::size_t room);

// What takes the terminal's cursor from the end of the shown line back to
// the line's cursor: for showing the line again.
std::string back_to_cursor(const TypedLine& line);
