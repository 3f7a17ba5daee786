// The keys of one typed answer, sorted into the line, the edits within it
// and what is dropped.
#include "console/typed_keys.hpp"

#include <stdexcept>
#include <string_view>

namespace {

constexpr char escape = '\x1b';
constexpr char kill_line_key = '\x15';    // Ctrl+U

bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }
bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

// A character beyond ASCII takes several bytes and one column.
std::size_t columns(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += is_continuation(c) ? 0 : 1;
  return count;
}

std::size_t character_before(const std::string& text, std::size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && is_continuation(text[at])) --at;
  return at;
}

std::size_t character_after(const std::string& text, std::size_t at) {
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && is_continuation(text[at])) ++at;
  return at;
}

std::string backs(std::size_t count) { return std::string(count, '\b'); }

// The cursor may leave the end of the line only while the line, and the
// cursor after it, stay on the terminal line.
bool fits_for_editing(const TypedLine& line, std::size_t more) {
  return columns(line.text) + more < line.room;
}

std::string insert(TypedLine& line, char byte) {
  // A full line takes no more, as a full line buffer would not.
  if (line.text.size() >= longest_typed_line) return {};
  const bool beyond_ascii = static_cast<unsigned char>(byte) >= 0x80;
  // The bytes of a character beyond ASCII follow its lead byte; one that
  // follows nothing of the kind is no character at all.
  if (is_continuation(byte) &&
      (line.cursor == 0 || static_cast<unsigned char>(line.text[line.cursor - 1]) < 0x80))
    return {};
  if (line.cursor == line.text.size()) {
    line.text.push_back(byte);
    line.cursor = line.text.size();
    return std::string(1, byte);
  }
  // Within the line only ASCII is put in: the rest of the line written
  // again after half a character would break it on the terminal, and such
  // an answer is refused anyway.
  if (beyond_ascii || !fits_for_editing(line, 1)) return {};
  line.text.insert(line.cursor, 1, byte);
  ++line.cursor;
  const std::string_view rest = std::string_view(line.text).substr(line.cursor);
  std::string shown(1, byte);
  shown += rest;
  return shown + backs(columns(rest));
}

// Removes the character from `from` to the cursor's byte `to` and shows the
// rest of the line moved left over it.
std::string remove(TypedLine& line, std::size_t from, std::size_t to, std::string shown) {
  line.text.erase(from, to - from);
  line.cursor = from;
  const std::string_view rest = std::string_view(line.text).substr(line.cursor);
  shown += rest;
  shown += ' ';
  return shown + backs(columns(rest) + 1);
}

std::string rub_out(TypedLine& line) {
  if (line.cursor == 0) return {};
  if (line.cursor == line.text.size()) {
    line.text.erase(character_before(line.text, line.cursor));
    line.cursor = line.text.size();
    return "\b \b";
  }
  return remove(line, character_before(line.text, line.cursor), line.cursor, "\b");
}

std::string delete_at_cursor(TypedLine& line) {
  if (line.cursor == line.text.size()) return {};
  return remove(line, line.cursor, character_after(line.text, line.cursor), "");
}

std::string to_end(TypedLine& line) {
  std::string shown = line.text.substr(line.cursor);
  line.cursor = line.text.size();
  return shown;
}

std::string left(TypedLine& line) {
  if (line.cursor == 0 || !fits_for_editing(line, 0)) return {};
  line.cursor = character_before(line.text, line.cursor);
  return "\b";
}

std::string right(TypedLine& line) {
  const std::size_t next = character_after(line.text, line.cursor);
  std::string shown = line.text.substr(line.cursor, next - line.cursor);
  line.cursor = next;
  return shown;
}

std::string home(TypedLine& line) {
  if (!fits_for_editing(line, 0)) return {};
  std::string shown = backs(columns(std::string_view(line.text).substr(0, line.cursor)));
  line.cursor = 0;
  return shown;
}

// Return, Backspace and Ctrl+U act wherever they come, also inside a
// sequence cut short; every other control key is dropped, Ctrl+D among
// them: next to Ctrl+C, a slip of the finger must not end the session.
std::string take_control(TypedLine& line, char byte) {
  switch (byte) {
    case '\r':
    case '\n':
      line.ended = true;
      // The terminal's cursor goes to the end of the answer first, so that
      // the line end leaves the whole of it above.
      return to_end(line) + "\n";
    case '\b':
    case '\x7f': return rub_out(line);
    case kill_line_key: {
      std::string shown = to_end(line);
      while (!line.text.empty()) shown += rub_out(line);
      return shown;
    }
    default: return {};
  }
}

// A finished sequence: the editing keys without Shift, Ctrl or Alt, in the
// forms of the common terminals; anything else is dropped.
std::string take_sequence(TypedLine& line, std::string_view bytes) {
  if (bytes == "D") return left(line);
  if (bytes == "C") return right(line);
  if (bytes == "H" || bytes == "1~" || bytes == "7~") return home(line);
  if (bytes == "F" || bytes == "4~" || bytes == "8~") return to_end(line);
  if (bytes == "3~") return delete_at_cursor(line);
  return {};
}

}  // namespace

std::string take_key(TypedLine& line, char byte) {
  using Sequence = TypedLine::Sequence;
  const auto code = static_cast<unsigned char>(byte);
  if (byte == escape) {
    line.sequence = Sequence::escape;
    line.sequence_bytes.clear();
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
      return insert(line, byte);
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
        line.sequence_bytes.push_back(byte);
        return {};
      }
      [[fallthrough]];
    case Sequence::control_rest:
      // Parameters (0-9 ; < = > ?) and intermediates (blank to /) run on up
      // to the final byte (@ to ~).
      line.sequence_bytes.push_back(byte);
      if (code < 0x40) {
        line.sequence = Sequence::control_rest;
        return {};
      }
      line.sequence = Sequence::none;
      return take_sequence(line, line.sequence_bytes);
    case Sequence::single:
      line.sequence = Sequence::none;
      return take_sequence(line, std::string_view(&byte, 1));
  }
  throw std::logic_error("take_key: unknown sequence state");
}

void take_escape_alone(TypedLine& line) {
  if (line.sequence == TypedLine::Sequence::escape) line.sequence = TypedLine::Sequence::none;
}

void change_room(TypedLine& line, std::size_t room) {
  line.room = room;
  if (!fits_for_editing(line, 0)) line.cursor = line.text.size();
}

std::string back_to_cursor(const TypedLine& line) {
  return backs(columns(std::string_view(line.text).substr(line.cursor)));
}
