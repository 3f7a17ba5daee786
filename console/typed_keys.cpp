// The keys of one typed answer, sorted into the line and what is dropped.
#include "console/typed_keys.hpp"

#include <stdexcept>

namespace {

constexpr char escape = '\x1b';
constexpr char end_of_file_key = '\x04';  // Ctrl+D
constexpr char kill_line_key = '\x15';    // Ctrl+U

bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

// A UTF-8 character is erased whole: its continuation bytes, then its lead.
void erase_last_character(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

std::string rub_out(std::string& text) {
  if (text.empty()) return {};
  erase_last_character(text);
  return "\b \b";
}

// Return, Backspace, Ctrl+U and Ctrl+D act wherever they come, also inside
// a sequence cut short; every other control key is dropped.
std::string take_control(TypedLine& line, char byte) {
  switch (byte) {
    case '\r':
    case '\n':
      line.ended = true;
      return "\n";
    case '\b':
    case '\x7f': return rub_out(line.text);
    case kill_line_key: {
      std::string shown;
      while (!line.text.empty()) shown += rub_out(line.text);
      return shown;
    }
    case end_of_file_key:
      if (line.text.empty()) line.end_of_input = true;
      return {};
    default: return {};
  }
}

}  // namespace

std::string take_key(TypedLine& line, char byte) {
  using Sequence = TypedLine::Sequence;
  const auto code = static_cast<unsigned char>(byte);
  if (byte == escape) {
    line.sequence = Sequence::escape;
    return {};
  }
  if (is_control(code)) {
    line.sequence = Sequence::none;
    return take_control(line, byte);
  }
  switch (line.sequence) {
    case Sequence::none:
      // Printable, and the bytes of characters beyond ASCII as typed: such
      // an answer is refused like any other that is not a number.
      line.text.push_back(byte);
      return std::string(1, byte);
    case Sequence::escape:
      // ESC [ starts a control sequence and ESC O a single shifted key (the
      // cursor keys and F1-F4 of many terminals); ESC with any other key is
      // that key pressed with Alt.
      line.sequence = byte == '[' ? Sequence::control_start : byte == 'O' ? Sequence::single : Sequence::none;
      return {};
    case Sequence::control_start:
      // The console's function keys send ESC [ [ and one letter.
      if (byte == '[') {
        line.sequence = Sequence::control_rest;
        return {};
      }
      [[fallthrough]];
    case Sequence::control_rest:
      // Parameters (0-9 ; < = > ?) and intermediates (blank to /) run on up
      // to the final byte (@ to ~).
      if (code >= 0x40) line.sequence = Sequence::none;
      else line.sequence = Sequence::control_rest;
      return {};
    case Sequence::single: line.sequence = Sequence::none; return {};
    default: throw std::logic_error("take_key: unknown sequence state");
  }
}
