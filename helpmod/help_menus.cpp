#include "helpmod/help_menus.hpp"

#include "helpmod/titles.hpp"

// The menus and their explanation screens are still to come.
void show_help_menu(HelpModuleState&, Console& console) { return_to_module(console); }
