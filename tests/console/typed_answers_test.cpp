#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "console/typed_answers.hpp"

namespace {

using Kind = NumberAnswer::Kind;

struct NumberCase {
  std::string line;
  Kind kind;
  float value;
};

TEST(ParseNumberAnswer, ValidLines) {
  // An empty or blank line reads as 0 and is not refused. Values are those of a float: 16777217
  // needs 25 bits and a float keeps 24, so 16777216 comes back. 1E-50 is too small for a float and
  // reads as 0, while 0E99999999999 is 0 whatever its exponent.
  const NumberCase cases[] = {
      {"", Kind::number, 0},          {"    ", Kind::number, 0},       {"  65  ", Kind::number, 65},
      {"\t7\t", Kind::number, 7},     {".28", Kind::number, 0.28f},    {"28", Kind::number, 28},
      {"28.", Kind::number, 28},      {"28%", Kind::number, 28},       {"-5", Kind::number, -5},
      {"+5", Kind::number, 5},        {"-.5", Kind::number, -0.5f},    {"1E3", Kind::number, 1000},
      {"1e3", Kind::number, 1000},    {"1.5D2", Kind::number, 150},    {"1.5d+2", Kind::number, 150},
      {"2.5E-1", Kind::number, 0.25f}, {"-32768%", Kind::number, -32768}, {"32767%", Kind::number, 32767},
      {"0028%", Kind::number, 28},    {"3.4E38", Kind::number, 3.4e38f}, {"1E-50", Kind::number, 0},
      {"0E99999999999", Kind::number, 0}, {"8.5 ", Kind::number, 8.5f},
      // Whole numbers of up to 7 digits take a quicker way than longer ones.
      {"9999999", Kind::number, 9999999}, {"-9999999", Kind::number, -9999999},
      {"1234567.", Kind::number, 1234567}, {"0000000", Kind::number, 0},
      {"00000012", Kind::number, 12},   {"16777217", Kind::number, 16777216},
      {"99999999", Kind::number, 1e8f}, {"8", Kind::number, 8},
  };
  for (const NumberCase& c : cases) {
    const NumberAnswer a = parse_number_answer(c.line);
    EXPECT_EQ(a.kind, c.kind) << "[" << c.line << "]";
    // The comparison is exact, but 0 equals -0 here, so the sign of zero has a test of its own.
    EXPECT_EQ(a.value, c.value) << "[" << c.line << "]";
  }
}

// The quicker way for a whole number gives what the exact conversion of the
// same number with an exponent gives.
TEST(ParseNumberAnswer, WholeNumbersReadAsTheSameNumberWithAnExponent) {
  // The step of 9973 gives 10028 numbers from 0 to 99999271, so both sides of the limit at 7
  // digits are visited.
  for (long n = 0; n <= 99999999; n += 9973) {
    for (const std::string sign : {"", "-", "+"}) {
      const std::string whole = sign + std::to_string(n);
      const NumberAnswer plain = parse_number_answer(whole);
      const NumberAnswer with_exponent = parse_number_answer(whole + "E0");
      EXPECT_EQ(plain.kind, Kind::number) << whole;
      EXPECT_EQ(plain.value, with_exponent.value) << whole;
    }
  }
}

// Digits alone, the usual option answer, are read without taking the line
// apart: the same answer as the same digits among blanks, which take the
// whole way, for every count of digits and leading zeros.
TEST(ParseNumberAnswer, DigitsAloneReadAsTheSameDigitsAmongBlanks) {
  const std::string digit_runs[] = {"0", "8", "00", "06", "10", "99", "000", "123", "0007", "4096",
                                    "65535", "99999", "123456", "000000", "9999999", "0000001", "1234567",
                                    "12345678", "99999999", "00000000", "123456789"};
  for (const std::string& digits : digit_runs) {
    const NumberAnswer alone = parse_number_answer(digits);
    const NumberAnswer among_blanks = parse_number_answer(" " + digits + "\t");
    EXPECT_EQ(alone.kind, Kind::number) << digits;
    EXPECT_EQ(alone.kind, among_blanks.kind) << digits;
    EXPECT_EQ(alone.value, among_blanks.value) << digits;
    // Comparing the two ways alone would miss an error they share, so std::stof serves as an
    // outside reference.
    EXPECT_EQ(alone.value, std::stof(digits)) << digits;
  }
}

TEST(ParseNumberAnswer, MinusZeroReadsAsPlainZero) {
  // A float -0 compares equal to 0, so signbit is needed to tell them apart.
  EXPECT_FALSE(std::signbit(parse_number_answer("-0").value));
  EXPECT_FALSE(std::signbit(parse_number_answer("-0000000").value));
  EXPECT_FALSE(std::signbit(parse_number_answer("-1E-60").value));
}

TEST(ParseNumberAnswer, RefusedLines) {
  // A percent sign asks for a whole number from -32768 to 32767 written without point or exponent,
  // so 28.% and 1E2% mismatch although their values are whole. Overflow starts past the largest
  // float, about 3.4028E38: 3.4E38 is still a number, 3.5E38 is not.
  const NumberCase cases[] = {
      {"1,000", Kind::invalid, 0},   {"$5500", Kind::invalid, 0},   {"ABC", Kind::invalid, 0},
      {"12 13", Kind::invalid, 0},   {".", Kind::invalid, 0},       {"-", Kind::invalid, 0},
      {"1E", Kind::invalid, 0},      {"1E+", Kind::invalid, 0},     {"28%%", Kind::invalid, 0},
      {"28% 1", Kind::invalid, 0},   {"5-", Kind::invalid, 0},      {"- 5", Kind::invalid, 0},
      {"%", Kind::invalid, 0},       {"28 %", Kind::invalid, 0},    {"1.2.3", Kind::invalid, 0},
      {"28.5%", Kind::type_mismatch, 0}, {"28.%", Kind::type_mismatch, 0}, {"1E2%", Kind::type_mismatch, 0},
      {"32768%", Kind::type_mismatch, 0}, {"-32769%", Kind::type_mismatch, 0},
      {"1E39", Kind::overflow, 0},   {"-1E39", Kind::overflow, 0},  {"3.5E38", Kind::overflow, 0},
      {"1E99999999999", Kind::overflow, 0}, {"100000000000000000000000000000000000000000", Kind::overflow, 0},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(parse_number_answer(c.line).kind, c.kind) << "[" << c.line << "]";
}

TEST(ParseTextAnswer, LinesAndQuotes) {
  struct Case {
    std::string line;
    bool valid;
    std::string text;
  };
  // Blanks around an unquoted text are dropped, those within quotes are kept. What follows the
  // closing quote is ignored unless it brings a comma: "ab"cd gives ab, but "ab",cd is refused.
  const Case cases[] = {
      {"  h4  ", true, "h4"},
      {"H4", true, "H4"},
      {"", true, ""},
      {"   ", true, ""},
      {"Hello World ", true, "Hello World"},
      {"\"a, b\"", true, "a, b"},
      {"  \"  x \" ", true, "  x "},
      {"\"open", true, "open"},
      {"\"ab\"cd", true, "ab"},
      {"H4,5", false, ""},
      {",", false, ""},
      {"\"ab\",cd", false, ""},
  };
  for (const Case& c : cases) {
    const TextAnswer a = parse_text_answer(c.line);
    EXPECT_EQ(a.valid, c.valid) << "[" << c.line << "]";
    if (c.valid) {
      EXPECT_EQ(a.text, c.text) << "[" << c.line << "]";
    }
  }
}

}  // namespace
