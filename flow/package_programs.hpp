#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The package's two programs start each other: the menu program RETIRE
// starts the module in its place, and the module, when it leaves, starts
// RETIRE in its own.
inline constexpr const char* menu_program_name = "RETIRE";
inline constexpr const char* module_program_name = "retplan";

// Looks for the program `name` in `own_directory` (where the running
// executable lies), then in the absolute directories of `path_variable`.
// The current directory holds a client's data and is never searched on its
// own. A look-up that fails on a file for another reason than its absence
// (an input/output error) throws std::filesystem::filesystem_error, which
// names the file.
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

// The environment of the program that takes this one's place: this one's,
// without any entry for the client lock but `lock_entry`, the one that
// hands the held lock over (client_lock.hpp).
std::vector<std::string> environment_for_package_program(char* const* environment,
                                                         const std::optional<std::string>& lock_entry);

// Replaces the process with the program `name`, found as above from the
// directory of the running executable and the PATH of the environment,
// handing the client lock over. Returns only when it cannot: a look-up
// that failed on a file is such a program that would not start.
ProgramNotStarted start_package_program(std::string_view name);

// "cannot start /usr/local/bin/RETIRE: Permission denied", for a program
// that was found.
std::string start_failure_reason(const ProgramNotStarted& failure);
