#include "flow/command_line.hpp"

#include <ostream>
#include <string>

#include "console/terminal.hpp"

namespace {

void print_usage(const ProgramUsage& usage, std::ostream& out) {
  out << "Usage: " << usage.name << " [--help | --version]\n" << usage.summary;
}

}  // namespace

std::optional<int> handle_command_line(int argc, const char* const* argv, const ProgramUsage& usage,
                                       std::ostream& out, std::ostream& errors) {
  if (argc <= 1) return std::nullopt;
  const std::string_view first = argv[1];
  if (argc == 2 && (first == "--help" || first == "--version")) {
    if (first == "--help")
      print_usage(usage, out);
    else
      out << usage.name << " (VORNA retirement planning) " << package_version << '\n';
    out.flush();
    if (out) return 0;
    errors << usage.name << ": cannot write to standard output\n";
    return 1;
  }
  // Only one option at a time: after a valid first one, the second is the surplus.
  const bool first_known = first == "--help" || first == "--version";
  const std::string_view refused = first_known ? std::string_view(argv[2]) : first;
  errors << usage.name << ": unknown argument '" << printable_text(refused) << "'\n";
  print_usage(usage, errors);
  return 2;
}
