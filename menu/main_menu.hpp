#pragma once

#include <optional>
#include <string>

#include "data/control_values.hpp"
#include "menu/module_start.hpp"

class Console;

// RETIRE's MAIN UTILITIES MENU: start the module (regular, demonstration,
// automatic presentation), set up the printer (option 3, which the module's
// print screens name), or leave the package. `ctl` holds the values the
// module wrote back; the printer set-up changes and saves its printer type.
// Returns the run chosen, or nothing to leave.
//
// A client opened from the office's book of clients leaves with 5 back to
// the book, and the menu says so.
enum class MenuPlace { alone, in_book };
std::optional<ModuleRun> run_main_menu(Console& console, ControlValues& ctl, MenuPlace place = MenuPlace::alone);

// The client directory as the menu shows it: at most `room` characters, the
// start cut off behind "..." when longer, and no control characters.
std::string shown_directory(const std::string& directory, std::size_t room);
