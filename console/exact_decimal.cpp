#include "console/exact_decimal.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace {

// Digits after the first that hold the whole value. A single is m x 2^e
// with m odd; for e < 0 its expansion ends exactly -e places after the point,
// and its first digit lies at most floor(b x log10 2) places before it when
// the value is below 2^b. One more digit than needed costs only a zero.
int exact_precision(float magnitude) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
  const int biased = int(bits >> 23);
  std::uint32_t mantissa = bits & 0x7fffffu;
  int exponent = biased == 0 ? -149 : biased - 150;
  if (biased != 0) mantissa |= 0x800000u;
  exponent += std::countr_zero(mantissa);
  const int places_after_point = exponent < 0 ? -exponent : 0;
  // The value lies below 2^binary_places (and at or above half of it).
  const int binary_places = biased == 0 ? int(std::bit_width(mantissa)) - 149 : biased - 126;
  // 78913 / 2^18 is log10 2 to within 1e-7: floor for every single's exponent.
  const int first_digit_place = (binary_places * 78913) >> 18;
  const int precision = first_digit_place + places_after_point + 1;
  return precision < 0 ? 0 : precision;
}

}  // namespace

DecimalDigits exact_digits(float value) {
  if (!std::isfinite(value)) throw std::logic_error("exact_digits: value not finite");
  DecimalDigits result;
  if (value == 0) return result;
  const float magnitude = std::fabs(value);
  // Scientific form with enough digits is exact: "d.ddd...e-xx".
  char text[most_exact_digits + 16];
  const auto [end, error] = std::to_chars(text, text + sizeof text, double(magnitude),
                                          std::chars_format::scientific, exact_precision(magnitude));
  if (error != std::errc()) throw std::logic_error("exact_digits: no room for the digits");
  const char* p = text;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') result.digit[std::size_t(result.count++)] = *p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  result.point = exponent + 1;
  while (result.count > 0 && result.digit[std::size_t(result.count - 1)] == '0') --result.count;
  return result;
}

DecimalDigits rounded(DecimalDigits value, int kept) {
  if (kept >= value.count) return value;
  if (kept < 0) return {};
  const bool round_up = value.digit[std::size_t(kept)] >= '5';
  value.count = kept;
  if (round_up) {
    int i = kept - 1;
    while (i >= 0 && value.digit[std::size_t(i)] == '9') value.digit[std::size_t(i--)] = '0';
    if (i >= 0) {
      ++value.digit[std::size_t(i)];
    } else {
      // Every kept digit was a 9 (or none was kept): the value becomes 1 x 10^point.
      value.digit[0] = '1';
      value.count = 1;
      ++value.point;
    }
  }
  while (value.count > 0 && value.digit[std::size_t(value.count - 1)] == '0') --value.count;
  if (value.count == 0) value.point = 0;
  return value;
}

