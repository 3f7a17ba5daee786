#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/exact_decimal.hpp"
#include "console/number_text.hpp"
#include "console/picture.hpp"

namespace {

TEST(ExactDigits, HoldEveryDigitOfTheStoredValue) {
  const DecimalDigits tenth = exact_digits(0.1f);
  EXPECT_EQ(tenth.digits(), "100000001490116119384765625");
  EXPECT_EQ(tenth.point, 0);
  const DecimalDigits smallest = exact_digits(std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(smallest.digits().size(), 105u);  // 5^149
  EXPECT_EQ(smallest.point, -44);
  EXPECT_TRUE(exact_digits(0.0f).digits().empty());
}

// Every digit as the C library writes them with more places than a single
// can have, trailing zeros dropped: an independent check of the digit count
// chosen for each value.
std::string library_digits(float value, int& point) {
  char text[160];
  std::snprintf(text, sizeof text, "%.120e", std::fabs(double(value)));
  std::string digits(1, text[0]);
  const char* e = text + 2;
  while (*e != 'e') digits.push_back(*e++);
  point = std::atoi(e + 1) + 1;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

TEST(ExactDigits, AgreeWithTheCLibraryAcrossTheSingleRange) {
  std::vector<float> values;
  // A stride through every bit pattern of the positive finite singles ...
  for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 9973) values.push_back(std::bit_cast<float>(bits));
  // ... and the neighbours of the powers of ten and of two, where the first
  // digit's place changes.
  for (int e = -45; e <= 38; ++e) {
    const float power = std::strtof(("1e" + std::to_string(e)).c_str(), nullptr);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0f));
    values.push_back(std::nextafter(power, FLT_MAX));
  }
  for (int e = -149; e <= 127; ++e) {
    const float power = std::ldexp(1.0f, e);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0f));
  }
  values.push_back(FLT_MAX);
  for (float value : values) {
    if (value == 0) continue;  // the neighbour below the smallest subnormal
    int point = 0;
    const std::string expected = library_digits(value, point);
    const DecimalDigits d = exact_digits(-value);  // the magnitude, whatever the sign
    ASSERT_EQ(d.digits(), expected) << "bits " << std::bit_cast<std::uint32_t>(value);
    ASSERT_EQ(d.point, point) << "bits " << std::bit_cast<std::uint32_t>(value);
  }
}

TEST(Rounded, RoundsHalfAwayFromZeroWithCarry) {
  EXPECT_EQ(rounded(exact_digits(0.125f), 2).digits(), "13");
  EXPECT_EQ(rounded(exact_digits(999.5f), 3).digits(), "1");
  EXPECT_EQ(rounded(exact_digits(999.5f), 3).point, 4);
  EXPECT_EQ(rounded(exact_digits(0.5f), 0).digits(), "1");   // rounding place left of the first digit
  EXPECT_EQ(rounded(exact_digits(0.4f), 0).digits(), "");
  EXPECT_EQ(rounded(exact_digits(0.004f), -1).digits(), "");
}

