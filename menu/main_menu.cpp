#include "menu/main_menu.hpp"

#include <filesystem>
#include <string>

#include "console/printable_text.hpp"
#include "menu/menu_frame.hpp"
#include "menu/printer_setup.hpp"

namespace {

constexpr std::string_view directory_label = "CLIENT DIRECTORY:   ";

// The error_code overload is used so that a directory that cannot be determined shows as a
// placeholder instead of ending the menu with an exception.
std::string current_directory() {
  std::error_code error;
  const auto here = std::filesystem::current_path(error);
  return error ? std::string("(UNKNOWN)") : here.string();
}

void show_main_menu(Console& console, const ControlValues& ctl, MenuPlace place) {
  show_menu_title(console);
  console.print_line(std::string(directory_label) + shown_directory(current_directory(), 79 - directory_label.size()));
  console.print_line("PRINTER SET-UP FOR: " + std::string(printer_name(ctl.printer_type)));
  console.print_line("");
  console.print_line("          1. RETIREMENT PLANNING MODULE (CLIENT IN THIS DIRECTORY)");
  console.print_line("          2. RETIREMENT PLANNING DEMONSTRATION (SAMPLE CLIENT)");
  console.print_line("          3. PRINTER SET-UP (REGULAR OR LASER PRINTER)");
  console.print_line("          4. AUTOMATIC PRESENTATION");
  console.print_line(place == MenuPlace::in_book ? "          5. BACK TO THE BOOK OF CLIENTS"
                                                 : "          5. LEAVE VORNA (RETURN TO SYSTEM)");
  console.print_line("");
  print_rule_line(console);
}

}  // namespace

std::optional<ModuleRun> run_main_menu(Console& console, ControlValues& ctl, MenuPlace place) {
  for (;;) {
    show_main_menu(console, ctl, place);
    const float answer = console.read_number("TYPE OPTION DESIRED AND PRESS RETURN:.. ");
    if (answer == 1) return ModuleRun::regular;
    if (answer == 2) return ModuleRun::demonstration;
    if (answer == 3) run_printer_setup(console, ctl);
    if (answer == 4) return ModuleRun::presentation;
    if (answer == 5) return std::nullopt;
    // Return alone, or any other number: the menu again.
  }
}

std::string shown_directory(const std::string& directory, std::size_t room) {
  std::string shown = printable_text(directory);
  // Keeps the end of the path: with room 59, a path of 70 characters becomes the dots and its last
  // 56. Room must be at least 3.
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  return shown;
}
