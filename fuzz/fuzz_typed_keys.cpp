// Arbitrary keys typed at a terminal into one answer: what the adviser sees
// on the terminal line is always the answer as kept, with the terminal's
// cursor where the answer's cursor is, and the cursor leaves the end of the
// line only while the line fits the room left on the terminal line.
#include <cstdint>
#include <string>

#include "console/typed_keys.hpp"
#include "fuzz/fuzz_support.hpp"
#include "support/shown_line.hpp"

namespace {

std::size_t columns(const std::string& text, std::size_t bytes) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < bytes && i < text.size(); ++i)
    count += (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80 ? 0 : 1;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes{data, size};
  TypedLine line;
  line.room = bytes.take(1).empty() ? 80 : std::size_t(data[0] % 100);
  ShownLine seen;
  for (char key : bytes.rest()) {
    seen.show(take_key(line, key));
    if (line.cursor > line.text.size()) finding("cursor past the end of the line");
    if (line.cursor < line.text.size() && columns(line.text, line.text.size()) >= line.room)
      finding("cursor within a line that does not fit its room");
    if (!line.ended && seen.column != columns(line.text, line.cursor))
      finding("the terminal's cursor is not the line's cursor");
    std::string shown_answer = line.text;
    shown_answer.erase(shown_answer.find_last_not_of(' ') + 1);
    if (seen.text() != shown_answer) finding("the terminal line is not the answer");
    for (char c : line.text)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) finding("a control byte in the answer");
    if (line.ended) return 0;
  }
  return 0;
}