// The quick rounding against the rounding on every digit, for every number
// of decimals it takes: ties, the singles beside them, the limit of 2^32
// and values far either side of it.
TEST(ScaledRounded, AgreesWithRoundingOnEveryDigit) {
  std::vector<float> values = {0.0f, FLT_MIN, std::numeric_limits<float>::denorm_min(), FLT_MAX,
                               4294967295.0f, 4294967296.0f, 4294967040.0f, 0.5f, 2.5f, 0.125f};
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 300007) values.push_back(std::bit_cast<float>(bits));
  for (int i = 0; i < 3000; ++i) {
    for (float unit : {1.0f, 0.1f, 0.01f, 0.001f, 1e-6f, 1e-9f}) {
      const float tie = (float(i) + 0.5f) * unit;
      values.insert(values.end(), {tie, std::nextafter(tie, 0.0f), std::nextafter(tie, FLT_MAX)});
    }
  }
  for (int decimals = 0; decimals <= most_scaled_decimals; ++decimals) {
    for (float value : values) {
      const DecimalDigits exact = exact_digits(value);
      const DecimalDigits r = rounded(exact, exact.point + decimals);
      // The rounded magnitude times 10^decimals, digit by digit.
      std::string expected;
      for (int i = 0; i < r.point + decimals; ++i) expected.push_back(digit_at(r, i));
      expected.erase(0, std::min(expected.find_first_not_of('0'), expected.size()));
      if (expected.empty()) expected = "0";
      const bool fits = expected.size() < 10 || (expected.size() == 10 && expected <= "4294967295");
      std::uint32_t quick = 0;
      const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
      ASSERT_EQ(scaled_rounded(value, decimals, quick), fits) << decimals << " bits " << bits;
      if (fits) {
        ASSERT_EQ(std::to_string(quick), expected) << decimals << " bits " << bits;
      }
    }
  }
  std::uint32_t unused = 0;
  EXPECT_FALSE(scaled_rounded(std::numeric_limits<float>::quiet_NaN(), 0, unused));
  EXPECT_FALSE(scaled_rounded(std::numeric_limits<float>::infinity(), 0, unused));
  EXPECT_FALSE(scaled_rounded(1, 10, unused));
}

TEST(FreeFormat, SignPlaceDigitsAndTrailingSpace) {
  EXPECT_EQ(free_format(55), " 55 ");
  EXPECT_EQ(free_format(0.25f), " .25 ");
  EXPECT_EQ(free_format(-0.25f), "-.25 ");
  EXPECT_EQ(free_format(-5), "-5 ");
  EXPECT_EQ(free_format(0), " 0 ");
  EXPECT_EQ(free_format(-0.0f), " 0 ");
  EXPECT_EQ(free_format(1.5f), " 1.5 ");
  EXPECT_EQ(free_format(0.1f), " .1 ");
  EXPECT_EQ(free_format(100), " 100 ");
  EXPECT_EQ(free_format(123456.7f), " 123456.7 ");
  EXPECT_EQ(free_format(1234567), " 1234567 ");
  EXPECT_EQ(free_format(1.0f / 3), " .3333333 ");
  EXPECT_EQ(free_format(2.0f / 3), " .6666667 ");
  EXPECT_EQ(free_format(0.0000012f), " .0000012 ");
}

TEST(FreeFormat, RoundsAnExactTieUpNotToEven) {
  EXPECT_EQ(free_format(1234566.5f), " 1234567 ");
  EXPECT_EQ(free_format(1234567.5f), " 1234568 ");
  EXPECT_EQ(free_format(-1234566.5f), "-1234567 ");
}

TEST(FreeFormat, TheQuickWayAgreesWithEveryDigitOfTheValue) {
  std::vector<float> values;
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 100003) {
    values.push_back(std::bit_cast<float>(bits));
    values.push_back(-std::bit_cast<float>(bits));
  }
  // Around the limits of the quick way and of the fixed form, and the ties
  // of the seventh digit.
  for (float edge : {0.001f, 0.01f, 0.1f, 1.0f, 10.0f, 1e6f, 1e7f}) {
    float below = edge, above = edge;
    for (int i = 0; i < 200; ++i) {
      values.push_back(below = std::nextafter(below, 0.0f));
      values.push_back(above = std::nextafter(above, FLT_MAX));
    }
  }
  for (int i = -20000; i <= 20000; ++i) {
    values.push_back(float(i) + 0.5f);
    values.push_back(float(i) * 1000.5f);
    values.push_back(float(i) / 3);
  }
  for (float value : values)
    ASSERT_EQ(free_format(value), free_format_from_exact_digits(value)) << "bits " << std::bit_cast<std::uint32_t>(value);
}

