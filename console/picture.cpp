// Formatted number fields.
//
// Overflow forms: a number that needs 1 to 4 integer positions more than the
// field has is printed whole after a "%" and pushes the rest of the line to
// the right. Beyond 4 the whole number would wreck the layout more than it
// helps, so it is shown after the "%" as "-" (when negative) and the
// exponential form of its value to 7 significant digits, e.g. "%1.234568E+07";
// the exponent carries the magnitude, so no decimal part follows it.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "console/digit_pairs.hpp"
#include "console/exact_decimal.hpp"
#include "console/exponential_form.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"
#include "console/short_copy.hpp"
#include "data/stored_number.hpp"

namespace {

constexpr int most_grown_positions = 4;

int integer_part_width(std::string_view digits, bool grouping) {
  const int count = int(digits.size());
  return grouping && count > 0 ? count + (count - 1) / 3 : count;
}

// Writes the integer digits (none for a value below 1) at `at`, a "," before
// every group of three from the right when grouping is on.
char* put_integer_part(char* at, std::string_view digits, bool grouping) {
  int left_in_group = int(digits.size() % 3 == 0 ? 3 : digits.size() % 3);
  for (char digit : digits) {
    if (left_in_group == 0) {
      if (grouping) *at++ = ',';
      left_in_group = 3;
    }
    *at++ = digit;
    --left_in_group;
  }
  return at;
}

// The value through the picture, prefix and suffix included, for a value
// already rounded to the picture's decimals: its integer digits and its
// decimal digits (as many as the picture has). `exponential` gives the
// value's exponential form for a value far too wide for the field. Text
// that fits the field has its length known first: it is appended as blanks
// in one piece and written over in place, instead of a string operation
// for every part of it.
template <typename Exponential>
void append_layout(std::string& out, const Picture& picture, bool negative, std::string_view integer_digits,
                   std::string_view decimal_digits, Exponential exponential) {
  const int width = integer_part_width(integer_digits, picture.grouping);
  const int excess = width + (negative ? 1 : 0) - picture.integer_positions;
  if (excess > most_grown_positions) {
    out.append(picture.prefix);
    out.push_back('%');
    if (negative) out.push_back('-');
    exponential();
    out.append(picture.suffix);
    return;
  }
  // Before the digits: the "%" of a grown field, or the spaces that
  // right-align it and the "0" of a value below 1 where there is room.
  int spaces = excess > 0 ? 0 : -excess;
  const bool leading_zero = excess <= 0 && integer_digits.empty() && spaces > 0;
  if (leading_zero) --spaces;
  const std::size_t decimal_part = picture.decimals > 0 ? 1 + decimal_digits.size() : 0;
  const std::size_t start = out.size();
  out.append(picture.prefix.size() +
                 std::size_t((excess > 0 ? 1 : spaces) + (negative ? 1 : 0) + (leading_zero ? 1 : 0) + width) +
                 decimal_part + picture.suffix.size(),
             ' ');
  char* at = std::copy(picture.prefix.begin(), picture.prefix.end(), out.data() + start);
  if (excess > 0) *at++ = '%';
  at += spaces;
  if (negative) *at++ = '-';
  if (leading_zero) *at++ = '0';
  at = put_integer_part(at, integer_digits, picture.grouping);
  if (decimal_part > 0) {
    *at++ = '.';
    at = std::copy(decimal_digits.begin(), decimal_digits.end(), at);
  }
  std::copy(picture.suffix.begin(), picture.suffix.end(), at);
}

// Any value and any number of decimals: rounding on every digit of the value.
void append_field_from_exact_digits(std::string& out, const Picture& picture, float value) {
  const DecimalDigits exact = exact_digits(value);
  const DecimalDigits r = rounded(exact, exact.point + picture.decimals);
  // A value that rounds to nothing shows no "-".
  const bool negative = value < 0 && !r.empty();
  char integer[most_exact_digits];
  int count = 0;
  for (int i = 0; i < r.point; ++i) integer[count++] = digit_at(r, i);
  std::string decimals;
  for (int i = 0; i < picture.decimals; ++i) decimals.push_back(digit_at(r, r.point + i));
  append_layout(out, picture, negative, std::string_view(integer, std::size_t(count)), decimals,
                [&] { append_exponential_form(out, rounded(exact, 7)); });
}

// A field of a picture as long as its blank field fits the room.
static_assert(std::tuple_size_v<FieldRoom> >= std::tuple_size_v<decltype(Picture::blank_field)>);

// The value written over the blank field from the right: its decimals after
// the point, then its integer part ending at `integer_end`, where the
// integer part starts is returned.
char* put_value_before(char* integer_end, std::uint32_t scaled, const Picture& picture) {
  if (picture.decimals > 0) put_fixed_digits_before(integer_end + 1 + picture.decimals, scaled, picture.decimals);
  return picture.grouping ? put_grouped_digits_before(integer_end, scaled) : put_digits_before(integer_end, scaled);
}

}  // namespace

// The usual field: a value that fits its picture, whose rounded magnitude
// times 10^decimals fits in 32 bits. Whether the digits fit is known from
// the picture before anything is written; then the picture's blank field is
// copied to `field` and the value written over it from the right, the way
// one would by hand: the decimals, the digits with a "," before every three,
// the "0" of a value below 1 and the sign. False for a value that does not
// fit (or a picture longer than its blank field): the exact digits take
// those.
bool put_fitting_field(char* field, const Picture& picture, float value) {
  // Every field of the program's pictures that fits is below 2^32 scaled:
  // 32-bit arithmetic for the digits, and the exact digits for the rest.
  // Nothing non-finite may reach a screen or a page: a NaN or an infinity
  // is never scaled, so it takes the exact digits, after stored() has made
  // it a number.
  std::uint32_t scaled = 0;
  const bool fits_blank_field = picture.fitting_length <= picture.blank_field.size();
  if (!scaled_rounded(std::fabs(value), picture.decimals, scaled) || !fits_blank_field) return false;
  // A value that rounds to nothing shows no "-".
  const bool negative = value < 0 && scaled != 0;
  if (scaled > picture.most_fitting_scaled[negative ? 1 : 0]) return false;
  copy_short(field, picture.blank_field.data(), picture.fitting_length);
  char* const integer_end = field + picture.prefix.size() + std::size_t(picture.integer_positions);
  char* at = put_value_before(integer_end, scaled, picture);
  // The "0" of a value below 1 where the field has room for it beside the sign.
  if (at == integer_end && picture.integer_positions > (negative ? 1 : 0)) *--at = '0';
  if (negative) *--at = '-';
  return true;
}

std::optional<std::string_view> fitting_field_text(FieldRoom& room, const Picture& picture, float value) {
  if (!put_fitting_field(room.data(), picture, value)) return std::nullopt;
  return std::string_view(room.data(), picture.fitting_length);
}

void append_formatted(std::string& out, const Picture& picture, float value) {
  FieldRoom room;
  if (const std::optional<std::string_view> text = fitting_field_text(room, picture, value))
    out.append(*text);
  else
    append_field_from_exact_digits(out, picture, stored(double(value)));
}

std::string format_with_exact_digits(const Picture& picture, float value) {
  std::string text;
  append_field_from_exact_digits(text, picture, stored(double(value)));
  return text;
}

std::string format_with(const Picture& picture, float value) {
  std::string text;
  append_formatted(text, picture, value);
  return text;
}

std::string format_picture(std::string_view picture, float value) {
  return format_with(parse_picture(picture), value);
}
