#pragma once

#include <optional>
#include <string>
#include <string_view>

// The package's two programs start each other: the menu program RETIRE
// starts the module in its place, and the module, when it leaves, starts
// RETIRE in its own.
inline constexpr const char* menu_program_name = "RETIRE";
inline constexpr const char* module_program_name = "retplan";

// Looks for the program `name` in the absolute directories of
// `path_variable`, then in `own_directory` (where the running executable
// lies). The current directory holds a client's data and is never searched
// on its own.
std::optional<std::string> find_package_program(std::string_view name, const char* path_variable,
                                                const std::string& own_directory);

inline std::optional<std::string> find_menu_program(const char* path_variable, const std::string& own_directory) {
  return find_package_program(menu_program_name, path_variable, own_directory);
}

// The directory of the running executable, empty when the system will not say.
std::string running_program_directory();

// Why a program of the package did not take the process's place.
struct ProgramNotStarted {
  std::string program;  // the file found, or empty when none was found
  int error = 0;        // the system's reason when it was found but would not start
};

// Replaces the process with the program `name`, found as above from the
// PATH of the environment and the directory of the running executable.
// Returns only when it cannot.
ProgramNotStarted start_package_program(std::string_view name);

// "cannot start /usr/local/bin/RETIRE: Permission denied", for a program
// that was found.
std::string start_failure_reason(const ProgramNotStarted& failure);