// Whole numbers take a way of their own: every length of them up to the
// exponential form, and the singles just beside them, which do not.
TEST(FreeFormat, WholeNumbersAgreeWithEveryDigitOfTheValue) {
  std::vector<float> values;
  for (std::uint32_t n = 1; n < 20000000; n = n < 2000 ? n + 1 : n + 997) {
    const float whole = float(n);
    values.insert(values.end(), {whole, -whole, std::nextafter(whole, 0.0f), std::nextafter(whole, FLT_MAX)});
  }
  for (float value : values) {
    ASSERT_EQ(free_format(value), free_format_from_exact_digits(value))
        << "bits " << std::bit_cast<std::uint32_t>(value);
  }
  EXPECT_EQ(free_format(9999999), " 9999999 ");
  EXPECT_EQ(free_format(-55), "-55 ");
  EXPECT_EQ(free_format(std::nextafter(55.0f, 0.0f)), " 55 ");  // 54.999996 to 7 digits
}

// The text the print path takes without a string is the text of the exact
// digits wherever it is given, and it is given for the usual values.
TEST(FreeFormat, TheTextThePrintPathTakesIsTheExactDigitsText) {
  std::vector<float> values = {0.0f, -0.0f, 55, 62, 7, -148, 6.5f, 0.25f, 9999999, 0.0012345f, 1e7f, 12345678,
                               std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 100003) {
    values.push_back(std::bit_cast<float>(bits));
    values.push_back(-std::bit_cast<float>(bits));
  }
  for (float value : values) {
    FieldRoom room;
    if (const std::optional<std::string_view> text = free_format_text(room, value)) {
      ASSERT_EQ(*text, free_format_from_exact_digits(value)) << "bits " << std::bit_cast<std::uint32_t>(value);
    }
  }
  for (float usual : {0.0f, 55.0f, -148.0f, 6.5f, 0.25f, 9999999.0f, 0.0012345f}) {
    FieldRoom room;
    EXPECT_TRUE(free_format_text(room, usual).has_value()) << usual;
  }
  for (float exact_only : {1e7f, 12345678.0f, 0.00012345f, std::numeric_limits<float>::quiet_NaN()}) {
    FieldRoom room;
    EXPECT_FALSE(free_format_text(room, exact_only).has_value()) << exact_only;
  }
}

TEST(FreeFormat, ExponentialBeyondSevenDigitsEitherSide) {
  EXPECT_EQ(free_format(12345678), " 1.234568E+07 ");
  EXPECT_EQ(free_format(10000000), " 1E+07 ");
  EXPECT_EQ(free_format(1e10f), " 1E+10 ");
  EXPECT_EQ(free_format(-1.5e10f), "-1.5E+10 ");
  EXPECT_EQ(free_format(0.00000012f), " 1.2E-07 ");
  EXPECT_EQ(free_format(0.01234567f), " 1.234567E-02 ");
  EXPECT_EQ(free_format(FLT_MAX), " 3.402823E+38 ");
  EXPECT_EQ(free_format(std::numeric_limits<float>::denorm_min()), " 1.401298E-45 ");
}

TEST(FreeFormat, NeverShowsNanOrInfinity) {
  EXPECT_EQ(free_format(std::numeric_limits<float>::quiet_NaN()), " 0 ");
  EXPECT_EQ(free_format(std::numeric_limits<float>::infinity()), " 3.402823E+38 ");
  EXPECT_EQ(free_format(-std::numeric_limits<float>::infinity()), "-3.402823E+38 ");
}

