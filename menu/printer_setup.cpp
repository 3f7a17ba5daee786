/*
 * Asks for the printer type and, on a valid answer, stores it in the caller's control values and
 * in the control file.
 */
#include "menu/printer_setup.hpp"

#include <string>

#include "flow/control_file.hpp"
#include "menu/menu_frame.hpp"

void run_printer_setup(Console& console, ControlValues& ctl) {
  show_menu_title(console);
  console.print_line("            PRINTER SET-UP FOR: " + std::string(printer_name(ctl.printer_type)));
  console.print_line("");
  console.print_line("          1. REGULAR PRINTER");
  console.print_line("          2. LASER PRINTER");
  console.print_line("");
  print_rule_line(console);
  const float answer = console.read_number("TYPE 1 OR 2 AND PRESS RETURN (Just Press Return to Keep):.. ");
  // Any other answer leaves both ctl and the file untouched.
  if (answer != 1 && answer != 2) return;
  // The module knows 1 as laser and every other value as regular.
  ctl.printer_type = answer == 2 ? PrinterType::laser : PrinterType::regular;
  // Writes the whole record, so ctl must already hold the values read back.
  write_control_file(ctl);
}
