// Formatted number fields.
//
// Overflow forms: a number that needs 1 to 4 integer positions more than the
// field has is printed whole after a "%" and pushes the rest of the line to
// the right. Beyond 4 the whole number would wreck the layout more than it
// helps, so it is shown after the "%" as "-" (when negative) and the
// exponential form of its value to 7 significant digits, e.g. "%1.234568E+07";
// the exponent carries the magnitude, so no decimal part follows it.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "console/exact_decimal.hpp"
#include "console/exponential_form.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"
#include "data/stored_number.hpp"

namespace {

constexpr int most_grown_positions = 4;

std::string grouped(const std::string& digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text;
}

std::string field_text(const Picture& picture, float value) {
  const DecimalDigits exact = exact_digits(value);
  const DecimalDigits r = rounded(exact, exact.point + picture.decimals);
  // A value that rounds to nothing shows no "-".
  const bool negative = value < 0 && !r.digits.empty();

  std::string integer_digits;
  for (int i = 0; i < r.point; ++i) integer_digits.push_back(digit_at(r, i));
  const std::string integer_text = picture.grouping ? grouped(integer_digits) : integer_digits;
  std::string decimal_text;
  if (picture.decimals > 0) {
    decimal_text.push_back('.');
    for (int i = 0; i < picture.decimals; ++i) decimal_text.push_back(digit_at(r, r.point + i));
  }
  const std::string sign = negative ? "-" : "";

  const int need = int(integer_text.size()) + (negative ? 1 : 0);
  const int excess = need - picture.integer_positions;
  if (excess > most_grown_positions)
    return "%" + sign + exponential_form(rounded(exact, 7));
  if (excess > 0) return "%" + sign + integer_text + decimal_text;

  int spaces = -excess;
  std::string leading_zero;
  if (integer_digits.empty() && spaces > 0) {
    leading_zero = "0";
    --spaces;
  }
  return std::string(std::size_t(spaces), ' ') + sign + leading_zero + integer_text + decimal_text;
}

}  // namespace

Picture parse_picture(std::string_view text) {
  const std::size_t start = text.find('#');
  if (start == std::string_view::npos)
    throw std::invalid_argument("picture without a digit position: \"" + std::string(text) + "\"");
  Picture picture;
  picture.prefix = std::string(text.substr(0, start));
  std::size_t i = start;
  for (; i < text.size() && (text[i] == '#' || text[i] == ','); ++i) {
    ++picture.integer_positions;
    if (text[i] == ',') picture.grouping = true;
  }
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] == '#') {
    for (++i; i < text.size() && text[i] == '#'; ++i) ++picture.decimals;
  }
  picture.suffix = std::string(text.substr(i));
  return picture;
}

std::string format_with(const Picture& picture, float value) {
  // Nothing non-finite may reach a screen or a page.
  return picture.prefix + field_text(picture, stored(double(value))) + picture.suffix;
}

std::string format_picture(std::string_view picture, float value) {
  return format_with(parse_picture(picture), value);
}
