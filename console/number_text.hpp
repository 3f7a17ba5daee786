#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/picture.hpp"

// Number texts shared by the screen and the printer.

// Free format: a sign place (" " or "-"), up to 7 significant digits without
// trailing zeros, no 0 before the point, exponential form beyond 7 digits
// either side of the point, then one trailing space. 55 -> " 55 ",
// 0.25 -> " .25 ", 12345678 -> " 1.234568E+07 ".
std::string free_format(float value);
// The same text appended to `out`, for the print operations: a reused
// buffer, so no allocation per number.
void append_free_format(std::string& out, float value);
// The same text in the usual case, written into `room` without a string,
// for the print path: a value of at most 7 digits either side of the point.
// Nothing otherwise, where append_free_format takes the exact digits.
std::optional<std::string_view> free_format_text(FieldRoom& room, float value);
// The same text worked out from every decimal digit of the value; the usual
// values take a quicker way, and tests hold the two together.
std::string free_format_from_exact_digits(float value);

// A value through a picture such as "$#,###,###" or "##.##%": rounding half
// away from zero on the exact stored single value, "%" overflow forms.
std::string format_picture(std::string_view picture, float value);
