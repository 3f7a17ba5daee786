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

// The integer digits of the rounded value (zeros past its last digit), with
// a "," before every group of three from the right when grouping is on.
void append_integer_part(std::string& out, const DecimalDigits& r, bool grouping) {
  for (int i = 0; i < r.point; ++i) {
    if (grouping && i > 0 && (r.point - i) % 3 == 0) out.push_back(',');
    out.push_back(digit_at(r, i));
  }
}

int integer_part_width(const DecimalDigits& r, bool grouping) {
  const int digits = r.point > 0 ? r.point : 0;
  return grouping && digits > 0 ? digits + (digits - 1) / 3 : digits;
}

void append_field(std::string& out, const Picture& picture, float value) {
  const DecimalDigits exact = exact_digits(value);
  const DecimalDigits r = rounded(exact, exact.point + picture.decimals);
  // A value that rounds to nothing shows no "-".
  const bool negative = value < 0 && !r.empty();
  const bool has_integer_digits = r.point > 0;

  const int need = integer_part_width(r, picture.grouping) + (negative ? 1 : 0);
  const int excess = need - picture.integer_positions;
  if (excess > most_grown_positions) {
    out.push_back('%');
    if (negative) out.push_back('-');
    append_exponential_form(out, rounded(exact, 7));
    return;
  }
  if (excess > 0) {
    out.push_back('%');
  } else {
    int spaces = -excess;
    const bool leading_zero = !has_integer_digits && spaces > 0;
    if (leading_zero) --spaces;
    out.append(std::size_t(spaces), ' ');
    if (negative) out.push_back('-');
    if (leading_zero) out.push_back('0');
  }
  if (excess > 0 && negative) out.push_back('-');
  append_integer_part(out, r, picture.grouping);
  if (picture.decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < picture.decimals; ++i) out.push_back(digit_at(r, r.point + i));
  }
}

}  // namespace

Picture parse_picture(std::string_view text) {
  const std::size_t start = text.find('#');
  if (start == std::string_view::npos)
    throw std::invalid_argument("picture without a digit position: \"" + std::string(text) + "\"");
  Picture picture;
  picture.prefix = text.substr(0, start);
  std::size_t i = start;
  for (; i < text.size() && (text[i] == '#' || text[i] == ','); ++i) {
    ++picture.integer_positions;
    if (text[i] == ',') picture.grouping = true;
  }
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] == '#') {
    for (++i; i < text.size() && text[i] == '#'; ++i) ++picture.decimals;
  }
  picture.suffix = text.substr(i);
  return picture;
}

void append_formatted(std::string& out, const Picture& picture, float value) {
  out.append(picture.prefix);
  // Nothing non-finite may reach a screen or a page.
  append_field(out, picture, stored(double(value)));
  out.append(picture.suffix);
}

std::string format_with(const Picture& picture, float value) {
  std::string text;
  append_formatted(text, picture, value);
  return text;
}

std::string format_picture(std::string_view picture, float value) {
  return format_with(parse_picture(picture), value);
}
