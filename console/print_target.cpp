// The print operations, the same for the screen and the printer; only the
// device's own character and line-end handling differ.
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"

namespace {
constexpr int line_width = 80;
constexpr std::string_view blanks =
    "                                                                                ";
static_assert(blanks.size() == line_width);
}  // namespace

void PrintTarget::print_text(std::string_view text, bool line_end) {
  // An item that does not fit starts a new line, unless the line is empty
  // anyway; then it simply wraps.
  const int used = chars_on_line();
  if (text.size() > std::size_t(line_width - used) && used > 0) put_line_end();
  put_chars(text);
  if (line_end) put_line_end();
}

void PrintTarget::print_number(float value, bool line_end) {
  number_text_.clear();
  append_free_format(number_text_, value);
  print_text(number_text_, line_end);
}

void PrintTarget::move_to_column(int n) {
  const int target = n < 1 ? 1 : (n - 1) % line_width + 1;
  if (chars_on_line() + 1 > target) put_line_end();
  const int spaces = target - 1 - chars_on_line();
  if (spaces > 0) put_chars(blanks.substr(0, std::size_t(spaces)));
}

void PrintTarget::print_formatted(const Picture& picture, std::initializer_list<float> values, bool line_end) {
  // The fields run on one after the other, so each goes out as it is made.
  for (float value : values) {
    FieldRoom room;
    if (const std::optional<std::string_view> text = fitting_field_text(room, picture, value)) {
      put_chars(*text);
    } else {
      number_text_.clear();
      append_formatted(number_text_, picture, value);
      put_chars(number_text_);
    }
  }
  if (line_end) put_line_end();
}

void PrintTarget::end_line() { put_line_end(); }