TEST(FormatPicture, EveryPictureOfTheModule) {
  EXPECT_EQ(format_picture("##.##", 7.5f), " 7.50");
  EXPECT_EQ(format_picture("##.##", 65), "65.00");
  EXPECT_EQ(format_picture("###.##", 35), " 35.00");
  EXPECT_EQ(format_picture("###", 55), " 55");
  EXPECT_EQ(format_picture("###       ", 55), " 55       ");
  EXPECT_EQ(format_picture("####", 85), "  85");
  EXPECT_EQ(format_picture("######", 62), "    62");
  EXPECT_EQ(format_picture("######     ", 62), "    62     ");
  EXPECT_EQ(format_picture("##.#%", 10), "10.0%");
  EXPECT_EQ(format_picture("##.#%", 7.5f), " 7.5%");
  EXPECT_EQ(format_picture("##.##%", 5), " 5.00%");
  EXPECT_EQ(format_picture("##.##%     ", 5), " 5.00%     ");
  EXPECT_EQ(format_picture("##.##%      ", 5), " 5.00%      ");
  EXPECT_EQ(format_picture("$#####", 1100), "$ 1100");
  EXPECT_EQ(format_picture("$###,###", 5500), "$  5,500");
  EXPECT_EQ(format_picture("$###,###", 173200), "$173,200");
  EXPECT_EQ(format_picture("$###,###   ", 5500), "$  5,500   ");
  EXPECT_EQ(format_picture("$#,###,###", 569154), "$  569,154");
  EXPECT_EQ(format_picture("$#,###,### ", 569154), "$  569,154 ");
  EXPECT_EQ(format_picture("$#,###,###  ", 569154), "$  569,154  ");
  EXPECT_EQ(format_picture("$##,###,###", 569154), "$   569,154");
  EXPECT_EQ(format_picture("$##,###,### ", 569154), "$   569,154 ");
  EXPECT_EQ(format_picture("#,###,###", 14808), "   14,808");
}

TEST(FormatPicture, SignsZerosAndGrouping) {
  EXPECT_EQ(format_picture("$###,###", -5500), "$ -5,500");
  EXPECT_EQ(format_picture("$#,###,###", -1234), "$   -1,234");
  EXPECT_EQ(format_picture("$#,###,###", 1234567), "$1,234,567");
  EXPECT_EQ(format_picture("$#,###,###", 999), "$      999");
  EXPECT_EQ(format_picture("$###,###", 0), "$      0");
  EXPECT_EQ(format_picture("##.##", 0), " 0.00");
  EXPECT_EQ(format_picture("##.##", 0.5f), " 0.50");
  EXPECT_EQ(format_picture("##.##", -0.5f), "-0.50");
  EXPECT_EQ(format_picture("#.##", -0.5f), "-.50");
  EXPECT_EQ(format_picture("#.##", 0.5f), "0.50");
  EXPECT_EQ(format_picture("###", -0.4f), "  0");     // rounds to nothing: no "-"
  EXPECT_EQ(format_picture("##.##", -0.001f), " 0.00");
  EXPECT_EQ(format_picture("##.##", -0.0f), " 0.00");
  EXPECT_EQ(format_picture("###.", 5), "  5.");      // a point with no "#" after it is literal
}

