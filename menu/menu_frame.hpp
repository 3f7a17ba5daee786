#pragma once

#include <string_view>

#include "console/console.hpp"
#include "console/screen_frames.hpp"
#include "data/control_values.hpp"

// The top of every RETIRE screen: a cleared screen, and the package's name
// with the screen's title from `column` on, between two rule lines.
inline void show_package_title(Console& console, std::string_view title, int column) {
  console.clear_screen();
  print_rule_line(console);
  console.print_text("VORNA FINANCIAL PLANNING");
  console.move_to_column(column);
  console.print_line(title);
  print_rule_line(console);
}

inline void show_menu_title(Console& console) {
  show_package_title(console, "MAIN UTILITIES MENU", 61);
  console.print_line("");
}

inline std::string_view printer_name(PrinterType printer_type) {
  return printer_type == PrinterType::laser ? "LASER PRINTER" : "REGULAR PRINTER";
}
