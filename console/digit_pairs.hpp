#pragma once

#include <array>
#include <cstdint>
#include <cstring>

// Decimal digits written from the right, two at a time (three with the ","
// of a grouped number): every number of a screen or a page passes here, and
// a step of several digits from a table costs a fraction of the divisions
// of one digit at a time. In 32 bits, as every field and free-format number
// that takes the quick way fits them, and their divisions by a constant
// take fewer instructions than 64-bit ones.

// "00" "01" ... "99": the two digits of every number below 100.
inline constexpr std::array<char, 200> digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[std::size_t(2 * n)] = char('0' + n / 10);
    pairs[std::size_t(2 * n + 1)] = char('0' + n % 10);
  }
  return pairs;
}();

// ",000" ",001" ... ",999": a group of three digits with the "," before it,
// so a grouped number takes one step and one store for every three digits.
inline constexpr std::array<char, 4000> comma_groups = [] {
  std::array<char, 4000> groups{};
  for (int n = 0; n < 1000; ++n) {
    groups[std::size_t(4 * n)] = ',';
    groups[std::size_t(4 * n + 1)] = char('0' + n / 100);
    groups[std::size_t(4 * n + 2)] = char('0' + n / 10 % 10);
    groups[std::size_t(4 * n + 3)] = char('0' + n % 10);
  }
  return groups;
}();

// The two digits of `n` (below 100) just before `end`; returns their start.
inline char* put_pair_before(char* end, std::uint32_t n) {
  end -= 2;
  std::memcpy(end, &digit_pairs[std::size_t(2 * n)], 2);
  return end;
}

// The last `count` digits of `n` just before `end`, zeros in front where `n`
// has fewer; `n` keeps the digits left of them. Returns their start.
inline char* put_fixed_digits_before(char* end, std::uint32_t& n, int count) {
  for (; count >= 2; count -= 2, n /= 100) end = put_pair_before(end, n % 100);
  if (count == 1) {
    *--end = char('0' + n % 10);
    n /= 10;
  }
  return end;
}

// The digits of `n` just before `end`, none for 0; returns their start.
inline char* put_digits_before(char* end, std::uint32_t n) {
  for (; n >= 100; n /= 100) end = put_pair_before(end, n % 100);
  if (n >= 10) return put_pair_before(end, n);
  if (n > 0) *--end = char('0' + n);
  return end;
}

// The same with a "," before every group of three from the right.
inline char* put_grouped_digits_before(char* end, std::uint32_t n) {
  for (; n >= 1000; n /= 1000) {
    end -= 4;
    std::memcpy(end, &comma_groups[std::size_t(4 * (n % 1000))], 4);
  }
  return put_digits_before(end, n);
}
