#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A picture such as "$#,###,###  " read once into what formatting needs.
// The prefix and suffix are views into the picture text, which must outlive
// the Picture (the module's pictures are literals).
struct Picture {
  std::string_view prefix;    // literal text before the first "#"
  int integer_positions = 0;  // every "#" and "," before the point
  bool grouping = false;      // a "," anywhere in the integer part
  int decimals = 0;           // "#" positions after a "." that is followed by "#"
  std::string_view suffix;    // literal text after the field
};

// A picture without a "#" is a fault in the calling code, not in the data.
Picture parse_picture(std::string_view picture);

// One value through a parsed picture, prefix and suffix included, appended
// to `out` (the print operations reuse one buffer).
void append_formatted(std::string& out, const Picture& picture, float value);
std::string format_with(const Picture& picture, float value);

// The same text worked out from every decimal digit of the value, the way
// any picture and any value can take; formatting takes a quicker way where
// the rounded value fits in 64 bits, and tests hold the two together.
std::string format_with_exact_digits(const Picture& picture, float value);