// Every length of integer part, grouped and not, and decimals past the
// quick way's nine (read from the exact digits).
TEST(FormatPicture, GroupsAndDecimalsOfEveryLength) {
  struct Case {
    const char* picture;
    float value;
    const char* shown;
  };
  const Case cases[] = {
      {"#,###,###,###", 7, "            7"},
      {"#,###,###,###", 123, "          123"},
      {"#,###,###,###", 1234, "        1,234"},
      {"#,###,###,###", 12345, "       12,345"},
      {"#,###,###,###", 123456, "      123,456"},
      {"#,###,###,###", 1234567, "    1,234,567"},
      {"#,###,###,###", -1234567, "   -1,234,567"},
      {"#,###,###,###", 1234567890.0f, "1,234,567,936"},  // the single nearest 1234567890
      {"######", 1234567, "%1234567"},
      {"######", 123456, "123456"},
      {"$###,###.##", 1234.5f, "$  1,234.50"},
      {"$###,###.##", -0.004f, "$      0.00"},
      {"#.##########", 0.1f, "0.1000000015"},
      {"#.##########", 2.5f, "2.5000000000"},
      {"##.##########", -0.1f, "-0.1000000015"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_picture(c.picture, c.value), c.shown) << c.picture << " " << c.value;
}

TEST(FormatPicture, RoundsTheExactStoredValueHalfAwayFromZero) {
  EXPECT_EQ(format_picture("##.##%", 0.125f), " 0.13%");   // an exact tie
  EXPECT_EQ(format_picture("##.##", 0.375f), " 0.38");
  EXPECT_EQ(format_picture("##.##", -0.125f), "-0.13");
  EXPECT_EQ(format_picture("###", 2.5f), "  3");
  EXPECT_EQ(format_picture("###", -2.5f), " -3");
  EXPECT_EQ(format_picture("##.##", 0.005f), " 0.00");      // stored as 0.0049999999
  EXPECT_EQ(format_picture("##.##", 0.015f), " 0.01");      // stored as 0.0149999997
  EXPECT_EQ(format_picture("##.##", 0.025f), " 0.03");      // stored as 0.0250000004
  EXPECT_EQ(format_picture("##.##", 1.115f), " 1.12");      // stored as 1.1150000095
  EXPECT_EQ(format_picture("##.##", 1.005f), " 1.00");      // stored as 1.0049999
  EXPECT_EQ(format_picture("##.##", 2.675f), " 2.67");      // stored as 2.6749999
  EXPECT_EQ(format_picture("##.#%", 7.25f), " 7.3%");
}

TEST(FormatPicture, OverflowByUpToFourPositionsShowsTheWholeNumber) {
  EXPECT_EQ(format_picture("###", 1234), "%1234");
  EXPECT_EQ(format_picture("$###,###", 1234567), "$%1,234,567");
  EXPECT_EQ(format_picture("##.##%", 123.4f), "%123.40%");
  EXPECT_EQ(format_picture("##.##", 99.996f), "%100.00");
  EXPECT_EQ(format_picture("###", 999.5f), "%1000");
  EXPECT_EQ(format_picture("###", -999), "%-999");
  EXPECT_EQ(format_picture("###", -99), "-99");
  EXPECT_EQ(format_picture("###", 1234567), "%1234567");
  EXPECT_EQ(format_picture("$###,###", -1234567), "$%-1,234,567");
}

TEST(FormatPicture, OverflowBeyondFourPositionsShowsTheExponentialForm) {
  EXPECT_EQ(format_picture("###", 12345678), "%1.234568E+07");
  EXPECT_EQ(format_picture("##.##%", -1e10f), "%-1E+10%");
  EXPECT_EQ(format_picture("$###,###", 1e12f), "$%1E+12");
  EXPECT_EQ(format_picture("###", FLT_MAX), "%3.402823E+38");
}

TEST(FormatPicture, NeverShowsNanOrInfinity) {
  EXPECT_EQ(format_picture("###", std::numeric_limits<float>::quiet_NaN()), "  0");
  EXPECT_EQ(format_picture("$###,###", std::numeric_limits<float>::infinity()), "$%3.402823E+38");
  EXPECT_EQ(format_picture("$###,###", -std::numeric_limits<float>::infinity()), "$%-3.402823E+38");
}

TEST(FormatPicture, TheQuickWayAgreesWithEveryDigitOfTheValue) {
  const char* pictures[] = {"##.##", "###", "##.#%", "$###,###", "$#,###,###  ", "#.##", "##.#########"};
  std::vector<float> values;
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 100003) {
    values.push_back(std::bit_cast<float>(bits));
    values.push_back(-std::bit_cast<float>(bits));
  }
  // Ties and near-ties at every rounding place the pictures use.
  for (int i = -20000; i <= 20000; ++i) {
    values.push_back(float(i) / 200);
    values.push_back(float(i) / 2000);
    values.push_back(float(i) * 500.5f);
  }
  for (const char* text : pictures) {
    const Picture picture = parse_picture(text);
    for (float value : values)
      ASSERT_EQ(format_with(picture, value), format_with_exact_digits(picture, value))
          << text << " bits " << std::bit_cast<std::uint32_t>(value);
  }
}

