// Placeholder number texts, replaced by the real formatting rules.
#include "console/number_text.hpp"

#include <cstdio>
#include <cstdlib>

std::string free_format(float value) {
  char buffer[64];
  // %g writes a minus itself, so the blank fills the sign place only otherwise: 55 gives " 55 ",
  // -2.5 gives "-2.5 ".
  std::snprintf(buffer, sizeof buffer, "%s%g ", value < 0 ? "" : " ", double(value));
  return buffer;
}

std::string format_picture(std::string_view picture, float value) {
  char buffer[64];
  // Only the picture's length counts, as the minimum width: "####" with 12.7 gives "  13".
  std::snprintf(buffer, sizeof buffer, "%*.0f", int(picture.size()), double(value));
  return buffer;
}

NumberAnswer parse_number_answer(std::string_view line) {
  // strtod needs a terminating null, which a string_view does not promise.
  std::string text(line);
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  while (end && *end == ' ') ++end;
  // Anything but spaces after the number is invalid, as in "12 x"; an empty line leaves nothing
  // over and counts as 0.
  if (end && *end) return {NumberAnswer::Kind::invalid, 0};
  return {NumberAnswer::Kind::number, float(v)};
}

TextAnswer parse_text_answer(std::string_view line) { return {true, std::string(line)}; }
