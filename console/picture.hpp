#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A picture such as "$#,###,###  " read into what formatting needs. The
// module's pictures are literals, read when the program is compiled:
// print_formatted("$#,###,###", {value}) converts its literal here, so a
// picture is never parsed at run time and a picture without a "#" does not
// compile. The prefix and suffix are views into the picture text, which
// must outlive the Picture.
struct Picture {
  std::string_view prefix;    // literal text before the first "#"
  int integer_positions = 0;  // every "#" and "," before the point
  bool grouping = false;      // a "," anywhere in the integer part
  int decimals = 0;           // "#" positions after a "." that is followed by "#"
  std::string_view suffix;    // literal text after the field
  std::size_t fitting_length = 0;  // characters of the text of a value that fits the field
  // The field's text before a value is written into it: the prefix, a blank
  // for every position, the point and the suffix. Copied in fixed-size
  // moves (console/short_copy.hpp) and the digits written over it; a
  // picture longer than this takes the exact digits instead.
  std::array<char, 32> blank_field{};
  // The largest value, times 10^decimals, whose digits fit the field without
  // a sign ([0]) and beside a "-" ([1]): a field is known to fit before any
  // of it is written, so it can go straight into a line.
  std::array<std::uint32_t, 2> most_fitting_scaled{};

  constexpr Picture() = default;
  consteval Picture(const char* literal);  // not explicit: a literal stands for its picture
};

// A picture without a "#" is a fault in the calling code, not in the data.
constexpr Picture parse_picture(std::string_view text) {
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
  picture.fitting_length = picture.prefix.size() + std::size_t(picture.integer_positions) +
                           std::size_t(picture.decimals > 0 ? 1 + picture.decimals : 0) + picture.suffix.size();
  if (picture.fitting_length <= picture.blank_field.size()) {
    picture.blank_field.fill(' ');
    std::size_t at = 0;
    for (char c : picture.prefix) picture.blank_field[at++] = c;
    at += std::size_t(picture.integer_positions);
    if (picture.decimals > 0) {
      picture.blank_field[at] = '.';
      at += 1 + std::size_t(picture.decimals);
    }
    for (char c : picture.suffix) picture.blank_field[at++] = c;
  }
  for (std::size_t sign = 0; sign < 2; ++sign) {
    // The most integer digits the positions take, a "," before every three.
    const int positions = picture.integer_positions - int(sign);
    int digits = 0;
    while (digits + 1 + (picture.grouping ? digits / 3 : 0) <= positions) ++digits;
    // 10^(digits + decimals) - 1, or every 32-bit value where that is more.
    std::uint64_t most = 1;
    for (int place = 0; place < digits + picture.decimals && most <= UINT32_MAX; ++place) most *= 10;
    picture.most_fitting_scaled[sign] = most - 1 > UINT32_MAX ? UINT32_MAX : std::uint32_t(most - 1);
  }
  return picture;
}

consteval Picture::Picture(const char* literal) : Picture(parse_picture(literal)) {}

// One value through a parsed picture, prefix and suffix included, appended
// to `out` (the print operations reuse one buffer).
void append_formatted(std::string& out, const Picture& picture, float value);

// The same text in the usual case, written into `room` without a string:
// a value that fits its picture and whose rounded value (times 10^decimals)
// fits in 32 bits, in a picture of at most 32 characters. Nothing otherwise, where
// append_formatted takes the exact digits.
using FieldRoom = std::array<char, 64>;
std::optional<std::string_view> fitting_field_text(FieldRoom& room, const Picture& picture, float value);
// The same usual field written straight into a line: fitting_length
// characters at `field`, the caller having room for them. False, with
// nothing written, where fitting_field_text gives nothing.
bool put_fitting_field(char* field, const Picture& picture, float value);
std::string format_with(const Picture& picture, float value);

// The same text worked out from every decimal digit of the value, the way
// any picture and any value can take; formatting takes a quicker way where
// the rounded value fits in 64 bits, and tests hold the two together.
std::string format_with_exact_digits(const Picture& picture, float value);
