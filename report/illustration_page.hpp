#pragma once

#include <string_view>

#include "data/analysis_mode.hpp"
#include "data/session.hpp"

class PrintTarget;

// How the page is laid out on this printer.
struct PrintLayout {
  // Column the indented lines are tabbed to: 10 on the current-mode page
  // (nine blanks), 0 on the current-vs-proposed page (no indent at all).
  int left_column = 0;
  bool laser_printer = false;
};

// The layout the set-up screen has chosen: CURRENT, PROPOSED and CHANGE side
// by side, or the CURRENT column alone.

// The whole page, with the empty lines that move the paper before and after
// it. The averaged columns get their real retirement age and years to go
// back in the record first, so the page and the record agree.
void print_illustration_page(Session& s, PrintTarget& printer, const PrintLayout& print);

// The two bodies of the page, below the title.
void print_compare_page(const Session& s, PrintTarget& printer, const PrintLayout& print);
void print_current_page(const Session& s, PrintTarget& printer, const PrintLayout& print);

// Lines of hyphens the page is ruled with.
inline constexpr std::string_view page_rule =
    "-----------------------------------------------------------------------------";  // 77
inline constexpr std::string_view indented_page_rule =
    "    ------------------------------------------------------------------------";  // 4 + 72
