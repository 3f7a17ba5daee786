#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The fixed texts of the help/training screens. Every line is printed as one
// text with a line end; the tables hold the lines in screen order, so that a
// wrong character is a one-line fix in the table of its screen.

using HelpLines = std::span<const std::string_view>;

namespace help_text {

inline constexpr std::string_view hyphen_row =
    "------------------------------------------------------------------------------";
inline constexpr std::string_view dot_row =
    "..............................................................................";
static_assert(hyphen_row.size() == 78 && dot_row.size() == 78);

// A line of n hyphens or dots (n up to 78), as the screens draw their rules.
constexpr std::string_view hyphens(std::size_t n) { return hyphen_row.substr(0, n); }
constexpr std::string_view dots(std::size_t n) { return dot_row.substr(0, n); }

inline constexpr std::string_view empty_line = "";

}  // namespace help_text

// The lines between the opening and the closing rule of each explanation
// screen. Asking for a screen that does not exist is a fault of the program.
HelpLines topic_screen_lines(int topic);    // 1, 3, 5 or 6
HelpLines option_screen_lines(int option);  // 1 to 7
HelpLines item_screen_lines(int item);      // 1 to 6
