#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A picture such as "$#,###,###  " read once into what formatting needs.
struct Picture {
  std::string prefix;         // literal text before the first "#"
  int integer_positions = 0;  // every "#" and "," before the point
  bool grouping = false;      // a "," anywhere in the integer part
  int decimals = 0;           // "#" positions after a "." that is followed by "#"
  std::string suffix;         // literal text after the field
};

// A picture without a "#" is a fault in the calling code, not in the data.
Picture parse_picture(std::string_view picture);

// One value through a parsed picture, prefix and suffix included.
std::string format_with(const Picture& picture, float value);
