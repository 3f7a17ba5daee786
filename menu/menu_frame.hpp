#pragma once

#include <string_view>

#include "console/console.hpp"
#include "console/screen_frames.hpp"

// The top of every RETIRE screen: a cleared screen and the title between
// two rule lines.
inline void show_menu_title(Console& console) {
  console.clear_screen();
  print_rule_line(console);
  console.print_text("VORNA FINANCIAL PLANNING");
  console.move_to_column(61);
  console.print_line("MAIN UTILITIES MENU");
  print_rule_line(console);
  console.print_line("");
}

inline std::string_view printer_name(PrinterType printer_type) {
  return printer_type == PrinterType::laser ? "LASER PRINTER" : "REGULAR PRINTER";
}
