#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

// The exact decimal expansion of a single value, and rounding on it. The
// screen and printer rules round on the value as stored, so a single stored
// just below a half must round down; the C library rounds exact ties to even
// and cannot be used for that.

// A single has at most 112 significant decimal digits (the smallest
// subnormals have 105, the largest normals below 1 about 112).
constexpr int most_exact_digits = 120;

// value = 0.digits x 10^point; the digits have no leading or trailing zeros
// and are none for zero. Held in place: no allocation on the way to a screen.
struct DecimalDigits {
  std::array<char, most_exact_digits> digit{};
  int count = 0;
  int point = 0;

  std::string_view digits() const { return {digit.data(), std::size_t(count)}; }
  bool empty() const { return count == 0; }
};

// The magnitude of a finite value, every digit of it.
DecimalDigits exact_digits(float value);

// Keeps the first `kept` digits (counted from the first significant one; zero
// or less means the rounding place lies left of it), a first dropped digit of
// 5 or more rounding up in magnitude.
DecimalDigits rounded(DecimalDigits value, int kept);

// The digit at `index` counted from the first significant digit; '0' outside.
inline char digit_at(const DecimalDigits& value, int index) {
  if (index < 0 || index >= value.count) return '0';
  return value.digit[std::size_t(index)];
}

// The quick way for the usual values, as every number of a screen or a page
// passes by: the magnitude times 10^decimals, rounded half away from zero
// on the exact stored value, as an integer in `rounded_scaled`; false where
// that is 2^32 or more, for a NaN or an infinity, or where decimals exceeds
// 9. A flag and an out-parameter rather than an optional, as the compiler
// then keeps no second flag for the result on this path.
constexpr int most_scaled_decimals = 9;
// 10^n for n from 0 to most_scaled_decimals, from a table: the rounding and
// the digit counts look them up instead of multiplying or dividing by 10.
inline constexpr std::uint64_t powers_of_ten[most_scaled_decimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr std::uint64_t power_of_ten(int n) { return powers_of_ten[n]; }
inline constexpr double double_powers_of_ten[most_scaled_decimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                                          1e5, 1e6, 1e7, 1e8, 1e9};

// In a double, a single times 10^decimals is exact: 24 bits of mantissa
// times 5^decimals, at most 21 bits (the 2^decimals only moves the
// exponent). Adding the half is exact too wherever it can decide anything:
// from 0.25 up the sum spans at most 47 bits of the 53, and below 0.25 it
// stays under 0.75 however it rounds. So the whole part of the sum is the
// exact value rounded half up, in one addition and one conversion.
inline bool scaled_rounded(float magnitude, int decimals, std::uint32_t& rounded_scaled) {
  if (decimals < 0 || decimals > most_scaled_decimals) return false;
  const double half_up = double(magnitude) * double_powers_of_ten[decimals] + 0.5;
  // Also false for a NaN: the comparison fails.
  if (!(half_up < double(UINT32_MAX) + 1.0)) return false;
  rounded_scaled = std::uint32_t(half_up);
  return true;
}
