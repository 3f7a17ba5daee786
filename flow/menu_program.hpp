#pragma once

#include <optional>
#include <string>

// The package's menu program, started in the module's place when it leaves.
inline constexpr const char* menu_program_name = "RETIRE";

// Looks for RETIRE in the absolute directories of `path_variable`, then in
// `own_directory` (where the module's executable lies). The current
// directory holds a client's data and is never searched on its own.
std::optional<std::string> find_menu_program(const char* path_variable, const std::string& own_directory);

// Replaces the process with the menu program. Returns only when none can be
// started, after a one-line notice on standard error.
void start_menu_program();