// Every shape of picture (each length of integer part, grouped or not, 0 to
// 10 decimals, prefix and suffix or none, longer than the quick way takes)
// against values that test the quick way where it can go wrong: exact ties
// and the singles just either side of them, the negatives, values that grow
// the field by 1 to 5 positions, and the smallest and largest singles. The
// field the print path takes directly must be the exact digits' text too.
TEST(FormatPicture, TheQuickWayAgreesWithEveryDigitOfTheValueInEveryShapeOfPicture) {
  std::vector<std::string> pictures;
  for (int positions = 1; positions <= 13; ++positions) {
    std::string plain(std::size_t(positions), '#');
    std::string grouped;
    for (int i = positions; i > 0; --i) grouped += (i % 4 == 0 && i != positions) ? ',' : '#';
    for (const std::string& integer : {plain, grouped}) {
      for (const char* decimals : {"", ".#", ".##", ".#########", ".##########"}) {
        pictures.push_back(integer + decimals);
        pictures.push_back("$" + integer + decimals + "%      ");
      }
    }
  }
  pictures.push_back("Total: $#,###,###.## each month, gross  ");  // longer than the quick way takes
  std::vector<float> values = {0.0f, -0.0f, FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
                               4294967295.0f, 4294967296.0f, 42949672.95f, 99999.995f, 9999999.5f};
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 4000037) values.push_back(std::bit_cast<float>(bits));
  for (int i = 0; i <= 800; ++i) {
    // Ties at every rounding place up to 3 decimals, and the singles beside them.
    for (float unit : {1.0f, 0.1f, 0.01f, 0.001f}) {
      const float tie = (float(i) + 0.5f) * unit;
      values.insert(values.end(), {tie, std::nextafter(tie, 0.0f), std::nextafter(tie, FLT_MAX)});
    }
    values.push_back(float(i) * 1000.5f);
    values.push_back(float(i) * 123457.0f);
  }
  // Both sides of every power of ten: where a field grows by a position.
  for (float power = 1e-6f; power < 1e16f; power *= 10) {
    values.insert(values.end(), {power, std::nextafter(power, 0.0f), power - 0.5f, power * 0.9999999f});
  }
  const std::size_t positives = values.size();
  for (std::size_t i = 0; i < positives; ++i) values.push_back(-values[i]);

  for (const std::string& text : pictures) {
    const Picture picture = parse_picture(text);
    for (float value : values) {
      const std::string exact = format_with_exact_digits(picture, value);
      ASSERT_EQ(format_with(picture, value), exact) << text << " bits " << std::bit_cast<std::uint32_t>(value);
      FieldRoom room;
      if (const std::optional<std::string_view> field = fitting_field_text(room, picture, value)) {
        ASSERT_EQ(*field, exact) << text << " bits " << std::bit_cast<std::uint32_t>(value);
      }
      // Straight into a line: every value whose text fits the field (not a
      // "%" form, which may be as long) and whose scaled value fits 32 bits
      // takes it, with exactly the field's
      // characters written; any other writes nothing, not even before the
      // field, where the line's earlier text is.
      std::uint32_t scaled = 0;
      const bool quick = picture.fitting_length <= picture.blank_field.size() &&
                         scaled_rounded(std::fabs(value), picture.decimals, scaled) &&
                         exact.size() == picture.fitting_length && exact[picture.prefix.size()] != '%';
      std::string line(16 + picture.fitting_length + 16, '~');
      const bool written = put_fitting_field(line.data() + 16, picture, value);
      ASSERT_EQ(written, quick) << text << " bits " << std::bit_cast<std::uint32_t>(value);
      const std::string expected_line =
          std::string(16, '~') + (quick ? exact : std::string(picture.fitting_length, '~')) + std::string(16, '~');
      ASSERT_EQ(line, expected_line) << text << " bits " << std::bit_cast<std::uint32_t>(value);
    }
  }
}

