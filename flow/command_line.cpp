#include "flow/command_line.hpp"

#include <ostream>
#include <string>

#include "console/printable_text.hpp"

namespace {

void print_usage_line(const ProgramUsage& usage, std::ostream& out) {
  out << "Usage: " << usage.name << " [-h | --help | --version]\n";
}

// What both programs share: how an answer is typed, the options, and where
// the whole story is told.
void print_help(const ProgramUsage& usage, std::ostream& out) {
  print_usage_line(usage, out);
  out << usage.summary << '\n'
      << "Every answer is a line ended by Return; Return alone means 0, and\n"
         "Backspace takes back the last character typed. A line that is not a\n"
         "number is refused with \"Redo from start\": only that one answer is asked\n"
         "again, nothing before it. Ctrl+D does nothing at a terminal. Ctrl+C, a\n"
         "hang-up or a kill end the run with no file half-written; the module keeps\n"
         "what was not saved and offers it back at the next start.\n"
         "\n"
         "Options:\n"
         "  -h, --help  show this help and end\n"
         "  --version   show the version and end\n"
         "\n"
         "The manual page: man "
      << usage.name << " (share/man/man1/" << usage.name
      << ".1 under the directory\n"
         "the package was installed in: /usr for the Debian package).\n";
}

bool is_help(std::string_view argument) { return argument == "-h" || argument == "--help"; }

}  // namespace

std::optional<int> handle_command_line(int argc, const char* const* argv, const ProgramUsage& usage,
                                       std::ostream& out, std::ostream& errors) {
  // A count of zero is covered too, so the first argument is read below only when it exists.
  if (argc <= 1) return std::nullopt;
  const std::string_view first = argv[1];
  const bool first_known = is_help(first) || first == "--version";
  if (argc == 2 && first_known) {
    if (is_help(first))
      print_help(usage, out);
    else
      out << usage.name << " (VORNA retirement planning) " << package_version << '\n';
    // The text may still sit in the stream's buffer; flushing first lets a failed write show in
    // the stream's state before the status is chosen.
    out.flush();
    if (out) return 0;
    errors << usage.name << ": cannot write to standard output\n";
    return 1;
  }
  // Only one option at a time: after a valid first one, the second is the surplus.
  const std::string_view refused = first_known ? std::string_view(argv[2]) : first;
  // Both "--help x" and "x --help" name x here. A known first option gets this far only with a
  // second argument present, since it alone has returned above.
  errors << usage.name << ": unknown argument '" << printable_text(refused) << "'\n";
  print_usage_line(usage, errors);
  errors << "Try '" << usage.name << " --help' for more.\n";
  return 2;
}
