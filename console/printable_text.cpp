// Names from outside, made safe to show on a terminal or in a fault line.
#include "console/printable_text.hpp"

#include <cstddef>
#include <string>
#include <string_view>

std::string printable_text(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto continues = [](unsigned char b) { return b >= 0x80 && b <= 0xbf; };
  const auto control = [](unsigned char b) { return b < 0x20 || b == 0x7f || (b >= 0x80 && b <= 0x9f); };
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // A character of several bytes (UTF-8) goes whole, or as one "?" where
    // a byte of it would be a C1 control on a screen of 8-bit characters.
    std::size_t end = i + 1;
    if (byte(i) >= 0xc2 && byte(i) <= 0xf4)
      while (end < text.size() && end - i < 4 && continues(byte(end))) ++end;
    bool has_control = false;
    for (std::size_t at = i; at < end; ++at) has_control = has_control || control(byte(at));
    if (has_control)
      shown.push_back('?');
    else
      shown.append(text.substr(i, end - i));
    i = end;
  }
  return shown;
}
