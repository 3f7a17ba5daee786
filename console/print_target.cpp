// The print operations, the same for the screen and the printer; only the
// device's own character and line-end handling differ.
#include <string>

#include "console/console.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"

namespace {
constexpr int line_width = 80;
}

void PrintTarget::put_chars(std::string_view text) {
  for (char c : text) put_char(c);
}

void PrintTarget::print_text(std::string_view text, bool line_end) {
  // An item that does not fit starts a new line, unless the line is empty
  // anyway; then it simply wraps.
  const int room = line_width - chars_on_line();
  if (text.size() > std::size_t(room) && chars_on_line() > 0) put_line_end();
  put_chars(text);
  if (line_end) put_line_end();
}

void PrintTarget::print_number(float value, bool line_end) { print_text(free_format(value), line_end); }

void PrintTarget::move_to_column(int n) {
  const int target = n < 1 ? 1 : (n - 1) % line_width + 1;
  if (chars_on_line() + 1 > target) put_line_end();
  while (chars_on_line() + 1 < target) put_char(' ');
}

void PrintTarget::print_formatted(std::string_view picture, std::initializer_list<float> values, bool line_end) {
  const Picture parsed = parse_picture(picture);
  for (float value : values) put_chars(format_with(parsed, value));
  if (line_end) put_line_end();
}

void PrintTarget::end_line() { put_line_end(); }
