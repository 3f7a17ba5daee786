#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

// What the package's programs say about themselves.
inline constexpr std::string_view package_version = "1.0";

struct ProgramUsage {
  std::string_view name;     // "retplan", "RETIRE"
  std::string_view summary;  // what --help prints after the usage line
};

// The programs take no arguments but --help and --version. Returns the exit
// status when the program must end at once: 0 after --help or --version
// (printed on `out`), 2 after anything else (refused with the usage on
// `errors`), 1 when `out` cannot be written. Returns nothing when there are
// no arguments. Touches no file either way.
std::optional<int> handle_command_line(int argc, const char* const* argv, const ProgramUsage& usage,
                                       std::ostream& out, std::ostream& errors);
