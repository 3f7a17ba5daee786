// The print operations, the same for the screen and the printer; only the
// device's own character and line-end handling differ. Their usual case, a
// text that ends before its line does, is inline in console/print_target.hpp.
#include <string>
#include <string_view>

#include "console/print_target.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"

namespace {
constexpr std::string_view blanks =
    "                                                                                ";
}  // namespace

void PrintTarget::print_text_the_long_way(std::string_view text) {
  static_assert(blanks.size() == line_width);
  // An item that does not fit starts a new line, unless the line is empty
  // anyway; then it simply wraps.
  const int used = chars_on_line();
  if (text.size() > std::size_t(line_width - used) && used > 0) put_line_end();
  put_chars(text);
}

void PrintTarget::print_number_the_long_way(float value, bool line_end) {
  number_text_.clear();
  append_free_format(number_text_, value);
  print_text(number_text_, line_end);
}

void PrintTarget::move_to_column(int n) {
  const int target = n < 1 ? 1 : (n - 1) % line_width + 1;
  // With the window open the characters on the line are the ones the room
  // leaves, and the spaces up to any column of the line fit in it.
  if (line_room_ > 0) {
    const int used = line_width - int(line_room_);
    if (used < target) {
      put_into_line(blanks.substr(0, std::size_t(target - 1 - used)));
      return;
    }
  }
  if (chars_on_line() + 1 > target) put_line_end();
  const int spaces = target - 1 - chars_on_line();
  if (spaces > 0) put_chars(blanks.substr(0, std::size_t(spaces)));
}

// The fields run on one after the other, so the field goes out as it is made.
void PrintTarget::print_field_the_long_way(const Picture& picture, float value) {
  number_text_.clear();
  append_formatted(number_text_, picture, value);
  put_text(number_text_);
}
