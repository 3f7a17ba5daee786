/*
 * Checks functions that place a number's decimal digits so that they finish just before a given
 * end pointer and return where the text starts. A slow writer, one digit per step, supplies the
 * expected text for plain and grouped output over a wide spread of values. The fixed-count writer
 * is checked against a table instead, because it also changes its number.
 */
#include "console/digit_pairs.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The digits as one writes them one at a time, a "," before every three
// from the right when grouped; none for 0.
std::string digits_one_at_a_time(std::uint32_t n, bool grouping) {
  std::string text;
  // The comma goes in only when another digit follows, so 999 gets none and 1000 becomes 1,000.
  for (int place = 0; n != 0; ++place, n /= 10) {
    if (grouping && place > 0 && place % 3 == 0) text.insert(text.begin(), ',');
    text.insert(text.begin(), char('0' + n % 10));
  }
  return text;
}

// Every count of digits, both sides of every power of ten, and the largest
// 32-bit value.
std::vector<std::uint32_t> numbers_of_every_length() {
  std::vector<std::uint32_t> numbers = {0, 5, 42, 500, 1001, 5500, 7739, 27298, 569154,
                                        1234567, 999999999, 1000000000, 1000000001, UINT32_MAX};
  // The bound stops after 100000000, as a further pass would overflow 32 bits in 9 * power + 9;
  // the list above covers the values around 1000000000.
  for (std::uint32_t power = 1; power <= UINT32_MAX / 10; power *= 10) {
    numbers.insert(numbers.end(), {power - 1, power, power + 1, 2 * power, 9 * power + 9});
  }
  // Steps of 7 reach every two-digit ending, since 7 and 100 share no factor.
  for (std::uint32_t n = 0; n < 20000; n += 7) numbers.push_back(n);
  return numbers;
}

std::string written_before_end(std::uint32_t n, bool grouping) {
  std::array<char, 40> room{};
  char* const end = room.data() + room.size();
  char* start = grouping ? put_grouped_digits_before(end, n) : put_digits_before(end, n);
  return std::string(start, end);
}

TEST(DigitPairs, WriteTheDigitsAsOneAtATimeWould) {
  for (std::uint32_t n : numbers_of_every_length()) {
    for (bool grouping : {false, true}) {
      EXPECT_EQ(written_before_end(n, grouping), digits_one_at_a_time(n, grouping)) << n;
    }
  }
}

TEST(DigitPairs, FixedDigitsKeepTheirZerosAndLeaveTheRest) {
  struct Case {
    std::uint32_t n;
    int count;
    const char* written;
    std::uint32_t left;
  };
  const Case cases[] = {
      {0, 0, "", 0},          {7, 1, "7", 0},           {7, 2, "07", 0},          {7, 3, "007", 0},
      {1250, 2, "50", 12},    {1250, 3, "250", 1},      {1250, 1, "0", 125},      {5500000, 5, "00000", 55},
      {650000, 5, "50000", 6}, {123456789, 9, "123456789", 0}, {UINT32_MAX, 9, "294967295", 4},
      {10000000, 7, "0000000", 1},
  };
  for (const Case& c : cases) {
    std::array<char, 16> room{};
    char* const end = room.data() + room.size();
    // A copy, because the call takes the written digits off n: 1250 with count 2 writes 50 and
    // leaves 12.
    std::uint32_t n = c.n;
    char* start = put_fixed_digits_before(end, n, c.count);
    EXPECT_EQ(std::string(start, end), c.written) << c.n << " " << c.count;
    EXPECT_EQ(n, c.left) << c.n << " " << c.count;
  }
}

}  // namespace