// The fields of the program's pictures take the quick way for every value
// that fits them: the exact digits are only for the rare field.
TEST(FormatPicture, AFieldThatFitsTakesTheQuickWay) {
  struct Case {
    Picture picture;
    float value;
    const char* shown;
  };
  const Case cases[] = {
      {"$#,###,###  ", 5500, "$    5,500  "},       {"$#,###,###  ", -999999, "$ -999,999  "},
      {"$###,###,###", 987654321.0f, "$987,654,336"},  // the single nearest
      {"##.##%      ", 6.5f, " 6.50%      "},      {"##.##%      ", -0.125f, "-0.13%      "},
      {"###       ", 0.4f, "  0       "},         {"#.##", -0.5f, "-.50"},
      {"##.#%", 99.94f, "99.9%"},                  {"######     ", 0, "     0     "},
  };
  for (const Case& c : cases) {
    FieldRoom room;
    const std::optional<std::string_view> field = fitting_field_text(room, c.picture, c.value);
    ASSERT_TRUE(field.has_value()) << c.shown;
    EXPECT_EQ(*field, c.shown);
  }
}

// A NaN or an infinity never takes the quick way: the exact digits show the
// number stored() makes of it.
TEST(FormatPicture, ANonFiniteValueTakesTheExactDigits) {
  for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
    FieldRoom room;
    EXPECT_FALSE(fitting_field_text(room, "$#,###,###", value).has_value()) << value;
  }
}

TEST(ParsePicture, ReadsPrefixFieldAndSuffix) {
  const Picture p = parse_picture("$#,###,###  ");
  EXPECT_EQ(p.prefix, "$");
  EXPECT_EQ(p.integer_positions, 9);
  EXPECT_TRUE(p.grouping);
  EXPECT_EQ(p.decimals, 0);
  EXPECT_EQ(p.suffix, "  ");
  const Picture q = parse_picture("##.#%");
  EXPECT_EQ(q.integer_positions, 2);
  EXPECT_FALSE(q.grouping);
  EXPECT_EQ(q.decimals, 1);
  EXPECT_EQ(q.suffix, "%");
  EXPECT_THROW(parse_picture("$"), std::invalid_argument);
}

// A picture literal is read when the program is compiled; the result must be
// what reading the same text at run time gives.
constexpr Picture compiled_dollars = "$##,###,### ";
static_assert(compiled_dollars.prefix == "$" && compiled_dollars.integer_positions == 10 &&
              compiled_dollars.grouping && compiled_dollars.decimals == 0 && compiled_dollars.suffix == " ");
constexpr Picture compiled_rate = "##.##%      ";
static_assert(compiled_rate.prefix.empty() && compiled_rate.integer_positions == 2 && !compiled_rate.grouping &&
              compiled_rate.decimals == 2 && compiled_rate.suffix == "%      ");

TEST(ParsePicture, ALiteralReadWhenCompiledFormatsAsTheTextReadAtRunTime) {
  struct Case {
    Picture compiled;
    const char* text;
    float value;
    const char* shown;
  };
  const Case cases[] = {
      {"$#,###,###  ", "$#,###,###  ", -1234, "$   -1,234  "},
      {"##.##%      ", "##.##%      ", 0.125f, " 0.13%      "},
      {"###.##", "###.##", 35, " 35.00"},
      {"###       ", "###       ", 1234, "%1234       "},
      {"$#####", "$#####", 1100, "$ 1100"},
      {"#,###,###", "#,###,###", 14808, "   14,808"},
  };
  for (const Case& c : cases) {
    const std::string runtime_text(c.text);  // not a literal: parsed here, at run time
    const Picture parsed = parse_picture(runtime_text);
    EXPECT_EQ(format_with(c.compiled, c.value), c.shown) << c.text;
    EXPECT_EQ(format_with(parsed, c.value), c.shown) << c.text;
    EXPECT_EQ(c.compiled.prefix, parsed.prefix) << c.text;
    EXPECT_EQ(c.compiled.integer_positions, parsed.integer_positions) << c.text;
    EXPECT_EQ(c.compiled.grouping, parsed.grouping) << c.text;
    EXPECT_EQ(c.compiled.decimals, parsed.decimals) << c.text;
    EXPECT_EQ(c.compiled.suffix, parsed.suffix) << c.text;
  }
}

}  // namespace
