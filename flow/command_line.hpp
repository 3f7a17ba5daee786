#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

// What the package's programs say about themselves.
inline constexpr std::string_view package_version = "1.0";

struct ProgramUsage {
  std::string_view name;     // "retplan", "RETIRE"
  // What --help prints after the usage line: what the program does, its
  // files and its exit status. The keys, the options and the manual page
  // follow, the same for every program.
  std::string_view summary;
};

// The programs take no arguments but -h or --help, and --version. Returns
// the exit status when the program must end at once: 0 after the help or
// the version (printed on `out`), 2 after anything else (refused with the
// usage line on `errors`), 1 when `out` cannot be written. Returns nothing
// when there are no arguments. Touches no file either way.
std::optional<int> handle_command_line(int argc, const char* const* argv, const ProgramUsage& usage,
                                       std::ostream& out, std::ostream& errors);
