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

// The quick way for the usual values: the magnitude times 10^decimals,
// rounded half away from zero on the exact stored value, as an integer;
// nothing when that does not fit in 64 bits or decimals exceeds 9.
constexpr int most_scaled_decimals = 9;
// 10^n for n from 0 to most_scaled_decimals, from a table: the rounding and
// the digit counts look them up instead of multiplying or dividing by 10.
inline constexpr std::uint64_t powers_of_ten[most_scaled_decimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr std::uint64_t power_of_ten(int n) { return powers_of_ten[n]; }
inline constexpr double double_powers_of_ten[most_scaled_decimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                                          1e5, 1e6, 1e7, 1e8, 1e9};

// A single is m x 2^e with m below 2^24, so m x 10^decimals is exact below
// 2^54 and the shift by e either stays exact or leaves a remainder that
// decides the rounding. Here, as every number of a screen or a page passes by.
inline std::optional<std::uint64_t> scaled_rounded(float magnitude, int decimals) {
  if (decimals < 0 || decimals > most_scaled_decimals) return std::nullopt;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
  const int biased = int(bits >> 23);
  const std::uint64_t mantissa = (bits & 0x7fffffu) | (biased == 0 ? 0u : 0x800000u);
  const int exponent = biased == 0 ? -149 : biased - 150;
  const std::uint64_t scaled = mantissa * powers_of_ten[decimals];
  if (exponent >= 0) {
    if (exponent > std::countl_zero(scaled)) return std::nullopt;
    return scaled << exponent;
  }
  const int shift = -exponent;
  if (shift >= 64) return 0;  // below a half of the last place: scaled < 2^54
  // Half of the last place added, then dropped with the rest: a remainder
  // of a half or more rounds up. No carry out: scaled + 2^62 < 2^64.
  return (scaled + (std::uint64_t(1) << (shift - 1))) >> shift;
}

// The same where the result is below 2^32, the fields and free-format
// numbers of a screen, in fewer steps: in a double, a single times
// 10^decimals is exact (24 bits of mantissa times 5^decimals, at most 21
// bits; the 2^decimals only moves the exponent), and so is its fraction
// after the whole part is taken off, so the half is decided on the exact
// value. Nothing for a result of 2^32 or more, or a NaN or an infinity.
inline std::optional<std::uint32_t> scaled_rounded_below_2_to_32(float magnitude, int decimals) {
  if (decimals < 0 || decimals > most_scaled_decimals) return std::nullopt;
  const double scaled = double(magnitude) * double_powers_of_ten[decimals];
  // Also false for a NaN: the comparison fails.
  if (!(scaled < double(UINT32_MAX) + 0.5)) return std::nullopt;
  const auto whole = std::uint32_t(scaled);
  return whole + (scaled - double(whole) >= 0.5 ? 1u : 0u);
}

