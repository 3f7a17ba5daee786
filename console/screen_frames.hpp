#pragma once

#include <string_view>

#include "console/console.hpp"

// Pieces many screens share.

// Printed between the blocks of a screen.
inline constexpr std::string_view rule_line =
    "-------------------------------------------------------------------------------";

inline void print_rule_line(Console& console) { console.print_line(rule_line); }

// A cleared screen with a single notice after three empty lines, shown while
// the module loads, saves, computes or hands over.
inline void show_wait_notice(Console& console, std::string_view notice) {
  console.clear_screen();
  for (int i = 0; i < 3; ++i) console.print_line("");
  console.print_line(notice);
}
