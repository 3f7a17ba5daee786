// Free-format numbers: how a plain number looks on the screen and the printer.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/digit_pairs.hpp"
#include "console/exact_decimal.hpp"
#include "console/exponential_form.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"
#include "data/stored_number.hpp"

namespace {

constexpr int significant_digits = 7;

// The digits with the point in place: no 0 before the point of a value
// below 1, no point for a whole number.
void append_fixed_form(std::string& out, const DecimalDigits& d) {
  const std::string_view digits = d.digits();
  if (d.point <= 0) {
    out.push_back('.');
    out.append(std::size_t(-d.point), '0');
    out.append(digits);
    return;
  }
  const std::size_t whole = std::size_t(d.point);
  if (digits.size() <= whole) {
    out.append(digits);
    out.append(whole - digits.size(), '0');
    return;
  }
  out.append(digits.substr(0, whole));
  out.push_back('.');
  out.append(digits.substr(whole));
}

}  // namespace

void append_exponential_form(std::string& out, const DecimalDigits& d) {
  if (d.empty()) {
    out.push_back('0');
    return;
  }
  out.push_back(d.digit[0]);
  if (d.count > 1) {
    out.push_back('.');
    out.append(d.digits().substr(1));
  }
  const int exponent = d.point - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  // A single never needs more than two exponent digits (1E-45 to 3E+38).
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  if (magnitude >= 100) out.push_back(char('0' + magnitude / 100));
  out.push_back(char('0' + magnitude / 10 % 10));
  out.push_back(char('0' + magnitude % 10));
}

namespace {

// Any value: rounding on every digit of it.
void append_free_format_from_exact_digits(std::string& out, float value) {
  const DecimalDigits d = rounded(exact_digits(value), significant_digits);
  if (d.empty()) {  // also for -0
    out.append(" 0 ");
    return;
  }
  const int before_point = d.point;
  const int after_point = d.count - d.point;
  const bool exponential = before_point > significant_digits || after_point > significant_digits;
  out.push_back(value < 0 ? '-' : ' ');
  if (exponential)
    append_exponential_form(out, d);
  else
    append_fixed_form(out, d);
  out.push_back(' ');
}

// Places after the point at which 7 significant digits end, for a magnitude
// from .001 to below 10^7; nothing outside. The comparisons are exact: a
// single times a power of ten up to 1000 fits in a double.
std::optional<int> seventh_digit_place(float magnitude) {
  if (magnitude >= 1) {
    if (magnitude >= 1e7f) return std::nullopt;
    const auto whole = std::uint32_t(magnitude);
    int digits = 1;
    while (whole >= power_of_ten(digits)) ++digits;
    return significant_digits - digits;
  }
  for (int zeros = 0; zeros <= 2; ++zeros)
    if (double(magnitude) * double(power_of_ten(zeros + 1)) >= 1) return significant_digits + zeros;
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> free_format_text(FieldRoom& room, float value) {
  const float magnitude = std::fabs(value);
  // Also false for a NaN, which takes the exact digits after stored().
  if (!(magnitude < 1e7f)) return std::nullopt;
  if (magnitude == 0) return " 0 ";  // also for -0
  std::uint32_t whole = std::uint32_t(magnitude);
  // Sign place, at most 7 digits each side of the point, and the space,
  // written from the point outwards.
  char* const point = room.data() + 1 + significant_digits;
  char* end = point;
  // A whole number of at most 7 digits is shown as it is: nothing to round.
  if (magnitude != float(whole)) {
    const std::optional<int> places = seventh_digit_place(magnitude);
    if (!places) return std::nullopt;
    std::uint32_t scaled = 0;
    if (!scaled_rounded(magnitude, *places, scaled)) return std::nullopt;
    // The decimals, taken off the truncated whole part without a division;
    // rounding up may carry a whole unit into the whole part.
    const auto unit = std::uint32_t(power_of_ten(*places));
    std::uint32_t fraction = scaled - whole * unit;
    if (fraction == unit) {
      ++whole;
      fraction = 0;
    }
    if (whole >= power_of_ten(significant_digits)) return std::nullopt;  // 8 digits: the exponential form
    if (fraction != 0) {
      // Without their trailing zeros, two at a time.
      int decimals = *places;
      for (; decimals >= 2 && fraction % 100 == 0; decimals -= 2) fraction /= 100;
      if (fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
      }
      if (decimals > significant_digits) return std::nullopt;
      *point = '.';
      end = point + 1 + decimals;
      put_fixed_digits_before(end, fraction, decimals);
    }
  }
  char* start = put_digits_before(point, whole);
  *--start = value < 0 ? '-' : ' ';
  *end++ = ' ';
  return std::string_view(start, std::size_t(end - start));
}

void append_free_format(std::string& out, float value) {
  FieldRoom room;
  if (const std::optional<std::string_view> text = free_format_text(room, value))
    out.append(*text);
  else  // nothing non-finite may reach a screen or a page
    append_free_format_from_exact_digits(out, stored(double(value)));
}

std::string free_format_from_exact_digits(float value) {
  std::string text;
  append_free_format_from_exact_digits(text, stored(double(value)));
  return text;
}

std::string free_format(float value) {
  std::string text;
  append_free_format(text, value);
  return text;
}
